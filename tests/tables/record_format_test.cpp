#include "tables/record_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelk {
namespace {

// A number, a text of 4 characters and a number form the key; a fourth field is the value.
const RecordFormat kFormat({0, 4, 0, 0}, 3);

// A record of kFormat with `number`, `text` and `sub`, its value 0.
std::vector<unsigned char> KeyRecord(double number, const std::string& text, double sub) {
  std::vector<unsigned char> record(kFormat.record_size(), 0);
  kFormat.SetNumber(record.data(), 1, number);
  kFormat.SetText(record.data(), 2, text);
  kFormat.SetNumber(record.data(), 3, sub);
  return record;
}

TEST(RecordFormatTest, TextIsCutToWidthAndLosesTrailingBlanks) {
  struct Case {
    std::string text, stored;
  } cases[] = {
      {"AB", "AB"}, {"ABCDEF", "ABCD"}, {"AB  ", "AB"}, {"ABC D", "ABC"},         {"   ", ""},
      {" A", " A"}, {"", ""},           {"A B", "A B"}, {"\xE9\xFF", "\xE9\xFF"},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> record = KeyRecord(1, "ZZZZ", 2);
    kFormat.SetText(record.data(), 2, c.text);
    EXPECT_EQ(kFormat.GetText(record.data(), 2), c.stored) << '"' << c.text << '"';
    EXPECT_EQ(kFormat.GetNumber(record.data(), 3), 2) << "neighbour field overwritten";
  }
}

// A text put over another, of any length over any length, leaves the record as putting it into a
// fresh record does: its characters, zeros after them, its length.
TEST(RecordFormatTest, TextsOfEveryLengthReplaceEachOther) {
  const RecordFormat format({0, 20, 0}, 1);
  const std::string letters = "ABCDEFGHIJKLMNOPQRST";
  std::vector<unsigned char> record(format.record_size(), 0);
  for (size_t before = 0; before <= 20; ++before) {
    for (size_t after = 0; after <= 20; ++after) {
      format.PutText(record.data(), 2, std::string_view(letters).substr(20 - before));
      format.PutText(record.data(), 2, std::string_view(letters).substr(0, after));
      std::vector<unsigned char> fresh(format.record_size(), 0);
      format.PutText(fresh.data(), 2, std::string_view(letters).substr(0, after));
      ASSERT_EQ(record, fresh) << before << " characters, then " << after;
      ASSERT_EQ(format.GetText(record.data(), 2), letters.substr(0, after));
    }
  }
}

TEST(RecordFormatTest, KeysOrderNumbersByValueAndTextsByUnsignedBytes) {
  struct Case {
    double a_number;
    std::string a_text;
    double b_number;
    std::string b_text;
    int order;
  } cases[] = {
      {-2, "", 1, "", -1},
      {9.5, "", 10, "", -1},
      {1e9, "", 2, "", 1},
      {-0.0, "", 0.0, "", 0},
      {1, "B", 1, "A", 1},
      {1, "A", 1, "AB", -1},
      {1, "Z", 1, "a", -1},
      {1, "z", 1, "\x80", -1},
      {1, "\x7F", 1, "\xE9", -1},
      {1, "\xE9", 1, "\xFF", -1},
      {1, "AB ", 1, "AB", 0},
      {2, "A", 1, "Z", 1},  // the first field decides before the text is looked at
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> a = KeyRecord(c.a_number, c.a_text, 0);
    std::vector<unsigned char> b = KeyRecord(c.b_number, c.b_text, 0);
    EXPECT_EQ(kFormat.CompareKeys(a.data(), b.data(), 3), c.order)
        << c.a_number << " '" << c.a_text << "' vs " << c.b_number << " '" << c.b_text << "'";
    EXPECT_EQ(kFormat.CompareKeys(b.data(), a.data(), 3), -c.order);
  }
}

}  // namespace
}  // namespace zelk
