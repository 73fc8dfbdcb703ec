#pragma once

#include <string>
#include <string_view>

namespace zelk {

// Where a report writes its text, with "\n" line ends; the output decides how lines end on
// its medium. Append returns false once the output has failed, and stays false: a writer
// may go on appending and ask at the end.
class TextOutput {
 public:
  virtual ~TextOutput() = default;

  virtual bool Append(std::string_view text) = 0;
  // Appends `line` and a line end. REQUIRES: `line` holds no "\n".
  virtual bool AppendLine(std::string_view line);

  // Formats as snprintf does, then appends the text.
  bool Printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

// Text kept in memory, for tests and for callers that want the text itself.
class StringOutput final : public TextOutput {
 public:
  bool Append(std::string_view text) override {
    text_.append(text);
    return true;
  }
  bool AppendLine(std::string_view line) override {
    text_.append(line);
    text_.push_back('\n');
    return true;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace zelk
