#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "check/finding.h"

namespace zelk {

// What both writers keep: where they write, the file they speak of (none for findings about
// the command line: the text names the program, JSON gives null), and whether only the
// summary is wanted (findings about the whole file, line 0, and those about the settings' own
// files are written all the same).
class FindingWriter : public FindingSink {
 public:
  FindingWriter(std::FILE* out, std::string file, bool summary_only)
      : out_(out), file_(std::move(file)), summary_only_(summary_only) {}

 protected:
  bool Skipped(const Finding& finding) const {
    return summary_only_ && finding.line != 0 && finding.file.empty();
  }

  std::FILE* out_;
  std::string file_;

 private:
  bool summary_only_;
};

// Writes findings as compilers and GNU tools do, one line each: "FILE:LINE: error: reason",
// followed by the quoted line and a caret under the fault.
class TextFindingWriter : public FindingWriter {
 public:
  using FindingWriter::FindingWriter;
  void Add(const Finding& finding) override;
};

// Writes each finding as one JSON object on a line of its own (file, line, severity, code,
// message, fields). Bytes that are no UTF-8 are replaced.
class JsonFindingWriter : public FindingWriter {
 public:
  using FindingWriter::FindingWriter;
  void Add(const Finding& finding) override;
};

// What the closing line of one log tells.
struct LogClosing {
  std::string file;
  CheckSummary summary;
  int32_t warnings = 0;    // every warning found, not only those of coordinates
  std::string unreadable;  // why the log could not be read; empty when it was checked
};

// The closing lines, one per log in the order given: "FILE: 3 QSOs, 9 rejected, 2 warnings,
// claimed score 76.0" or "FILE: not checked: no such file"; as JSON, one object per log,
// {"file": ..., "summary": {...}} or {"file": ..., "error": ...}.
void WriteClosingLines(std::FILE* out, bool json, const std::vector<LogClosing>& logs);

// An error of the whole run as the last JSON object: {"error": message}.
void WriteJsonError(std::FILE* out, const std::string& message);

}  // namespace zelk
