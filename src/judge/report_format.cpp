#include "judge/report_format.h"

#include <cmath>
#include <cstdio>

#include "platform/shown_text.h"

namespace zelk {

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

void AppendRow(TextOutput& out, std::string_view row) {
  out.Append(row);
  out.Append("\n");
}

std::string ScoreText(double value) {
  char text[400];
  std::snprintf(text, sizeof text, "%.1f", value);
  std::string score = text;
  if (score == "-0.0") score = "0.0";
  return score;
}

std::string PointsText(double value, int decimals) {
  if (std::isfinite(value) && std::fabs(value) < 1e15 && value == std::trunc(value)) {
    const auto whole = static_cast<long long>(value);
    return std::to_string(whole);  // -0 is 0 here
  }
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string points = text;
  if (points.find('.') != std::string::npos) {
    while (points.back() == '0') points.pop_back();
    if (points.back() == '.') points.pop_back();
  }
  if (points == "-0") points = "0";
  return points;
}

std::string SerialText(int32_t serial) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", serial);
  return text;
}

std::string_view FormatName(SubmissionFormat format) {
  switch (format) {
    case SubmissionFormat::kZelkOut:
      return "ZELK.OUT";
    case SubmissionFormat::kCabrillo2:
      return "Cabrillo 2.0";
    case SubmissionFormat::kCabrillo3:
      return "Cabrillo 3.0";
  }
  return "";
}

std::string_view StatusWord(LogStatus status) {
  switch (status) {
    case LogStatus::kRanked:
      return "judged";
    case LogStatus::kChecklog:
      return "checklog";
    case LogStatus::kExcluded:
      return "excluded";
  }
  return "";
}

std::string RulingPlace(const Rulings& rulings, int32_t line) {
  return ShownText(rulings.file) + ":" + std::to_string(line);
}

std::string StatusReason(const LogVerdict& log, const Rulings& rulings) {
  const std::string& call = log.submission.call;
  switch (log.status) {
    case LogStatus::kRanked:
      return "";
    case LogStatus::kExcluded: {
      auto ruling = rulings.exclude.find(call);
      if (ruling != rulings.exclude.end()) {
        return "exclude ruling, " + RulingPlace(rulings, ruling->second);
      }
      return "excluded";
    }
    case LogStatus::kChecklog: {
      auto ruling = rulings.checklog.find(call);
      if (ruling != rulings.checklog.end()) {
        return "checklog ruling, " + RulingPlace(rulings, ruling->second);
      }
      return "category CHECKLOG";
    }
  }
  return "";
}

}  // namespace zelk
