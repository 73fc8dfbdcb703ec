// zelk-judge: cross-checks a contest's logs, re-scores every entry and writes the reports.

#include <cstdio>

#include "judge/judge_program.h"

int main(int argc, char** argv) {
  return zelk::RunJudgeProgram(argc, argv, {stdout, stderr});
}
