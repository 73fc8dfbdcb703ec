#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "judge/submission.h"

namespace zelk {

// A position as the judge writes it, whole degrees with N or S and E or W: "47N19E", "33S70W";
// a zero is N or E.
std::string PositionText(const Position& position);

// Reads a position of that form, in either case, with O also for east as in zelk's own logs:
// one to three digits, N or S, one to three digits, E, O or W. Nothing when the text is not
// one, or lies beyond 90 degrees of latitude or 180 of longitude.
std::optional<Position> ReadPositionText(std::string_view text);

}  // namespace zelk
