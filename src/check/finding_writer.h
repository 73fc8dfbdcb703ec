#pragma once

#include <cstdio>
#include <string>

#include "check/finding.h"

namespace zelk {

// Writes findings as compilers and GNU tools do, one line each: "FILE:LINE: error: reason",
// followed by the quoted line and a caret under the fault; the summary as "FILE: ...".
// With `summary_only`, only the summary.
class TextFindingWriter : public FindingSink {
 public:
  TextFindingWriter(std::FILE* out, std::string file, bool summary_only)
      : out_(out), file_(std::move(file)), summary_only_(summary_only) {}
  void Add(const Finding& finding) override;
  void Summary(const CheckSummary& summary) override;

 private:
  std::FILE* out_;
  std::string file_;
  bool summary_only_;
};

// Writes each finding as one JSON object on a line of its own (file, line, severity, code,
// message, fields), and the summary as a last object {"file": ..., "summary": {...}}. Bytes
// that are no UTF-8 are replaced.
class JsonFindingWriter : public FindingSink {
 public:
  JsonFindingWriter(std::FILE* out, std::string file, bool summary_only)
      : out_(out), file_(std::move(file)), summary_only_(summary_only) {}
  void Add(const Finding& finding) override;
  void Summary(const CheckSummary& summary) override;

 private:
  std::FILE* out_;
  std::string file_;
  bool summary_only_;
};

}  // namespace zelk
