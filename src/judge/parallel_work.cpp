#include "judge/parallel_work.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zelk {

namespace {

size_t ThreadsFor(size_t count, int32_t jobs) {
  return std::min(count, static_cast<size_t>(std::max(jobs, 1)));
}

// Starts a thread running `run`; false when the system starts no more threads.
template <typename Run>
bool StartThread(std::vector<std::thread>& pool, Run& run) {
  try {
    pool.emplace_back(run);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace

void ForEachItem(size_t count, int32_t jobs, const std::function<void(size_t)>& work) {
  const size_t threads = ThreadsFor(count, jobs);
  if (threads <= 1) {
    for (size_t i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  std::exception_ptr failure;
  std::mutex failure_mutex;
  auto run = [&] {
    try {
      for (size_t i = next++; i < count && !stop; i = next++) work(i);
    } catch (...) {
      std::lock_guard<std::mutex> lock(failure_mutex);
      if (!failure) failure = std::current_exception();
      stop = true;
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  for (size_t t = 1; t < threads; ++t) {
    if (!StartThread(pool, run)) break;  // the threads started, this one too, do the rest
  }
  run();
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

void FormatInOrder(size_t count, int32_t jobs, size_t window,
                   const std::function<void(size_t, std::string&)>& format,
                   const std::function<void(const std::string&)>& sink) {
  const size_t threads = ThreadsFor(count, jobs);
  if (threads <= 1) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
      text.clear();
      format(i, text);
      sink(text);
    }
    return;
  }
  window = std::max<size_t>(window, 1);
  struct Slot {
    std::string text;
    bool ready = false;
  };
  std::vector<Slot> slots(window);
  std::mutex mutex;
  std::condition_variable changed;
  size_t next = 0;     // the next item to format
  size_t written = 0;  // the items handed to the sink
  bool stop = false;
  std::exception_ptr failure;

  auto fail = [&](std::exception_ptr error) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!failure) failure = error;
    stop = true;
    changed.notify_all();
  };
  auto run = [&] {
    try {
      std::string text;
      for (;;) {
        size_t item = 0;
        {
          std::unique_lock<std::mutex> lock(mutex);
          changed.wait(lock, [&] { return stop || next >= count || next < written + window; });
          if (stop || next >= count) return;
          item = next++;
        }
        text.clear();
        format(item, text);
        std::lock_guard<std::mutex> lock(mutex);
        Slot& slot = slots[item % window];
        slot.text.swap(text);
        slot.ready = true;
        changed.notify_all();
      }
    } catch (...) {
      fail(std::current_exception());
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (size_t t = 0; t < threads; ++t) {
    if (!StartThread(pool, run)) break;
  }
  if (pool.empty()) {
    FormatInOrder(count, 1, window, format, sink);
    return;
  }
  try {
    std::string text;
    for (size_t item = 0; item < count; ++item) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        Slot& slot = slots[item % window];
        changed.wait(lock, [&] { return stop || slot.ready; });
        if (!slot.ready) break;
        text.swap(slot.text);
        slot.ready = false;
        written = item + 1;
        changed.notify_all();
      }
      sink(text);
    }
  } catch (...) {
    fail(std::current_exception());
  }
  {
    std::lock_guard<std::mutex> lock(mutex);
    stop = true;
    changed.notify_all();
  }
  for (std::thread& thread : pool) thread.join();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace zelk
