#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "judge/submission.h"
#include "platform/ascii_case.h"  // UpperCased, which the readers use

namespace zelk {

// The pieces of a submission's text that both readers take apart: its lines, the fields of a
// line, numbers, positions, dates and bands. Every function takes any bytes.

// The lines of a text, one at a time: a line feed ends a line, and the CR bytes at the end of
// a line are dropped; the last line may lack its end. As in an MS-DOS text, a Ctrl-Z (byte 26)
// ends the text. A UTF-8 byte order mark at the start is passed over. Lines are numbered from
// 1; the number stops at INT32_MAX.
class SubmissionLines {
 public:
  explicit SubmissionLines(std::string_view text);

  // Sets `line` to the next line: true. False at the end of the text.
  bool Next(std::string_view& line);
  // The number of the line last given.
  int32_t number() const { return number_; }
  // True when the line last given ended with a line feed.
  bool ended() const { return ended_; }

 private:
  std::string_view rest_;
  int32_t number_ = 0;
  bool ended_ = false;
};

// The notes that a reader adds to a submission, the number of them bounded: a file of any
// size gives at most kMostNotes notes on its lines one by one; those after them are counted,
// and Finish tells how many there were and on which lines in one more note. Notes on the
// whole file (line 0) are all kept.
class SubmissionNotes {
 public:
  static constexpr size_t kMostNotes = 1000;

  explicit SubmissionNotes(std::vector<SubmissionNote>& notes) : notes_(notes) {}
  SubmissionNotes(const SubmissionNotes&) = delete;
  SubmissionNotes& operator=(const SubmissionNotes&) = delete;

  // Adds the note on line `line` (0: on the whole file): `text`, then `field` as Quoted gives
  // it, then `after`. The pieces are put together only for a note that is kept.
  void Add(int32_t line, std::string_view text,
           std::optional<std::string_view> field = std::nullopt, std::string_view after = {});
  // Adds the note on the notes left out, if any.
  void Finish();

 private:
  std::vector<SubmissionNote>& notes_;
  size_t kept_ = 0;
  int32_t left_out_ = 0;
  int32_t first_left_out_ = 0;
  int32_t last_left_out_ = 0;
};

// `text` without the blanks and tabs at either end.
std::string_view Trimmed(std::string_view text);

// True when `text` starts with `prefix`, letters compared without regard to ASCII case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Keeps the first `capacity` fields of `line` (runs of bytes apart by blanks and tabs) in
// `fields`, and returns how many there are, counting at most capacity + 1.
size_t SplitFields(std::string_view line, std::string_view* fields, size_t capacity);

// The text of a line from the start of field `first` to the end of field `last`, a later
// field of the same line (as SplitFields gives them).
inline std::string_view Spanning(std::string_view first, std::string_view last) {
  return {first.data(), static_cast<size_t>(last.data() + last.size() - first.data())};
}

// A field as a note quotes it: in double quotes, control bytes shown as ShownText does, cut
// after 40 bytes with "..." after it.
std::string Quoted(std::string_view field);

// Reads a whole number, digits with an optional "-" before them, that fits in 32 bits: true.
// False, `value` left, for anything else. "017" is 17.
bool ReadWholeNumber(std::string_view text, int32_t& value);

// Reads a decimal number: an optional sign, digits, and an optional point with digits after
// it (at least one digit in all): true. False, `value` left, for anything else (an exponent,
// "inf", "nan", a hexadecimal form).
bool ReadDecimal(std::string_view text, double& value);

// Reads a position in whole degrees, latitude first: digits and N or S, digits and E, O (for
// east) or W, in either case ("47N19E", "55n37o"); each value fits in 32 bits, kept as
// written also beyond 90 or 180 degrees: true. False, `position` left, for anything else.
bool ReadPosition(std::string_view text, Position& position);

// The band, in metres, of a frequency in kHz: the contest's six, both ends included, 1800 to
// 2000 (160 m), 3500 to 3800, 7000 to 7300, 14000 to 14350, 21000 to 21450, 28000 to 29700
// (10 m); 0 for a frequency on none of them.
int16_t BandOfKilohertz(double kilohertz);

// The band, in metres, of a ZELK.OUT listing's frequency in MHz, as zelk's scoring puts a QSO
// in a band's column (within the band's scoring interval); 0 for none.
int16_t BandOfListedMegahertz(double megahertz);

}  // namespace zelk
