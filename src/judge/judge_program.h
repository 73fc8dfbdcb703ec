#pragma once

#include "front/program_run.h"

namespace zelk {

// The whole of zelk-judge: reads the options and every submission in the files and folders
// given, judges the contest and writes the reports into a new folder (results.csv,
// verdicts.jsonl, logs.csv, lcr/CALL.txt, summary.txt), which appears whole or not at all.
// Says on `streams.messages` why each file that gives no log gives none, and on `streams.out`
// one closing line. Returns the toolkit's exit code: 0 when every file was judged (a log set
// aside counts), 1 when some file could not be, 2 when none could or the command line or the
// rulings are bad (nothing written), 3 when the output folder exists or cannot be written,
// 4 when memory runs out.
int RunJudgeProgram(int argc, const char* const* argv, ProgramStreams streams);

}  // namespace zelk
