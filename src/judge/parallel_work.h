#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zelk {

// Work split over threads whose result never depends on them: each item is done by one
// thread, and whatever is handed on is handed on in the order of the items.

// Runs `work(i)` for every i from 0 to count - 1 on `jobs` threads (1 or less: on this one),
// each item once. When `work` throws (memory that runs out), the items not yet begun are
// left, and the first exception is thrown here once every thread has ended.
void ForEachItem(size_t count, int32_t jobs, const std::function<void(size_t)>& work);

// Runs `format(i, text)` for every i on `jobs` threads, each into an empty text of its own,
// and hands the texts to `sink` on this thread in the order of i, holding at most `window`
// texts at once (at least one). An exception of `format` or `sink` ends the work as above.
void FormatInOrder(size_t count, int32_t jobs, size_t window,
                   const std::function<void(size_t, std::string&)>& format,
                   const std::function<void(const std::string&)>& sink);

}  // namespace zelk
