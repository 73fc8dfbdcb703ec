// zelk: turns the log of a ZELK CW contest into the contest's submission file.

#include "run/run.h"

int main(int argc, char** argv) {
  zelk::Run run;
  return run.Execute(argc, argv);
}
