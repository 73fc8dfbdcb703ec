// zelk: turns the log of a ZELK CW contest into the contest's submission file.

#include "platform/output_file.h"
#include "run/run.h"

int main(int argc, char** argv) {
  zelk::IgnoreFileSizeSignal();
  zelk::Run run;
  return run.Execute(argc, argv);
}
