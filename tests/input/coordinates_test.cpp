#include "input/coordinates.h"

#include <gtest/gtest.h>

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
  };
  for (const Case& c : kCases) {
    CoordinateParser parser;
    EXPECT_TRUE(parser.Parse(c.text)) << c.text;
    EXPECT_EQ(parser.latitude, c.latitude) << c.text;
    EXPECT_EQ(parser.longitude, c.longitude) << c.text;
    EXPECT_EQ(parser.coordinate_text, c.coordinate_text) << c.text;
  }
}

TEST(CoordinateParserTest, IncompleteTextsFail) {
  static const char* const kTexts[] = {
      "43N",           "N43E23", "43.5N23E", "-5N5E", "",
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
  EXPECT_EQ(parser.first_word, "5");
  EXPECT_EQ(parser.second_word, "W");
}

}  // namespace
}  // namespace zelk
