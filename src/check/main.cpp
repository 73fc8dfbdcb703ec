// zelk-check: says why zelk skips each line of a contest log, and what it would claim.

#include <cstdio>

#include "check/check_program.h"

int main(int argc, char** argv) {
  return zelk::RunCheckProgram(argc, argv, {stdout, stderr});
}
