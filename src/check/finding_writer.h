#pragma once

#include <cstdio>
#include <string>

#include "check/finding.h"

namespace zelk {

// What both writers keep: where they write, the file they speak of, and whether only the
// summary is wanted (findings of line 0, about the whole file, are written all the same).
class FindingWriter : public FindingSink {
 public:
  FindingWriter(std::FILE* out, std::string file, bool summary_only)
      : out_(out), file_(std::move(file)), summary_only_(summary_only) {}

 protected:
  bool Skipped(const Finding& finding) const { return summary_only_ && finding.line != 0; }

  std::FILE* out_;
  std::string file_;

 private:
  bool summary_only_;
};

// Writes findings as compilers and GNU tools do, one line each: "FILE:LINE: error: reason",
// followed by the quoted line and a caret under the fault; the summary as "FILE: ...".
class TextFindingWriter : public FindingWriter {
 public:
  using FindingWriter::FindingWriter;
  void Add(const Finding& finding) override;
  void Summary(const CheckSummary& summary) override;
};

// Writes each finding as one JSON object on a line of its own (file, line, severity, code,
// message, fields), and the summary as a last object {"file": ..., "summary": {...}}. Bytes
// that are no UTF-8 are replaced.
class JsonFindingWriter : public FindingWriter {
 public:
  using FindingWriter::FindingWriter;
  void Add(const Finding& finding) override;
  void Summary(const CheckSummary& summary) override;
};

}  // namespace zelk
