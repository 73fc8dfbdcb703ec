#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "bytes/small_copy.h"

namespace zelk {

// A QSO's call as its record holds it: the characters in place, up to a log's longest word, so
// that setting the call of every QSO of a log takes neither an allocation nor a library call.
// A longer text keeps its first kCapacity characters (no log word, and no field of a table, is
// that long). Zero bytes are characters like any other.
class CallText {
 public:
  static constexpr size_t kCapacity = 47;

  CallText() = default;
  // A call is set from any text.
  CallText(std::string_view text) { assign(text); }    // NOLINT
  CallText(const char* text) { assign(text); }         // NOLINT
  CallText(const std::string& text) { assign(text); }  // NOLINT
  CallText& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  CallText& operator=(const char* text) { return *this = std::string_view(text); }
  CallText& operator=(const std::string& text) { return *this = std::string_view(text); }

  void assign(std::string_view text) {
    const size_t n = text.size() < kCapacity ? text.size() : kCapacity;
    // Calls are mostly four to seven characters: two moves that may overlap, no loop.
    bytes::CopySmall(text_, text.data(), n);
    text_[n] = '\0';
    size_ = static_cast<unsigned char>(n);
  }

  std::string_view view() const { return std::string_view(text_, size_); }
  operator std::string_view() const { return view(); }  // NOLINT: read as a text
  std::string str() const { return std::string(view()); }
  const char* c_str() const { return text_; }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  friend bool operator==(const CallText& call, std::string_view text) {
    return call.view() == text;
  }

 private:
  char text_[kCapacity + 1] = {};
  unsigned char size_ = 0;
};

}  // namespace zelk
