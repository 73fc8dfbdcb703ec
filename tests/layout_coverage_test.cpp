// What lists the layouts outside the code follows the layout table: zelk(1) lists every
// layout's fields in its LOG LAYOUTS table, and both it and the README give an example line of
// each that the layout reads as the QSO they describe; examples/ has a sample of every layout,
// and tests/e2e/ a case of the sample and one of a generated log; and where a document names
// how many layouts there are, or the range of the log types, it names the table's.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "input/layout_table.h"
#include "input/line_check.h"
#include "settings/config_file.h"
#include "support/man_text.h"
#include "support/temp_folder.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;

std::string SourceFile(const std::string& path) {
  return testing::ReadFile(std::string(ZELK_SOURCE_DIR) + "/" + path);
}

// The name of `field` in zelk(1)'s table, in a layout of `row`'s forms.
std::string ManualName(const LayoutRow& row, Field field) {
  switch (field) {
    case Field::kFrequency:
      return row.frequency_form == FrequencyForm::kBand        ? "band"
             : row.frequency_form == FrequencyForm::kMegahertz ? "MHz"
                                                               : "kHz";
    case Field::kDate:
      return row.date_form == DateForm::kSlashes ? "dd/mm/yy" : "date";
    case Field::kTime:
      return row.time_form == TimeForm::kColon ? "time" : "hhmm";
    case Field::kCall:
      return "call";
    case Field::kSentSerial:
      return "sent";
    case Field::kReceivedSerial:
      return "rcvd";
    case Field::kPosition:
      return "position";
    case Field::kSerialAndPosition:
      return "rcvd joined to position";
    case Field::kMode:
      return "mode";
    case Field::kRst:
      return "RST";
    case Field::kMarker:
      return "optional *";
    case Field::kIgnored:
      break;
  }
  return "ignored";
}

// What the example line says it is: one QSO on 80 m on 15 March 2001 at 12:34 with N0CALL,
// sent serial 001 (where the layout reads it), received serial 017, partner at 55N37E.
std::string DumpExample(int log_type, const std::string& example) {
  std::string line = example;
  QsoRecord qso;
  DateTimeState date_time;
  CoordinateParser coordinates;
  if (!IsLogType(log_type)) return "log type " + std::to_string(log_type) + " is no layout";
  const bool valid = JudgeLine(line, log_type, {qso, date_time, coordinates}).valid();
  const double minutes = (qso.Time - 86400.0 * date_time.day_number) / 60;
  const DateFields& date = date_time.date;
  char text[512];
  std::snprintf(text, sizeof text, "%s %g MHz %d-%d-%d %g min %s sent %g rcvd %g at %g,%g",
                valid ? "valid" : "invalid", qso.Freq, date.year, date.month, date.day, minutes,
                qso.Call.c_str(), qso.my1, qso.ur1, qso.ur2, qso.ur3);
  return text;
}

std::string ExpectedExample(int log_type) {
  return std::string("valid 3.5 MHz 2001-3-15 754 min N0CALL sent ") +
         (IsLogType(log_type) && LayoutHasSentSerial(log_type) ? "1" : "0") + " rcvd 17 at 55,37";
}

TEST(LayoutCoverageTest, ManualPageListsEveryLayout) {
  std::istringstream page(SourceFile("man/zelk.1"));
  std::string listed, line;
  bool in_layouts = false, in_table = false;
  int examples = 0;
  while (std::getline(page, line)) {
    if (line.rfind(".SH ", 0) == 0) in_layouts = line == ".SH LOG LAYOUTS";
    if (!in_layouts) continue;
    if (line == "_") in_table = true;
    if (line == ".TE") in_table = false;
    if (!in_table || line == "_") continue;
    const size_t at = line.find('@');
    ASSERT_NE(at, std::string::npos) << line;
    if (at == 0) {
      // The example of the row before: @\fB...\fR.
      std::string example = testing::WithHyphens(line.substr(1));
      ASSERT_TRUE(example.rfind("\\fB", 0) == 0 && example.size() >= 6) << line;
      example = example.substr(3, example.size() - 6);
      const int log_type = std::stoi(listed.substr(listed.rfind('\n', listed.size() - 2) + 1));
      EXPECT_EQ(DumpExample(log_type, example), ExpectedExample(log_type)) << example;
      ++examples;
      continue;
    }
    listed += line.substr(0, at) + ": " + line.substr(at + 1) + "\n";
  }
  std::string table;
  for (const LayoutRow& row : kLayoutTable) {
    table += std::to_string(row.log_type) + ": ";
    for (size_t number = 1; number <= TokenCount(row); ++number) {
      table += (number > 1 ? ", " : "") + ManualName(row, FieldOf(row, number));
    }
    table += "\n";
  }
  EXPECT_EQ(listed, table);
  EXPECT_EQ(examples, kLayoutCount);
}

