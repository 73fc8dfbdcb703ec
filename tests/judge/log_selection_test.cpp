// SelectLogs: of two or more logs of one call the newer file counts, in whatever order the
// logs come.

#include "judge/log_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zelk {
namespace {

struct Log {
  std::string call;
  std::string file;
  int64_t modified;
};

struct Case {
  const char* name;
  std::vector<Log> logs;
  std::string expected;  // the logs judged, then those set aside with their reasons
};

std::string Dump(const LogSelection& selection) {
  std::string dump;
  for (const Submission& log : selection.logs) dump += "judged " + log.file + "\n";
  for (const SetAsideLog& log : selection.set_aside) {
    dump += "set aside " + log.submission.file + ": " + log.reason + "\n";
  }
  return dump;
}

TEST(LogSelectionTest, TheNewerFileCounts) {
  const Case cases[] = {
      {"one log a call",
       {{"K1ABC", "b.out", 5}, {"DL1XYZ", "a.cbr", 9}},
       "judged a.cbr\njudged b.out\n"},
      {"the later time counts, whatever the path",
       {{"K1ABC", "z/old.out", 100}, {"K1ABC", "a/new.cbr", 101}},
       "judged a/new.cbr\n"
       "set aside z/old.out: another log of K1ABC counts: a/new.cbr (modified later)\n"},
      {"on the same second, the greater path counts",
       {{"K1ABC", "logs/K1ABC.cbr", 100}, {"K1ABC", "logs/ZELK.OUT", 100}},
       "judged logs/ZELK.OUT\n"
       "set aside logs/K1ABC.cbr: another log of K1ABC counts: logs/ZELK.OUT (modified in the "
       "same second, a greater path)\n"},
      {"three logs of one call",
       {{"K1ABC", "1", 7}, {"K1ABC", "2", 9}, {"K1ABC", "3", 8}, {"G4AAA", "4", 1}},
       "judged 4\njudged 2\n"
       "set aside 1: another log of K1ABC counts: 2 (modified later)\n"
       "set aside 3: another log of K1ABC counts: 2 (modified later)\n"},
      {"calls are whole", {{"K1ABC", "1", 9}, {"K1ABC/P", "2", 1}}, "judged 1\njudged 2\n"},
  };
  for (const Case& c : cases) {
    std::vector<Log> logs = c.logs;
    std::sort(logs.begin(), logs.end(), [](const Log& a, const Log& b) { return a.file < b.file; });
    do {  // every order of the logs
      std::vector<Submission> submissions;
      for (const Log& log : logs) {
        Submission submission;
        submission.call = log.call;
        submission.file = log.file;
        submission.modified = log.modified;
        submissions.push_back(submission);
      }
      EXPECT_EQ(Dump(SelectLogs(submissions)), c.expected) << c.name;
    } while (std::next_permutation(logs.begin(), logs.end(),
                                   [](const Log& a, const Log& b) { return a.file < b.file; }));
  }
}

}  // namespace
}  // namespace zelk
