// zelk-cabrillo: writes a ZELK contest log, scored as zelk scores it, as a Cabrillo 3.0 log.

#include <cstdio>

#include "cabrillo/cabrillo_program.h"
#include "platform/output_file.h"

int main(int argc, char** argv) {
  zelk::IgnoreFileSizeSignal();  // a file-size limit fails a write, which is reported
  return zelk::RunCabrilloProgram(argc, argv, {stdout, stderr});
}
