#include "judge/busted_calls.h"

#include <gtest/gtest.h>

namespace zelk {
namespace {

struct EditCase {
  const char* a;
  const char* b;
  bool one_edit;
};

const EditCase kEditCases[] = {
    {"DL1ABC", "DL1ABD", true},      // one changed
    {"DL1ABC", "DL1ABCD", true},     // one added at the end
    {"DL1ABC", "DLX1ABC", true},     // one added inside
    {"DL1ABC", "L1ABC", true},       // one dropped at the start
    {"DL1ABC", "DL1BAC", true},      // neighbours swapped
    {"DL1ABC", "LD1ABC", true},      // neighbours swapped at the start
    {"DL1ABC", "DL1ACB", true},      // neighbours swapped at the end
    {"DL1ABC", "DL1ABC/P", true},    // a part added at the end
    {"DL1ABC/QRP", "DL1ABC", true},  // a part dropped at the end
    {"DL/K1ABC", "K1ABC", true},     // a part dropped at the start
    {"DL/K1ABC/P", "K1ABC/P", true},
    {"DL/K1ABC/P", "DL/K1ABC", true},
    {"DL1ABC", "DL1ABC", false},     // the same call
    {"DL1ABC", "DL1XYC", false},     // two changed
    {"DL1ABC", "DL1CBA", false},     // not neighbours
    {"DL1ABC", "DL1ABCDE", false},   // two added
    {"DL/K1ABC/P", "K1ABC", false},  // two parts
    {"DL1ABC/P", "DL1ABC/M", true},  // one changed
    {"DL1ABC/PM", "DL1ABC/MP", true},
    {"K1ABC/QRP", "K1ABC/QRPP", true},
    {"DL1ABC/QRP", "DL1ABC/MM", false},
    {"", "A", true},
    {"A", "", true},
};

TEST(BustedCallsTest, OneEditApart) {
  for (const EditCase& c : kEditCases) {
    EXPECT_EQ(OneEditApart(c.a, c.b), c.one_edit) << c.a << " " << c.b;
    EXPECT_EQ(OneEditApart(c.b, c.a), c.one_edit) << c.b << " " << c.a;
  }
}

}  // namespace
}  // namespace zelk
