#include "input/text_scanner.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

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

TEST(TextScannerTest, WhiteSpaceIsThatOfTheCLocale) {
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(IsCSpace(static_cast<char>(c)), std::isspace(c) != 0) << c;
  }
}

// ReadFloat reads the whole number text and gives exactly strtof's value, bit for bit, for
// every text of its grammar: halfway cases, long digit strings, overflow and underflow.
TEST(TextScannerTest, ReadsFloatsAsStrtofDoes) {
  std::vector<std::string> texts = {
      "0",
      "-0",
      "+0",
      "-.0e5",
      ".5",
      "5.",
      "+3.5",
      "-3.5",
      "3.4901",
      "3.5099",
      "14.005",
      "0.1",
      "0.05",
      "9.95",
      "99.95",
      "16777216",
      "16777217",
      "16777219",
      "33554435",
      "1.000000059604644775390625",
      "1.00000005960464477539062500001",
      "1.000000059604644775390624999",
      "3.4028235e38",
      "3.40282356779733661637539395458142568448e38",
      "3.4028236e38",
      "1e39",
      "-1e39",
      "1e400",
      "1e-38",
      "1.17549435e-38",
      "1e-40",
      "1e-45",
      "1.4e-45",
      "7.006492321624085354618e-46",
      "7.006492321624085354619e-46",
      "7e-46",
      "1e-46",
      "-1e-46",
      "1e-400",
      "0e999999",
      "00000000000000000000000000000000000001.5",
      "123456789012345678901234567890",
      "18446744073709551617",  // 2^64 + 1, which a 64-bit sum of its digits takes for 1
      "1844674407370955161.7",
      "0000000000000000016777217",
      "1E3",
      "2e-1",
      "1e+05",
      // Longer plain decimals, read through a double: ties between floats, and near them.
      "3.5023371",
      "14.0070112",
      "16777217.0",
      "16777217.0000001",
      "16777216.9999999",
      "33554435.00",
      "9007199254740991",
      "9007199254740993",
      "0.000000000000000001",
      "1234567890123456789",
      // Shortest texts of a double that lies halfway between two floats, the text itself lying
      // just beside the halfway point: rounding through that double would go the wrong way.
      "7.34863543510437",
      "3.274997353553772",
      "-0.0337946992367506",
      "-0.015571067575365305",
      "0.5612180531024933",
  };
  std::mt19937_64 random(1223);
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    char text[128];
    float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
    if (std::isfinite(f)) {
      std::snprintf(text, sizeof text, "%.*g", static_cast<int>(bits >> 59) % 12 + 1,
                    static_cast<double>(f));
      texts.push_back(text);
      // The midpoint between a float and the next one up, written out exactly.
      double next = static_cast<double>(std::nextafter(f, INFINITY));
      std::snprintf(text, sizeof text, "%.60g", (static_cast<double>(f) + next) / 2);
      texts.push_back(text);
      // The shortest text of 15 to 17 digits that reads back as that midpoint's double: mostly
      // a plain decimal just beside the midpoint itself.
      const double midpoint = (static_cast<double>(f) + next) / 2;
      for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*g", precision, midpoint);
        if (std::strtod(text, nullptr) == midpoint) break;
      }
      texts.push_back(text);
    }
    // Short plain decimals, as logs write them, around the largest exact integers too.
    uint64_t digits_value =
        (bits >> 20) % 4 == 0 ? (1 << 24) - 50 + (bits >> 24) % 100 : (bits >> 24) % 100000000;
    std::string plain = std::to_string(digits_value);
    size_t places = (bits >> 8) % 13;
    if (places >= plain.size()) plain = std::string(places - plain.size() + 1, '0') + plain;
    if (places > 0) {
      plain = plain.substr(0, plain.size() - places) + "." + plain.substr(plain.size() - places);
    }
    texts.push_back(((bits >> 16) % 4 == 0 ? "-" : "") + plain);
    // Random digits with a point somewhere and an exponent.
    std::string digits;
    int length = static_cast<int>(bits % 30) + 1;
    for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
    size_t point = random() % (digits.size() + 1);
    digits = digits.substr(0, point) + "." + digits.substr(point);
    if (digits == ".") digits = "0.";
    std::snprintf(text, sizeof text, "%s%se%d", (bits >> 40) % 3 == 0 ? "-" : "", digits.c_str(),
                  static_cast<int>((bits >> 32) % 100) - 55);
    texts.push_back(text);
  }
  int mismatches = 0;
  for (const std::string& text : texts) {
    TextScanner scan(text);
    float value = 42;
    bool read = scan.ReadFloat(&value);
    char* end = nullptr;
    float expected = std::strtof(text.c_str(), &end);
    // The short way, where it takes the text, gives the same.
    float short_value = value;
    ScanShortDecimal(text, &short_value);
    uint32_t digits = 0, four_digits = 0;
    const bool whole = ScanShortDigits(text, &digits);
    const bool four = text.size() == 4 && ScanFourDigits(text.data(), &four_digits);
    if (!read || !scan.rest().empty() || *end != '\0' ||
        std::bit_cast<uint32_t>(value) != std::bit_cast<uint32_t>(expected) ||
        std::bit_cast<uint32_t>(short_value) != std::bit_cast<uint32_t>(expected) ||
        (whole && static_cast<float>(digits) != expected) ||
        (four && static_cast<float>(four_digits) != expected)) {
      if (++mismatches < 10) {
        ADD_FAILURE() << text << ": read " << std::hexfloat << value << ", strtof " << expected;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// The short way takes only whole short plain decimals; everything else is left to ScanFloat.
TEST(TextScannerTest, ShortDecimalsTakeOnlyPlainShortTexts) {
  struct Case {
    const char* text;
    const char* read;  // "%g" of the value, or "no"
  } cases[] = {
      {"3.500", "3.5"},
      {"14.005", "14.005"},
      {"599", "599"},
      {"5.", "5"},
      {".5", "0.5"},
      {"0", "0"},
      {"16777216", "1.67772e+07"},
      {"", "no"},
      {".", "no"},
      {"16777217", "no"},
      {"123456789", "no"},
      {"1.2.3", "no"},
      {"-1", "no"},
      {"+1", "no"},
      {"1e5", "no"},
      {"1A", "no"},
      {"A1", "no"},
      {"1 2", "no"},
      {"1.5E", "no"},
  };
  for (const Case& c : cases) {
    float value = 0;
    char read[32] = "no";
    if (ScanShortDecimal(c.text, &value)) {
      std::snprintf(read, sizeof read, "%g", static_cast<double>(value));
    }
    EXPECT_STREQ(read, c.read) << "text: \"" << c.text << "\"";
  }
}

// Four to seven digits and nothing else, each byte just outside the digits refused.
TEST(TextScannerTest, ShortDigitsTakeOnlyFourToSevenDigits) {
  struct Case {
    const char* text;
    int64_t read;  // -1: not taken
  } cases[] = {
      {"1000", 1000},   {"0599", 599},    {"9999999", 9999999}, {"1234567", 1234567},
      {"0000", 0},      {"90817", 90817}, {"123456", 123456},   {"12345678", -1},
      {"123", -1},      {"", -1},         {"12a4", -1},         {"1.23", -1},
      {"-123", -1},     {"12 4", -1},     {"/000", -1},         {"000:", -1},
      {"12\20034", -1},  // a byte of 0x80 among the digits
      {"1234\xb5", -1},
  };
  for (const Case& c : cases) {
    uint32_t value = 42;
    const bool taken = ScanShortDigits(c.text, &value);
    EXPECT_EQ(taken ? int64_t{value} : -1, c.read) << "text: \"" << c.text << "\"";
    if (!taken) {
      EXPECT_EQ(value, 42u) << "text: \"" << c.text << "\"";
    }
    // The reader of exactly four digits takes the same four-character texts.
    if (std::strlen(c.text) == 4) {
      uint32_t four = 42;
      const bool four_taken = ScanFourDigits(c.text, &four);
      EXPECT_EQ(four_taken ? int64_t{four} : -1, c.read) << "text: \"" << c.text << "\"";
    }
  }
}

// Every text of four characters drawn from the digits and the bytes next to them, against
// strtof on the whole text.
TEST(TextScannerTest, FourDigitsReadAsStrtofReadsThem) {
  static const char kBytes[] = "0123456789/:\x80\xb0\xb9";
  const size_t count = std::strlen(kBytes);
  for (size_t i = 0; i < count * count * count * count; ++i) {
    const char text[5] = {kBytes[i % count], kBytes[i / count % count],
                          kBytes[i / count / count % count], kBytes[i / count / count / count], 0};
    uint32_t value = 42;
    char* end = nullptr;
    const float expected = std::strtof(text, &end);
    const bool digits = end == text + 4 && std::strspn(text, "0123456789") == 4;
    ASSERT_EQ(ScanFourDigits(text, &value), digits) << "text: \"" << text << "\"";
    ASSERT_EQ(static_cast<float>(value), digits ? expected : 42.0f) << "text: \"" << text << "\"";
  }
}

}  // namespace
}  // namespace zelk
