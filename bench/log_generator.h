#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

namespace zelk::bench {

// What a generated log looks like.
enum class LogShape {
  kMixed,                // mostly valid QSOs on all six bands, duplicates within an hour,
                         // frequency changes, some rejected lines and positions out of range
  kDistinctFrequencies,  // every QSO on a frequency of its own (as far as single precision
                         // tells them apart); layouts that write the band show all six bands
  kDistinctCalls,        // every call different
  kSameCall,             // one call throughout
  kOneHour,              // every QSO in the same clock hour
  kBackwards,            // times running backwards
};

struct LogOptions {
  long lines = 1000;
  int layout = 1;  // a log type of the layout table (input/layout_table.h)
  LogShape shape = LogShape::kMixed;
  uint64_t seed = 1;
};

// The shape's name as the programs take it ("mixed", "distinct-frequencies", ...), and back.
std::string_view ShapeName(LogShape shape);
std::optional<LogShape> ShapeFromName(std::string_view name);
inline constexpr LogShape kAllShapes[] = {
    LogShape::kMixed,         LogShape::kDistinctFrequencies,
    LogShape::kDistinctCalls, LogShape::kSameCall,
    LogShape::kOneHour,       LogShape::kBackwards,
};

// Writes `options.lines` lines of a log in the layout, with MS-DOS line ends, each token as the
// layout table says. The same options give the same bytes on every machine. Returns false when
// the layout is none or a write fails.
bool WriteLog(std::FILE* out, const LogOptions& options);

}  // namespace zelk::bench
