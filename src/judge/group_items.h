#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "judge/parallel_work.h"

namespace zelk {

// Items grouped: group g's items are items[first[g]] .. items[first[g + 1] - 1].
struct GroupedItems {
  std::vector<int32_t> first;
  std::vector<int32_t> items;
};

// Groups the items 0 .. count - 1 by `group_of(i)`, a group in [0, groups) or -1 for none,
// each group's items in increasing order, on `jobs` threads: the result is the same for any
// `jobs`. `group_of` is called twice for each item, from several threads at once.
template <class GroupOf>
GroupedItems GroupItems(size_t count, size_t groups, const GroupOf& group_of, int32_t jobs) {
  const size_t chunks = std::max<size_t>(1, std::min<size_t>(count, std::max(jobs, 1)));
  auto chunk_begin = [&](size_t c) { return count * c / chunks; };
  // Per chunk, per group, how many items; then where each chunk's items of a group begin.
  std::vector<std::vector<int32_t>> counts(chunks, std::vector<int32_t>(groups, 0));
  ForEachItem(chunks, jobs, [&](size_t c) {
    for (size_t i = chunk_begin(c); i < chunk_begin(c + 1); ++i) {
      const int32_t g = group_of(i);
      if (g >= 0) ++counts[c][g];
    }
  });
  GroupedItems grouped;
  grouped.first.assign(groups + 1, 0);
  int32_t total = 0;
  for (size_t g = 0; g < groups; ++g) {
    grouped.first[g] = total;
    for (size_t c = 0; c < chunks; ++c) {
      const int32_t n = counts[c][g];
      counts[c][g] = total;
      total += n;
    }
  }
  grouped.first[groups] = total;
  grouped.items.resize(total);
  ForEachItem(chunks, jobs, [&](size_t c) {
    std::vector<int32_t>& fill = counts[c];
    for (size_t i = chunk_begin(c); i < chunk_begin(c + 1); ++i) {
      const int32_t g = group_of(i);
      if (g >= 0) grouped.items[fill[g]++] = static_cast<int32_t>(i);
    }
  });
  return grouped;
}

}  // namespace zelk
