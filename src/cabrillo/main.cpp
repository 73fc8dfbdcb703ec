// zelk-cabrillo: writes a ZELK contest log, scored as zelk scores it, as a Cabrillo 3.0 log.

#include <cstdio>

#include "cabrillo/cabrillo_program.h"

int main(int argc, char** argv) {
  return zelk::RunCabrilloProgram(argc, argv, stdout, stderr);
}
