#include "tables/text_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelk {
namespace {

TEST(TextPoolTest, KeepsEachTextOnceUnderOneNumber) {
  TextPool pool;
  EXPECT_FALSE(pool.Find("DL1ABC"));
  const std::vector<std::string> texts = {
      "DL1ABC", "", "dl1abc", "DL1AB", "DL1ABC ", "\xE9\xFF", std::string(255, 'Z'), "ZELK"};
  std::vector<uint32_t> numbers;
  for (const std::string& text : texts) numbers.push_back(pool.Add(text));
  // Many more texts, so that the pool grows past its first slots.
  for (int i = 0; i < 5000; ++i) pool.Add("K" + std::to_string(i));
  EXPECT_EQ(pool.size(), texts.size() + 5000);
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(pool.Text(numbers[i]), texts[i]);
    EXPECT_EQ(pool.Add(texts[i]), numbers[i]) << "a second Add gave another number";
    ASSERT_TRUE(pool.Find(texts[i]));
    EXPECT_EQ(*pool.Find(texts[i]), numbers[i]);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(numbers[i], numbers[j]);
  }
  EXPECT_EQ(pool.Text(pool.Add("K4999")), "K4999");
  EXPECT_FALSE(pool.Find("K5000"));
  EXPECT_EQ(pool.size(), texts.size() + 5000);
}

}  // namespace
}  // namespace zelk
