#include "import/adx_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "import/source_log_dump.h"

namespace zelk {
namespace {

TEST(AdxReaderTest, ReadsHeaderRecordsAppAndUserFields) {
  SourceLog log;
  AdxError error;
  ASSERT_TRUE(
      ReadAdx("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
              "<ADX>\n"
              "<HEADER><ADIF_VER>3.1.4</ADIF_VER><USERDEF FIELDNUM=\"1\" TYPE=\"S\">ZONE</USERDEF>"
              "</HEADER>\n"
              "<RECORDS>\n"
              "<RECORD>\n"
              "  <call>YU1ABC</call><NAME>J\xFCrgen &amp; <![CDATA[<Co>]]></NAME>\n"
              "  <APP PROGRAMID=\"N1MM\" FIELDNAME=\"Exchange1\" TYPE=\"S\">017 55N37E</APP>\n"
              "  <USERDEF FIELDNAME=\"zone\">15</USERDEF><EMPTY/>\n"
              "</RECORD>\n"
              "<RECORD><CALL>UA3AA</CALL></RECORD>\n"
              "</RECORDS>\n"
              "</ADX>\n",
              &log, &error))
      << error.message;
  EXPECT_EQ(testing::DumpSourceLog(log),
            "header: ADIF_VER=3.1.4; 5: CALL=YU1ABC NAME=J\xC3\xBCrgen & <Co> "
            "APP_N1MM_EXCHANGE1=017 55N37E ZONE=15 EMPTY=; 10: CALL=UA3AA");
}

TEST(AdxReaderTest, ReportsWhereTheXmlBreaks) {
  SourceLog log;
  AdxError error;
  EXPECT_FALSE(ReadAdx("<ADX>\n<RECORDS>\n<RECORD><CALL>AB</RECORD>\n</ADX>\n", &log, &error));
  EXPECT_EQ(error.line, 3);
  EXPECT_EQ(error.message, "ADX is no well-formed XML: mismatched tag");
  EXPECT_FALSE(ReadAdx("", &log, &error));
  EXPECT_EQ(error.message, "ADX is no well-formed XML: no element found");
}

}  // namespace
}  // namespace zelk
