#include "judge/submission_reader.h"

#include "judge/cabrillo_submission_reader.h"
#include "judge/submission_text.h"
#include "judge/zelk_out_reader.h"

namespace zelk {

namespace {

constexpr std::string_view kStartOfLog = "START-OF-LOG:";

// The first line of `text` that is not blank; empty when there is none.
std::string_view FirstLine(std::string_view text) {
  SubmissionLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    line = Trimmed(line);
    if (!line.empty()) return line;
  }
  return {};
}

// The Cabrillo version that START-OF-LOG: gives: 2.0 or 3.0, also written "2", "3" or with
// more zeros after the point.
std::optional<SubmissionFormat> CabrilloVersion(std::string_view version) {
  if (version.empty() || (version[0] != '2' && version[0] != '3')) return std::nullopt;
  const std::string_view rest = version.substr(1);
  if (!rest.empty()) {
    if (rest[0] != '.' || rest.size() == 1) return std::nullopt;
    for (char c : rest.substr(1)) {
      if (c != '0') return std::nullopt;
    }
  }
  return version[0] == '2' ? SubmissionFormat::kCabrillo2 : SubmissionFormat::kCabrillo3;
}

}  // namespace

SubmissionRead ReadSubmission(const std::string& file, std::string_view text) {
  const std::string_view first = FirstLine(text);
  if (first == kSummarySheetTitle) return ReadZelkOut(file, text);
  if (StartsWithNoCase(first, kStartOfLog)) {
    const std::string_view version = Trimmed(first.substr(kStartOfLog.size()));
    if (const std::optional<SubmissionFormat> format = CabrilloVersion(version)) {
      return ReadCabrilloSubmission(file, text, *format);
    }
    SubmissionRead read;
    read.submission.file = file;
    read.reason = "a Cabrillo log of version " + Quoted(version) + ", not 2.0 or 3.0";
    return read;
  }
  SubmissionRead read;
  read.submission.file = file;
  read.reason = kNotASubmission;
  return read;
}

SubmissionRead ReadSubmissionFile(const InputFile& input) {
  SubmissionRead read;
  read.submission.file = input.path;
  read.submission.modified = input.modified;
  if (!input.reason.empty()) {
    read.reason = input.reason;
    return read;
  }
  std::string text;
  if (!ReadWholeFile(input.path, text, read.reason)) return read;
  read = ReadSubmission(input.path, text);
  read.submission.modified = input.modified;
  return read;
}

}  // namespace zelk
