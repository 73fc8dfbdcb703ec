// Work over threads: each item done once, texts handed on in item order whatever the threads'
// timing, and a failure in one item ends the work with that failure.

#include "judge/parallel_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <string>
#include <vector>

namespace zelk {
namespace {

TEST(ParallelWorkTest, EachItemOnceInOrder) {
  for (int32_t jobs : {0, 1, 3, 16}) {
    for (size_t window : {size_t{0}, size_t{1}, size_t{5}}) {
      std::vector<std::atomic<int>> done(500);
      ForEachItem(done.size(), jobs, [&](size_t i) { ++done[i]; });
      for (const auto& count : done) EXPECT_EQ(count, 1);

      std::string joined;
      FormatInOrder(
          300, jobs, window,
          [](size_t i, std::string& text) {
            // Uneven work, so that later items are often ready first.
            for (size_t k = 0; k < (i % 7) * 500; ++k) text += static_cast<char>('a' + k % 3);
            text = std::to_string(i) + ";";
          },
          [&](const std::string& text) { joined += text; });
      std::string expected;
      for (size_t i = 0; i < 300; ++i) expected += std::to_string(i) + ";";
      EXPECT_EQ(joined, expected) << jobs << " threads, window " << window;
    }
  }
}

TEST(ParallelWorkTest, AFailureEndsTheWork) {
  for (int32_t jobs : {1, 4}) {
    EXPECT_THROW(ForEachItem(100, jobs,
                             [](size_t i) {
                               if (i == 37) throw std::bad_alloc();
                             }),
                 std::bad_alloc);
    EXPECT_THROW(FormatInOrder(
                     100, jobs, 4,
                     [](size_t i, std::string&) {
                       if (i == 37) throw std::bad_alloc();
                     },
                     [](const std::string&) {}),
                 std::bad_alloc);
    size_t handed = 0;
    EXPECT_THROW(FormatInOrder(
                     100, jobs, 4, [](size_t, std::string& text) { text = "x"; },
                     [&](const std::string&) {
                       if (++handed == 10) throw std::bad_alloc();
                     }),
                 std::bad_alloc);
    EXPECT_EQ(handed, 10u);
  }
}

}  // namespace
}  // namespace zelk
