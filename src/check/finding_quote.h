#pragma once

#include <string>
#include <string_view>

#include "check/finding.h"

namespace zelk {

// `line` as it can be quoted under a message: tabs, other control bytes and DEL become blanks, so
// that a caret lines up.
std::string Quotable(std::string_view line);

// Sets the caret of `finding` under `token`, a view into `line`; leaves it when `token` is
// empty or lies outside `line`.
void PointAt(Finding& finding, std::string_view line, std::string_view token);

// Quotes `line` in `finding` with the caret under `token`, as PointAt sets it.
void QuoteAt(Finding& finding, std::string_view line, std::string_view token);

}  // namespace zelk
