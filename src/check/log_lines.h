#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace zelk {

// Hands `visit` every line of the log `name` that zelk's log reader checks, in order, with its
// line number, as the reader holds it (NUL bytes too); `visit` may change it in place, as the
// line check upper-cases it. The name is found as zelk finds it. False, visiting nothing, when
// the log cannot be opened.
bool ForEachLogLine(const std::string& name,
                    const std::function<void(int32_t number, std::span<char> line)>& visit);

}  // namespace zelk
