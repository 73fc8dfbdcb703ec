// The rulings file: every kind of ruling read into Rulings, every bad line named with its line,
// and the check of the rulings against the logs.

#include "judge/rulings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "judge/position_text.h"
#include "judge/utc_minute.h"

namespace zelk {
namespace {

// The rulings as one line each, "kind CALL ... @line", kind by kind.
std::string Dump(const Rulings& rulings) {
  std::string text;
  for (const auto& [call, line] : rulings.checklog)
    text += "checklog " + call + " @" + std::to_string(line) + "\n";
  for (const auto& [call, line] : rulings.exclude)
    text += "exclude " + call + " @" + std::to_string(line) + "\n";
  for (const auto& [call, line] : rulings.special)
    text += "special " + call + " @" + std::to_string(line) + "\n";
  for (const auto& [call, ruled] : rulings.position) {
    text += "position " + call + " " + PositionText(ruled.first) + " @" +
            std::to_string(ruled.second) + "\n";
  }
  for (const auto& [call, ruled] : rulings.offset) {
    text += "offset " + call + " " + std::to_string(ruled.first) + " @" +
            std::to_string(ruled.second) + "\n";
  }
  for (const QsoRuling& ruling : rulings.qsos) {
    text += std::string(ruling.accept ? "accept " : "reject ") + ruling.call + " " +
            UtcStampText(ruling.minute) + " " + ruling.called;
    if (!ruling.accept) text += " [" + ruling.reason + "]";
    text += " @" + std::to_string(ruling.line) + "\n";
  }
  return text;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(RulingsTest, ReadsEveryKindOfRuling) {
  struct Case {
    const char* text;
    const char* dump;
  };
  const Case cases[] = {
      {"", ""},
      {"# the committee's rulings\n\n   \t\n", ""},
      {"checklog k1abc\nexclude OE1AAA # late\nspecial zelk/p\n",
       "checklog K1ABC @1\nexclude OE1AAA @2\nspecial ZELK/P @3\n"},
      {"POSITION oe1aaa 48n16e\r\nOffset OK1BBB -12\r\noffset OE1AAA +3\r\n",
       "position OE1AAA 48N16E @1\noffset OE1AAA 3 @3\noffset OK1BBB -12 @2\n"},
      {"position DL1ZZZ 0s180w\nposition VK0ZZZ 90S0O\n",
       "position DL1ZZZ 0N180W @1\nposition VK0ZZZ 90S0E @2\n"},
      {"accept oe1aaa 2026-03-14 12:15 dl1zzz\n"
       "reject OE1AAA 2026-03-14 12:16 DL1ZZZ  logged   after the fact  # note\n",
       "accept OE1AAA 2026-03-14T12:15 DL1ZZZ @1\n"
       "reject OE1AAA 2026-03-14T12:16 DL1ZZZ [logged   after the fact] @2\n"},
      // The same ruling twice contradicts nothing: the first line is the one named.
      {"exclude A1A\nexclude a1a\nposition B1B 1N1E\nposition B1B 1n1e\n"
       "reject A1A 2026-03-14 12:16 B1B why\nreject A1A 2026-03-14 12:16 B1B why\n",
       "exclude A1A @1\nposition B1B 1N1E @3\nreject A1A 2026-03-14T12:16 B1B [why] @5\n"},
      // A checklog and an exclude of one call do not contradict: exclude wins.
      {"checklog A1A\nexclude A1A\n", "checklog A1A @1\nexclude A1A @2\n"},
  };
  for (const Case& c : cases) {
    Rulings rulings;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadRulings("rulings.txt", c.text, rulings, errors)) << c.text << Joined(errors);
    EXPECT_EQ(Dump(rulings), c.dump) << c.text;
    EXPECT_EQ(rulings.file, "rulings.txt");
  }
}

TEST(RulingsTest, NamesEveryBadLine) {
  struct Case {
    const char* text;
    const char* errors;
  };
  const Case cases[] = {
      {"disqualify K1ABC\n",
       "r.txt:1: error: unknown ruling \"disqualify\"; a ruling is checklog, exclude, special, "
       "position, offset, accept or reject\n"},
      {"\n\nchecklog\nexclude A1A B1B\n",
       "r.txt:3: error: checklog takes checklog CALL\n"
       "r.txt:4: error: exclude takes exclude CALL\n"},
      {"position A1A\nposition A1A 47X19E\nposition A1A 91N0E\nposition A1A 47N181E\n"
       "position A1A 1234N5E\n",
       "r.txt:1: error: position takes position CALL 47N19E\n"
       "r.txt:2: error: \"47X19E\" is no position: whole degrees, N or S, then E or W, as 47N19E\n"
       "r.txt:3: error: \"91N0E\" is no position: whole degrees, N or S, then E or W, as 47N19E\n"
       "r.txt:4: error: \"47N181E\" is no position: whole degrees, N or S, then E or W, as "
       "47N19E\n"
       "r.txt:5: error: \"1234N5E\" is no position: whole degrees, N or S, then E or W, as "
       "47N19E\n"},
      {"offset A1A 2.5\noffset A1A -\noffset A1A 600000\n",
       "r.txt:1: error: \"2.5\" is no whole number of minutes\n"
       "r.txt:2: error: \"-\" is no whole number of minutes\n"
       "r.txt:3: error: an offset of 600000 minutes is more than a year\n"},
      {"accept A1A 2026-02-30 12:00 B1B\naccept A1A 2026-03-14 24:00 B1B\n"
       "accept A1A 26-03-14 12:00 B1B\nreject A1A 2026-03-14 12:00 B1B\n"
       "accept A1A 2026-03-14 12:00 B1B extra\n",
       "r.txt:1: error: \"2026-02-30 12:00\" is no date and time: yyyy-mm-dd hh:mm\n"
       "r.txt:2: error: \"2026-03-14 24:00\" is no date and time: yyyy-mm-dd hh:mm\n"
       "r.txt:3: error: \"26-03-14 12:00\" is no date and time: yyyy-mm-dd hh:mm\n"
       "r.txt:4: error: reject takes reject CALL yyyy-mm-dd hh:mm CALLED REASON\n"
       "r.txt:5: error: accept takes accept CALL yyyy-mm-dd hh:mm CALLED\n"},
      {"position A1A 1N1E\nposition a1a 2N1E\noffset A1A 3\noffset A1A 4\n",
       "r.txt:2: error: contradicts line 1, which puts A1A at 1N1E\n"
       "r.txt:4: error: contradicts line 3, which gives A1A an offset of 3 minutes\n"},
      {"accept A1A 2026-03-14 12:00 B1B\nreject A1A 2026-03-14 12:00 b1b bad\n"
       "reject A1A 2026-03-14 12:01 B1B bad\nreject A1A 2026-03-14 12:01 B1B worse\n"
       "accept A1A 2026-03-14 12:01 B1B\n",
       "r.txt:2: error: contradicts line 1, which accepts that QSO\n"
       "r.txt:4: error: contradicts line 3, which rejects that QSO for another reason\n"
       "r.txt:5: error: contradicts line 3, which rejects that QSO\n"},
      {"exclude A\x1b[2J\n", "r.txt:1: error: \"A\\x1b[2J\" is no call\n"},
      {"reject A1A 2026-03-14 12:00 B1B bad\x07 copy\n",
       "r.txt:1: error: the reason \"bad\\x07 copy\" holds a control character\n"},
  };
  for (const Case& c : cases) {
    Rulings rulings;
    std::vector<std::string> errors;
    EXPECT_FALSE(ReadRulings("r.txt", c.text, rulings, errors)) << c.text;
    EXPECT_EQ(Joined(errors), c.errors) << c.text;
  }
}

// Two logs: A1A, which works B1B and the absent C1C; B1B, which works A1A.
std::vector<Submission> TwoLogs() {
  auto qso = [](int32_t line, const char* date, const char* clock, const char* call) {
    LoggedQso logged;
    logged.line = line;
    logged.minute = *ReadUtcDateAndClock(date, clock);
    logged.band = 80;
    logged.call = call;
    return logged;
  };
  Submission a;
  a.call = "A1A";
  a.qsos = {qso(1, "2026-03-14", "12:00", "B1B"), qso(2, "2026-03-14", "12:05", "C1C")};
  Submission b;
  b.call = "B1B";
  b.qsos = {qso(1, "2026-03-14", "12:01", "A1A")};
  return {a, b};
}

TEST(RulingsTest, ARulingMustNameSomethingInTheLogs) {
  struct Case {
    const char* text;
    const char* errors;  // empty: the rulings hold
  };
  const Case cases[] = {
      {"checklog A1A\nexclude B1B\noffset A1A 3\nposition C1C 1N1E\nspecial C1C\n"
       "accept A1A 2026-03-14 12:05 C1C\nreject B1B 2026-03-14 12:01 A1A late\n",
       ""},
      {"checklog C1C\nexclude D1D\noffset C1C 2\n",
       "rulings.txt:1: error: C1C sent no log\n"
       "rulings.txt:2: error: D1D sent no log\n"
       "rulings.txt:3: error: C1C sent no log\n"},
      {"special D1D\nposition D1D 1N1E\nposition A1A 2N2E\n",
       "rulings.txt:1: error: D1D neither sent a log nor is named in one\n"
       "rulings.txt:2: error: D1D neither sent a log nor is named in one\n"},
      {"accept A1A 2026-03-14 12:06 C1C\nreject C1C 2026-03-14 12:05 A1A why\n"
       "accept B1B 2026-03-14 12:01 C1C\n",
       "rulings.txt:1: error: no QSO of A1A with C1C at 2026-03-14 12:06\n"
       "rulings.txt:2: error: C1C sent no log\n"
       "rulings.txt:3: error: no QSO of B1B with C1C at 2026-03-14 12:01\n"},
  };
  for (const Case& c : cases) {
    Rulings rulings;
    std::vector<std::string> errors;
    ASSERT_TRUE(ReadRulings("rulings.txt", c.text, rulings, errors)) << Joined(errors);
    EXPECT_EQ(CheckRulingsAgainstLogs(rulings, TwoLogs(), errors), std::string(c.errors).empty())
        << c.text;
    EXPECT_EQ(Joined(errors), c.errors) << c.text;
  }
}

}  // namespace
}  // namespace zelk
