#pragma once

namespace zelk {

// The contest's scoring rules. The types are those the scoring arithmetic uses: the bonuses
// are added to a single-precision point value.
inline constexpr double kLatitudeLimit = 90;    // a partner beyond it has invalid coordinates
inline constexpr double kLongitudeLimit = 180;  // likewise
inline constexpr double kArcticLatitude = 66;   // beyond it, north or south, earns the bonus
inline constexpr float kArcticBonus = 100;
inline constexpr float kZelkBonus = 300;  // for a QSO with the special station
inline constexpr double kBasePoints = 50;
inline constexpr double kArcticFactor = 1.1;  // the final score's factor for an arctic station

// The special station, and the call that an alias in the log is stored as.
inline constexpr char kSpecialCall[] = "ZELK";

}  // namespace zelk