TEST(LayoutCoverageTest, ReadmeGivesAnExampleOfEveryLayout) {
  std::istringstream readme(SourceFile("README.md"));
  const std::regex row(R"(^\| (\d+) \| [^|]+ \| `([^`]+)` \|$)");
  std::string line, log_types, expected_log_types;
  bool in_layouts = false;
  while (std::getline(readme, line)) {
    if (line.rfind("## ", 0) == 0) in_layouts = line.find("log layouts") != std::string::npos;
    std::smatch match;
    if (!in_layouts || !std::regex_match(line, match, row)) continue;
    const int log_type = std::stoi(match[1]);
    log_types += std::to_string(log_type) + " ";
    EXPECT_EQ(DumpExample(log_type, match[2]), ExpectedExample(log_type)) << line;
  }
  for (const LayoutRow& layout : kLayoutTable) {
    expected_log_types += std::to_string(layout.log_type) + " ";
  }
  EXPECT_EQ(log_types, expected_log_types);
}

// examples/layoutN/ for every layout, each with a contest.log and a RORERO.CFG that reads it in
// layout N; and no other.
TEST(LayoutCoverageTest, ExamplesHaveASampleOfEveryLayout) {
  std::set<std::string> found, wanted;
  for (const auto& entry : fs::directory_iterator(ZELK_EXAMPLES)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("layout", 0) == 0) found.insert(name);
  }
  for (const LayoutRow& row : kLayoutTable) {
    const std::string name = "layout" + std::to_string(row.log_type);
    wanted.insert(name);
    const fs::path folder = fs::path(ZELK_EXAMPLES) / name;
    EXPECT_TRUE(fs::is_regular_file(folder / "contest.log")) << folder;
    RunSettings settings;
    CoordinateParser coordinates;
    ReadConfigFile((folder / kConfigFileName).string(), {}, settings, coordinates);
    EXPECT_EQ(settings.log_type, row.log_type) << folder;
    EXPECT_EQ(settings.input_file, "CONTEST.LOG") << folder;
  }
  EXPECT_EQ(found, wanted);
}

// tests/e2e/layoutN/ for every layout (the sample's case, however it picks the layout) and
// generated_layoutN/, which runs zelk with /l:N on a generated log.
TEST(LayoutCoverageTest, EndToEndCasesRunEveryLayout) {
  for (const LayoutRow& row : kLayoutTable) {
    const std::string number = std::to_string(row.log_type);
    EXPECT_TRUE(fs::is_directory(fs::path(ZELK_TEST_DATA) / ("layout" + number) / "expected"))
        << "layout" << number;
    const fs::path args = fs::path(ZELK_TEST_DATA) / ("generated_layout" + number) / "args";
    const std::string given = testing::ReadFile(args.string());
    EXPECT_EQ(given.rfind("/l:" + number + " ", 0), 0u) << args << ": " << given;
  }
}

// "nine layouts", "1 to 9": in every document that says how many layouts there are.
TEST(LayoutCoverageTest, DocumentsNameTheTablesLayouts) {
  static const char* const kNumberWords[] = {
      "zero",     "one",     "two",     "three",     "four",     "five",     "six",
      "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
      "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  ASSERT_LT(static_cast<size_t>(kLayoutCount), std::size(kNumberWords));
  std::string words = "(";
  for (const char* word : kNumberWords) words += std::string(word) + "|";
  words.back() = ')';
  const std::regex count("\\b" + words + " (log )?layouts\\b", std::regex::icase);
  const std::regex range(R"(\b1 to (\d+)\b)");
  // The package's description is in cmake/packaging.cmake.
  std::vector<std::string> files = {"README.md", "cmake/windows/README.txt.in",
                                    "cmake/packaging.cmake"};
  for (const char* folder : {"man", "docs"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(ZELK_SOURCE_DIR) / folder)) {
      files.push_back(std::string(folder) + "/" + entry.path().filename().string());
    }
  }
  int counts = 0, ranges = 0;
  for (const std::string& file : files) {
    std::istringstream text(SourceFile(file));
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
      for (std::sregex_iterator it(line.begin(), line.end(), count), end; it != end;
           ++it, ++counts) {
        EXPECT_EQ((*it)[1].str(), kNumberWords[kLayoutCount]) << file << ":" << number;
      }
      const bool of_layouts = std::regex_search(line, std::regex("layout|log type"));
      for (std::sregex_iterator it(line.begin(), line.end(), range), end; of_layouts && it != end;
           ++it, ++ranges) {
        EXPECT_EQ((*it)[0].str(), std::string(kLogTypeRange.view())) << file << ":" << number;
      }
    }
  }
  EXPECT_GT(counts, 0);
  EXPECT_GT(ranges, 0);
}

}  // namespace
}  // namespace zelk
