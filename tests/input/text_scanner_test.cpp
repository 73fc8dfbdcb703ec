#include "input/text_scanner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zelk {
namespace {

// Runs the reads named by `format` ('d' integer, 'f' float, 's' word of up to 3 characters)
// one after the other and dumps their values, "fail" for the first that fails, then the
// unread rest: "17 | A".
std::string Scan(std::string_view text, std::string_view format) {
  TextScanner scan(text);
  std::string dump;
  for (char read : format) {
    char value[64] = "fail";
    bool ok = false;
    if (read == 'd') {
      int64_t number = 0;
      ok = scan.ReadInteger(&number);
      if (ok) std::snprintf(value, sizeof value, "%lld", static_cast<long long>(number));
    } else if (read == 'f') {
      float number = 0;
      ok = scan.ReadFloat(&number);
      if (ok) std::snprintf(value, sizeof value, "%g", static_cast<double>(number));
    } else {
      std::string_view word;
      ok = scan.ReadWord(3, &word);
      if (ok)
        std::snprintf(value, sizeof value, "%.*s", static_cast<int>(word.size()), word.data());
    }
    dump += value;
    dump += ' ';
    if (!ok) break;
  }
  dump += "| ";
  dump += scan.rest();
  return dump;
}

TEST(TextScannerTest, ReadsLikeScanf) {
  struct Case {
    const char* text;
    const char* format;
    const char* expected;
  };
  static const Case kCases[] = {
      {"017A", "d", "17 | A"},
      {"  +5\t-6", "dd", "5 -6 | "},
      {"A17", "d", "fail | A17"},
      {"  - 5", "d", "fail | - 5"},
      {"3.5", "f", "3.5 | "},
      {".5 5.", "ff", "0.5 5 | "},
      {"14.005", "f", "14.005 | "},
      {"1e3X", "f", "1000 | X"},
      {"2E-1", "f", "0.2 | "},
      {"1e+", "f", "1 | e+"},
      {"1e39", "f", "inf | "},
      {"-.", "f", "fail | -."},
      {"INF", "f", "fail | INF"},
      {"nan", "f", "fail | nan"},
      {"0X10", "f", "0 | X10"},
      {"43 N 23 O", "fsfs", "43 N 23 O | "},
      {"43. 5 N 23 O", "fsfs", "43 5 fail | N 23 O"},
      {"NORTH 1", "sd", "NOR fail | TH 1"},
      {" \t\v\f", "s", "fail | "},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Scan(c.text, c.format), c.expected) << "text: " << c.text;
  }
}

TEST(TextScannerTest, TellsIntegersBeyondSixteenBits) {
  struct Case {
    const char* text;
    bool fits;
  };
  static const Case kCases[] = {
      {"32767", true},
      {"-32768", true},
      {"32768", false},
      {"-32769", false},
      {"99999", false},
      {"123456789012345678901234567890", false},
      {"-123456789012345678901234567890", false},
  };
  for (const Case& c : kCases) {
    TextScanner scan(c.text);
    int64_t value = 0;
    ASSERT_TRUE(scan.ReadInteger(&value)) << c.text;
    EXPECT_EQ(FitsInt16(value), c.fits) << c.text;
  }
}

}  // namespace
}  // namespace zelk
