// Parses a fuzzed position text, with a parser left fresh and one left by a parse of another
// text (the first input byte says how much of the input that other text takes). Values are
// never NaN and, as a position reads at most 12 characters with no exponent, always finite. A
// parse that succeeds gives both numbers and both words, and the same position whatever the
// parser held before, as a QSO never takes a value left over from another line.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "input/coordinates.h"

namespace {

void CheckParse(zelk::CoordinateParser& parser, std::string_view text, bool* complete) {
  *complete = parser.Parse(text);
  FUZZ_CHECK(std::isfinite(parser.latitude) && std::isfinite(parser.longitude),
             "a position is always finite");
  if (*complete) {
    FUZZ_CHECK(!parser.first_word.empty() && parser.first_word.size() <= 3 &&
                   !parser.second_word.empty() && parser.second_word.size() <= 3,
               "a complete position has two words of 1 to 3 characters");
    FUZZ_CHECK(!parser.CoordinateText().empty(), "a complete position has its text");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t split = std::min<size_t>(data[0], input.size());
  std::string_view earlier = input.substr(0, split);
  std::string_view text = input.substr(split);

  zelk::CoordinateParser fresh;
  bool fresh_complete = false;
  CheckParse(fresh, text, &fresh_complete);

  zelk::CoordinateParser used;
  bool ignored = false;
  CheckParse(used, earlier, &ignored);
  bool used_complete = false;
  CheckParse(used, text, &used_complete);

  FUZZ_CHECK(fresh_complete == used_complete, "whether a text is complete is its own");
  if (fresh_complete) {
    FUZZ_CHECK(fresh.latitude == used.latitude && fresh.longitude == used.longitude &&
                   fresh.CoordinateText() == used.CoordinateText(),
               "a complete position takes nothing from an earlier parse");
  }
  return 0;
}
