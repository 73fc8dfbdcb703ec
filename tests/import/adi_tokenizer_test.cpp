#include "import/adi_tokenizer.h"

#include <gtest/gtest.h>

#include <string>

#include "import/source_log_dump.h"

namespace zelk {
namespace {

// "LINE:NAME=value" for each field, "LINE:EOH" and "LINE:EOR" for the markers,
// "LINE:NAME:LENGTH>LEFT" for a field whose length runs past the end.
std::string DumpTokens(std::string_view text) {
  AdiTokenizer tokenizer(text);
  AdiToken token;
  std::string dump;
  while (tokenizer.Next(&token)) {
    if (!dump.empty()) dump += ' ';
    dump += std::to_string(token.line) + ":";
    switch (token.kind) {
      case AdiToken::Kind::kField:
        dump += token.name + "=" + token.value;
        break;
      case AdiToken::Kind::kEndOfHeader:
        dump += "EOH";
        break;
      case AdiToken::Kind::kEndOfRecord:
        dump += "EOR";
        break;
      case AdiToken::Kind::kPastEnd:
        dump += token.name + ":" + token.value + ">" + std::to_string(token.left);
        break;
    }
  }
  return dump;
}

struct TokenCase {
  const char* what;
  std::string text;
  const char* tokens;
};

const TokenCase kTokenCases[] = {
    {"end markers in any case", "head<eoh><CALL:2>AB<Eor>", "1:EOH 1:CALL=AB 1:EOR"},
    {"field names in any case", "<call:2>AB<Qso_Date:8>20260315", "1:CALL=AB 1:QSO_DATE=20260315"},
    {"type letter after the length", "<QSO_DATE:8:D>20260315<FREQ:5:n>3.512",
     "1:QSO_DATE=20260315 1:FREQ=3.512"},
    {"text after the declared length", "<MY_STATE:2>NY // New York<EOR>", "1:MY_STATE=NY 1:EOR"},
    {"zero-length field", "<STATE:0><CALL:2>AB", "1:STATE= 1:CALL=AB"},
    {"tag without a length", "<CALL:2>AB<APP_LoTW_EOF><EOR>", "1:CALL=AB 1:EOR"},
    {"no final end of record", "<CALL:2>AB<EOR><CALL:2>CD", "1:CALL=AB 1:EOR 1:CALL=CD"},
    {"byte-order mark", "\xEF\xBB\xBF<CALL:2>AB", "1:CALL=AB"},
    {"CR LF line ends", "h\r\n<EOH>\r\n<CALL:2>AB\r\n<EOR>\r\n", "2:EOH 3:CALL=AB 4:EOR"},
    {"LF line ends", "h\n<EOH>\n<CALL:2>AB\n<EOR>\n", "2:EOH 3:CALL=AB 4:EOR"},
    {"length in bytes", "<NAME:7>J\xC3\xBCrgen <CALL:2>AB", "1:NAME=J\xC3\xBCrgen 1:CALL=AB"},
    {"length in bytes, line end after", "<NAME:7>J\xC3\xBCrgen\n<CALL:2>AB",
     "1:NAME=J\xC3\xBCrgen 2:CALL=AB"},
    {"length in bytes, next tag at once", "<NAME:7>J\xC3\xBCrgen<CALL:2>AB",
     "1:NAME=J\xC3\xBCrgen 1:CALL=AB"},
    {"length in UTF-8 characters", "<NAME:6>J\xC3\xBCrgen <CALL:2>AB",
     "1:NAME=J\xC3\xBCrgen 1:CALL=AB"},
    {"length in characters, next tag at once", "<NAME:6>J\xC3\xBCrgen<CALL:2>AB",
     "1:NAME=J\xC3\xBCrgen 1:CALL=AB"},
    {"length in bytes ending inside a character", "<NAME:2>J\xC3\xBC <CALL:2>AB",
     "1:NAME=J\xC3\xBC 1:CALL=AB"},
    {"Latin-1 bytes", "<NAME:6>J\xFCrgen <CALL:2>AB", "1:NAME=J\xFCrgen 1:CALL=AB"},
    {"several headers", "a<EOH><CALL:2>AB<EOR>b<PROGRAMID:1>X<EOH><CALL:2>CD<EOR>",
     "1:EOH 1:CALL=AB 1:EOR 1:PROGRAMID=X 1:EOH 1:CALL=CD 1:EOR"},
    {"a value over a line end counts it", "<COMMENT:3>a\nb<CALL:2>AB", "1:COMMENT=a\nb 2:CALL=AB"},
    {"a '<' that opens no tag", "1 < 2 <CALL:2>AB <x:y>z <:2>no", "1:CALL=AB"},
    // A length past the end is no field; reading goes on after its tag.
    {"a length beyond the end", "<CALL:10>AB", "1:CALL:10>2"},
    {"a huge length", "<CALL:99999999999999999999999>AB", "1:CALL:99999999999999999999999>2"},
    {"a length of 2^40 before more records", "<CALL:1099511627776>AB<EOR>\n<CALL:2>CD<EOR>\n",
     "1:CALL:1099511627776>24 1:EOR 2:CALL=CD 2:EOR"},
    {"a length one past the end", "<EOR>\n<NAME:4>abc", "1:EOR 2:NAME:4>3"},
    {"a length up to the end", "<EOR>\n<NAME:3>abc", "1:EOR 2:NAME=abc"},
    {"an unclosed tag at the end", "<CALL:2>AB<EO", "1:CALL=AB"},
    {"empty text", "", ""},
};

TEST(AdiTokenizerTest, ReadsTheOdditiesOfRealPrograms) {
  for (const TokenCase& c : kTokenCases) {
    EXPECT_EQ(DumpTokens(c.text), c.tokens) << c.what;
  }
}

struct LogCase {
  const char* what;
  const char* text;
  const char* log;
};

const LogCase kLogCases[] = {
    {"no header when the file starts with '<'", "<CALL:2>AB <EOR>", "header:; 1: CALL=AB"},
    {"header text and fields", "Export\n<ADIF_VER:5>3.1.4\n<EOH>\n<CALL:2>AB<EOR>",
     "header: ADIF_VER=3.1.4; 4: CALL=AB"},
    {"several headers merge, the first value winning",
     "x<PROGRAMID:1>A<EOH>\n<CALL:2>AB<EOR>\ny<PROGRAMID:1>B<MY_GRIDSQUARE:4>KN12<EOH>\n"
     "<CALL:2>CD<EOR>",
     "header: PROGRAMID=A MY_GRIDSQUARE=KN12; 2: CALL=AB; 4: CALL=CD"},
    {"a record starts at its first field", "<EOH>\n\n  <CALL:2>AB\n<BAND:3>80M\n<EOR>",
     "header:; 3: CALL=AB BAND=80M"},
    {"no final end of record", "<CALL:2>AB<EOR>\n<CALL:2>CD <APP_LoTW_EOF>",
     "header:; 1: CALL=AB; 2: CALL=CD"},
    {"empty records are none", "<EOR><EOR>\n<CALL:2>AB<EOR><eor>", "header:; 2: CALL=AB"},
    {"a field past the end leaves the records after it",
     "<CALL:2>AB<EOR>\n<CALL:999999999>CD <QSO_DATE:8>20260315<EOR>\n<CALL:2>EF<EOR>\n",
     "header:; 1: CALL=AB; 2: QSO_DATE=20260315; 3: CALL=EF; fault 2: field CALL declares "
     "999999999 characters, but only 45 are left in the file; the field is passed over"},
};

TEST(AdiTokenizerTest, GroupsFieldsIntoHeadersAndRecords) {
  for (const LogCase& c : kLogCases) {
    EXPECT_EQ(testing::DumpSourceLog(ReadAdi(c.text)), c.log) << c.what;
  }
}

}  // namespace
}  // namespace zelk
