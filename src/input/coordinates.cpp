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

char PositionChar(char c) {
  return c == 'E' || c == 'e' ? 'O' : c;
}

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
    letters[length++] = PositionChar(*p);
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

// Words of eight characters, the first in the lowest byte.
constexpr unsigned kShortFormDigits = 4;  // the most digits of a number in the short form
constexpr uint64_t kEachByte = 0x0101010101010101;
constexpr uint64_t kHighBits = 0x80 * kEachByte;

// Bit i set where byte i of `high_bits` has its high bit set. REQUIRES: no other bit is set.
uint32_t ByteMask(uint64_t high_bits) {
  // The multiplication gathers the eight high bits into the top byte, byte i to bit 56 + i.
  return static_cast<uint32_t>(((high_bits >> 7) * 0x0102040810204080) >> 56);
}

// The high bit of each byte of `word` that is a digit.
uint64_t DigitBytes(uint64_t word) {
  const uint64_t above_zero = word ^ (0x30 * kEachByte);  // the digits become 0 to 9
  const uint64_t ten_or_more = ((above_zero & ~kHighBits) + (0x76 * kEachByte)) | above_zero;
  return ~ten_or_more & kHighBits;
}

// The high bit of each byte of `word` that is a character above "A" (0x42 to 0x7f).
uint64_t WordCharBytes(uint64_t word) {
  return ((word & ~kHighBits) + (0x3e * kEachByte)) & ~word & kHighBits;
}

// `word` with each E and e turned into O.
uint64_t ReadEAsO(uint64_t word) {
  const uint64_t not_e = (word | (0x20 * kEachByte)) ^ (0x65 * kEachByte);  // 0 for E and e
  const uint64_t e_bytes = ~(((not_e & ~kHighBits) + ~kHighBits) | not_e) & kHighBits;
  const uint64_t e_mask = (e_bytes >> 7) * 0xff;
  return (word & ~e_mask) | ('O' * kEachByte & e_mask);
}

// The number of the `length` digits that begin at byte `first` of `word`.
// REQUIRES: 1 <= length <= kShortFormDigits, first + length <= 8, and those bytes are digits.
uint32_t DigitsValue(uint64_t word, unsigned first, unsigned length) {
  // The digits at the top of four bytes, zeros before them, then the digits of two and four
  // bytes combined at a time.
  uint32_t digits = static_cast<uint32_t>(word >> (8 * first)) << (32 - 8 * length);
  digits = ((digits & 0x0f0f0f0f) * (10 * 256 + 1)) >> 8;
  return ((digits & 0x00ff00ff) * (100 * 65536 + 1)) >> 16;
}

// The up to three characters at byte `first` of `word`.
void WordAt(uint64_t word, unsigned first, size_t length, ShortWord* short_word) {
  char text[ShortWord::kCapacity];
  const uint64_t chars = word >> (8 * first);
  for (size_t i = 0; i < ShortWord::kCapacity; ++i) text[i] = static_cast<char>(chars >> (8 * i));
  short_word->Set(text, length);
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

// -number when `negate`, else `number`: the sign bit flipped, as negation flips it.
float Negated(float number, bool negate) {
  return std::bit_cast<float>(std::bit_cast<uint32_t>(number) ^ (uint32_t{negate} << 31));
}

}  // namespace

inline bool CoordinateParser::ParseShortForm(std::string_view text) {
  constexpr size_t kHalf = 4, kWord = 8;
  const size_t size = text.size();
  if (std::endian::native != std::endian::little || size < kHalf || size > kWord) return false;
  // The text as one word, zeros after it: two halves that overlap by as much as they must.
  uint32_t low, high;
  std::memcpy(&low, text.data(), kHalf);
  std::memcpy(&high, text.data() + size - kHalf, kHalf);
  const uint64_t word = uint64_t{low} | (uint64_t{high} << (8 * (size - kHalf)));
  const uint32_t digits = ByteMask(DigitBytes(word)), letters = ByteMask(WordCharBytes(word));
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
  first_number = static_cast<float>(DigitsValue(word, 0, first_end));
  second_number = static_cast<float>(DigitsValue(word, second_begin, second_digits));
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

bool CoordinateParser::Parse(std::string_view text) {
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
    const char c = PositionChar(text[i]);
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

void CoordinateParser::Finish() {
  written_first_ = first_number;
  written_second_ = second_number;
  // The words are S or N, W or E in turn at random: the signs are set without a branch.
  first_number = Negated(first_number, first_word.Is('S'));
  latitude = first_number;
  second_number = Negated(second_number, second_word.Is('W'));
  longitude = second_number;
}

std::string CoordinateParser::CoordinateText() const {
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
