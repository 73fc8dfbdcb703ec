// Reads fuzzed bytes as a ZELK.OUT file, and as a submission of any kind: the reader never
// fails, every QSO it gives is on a contest band and on a line of the file, and a file is
// either read, with its call, or not read with its reason.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "judge/submission_reader.h"
#include "judge/zelk_out_reader.h"
#include "submission_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SubmissionRead read = ReadZelkOut("ZELK.OUT", text);
  CheckSubmissionRead(read, text);
  FUZZ_CHECK(read.submission.format == SubmissionFormat::kZelkOut, "a ZELK.OUT file is one");
  CheckSubmissionRead(ReadSubmission("ZELK.OUT", text), text);
  return 0;
}
