// Reads fuzzed bytes as a Cabrillo 2.0 and 3.0 log for the judge, and as a submission of any
// kind: the reader never fails, every QSO it gives is on a contest band and on a line of the
// file, and a log is either read, with its call, or not read with its reason.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "judge/cabrillo_submission_reader.h"
#include "judge/submission_reader.h"
#include "submission_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zelk;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (SubmissionFormat format : {SubmissionFormat::kCabrillo2, SubmissionFormat::kCabrillo3}) {
    const SubmissionRead read = ReadCabrilloSubmission("log.cbr", text, format);
    CheckSubmissionRead(read, text);
    FUZZ_CHECK(read.submission.format == format, "a Cabrillo log is of the version it was read as");
  }
  CheckSubmissionRead(ReadSubmission("log.cbr", text), text);
  return 0;
}
