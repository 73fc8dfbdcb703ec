#include "input/coordinates.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "input/text_scanner.h"

namespace zelk {
namespace {

TEST(CoordinateParserTest, ParsesPositionTexts) {
  struct Case {
    const char* text;
    double latitude;
    double longitude;
    const char* coordinate_text;
  };
  static const Case kCases[] = {
      {"43N23E", 43, 23, "43n23o"},
      {"43N23O", 43, 23, "43n23o"},
      {"33S70W", -33, -70, "33s70w"},
      {"55N037E", 55, 37, "55n37o"},
      {"5N5W", 5, -5, "5n5w"},
      {"43N23WE", 43, 23, "43n23wo"},   // the word is WO, not W
      {"91N181E", 91, 181, "91n181o"},  // no range test here
      {"43 N  23 E", 43, 23, "43n23o"},
      {"33s70w", 33, 70, "33s70w"},  // only the capitals S and W negate
      {"0S0W", 0, 0, "0s0w"},
      {"1234N1E", 1234, 1, "1234n1o"},
      {"12345N1E", 12345, 1, "12345n1o"},  // numbers of five digits and more
      {"1S12345W", -1, -12345, "1s12345w"},
      {"1234S1234W", -1234, -1234, "1234s1234w"},
      {"9999N10000E", 9999, 10000, "9999n10000o"},  // four digits and five, in one text
      {"43A23E", 43, 23, "43a23o"},  // A is no word character: the scan reads it apart
  };
  for (const Case& c : kCases) {
    CoordinateParser parser;
    EXPECT_TRUE(parser.Parse(c.text)) << c.text;
    EXPECT_EQ(parser.latitude, c.latitude) << c.text;
    EXPECT_EQ(parser.longitude, c.longitude) << c.text;
    EXPECT_EQ(parser.CoordinateText(), c.coordinate_text) << c.text;
  }
}

TEST(CoordinateParserTest, IncompleteTextsFail) {
  static const char* const kTexts[] = {
      "43N",           "N43E23", "43.5N23E", "-5N5E", "", "4323E", "43N23",
      "43N       23E",  // cut after 12 characters, before the second word
  };
  for (const char* text : kTexts) {
    CoordinateParser parser;
    EXPECT_FALSE(parser.Parse(text)) << text;
  }
}

TEST(CoordinateParserTest, IncompleteScanKeepsWordsOfThePreviousCall) {
  CoordinateParser parser;
  ASSERT_TRUE(parser.Parse("33S70W"));
  EXPECT_FALSE(parser.Parse("43.5N23E"));
  EXPECT_EQ(parser.latitude, 43);
  EXPECT_EQ(parser.first_word.view(), "5");
  EXPECT_EQ(parser.second_word.view(), "W");
}

// The parser written out plainly, as the reference for its faster ways: the first 12
// characters with E read as O, a blank before each digit after a non-digit and before each
// character above "A" after a digit, then "%f%3s%f%3s" over that text.
struct ModelParser {
  bool Parse(std::string_view text) {
    std::string spaced;
    text = text.substr(0, 12);
    for (size_t i = 0; i < text.size(); ++i) {
      char c = text[i] == 'E' || text[i] == 'e' ? 'O' : text[i];
      bool after_digit = i > 0 && IsDigit(text[i - 1]);
      if (i > 0 &&
          ((IsDigit(c) && !after_digit) || (static_cast<signed char>(c) > 'A' && after_digit))) {
        spaced += ' ';
      }
      spaced += c;
    }
    TextScanner scan(spaced);
    std::string_view word;
    int fields = 0;
    if (scan.ReadFloat(&first_number) && ++fields && scan.ReadWord(3, &word) && ++fields) {
      first_word = word;
      if (scan.ReadFloat(&second_number) && ++fields && scan.ReadWord(3, &word) && ++fields) {
        second_word = word;
      }
    }
    char printed[128];
    std::snprintf(printed, sizeof printed, "%1.0f%s%1.0f%s", static_cast<double>(first_number),
                  first_word.c_str(), static_cast<double>(second_number), second_word.c_str());
    coordinate_text = printed;
    for (char& c : coordinate_text) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (first_word == "S") first_number = -first_number;
    if (second_word == "W") second_number = -second_number;
    return fields == 4;
  }

  float first_number = 0, second_number = 0;
  std::string first_word, second_word, coordinate_text;
};

std::string WordText(const std::string& word) {
  return word;
}
std::string WordText(const ShortWord& word) {
  return std::string(word.view());
}

// Everything a parse leaves, numbers bit for bit: "1 | 422c0000 N 41b80000 O | 43n23o".
template <typename Parser>
std::string Dump(const Parser& parser, bool complete, const std::string& text) {
  char dump[256];
  std::snprintf(dump, sizeof dump, "%d | %08x %s %08x %s | %s", complete,
                std::bit_cast<uint32_t>(parser.first_number), WordText(parser.first_word).c_str(),
                std::bit_cast<uint32_t>(parser.second_number), WordText(parser.second_word).c_str(),
                text.c_str());
  return dump;
}

// Random position texts, one parser for a whole sequence of them as for the lines of a log,
// so that the scan fields left over from one text meet the next.
TEST(CoordinateParserTest, AgreesWithThePlainScanOverRandomTexts) {
  static const char kAlphabet[] = "0123456789NSEWOeAZ.+- \t\xe9";
  std::mt19937 random(20261223);
  CoordinateParser parser;
  ModelParser model;
  for (int i = 0; i < 200000; ++i) {
    std::string text;
    const unsigned kind = random() % 3;
    if (kind == 0) {
      // The common form's runs of one to three characters, and four digits now and then.
      for (int run = 0; run < 4; ++run) {
        int length = 1 + static_cast<int>(random() % (random() % 8 == 0 ? 4 : 3));
        for (int k = 0; k < length; ++k) {
          text += run % 2 == 0 ? static_cast<char>('0' + random() % 10)
                               : "NSEWOeB\x7f\x80:"[random() % 10];
        }
      }
    } else if (kind == 1) {
      // Mostly the common form, digits and letters by turns.
      for (int run = 0; run < 4; ++run) {
        int length = static_cast<int>(random() % 5);
        for (int k = 0; k < length; ++k) {
          text += run % 2 == 0 ? static_cast<char>('0' + random() % 10)
                               : "NSEWOZeA~\xe9"[random() % 10];
        }
      }
    } else {
      int length = static_cast<int>(random() % 15);
      for (int k = 0; k < length; ++k) text += kAlphabet[random() % (sizeof kAlphabet - 1)];
    }
    bool complete = parser.Parse(text);
    bool model_complete = model.Parse(text);
    ASSERT_EQ(Dump(parser, complete, parser.CoordinateText()),
              Dump(model, model_complete, model.coordinate_text))
        << "text: " << text;
    ASSERT_EQ(parser.latitude, static_cast<double>(model.first_number)) << text;
    ASSERT_EQ(parser.longitude, static_cast<double>(model.second_number)) << text;
  }
}

}  // namespace
}  // namespace zelk
