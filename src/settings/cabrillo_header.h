#pragma once

#include <bitset>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The header tags of a Cabrillo log that the entrant gives (on the command line or in
// RORERO.CFG), each with its values as they are written: categories upper-cased, free text
// with its blanks and case. A tag without a value is not written. A tag that does not repeat
// holds at most one value; one that repeats holds one per line given, in order.
struct CabrilloHeader {
  std::vector<std::string> category_operator;
  std::vector<std::string> category_assisted;
  std::vector<std::string> category_band;
  std::vector<std::string> category_power;
  std::vector<std::string> category_station;
  std::vector<std::string> category_transmitter;
  std::vector<std::string> category_time;
  std::vector<std::string> category_overlay;
  std::vector<std::string> club;
  std::vector<std::string> location;
  std::vector<std::string> operators;
  std::vector<std::string> name;
  std::vector<std::string> address;
  std::vector<std::string> email;
  std::vector<std::string> soapbox;

  bool operator==(const CabrilloHeader&) const = default;
};

// Where a tag's lines go in the log: after CATEGORY-MODE:, after CLAIMED-SCORE: or after
// CREATED-BY:, just before the first QSO: line.
enum class HeaderPlace { kAfterMode, kAfterScore, kAfterCreatedBy };

// What a value must be.
enum class HeaderValueKind {
  kCategory,  // one of `allowed`, compared upper-cased
  kText,      // any text
  kEmail,     // one word with an @ between its first and last character
};

// One header tag that the entrant may give.
struct HeaderTag {
  std::string_view tag;         // "CATEGORY-OPERATOR": the log's tag and RORERO.CFG's key
  std::string_view option;      // "category-operator": the long option --category-operator
  std::string_view value_name;  // "OPERATOR": the value as a usage text names it
  std::string_view help;        // one line that says what the tag tells the robot
  bool repeats = false;         // may be given several times, one line each
  bool upper_case = false;      // the value is written upper-cased
  HeaderValueKind kind = HeaderValueKind::kText;
  std::span<const std::string_view> allowed = {};  // for kCategory, upper case
  // The longest value, in bytes, for one line of the tag; 0 for no limit. A longer value is
  // malformed, unless the tag wraps: then it is written over several lines, split at blanks.
  size_t longest = 0;
  bool wraps = false;
  HeaderPlace place = HeaderPlace::kAfterScore;
  std::vector<std::string> CabrilloHeader::*values = nullptr;
};

inline constexpr size_t kHeaderTagCount = 15;

// Every header tag once, in the order in which the log writes them.
std::span<const HeaderTag> HeaderTags();

// The row of HeaderTags() whose tag is `tag`, compared exactly (upper case); nullptr when
// there is none.
const HeaderTag* FindHeaderTag(std::string_view tag);

// The place of `row` in HeaderTags(). REQUIRES: `row` is one of its rows.
size_t HeaderTagIndex(const HeaderTag& row);

// One mark per row of HeaderTags(), set when the command line gives that tag; a marked tag is
// not taken from RORERO.CFG.
using HeaderMarks = std::bitset<kHeaderTagCount>;

// True when `value` (blanks around it aside) is a value of `row`: not empty, no control
// character, within the tag's length, one of its categories or an e-mail address as the tag
// asks. Otherwise false, and `why` (when given) says what is wrong, as "\"HIGHH\" is not
// HIGH, LOW or QRP"; the value is shown with control characters escaped.
bool ValidHeaderValue(const HeaderTag& row, std::string_view value, std::string* why);

// Gives `header` the value `value` of `row`, without the blanks around it and upper-cased
// when the tag asks: a tag that repeats gets one more line, any other tag this value in place
// of the one it had. REQUIRES: ValidHeaderValue(row, value, nullptr).
void SetHeaderValue(CabrilloHeader& header, const HeaderTag& row, std::string_view value);

// The lines that `header` gives for `row`, each "TAG: value" without a line end, in order; a
// value of a tag that wraps, when longer than its line allows, goes over several lines, split
// at blanks (a word longer than a line has one line of its own). None for a tag not given.
std::vector<std::string> HeaderLines(const CabrilloHeader& header, const HeaderTag& row);

}  // namespace zelk
