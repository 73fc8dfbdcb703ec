#include "tables/call_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zelk {
namespace {

// Every length up to the capacity, each set over a longer and a shorter call, keeps exactly its
// characters (zero bytes among them) and ends in a zero byte; a longer text keeps its first 47.
TEST(CallTextTest, KeepsEveryLengthWholeAndCutsOnlyBeyondTheCapacity) {
  const std::string source =
      std::string("AB\0CDEFGHIJKLMNOPQRSTUVWXYZ", 27) + "abcdefghijklmnopqrstuvwxyz0123456789";
  CallText call;
  for (size_t n = 0; n <= source.size(); ++n) {
    const std::string text = source.substr(0, n);
    for (const std::string& before : {source, std::string("Q")}) {
      call = before;
      call = text;
      const std::string kept = text.substr(0, CallText::kCapacity);
      EXPECT_EQ(call.view(), kept) << n;
      EXPECT_EQ(call.size(), kept.size()) << n;
      EXPECT_EQ(call.c_str()[call.size()], '\0') << n;
      EXPECT_TRUE(call == kept) << n;
      EXPECT_EQ(call.empty(), kept.empty()) << n;
    }
  }
  EXPECT_FALSE(CallText("ZELK") == "ZELK ");
  EXPECT_EQ(CallText("DL1ABC").str(), "DL1ABC");
}

}  // namespace
}  // namespace zelk
