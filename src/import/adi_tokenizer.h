#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "import/source_log.h"

namespace zelk {

// One data specifier of an ADI file, one of its two end markers, or a field whose declared
// length runs past the end of the file.
struct AdiToken {
  enum class Kind { kField, kEndOfHeader, kEndOfRecord, kPastEnd };
  Kind kind = Kind::kField;
  std::string name;   // upper-cased; empty for the end markers
  std::string value;  // of kPastEnd: the declared length as the tag writes it
  size_t left = 0;    // of kPastEnd: the bytes after the tag
  int32_t line = 0;   // line of the tag's "<", counted from 1
};

// Splits ADI text into data specifiers (<NAME:LENGTH[:TYPE]>value) as real programs write
// them: names and end markers in any case, a type letter after the length, text after the
// declared length ignored, zero-length fields, tags without a length (<APP_LoTW_EOF>) skipped,
// a leading UTF-8 byte-order mark skipped, CR LF or LF. A length may count bytes or UTF-8
// characters; the reading that leaves only blanks up to the next "<" wins, bytes when both
// or neither do. A length longer than the rest of the text (<CALL:999999999>) gives a kPastEnd
// token instead of a field, and reading goes on at the next "<" after the tag, so that one
// broken tag cannot swallow the records after it. A "<" that starts no well-formed tag is
// text. Lines count line feeds.
class AdiTokenizer {
 public:
  explicit AdiTokenizer(std::string_view text);

  // The next token; false at the end of the text.
  bool Next(AdiToken* token);

 private:
  // Moves to `pos`, counting the line feeds passed.
  void Advance(size_t pos);
  // Where the value that starts at `start` with the declared `length` ends.
  size_t ValueEnd(size_t start, uint64_t length) const;

  std::string_view text_;
  size_t pos_ = 0;
  int32_t line_ = 1;
};

// Reads a whole ADI file: every run of fields closed by <EOH> is header (several headers are
// merged), every run closed by <EOR> is a record, and fields after the last <EOR> make a last
// record. A record starts on the line of its first field. A field whose length runs past the
// end is a fault of the log (kFieldPastEnd, on the tag's line), not a field.
SourceLog ReadAdi(std::string_view text);

}  // namespace zelk
