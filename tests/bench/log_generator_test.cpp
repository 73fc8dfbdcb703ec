// The log generator writes every layout as the layout table says: zelk's line check reads its
// lines in that layout, and the faults that the mixed shape puts in are the only ones found.

#include "log_generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "input/layout_table.h"
#include "input/line_check.h"

namespace zelk::bench {
namespace {

// The lines that WriteLog writes with `options`, without their CR LF; "<failed>" alone when it
// fails.
std::vector<std::string> Lines(const LogOptions& options) {
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return {"<no temporary file>"};
  const bool written = WriteLog(file, options);
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  if (!written) return {"<failed>"};
  std::vector<std::string> lines;
  for (size_t start = 0, end; start < text.size(); start = end + 2) {
    end = text.find("\r\n", start);
    if (end == std::string::npos) return {"<a line without CR LF>"};
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

TEST(LogGeneratorTest, WritesEveryLayoutAsTheTableSays) {
  constexpr long kLines = 400;
  // What the mixed shape puts wrong in a line, as the line check names it: a position left out
  // of a joined serial and position leaves a position of no degrees.
  const std::set<LineFault> kPutIn = {LineFault::kComment,           LineFault::kMissingField,
                                      LineFault::kNotABand,          LineFault::kBadDate,
                                      LineFault::kBadReceivedSerial, LineFault::kBadPosition};
  for (const LayoutRow& row : kLayoutTable) {
    for (LogShape shape : kAllShapes) {
      const std::string name =
          "layout " + std::to_string(row.log_type) + ", " + std::string(ShapeName(shape));
      const std::vector<std::string> lines = Lines({kLines, row.log_type, shape, 7});
      ASSERT_EQ(lines.size(), static_cast<size_t>(kLines)) << name << ": " << lines[0];
      QsoRecord qso;
      DateTimeState date_time;
      CoordinateParser coordinates;
      long valid = 0, marked = 0;
      for (std::string line : lines) {
        marked += line.find(" * ") != std::string::npos ? 1 : 0;
        const std::string written = line;
        const LineVerdict verdict = JudgeLine(line, row.log_type, {qso, date_time, coordinates});
        if (verdict.valid()) {
          ++valid;
          continue;
        }
        EXPECT_EQ(shape, LogShape::kMixed) << name << ": " << written;
        // A position left out of a joined serial and position leaves a position of no degrees.
        const LineFault fault = verdict.problems[0].fault;
        EXPECT_TRUE(kPutIn.count(fault) || (fault == LineFault::kBadPosition &&
                                            TokenOf(row, Field::kSerialAndPosition) != 0))
            << name << ": " << written;
      }
      EXPECT_GE(valid, shape == LogShape::kMixed ? kLines * 9 / 10 : kLines) << name;
      // The marker in some lines of a layout that has one, and never in another.
      if (TokenOf(row, Field::kMarker) != 0) {
        EXPECT_GT(marked, 0) << name;
        EXPECT_LT(marked, kLines) << name;
      } else {
        EXPECT_EQ(marked, 0) << name;
      }
    }
  }
}

TEST(LogGeneratorTest, TheSameOptionsGiveTheSameLog) {
  const LogOptions options{300, kLayoutCount, LogShape::kMixed, 11};
  EXPECT_EQ(Lines(options), Lines(options));
  LogOptions other = options;
  other.seed = 12;
  EXPECT_NE(Lines(options), Lines(other));
}

TEST(LogGeneratorTest, RefusesALogTypeOfNoLayout) {
  for (int log_type : {0, kLayoutCount + 1}) {
    EXPECT_EQ(Lines({10, log_type, LogShape::kMixed, 1}), std::vector<std::string>{"<failed>"})
        << log_type;
  }
}

}  // namespace
}  // namespace zelk::bench
