#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/cabrillo_header.h"

namespace zelk {

// A line of the configuration file whose header value is refused.
struct HeaderConfigProblem {
  int32_t line_number;
  std::string_view tag;  // the row's tag, as HeaderTags() spells it
  std::string why;       // as ValidHeaderValue says it
};

// Reads the header lines of the configuration file `path` (found as zelk finds it), if there
// is one: lines that zelk passes over as naming none of its keys, "I TAG VALUE", TAG being a
// tag of HeaderTags(). As for zelk's settings, a line counts when it starts with "I " and its
// second word is the key, both as zelk sees them with the line's first 75 characters
// upper-cased; the line ends at a NUL byte. The value is the rest of the line after the key
// as it stands in the file (case and inner blanks kept, the blanks around it dropped); a line
// longer than the 230 characters that zelk reads at once goes on in the value.
// Each valid value of a tag whose mark is not set goes into `header`: for a tag that does not
// repeat the last line wins, one that repeats gets every line in order. A refused value
// changes nothing and is returned as a problem. A missing file changes nothing.
std::vector<HeaderConfigProblem> ReadHeaderConfig(const std::string& path, const HeaderMarks& marks,
                                                  CabrilloHeader& header);

}  // namespace zelk
