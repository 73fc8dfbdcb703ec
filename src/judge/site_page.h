#pragma once

#include <string>
#include <string_view>

#include "judge/qso_class.h"

namespace zelk {

// What every page of the results site shares: the escaping of text, the head of a page with
// its one inline style sheet (no file but the page itself is ever loaded), its end, and the
// colour of each class, the same on every map, chart and table.

// `text` as HTML text or attribute value: & < > " and ' escaped, control bytes (but tab and
// line feed) shown as \xHH; any other byte stays.
std::string HtmlText(std::string_view text);

// The page up to the opening of its body: doctype, language, character set, a viewport for
// small screens, the title (escaped here) and the shared style sheet, inline. `extra_style`
// is added to the style sheet as it is.
std::string PageStart(std::string_view title, std::string_view extra_style = {});

// The end of a page: a line naming the program and its version, then the body's end.
std::string PageEnd();

// The colour of `value` as CSS writes it ("#1a7f37"), chosen to be told apart on white, also
// by most readers with a red-green weakness, and the same wherever a class is drawn.
std::string_view ClassColour(QsoClass value);

}  // namespace zelk
