#include "settings/cabrillo_header.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "settings/setting_table.h"

namespace zelk {
namespace {

const HeaderTag& Row(std::string_view tag) {
  const HeaderTag* row = FindHeaderTag(tag);
  EXPECT_NE(row, nullptr) << tag;
  return row != nullptr ? *row : HeaderTags().front();
}

// Every line that `header` gives, in the order of the table.
std::string Dump(const CabrilloHeader& header) {
  std::string text;
  for (const HeaderTag& row : HeaderTags()) {
    for (const std::string& line : HeaderLines(header, row)) text += line + "\n";
  }
  return text;
}

TEST(CabrilloHeaderTest, TableNamesEachTagOnceAndNoneOfZelksKeys) {
  std::set<std::string_view> tags, options;
  for (const HeaderTag& row : HeaderTags()) {
    EXPECT_TRUE(tags.insert(row.tag).second) << row.tag;
    EXPECT_TRUE(options.insert(row.option).second) << row.option;
    EXPECT_EQ(FindHeaderTag(row.tag), &row);
    EXPECT_EQ(&HeaderTags()[HeaderTagIndex(row)], &row);
    // zelk would take such a line as its own setting.
    EXPECT_EQ(FindSettingByKey(row.tag), kNoSetting) << row.tag;
    EXPECT_EQ(row.kind == HeaderValueKind::kCategory, !row.allowed.empty()) << row.tag;
    EXPECT_EQ(row.tag.starts_with("CATEGORY-"), row.kind == HeaderValueKind::kCategory) << row.tag;
    EXPECT_FALSE(row.value_name.empty() || row.help.empty()) << row.tag;
  }
  EXPECT_EQ(HeaderTags().size(), kHeaderTagCount);
  EXPECT_EQ(FindHeaderTag("name"), nullptr);
  EXPECT_EQ(FindHeaderTag("CATEGORY-MODE"), nullptr);  // always CW
}

struct ValueCase {
  const char* tag;
  std::string value;
  std::string why;  // "" when the value is taken
};

const ValueCase kValueCases[] = {
    {"CATEGORY-OPERATOR", "SINGLE-OP", ""},
    {"CATEGORY-OPERATOR", " single-op\t", ""},
    {"CATEGORY-OPERATOR", "SINGLE", "\"SINGLE\" is not SINGLE-OP, MULTI-OP or CHECKLOG"},
    {"CATEGORY-OPERATOR", "SINGLE OP", "\"SINGLE OP\" is not SINGLE-OP, MULTI-OP or CHECKLOG"},
    {"CATEGORY-OPERATOR", "", "the value is empty"},
    {"CATEGORY-OPERATOR", "  ", "the value is empty"},
    {"CATEGORY-POWER", "qrp", ""},
    {"CATEGORY-POWER", "LOWW", "\"LOWW\" is not HIGH, LOW or QRP"},
    {"CATEGORY-BAND", "20m", ""},
    {"CATEGORY-BAND", "Light", ""},
    {"CATEGORY-BAND", "30M",
     "\"30M\" is not ALL, 160M, 80M, 40M, 20M, 15M, 10M, 6M, 4M, 2M, 222, 432, 902, 1.2G, "
     "2.3G, 3.4G, 5.7G, 10G, 24G, 47G, 75G, 122G, 134G, 241G, LIGHT, VHF-3-BAND or "
     "VHF-FM-ONLY"},
    {"CATEGORY-ASSISTED", "NON-ASSISTED", ""},
    {"CATEGORY-STATION", "EXPLORER", ""},
    {"CATEGORY-TRANSMITTER", "SWL", ""},
    {"CATEGORY-TIME", "8-HOURS", ""},
    {"CATEGORY-TIME", "8-HOUR", "\"8-HOUR\" is not 6-HOURS, 8-HOURS, 12-HOURS or 24-HOURS"},
    {"CATEGORY-OVERLAY", "YL", ""},
    {"CATEGORY-OVERLAY", "OVER-50",
     "\"OVER-50\" is not CLASSIC, ROOKIE, TB-WIRES, YOUTH, NOVICE-TECH or YL"},
    {"NAME", "Ann  Smith", ""},
    {"NAME", std::string(75, 'a'), ""},
    {"NAME", std::string(76, 'a'),
     "\"" + std::string(76, 'a') + "\" has 76 characters, more than the 75 of NAME"},
    {"NAME", "Ann\x1b[2J", "\"Ann\\x1b[2J\" holds a control character"},
    {"NAME", "Ann\tSmith", "\"Ann\tSmith\" holds a control character"},
    {"NAME", std::string("Ann\0Smith", 9), "\"Ann\\x00Smith\" holds a control character"},
    {"NAME", "Zo\xc3\xab Smith", ""},
    {"ADDRESS", std::string(45, 'a'), ""},
    {"ADDRESS", std::string(46, 'a'),
     "\"" + std::string(46, 'a') + "\" has 46 characters, more than the 45 of a line of ADDRESS"},
    {"SOAPBOX", std::string(200, 'a'), ""},  // goes over several lines
    {"EMAIL", "ann@example.org", ""},
    {"EMAIL", "ann.example.org", "\"ann.example.org\" is not an e-mail address"},
    {"EMAIL", "@example.org", "\"@example.org\" is not an e-mail address"},
    {"EMAIL", "ann@", "\"ann@\" is not an e-mail address"},
    {"EMAIL", "ann smith@example.org", "\"ann smith@example.org\" is not an e-mail address"},
    {"OPERATORS", "n0call @k1abc", ""},
    {"CLUB", "Rotterdam Contest Club", ""},
    {"LOCATION", "dx", ""},
};

TEST(CabrilloHeaderTest, RefusesMalformedValuesSayingWhy) {
  for (const ValueCase& c : kValueCases) {
    std::string why = "unchanged";
    const bool valid = ValidHeaderValue(Row(c.tag), c.value, &why);
    EXPECT_EQ(valid, c.why.empty()) << c.tag << " " << c.value;
    EXPECT_EQ(why, valid ? "unchanged" : c.why) << c.tag << " " << c.value;
    EXPECT_EQ(ValidHeaderValue(Row(c.tag), c.value, nullptr), valid) << c.tag << " " << c.value;
  }
}

struct SetCase {
  std::vector<std::pair<const char*, std::string>> values;  // tag, value, in order
  std::string lines;
};

const SetCase kSetCases[] = {
    // Categories, calls and the location are upper-cased; the rest keeps its case.
    {{{"CATEGORY-POWER", " low "},
      {"NAME", "  Ann van  Dijk "},
      {"LOCATION", "dx"},
      {"OPERATORS", "n0call @k1abc"},
      {"CLUB", "Rotterdam CC"},
      {"EMAIL", "Ann@Example.org"}},
     "CATEGORY-POWER: LOW\nCLUB: Rotterdam CC\nLOCATION: DX\nOPERATORS: N0CALL @K1ABC\n"
     "NAME: Ann van  Dijk\nEMAIL: Ann@Example.org\n"},
    // A tag that does not repeat keeps the last value; one that repeats keeps every line.
    {{{"NAME", "Ann"},
      {"ADDRESS", "Main Street 1"},
      {"NAME", "Bob"},
      {"ADDRESS", "Rotterdam"},
      {"SOAPBOX", "Great fun"},
      {"SOAPBOX", "73"}},
     "NAME: Bob\nADDRESS: Main Street 1\nADDRESS: Rotterdam\nSOAPBOX: Great fun\nSOAPBOX: 73\n"},
    // A soapbox longer than its line goes over several, split at blanks; every line, its tag
    // included, is at most 75 characters.
    {{{"SOAPBOX",
       "Conditions were poor on 80 m but 20 m opened to the east at noon and stayed "
       "open until the very end of the contest  -  73"}},
     "SOAPBOX: Conditions were poor on 80 m but 20 m opened to the east at noon\n"
     "SOAPBOX: and stayed open until the very end of the contest  -  73\n"},
    {{{"SOAPBOX", std::string(66, 'a') + " b"}},
     "SOAPBOX: " + std::string(66, 'a') + "\nSOAPBOX: b\n"},
    {{{"SOAPBOX", std::string(70, 'a') + " b " + std::string(70, 'c')}},
     "SOAPBOX: " + std::string(70, 'a') + "\nSOAPBOX: b\nSOAPBOX: " + std::string(70, 'c') + "\n"},
    {{{"SOAPBOX", std::string(80, 'a')}}, "SOAPBOX: " + std::string(80, 'a') + "\n"},
    {{{"OPERATORS",
       "k1abc n5xyz w1aw dl1abc/p hb9/dl2xyz oh0x ve3abc ja1xyz vk2abc zs6abc "
       "pa3abc @n6ij"}},
     "OPERATORS: K1ABC N5XYZ W1AW DL1ABC/P HB9/DL2XYZ OH0X VE3ABC JA1XYZ VK2ABC\n"
     "OPERATORS: ZS6ABC PA3ABC @N6IJ\n"},
    {{}, ""},
};

TEST(CabrilloHeaderTest, SetsValuesAndWritesTheirLines) {
  for (const SetCase& c : kSetCases) {
    CabrilloHeader header;
    for (const auto& [tag, value] : c.values) {
      ASSERT_TRUE(ValidHeaderValue(Row(tag), value, nullptr)) << tag << " " << value;
      SetHeaderValue(header, Row(tag), value);
    }
    EXPECT_EQ(Dump(header), c.lines);
    for (const HeaderTag& row : HeaderTags()) {
      for (const std::string& line : HeaderLines(header, row)) {
        if (row.wraps && line.find(' ', row.tag.size() + 2) != std::string::npos) {
          EXPECT_LE(line.size(), 75u) << line;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zelk
