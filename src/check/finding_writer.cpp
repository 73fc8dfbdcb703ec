#include "check/finding_writer.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "check/check_table.h"
#include "platform/shown_text.h"

namespace zelk {

namespace {

constexpr char kProgramName[] = "zelk-check";  // what a finding about the command line names

// "1 QSO", "2 QSOs".
std::string Count(double count, const char* one, const char* many) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f %s", count, count == 1 ? one : many);
  return text;
}

// The closing line's sentence: "120 QSOs, 3 rejected, 2 warnings, claimed score 12.5".
std::string ClosingText(const LogClosing& log) {
  if (!log.unreadable.empty()) return "not checked: " + log.unreadable;
  char score[64];
  std::snprintf(score, sizeof score, "claimed score %.1f", log.summary.claimed_score);
  return Count(log.summary.qsos_stored, "QSO", "QSOs") + ", " +
         Count(log.summary.lines_rejected, "rejected", "rejected") + ", " +
         Count(log.warnings, "warning", "warnings") + ", " + score;
}

std::string JsonText(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A number's text as a JSON number: a whole number as an integer (2, not 2.0).
nlohmann::ordered_json JsonNumber(const std::string& text) {
  int64_t whole = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, whole);
  if (error == std::errc() && stop == end) return whole;
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

void TextFindingWriter::Add(const Finding& finding) {
  if (Skipped(finding)) return;
  const std::string& about = finding.file.empty() ? file_ : finding.file;
  const std::string file = about.empty() ? std::string(kProgramName) : ShownText(about);
  const std::string message = ShownText(finding.message);
  if (finding.line == 0) {
    std::fprintf(out_, "%s: %s: %s\n", file.c_str(),
                 std::string(SeverityName(finding.severity)).c_str(), message.c_str());
    return;
  }
  std::fprintf(out_, "%s:%d: %s: %s\n", file.c_str(), finding.line,
               std::string(SeverityName(finding.severity)).c_str(), message.c_str());
  if (finding.quote.empty()) return;
  std::fprintf(out_, "    %s\n", finding.quote.c_str());
  if (finding.caret_length == 0) return;
  std::string marks(finding.caret, ' ');
  marks += '^';
  marks.append(finding.caret_length - 1, '~');
  std::fprintf(out_, "    %s\n", marks.c_str());
}

void JsonFindingWriter::Add(const Finding& finding) {
  if (Skipped(finding)) return;
  const std::string& about = finding.file.empty() ? file_ : finding.file;
  nlohmann::ordered_json object = {{"file", nullptr},
                                   {"line", finding.line},
                                   {"severity", SeverityName(finding.severity)},
                                   {"code", finding.code},
                                   {"message", finding.message}};
  if (!about.empty()) object["file"] = about;
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  for (const FindingField& field : finding.fields) {
    if (field.number) {
      fields[field.name] = JsonNumber(field.text);
    } else {
      fields[field.name] = field.text;
    }
  }
  object["fields"] = fields;
  std::fprintf(out_, "%s\n", JsonText(object).c_str());
}

void WriteClosingLines(std::FILE* out, bool json, const std::vector<LogClosing>& logs) {
  for (const LogClosing& log : logs) {
    if (!json) {
      std::fprintf(out, "%s: %s\n", ShownText(log.file).c_str(), ClosingText(log).c_str());
      continue;
    }
    nlohmann::ordered_json object = {{"file", log.file}};
    if (!log.unreadable.empty()) {
      object["error"] = "the log cannot be read: " + log.unreadable;
    } else {
      const CheckSummary& s = log.summary;
      char score[64];  // the claimed score as the summary sheet rounds it
      std::snprintf(score, sizeof score, "%.1f", s.claimed_score);
      object["summary"] = {{"qsos_stored", s.qsos_stored},
                           {"lines_rejected", s.lines_rejected},
                           {"warnings", log.warnings},
                           {"coordinate_warnings", s.warnings},
                           {"duplicates", s.duplicates},
                           {"band_changes", static_cast<int64_t>(s.band_changes)},
                           {"claimed_score", std::strtod(score, nullptr)}};
    }
    std::fprintf(out, "%s\n", JsonText(object).c_str());
  }
}

void WriteJsonError(std::FILE* out, const std::string& message) {
  std::fprintf(out, "%s\n", JsonText({{"error", message}}).c_str());
}

}  // namespace zelk
