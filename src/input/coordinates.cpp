#include "input/coordinates.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "input/text_scanner.h"
#include "platform/ascii_case.h"
#include "platform/number_text.h"

namespace zelk {

namespace {

constexpr size_t kPositionLength = 12;
// Integers up to 2^24 are exact in single precision.
constexpr uint64_t kExactFloatInteger = uint64_t{1} << 24;

// True for a character above "A" (every letter but the capital A, and more): after a digit,
// the scan sees a blank before it.
bool IsWordChar(char c) {
  return static_cast<signed char>(c) > 'A';
}

// The digits from `p` on as one integer (exact, as a position has at most 12 characters);
// returns their end, or nullptr when there is none.
const char* ReadDigits(const char* p, const char* end, uint64_t* value) {
  const char* const begin = p;
  uint64_t number = 0;
  for (; p != end && IsDigit(*p); ++p) number = number * 10 + static_cast<unsigned>(*p - '0');
  *value = number;
  return p == begin ? nullptr : p;
}

// One to three characters above "A" from `p` on, E read as O, into `word`; returns their end,
// or nullptr when there are none or more than three.
const char* ReadLetters(const char* p, const char* end, ShortWord* word) {
  char letters[ShortWord::kCapacity];
  size_t length = 0;
  for (; p != end && IsWordChar(*p); ++p) {
    if (length == ShortWord::kCapacity) return nullptr;
    letters[length++] = coordinate_word::CharEAsO(*p);
  }
  if (length == 0) return nullptr;
  *word = std::string_view(letters, length);
  return p;
}

// The digits [begin, end) as "%f" reads them.
float DigitsNumber(const char* begin, const char* end, uint64_t value) {
  if (value <= kExactFloatInteger) return static_cast<float>(value);
  float number = 0;
  ScanFloat(begin, end, &number);
  return number;
}

// `number` as printf writes it with "%1.0f"; a whole number below 2^24, as a position's
// numbers mostly are, as its digits.
char* AppendWholeNumber(char* out, float number) {
  uint32_t whole;
  if (IsSmallWhole(static_cast<double>(number), kExactFloatInteger, &whole)) {
    return AppendDecimal(out, whole);
  }
  return AppendFixed(out, static_cast<double>(number), 1, 0);
}

using bytes::kEachByte;
using bytes::kHighBits;

// The high bit of each byte of `word` that is a character above "A" (0x42 to 0x7f).
inline uint64_t WordCharBytes(uint64_t word) {
  return ((word & ~kHighBits) + (0x3e * kEachByte)) & ~word & kHighBits;
}

// `word` with each E and e turned into O.
inline uint64_t ReadEAsO(uint64_t word) {
  const uint64_t not_e = (word | (0x20 * kEachByte)) ^ (0x65 * kEachByte);  // 0 for E and e
  const uint64_t e_bytes = ~(((not_e & ~kHighBits) + ~kHighBits) | not_e) & kHighBits;
  const uint64_t e_mask = (e_bytes >> 7) * 0xff;
  return (word & ~e_mask) | ('O' * kEachByte & e_mask);
}

// The up to three characters at byte `first` of `word`.
inline void WordAt(uint64_t word, unsigned first, size_t length, ShortWord* short_word) {
  char text[ShortWord::kCapacity];
  const uint64_t chars = word >> (8 * first);
  for (size_t i = 0; i < ShortWord::kCapacity; ++i) text[i] = static_cast<char>(chars >> (8 * i));
  short_word->Set(text, length);
}

}  // namespace

bool CoordinateParser::ParseShortForm(std::string_view text) {
  using namespace coordinate_word;
  const size_t size = text.size();
  if (!ShortFormFits(size)) return false;
  const uint64_t word = bytes::LoadFourToEight(text.data(), size);
  const uint32_t digits = bytes::HighBitMap(bytes::DigitBytes(word)),
                 letters = bytes::HighBitMap(WordCharBytes(word));
  // Where each run of digits and of letters ends; the masks are clear from the text's end on.
  const auto run = [](uint32_t mask, unsigned from) {
    return from + static_cast<unsigned>(std::countr_one(mask >> from));
  };
  const unsigned first_end = run(digits, 0);
  const unsigned second_begin = run(letters, first_end);
  const unsigned second_end = run(digits, second_begin);
  const unsigned end = run(letters, second_end);
  const unsigned first_letters = second_begin - first_end, second_letters = end - second_end;
  const unsigned second_digits = second_end - second_begin;
  const bool common = (first_end - 1 < kShortFormDigits) &
                      (first_letters - 1 < ShortWord::kCapacity) &
                      (second_digits - 1 < kShortFormDigits) &
                      (second_letters - 1 < ShortWord::kCapacity) & (end == size);
  if (!common) return false;
  first_number = static_cast<float>(DigitsInWord(word, 0, first_end));
  second_number = static_cast<float>(DigitsInWord(word, second_begin, second_digits));
  const uint64_t read = ReadEAsO(word);
  WordAt(read, first_end, first_letters, &first_word);
  WordAt(read, second_end, second_letters, &second_word);
  return true;
}

inline bool CoordinateParser::ParseCommonForm(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + std::min(text.size(), kPositionLength);
  uint64_t first_value, second_value;
  ShortWord first_letters, second_letters;
  const char* const first_end = ReadDigits(begin, end, &first_value);
  if (first_end == nullptr) return false;
  const char* const second_begin = ReadLetters(first_end, end, &first_letters);
  if (second_begin == nullptr) return false;
  const char* const second_end = ReadDigits(second_begin, end, &second_value);
  if (second_end == nullptr || ReadLetters(second_end, end, &second_letters) != end) return false;
  first_number = DigitsNumber(begin, first_end, first_value);
  first_word = first_letters;
  second_number = DigitsNumber(second_begin, second_end, second_value);
  second_word = second_letters;
  return true;
}

bool CoordinateParser::ParseLonger(std::string_view text) {
  if (ParseShortForm(text) || ParseCommonForm(text)) {
    Finish();
    return true;
  }
  // The first 12 characters with E and e read as O, and a blank before each digit that
  // follows a non-digit and before each character above "A" (every letter but the capital A)
  // that follows a digit.
  char spaced[2 * kPositionLength];
  size_t length = 0;
  const size_t count = std::min(text.size(), kPositionLength);
  bool after_digit = false;
  for (size_t i = 0; i < count; ++i) {
    const char c = coordinate_word::CharEAsO(text[i]);
    const bool digit = IsDigit(c);
    if (i > 0 && (digit ? !after_digit : after_digit && IsWordChar(c))) {
      spaced[length++] = ' ';
    }
    spaced[length++] = c;
    after_digit = digit;
  }

  TextScanner scan(std::string_view(spaced, length));
  std::string_view word;
  int fields = 0;
  if (scan.ReadFloat(&first_number)) {
    ++fields;
    if (scan.ReadWord(ShortWord::kCapacity, &word)) {
      first_word = word;
      ++fields;
      if (scan.ReadFloat(&second_number)) {
        ++fields;
        if (scan.ReadWord(ShortWord::kCapacity, &word)) {
          second_word = word;
          ++fields;
        }
      }
    }
  }

  Finish();
  return fields == 4;
}

// The digits of `number`, below kFourDigitLimit, at `out`, as "%1.0f" writes them; returns
// their end.
constexpr uint32_t kFourDigitLimit = 10000;
char* AppendFourDigitsAtMost(char* out, uint32_t number) {
  // The digits end at digits[3]; four are copied, of which `count` count, and out has room.
  char digits[8] = {};
  size_t count = 0;
  do {
    digits[3 - count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  std::memcpy(out, digits + 4 - count, 4);
  return out + count;
}

// `word` in lower case at `out`; returns its end.
char* AppendLowerWord(char* out, const ShortWord& word) {
  const std::string_view text = word.view();
  for (size_t i = 0; i < ShortWord::kCapacity; ++i) {
    out[i] = i < text.size() ? AsciiLower(text[i]) : '\0';
  }
  return out + text.size();
}

std::string CoordinateParser::CoordinateText() const {
  // Whole numbers of up to four digits, as a position's numbers mostly are, as their digits,
  // and the words lowered as they are copied.
  uint32_t first_whole, second_whole;
  if (IsSmallWhole(static_cast<double>(written_first_), kFourDigitLimit, &first_whole) &&
      IsSmallWhole(static_cast<double>(written_second_), kFourDigitLimit, &second_whole)) {
    char text[2 * (4 + ShortWord::kCapacity)];
    char* end = AppendFourDigitsAtMost(text, first_whole);
    end = AppendLowerWord(end, first_word);
    end = AppendFourDigitsAtMost(end, second_whole);
    end = AppendLowerWord(end, second_word);
    return std::string(text, end);
  }
  // A float has at most 39 digits before the point.
  char buffer[2 * kNumberTextCapacity + 2 * ShortWord::kCapacity];
  char* end = AppendWholeNumber(buffer, written_first_);
  const std::string_view first = first_word.view(), second = second_word.view();
  end = std::copy(first.begin(), first.end(), end);
  end = AppendWholeNumber(end, written_second_);
  end = std::copy(second.begin(), second.end(), end);
  for (char* c = buffer; c != end; ++c) *c = AsciiLower(*c);
  return std::string(buffer, end);
}

}  // namespace zelk
