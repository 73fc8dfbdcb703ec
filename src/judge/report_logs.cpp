#include "judge/report_logs.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "judge/report_format.h"

namespace zelk {

namespace {

void AddReason(std::string& reason, const std::string& part) {
  if (part.empty()) return;
  if (!reason.empty()) reason += "; ";
  reason += part;
}

// The status and reason of a judged log.
std::pair<std::string, std::string> JudgedStatus(const LogVerdict* log, const Rulings& rulings) {
  if (log == nullptr) return {"judged", ""};
  std::string reason = StatusReason(*log, rulings);
  if (log->submission.cut) AddReason(reason, "cut short: judged on what was read");
  return {std::string(StatusWord(log->status)), reason};
}

}  // namespace

bool WriteLogsListing(const std::vector<FileOutcome>& files, const JudgedSeason& season,
                      const Rulings& rulings, TextOutput& out) {
  std::unordered_map<std::string_view, const LogVerdict*> judged;
  for (const LogVerdict& log : season.logs) judged.emplace(log.submission.file, &log);
  std::vector<const FileOutcome*> rows;
  rows.reserve(files.size());
  for (const FileOutcome& file : files) rows.push_back(&file);
  std::sort(rows.begin(), rows.end(),
            [](const FileOutcome* a, const FileOutcome* b) { return a->file < b->file; });
  out.AppendLine(kLogsHeader);
  for (const FileOutcome* file : rows) {
    std::string status;
    std::string reason = file->reason;
    std::string notes;  // only a judged log's notes are listed, in its log checking report
    switch (file->fate) {
      case FileFate::kJudged: {
        auto found = judged.find(file->file);
        const LogVerdict* log = found == judged.end() ? nullptr : found->second;
        std::tie(status, reason) = JudgedStatus(log, rulings);
        notes = std::to_string(log == nullptr ? 0 : log->submission.notes.size());
        break;
      }
      case FileFate::kSetAside:
        status = "set aside";
        break;
      case FileFate::kUnreadable:
        status = "unreadable";
        break;
    }
    std::string row = CsvField(file->file);
    row += ',';
    if (file->format) row += FormatName(*file->format);
    row += ',';
    row += CsvField(file->call);
    row += ',';
    if (file->format) row += std::to_string(file->qsos);
    row += ',';
    row += notes;
    row += ',';
    row += status;
    row += ',';
    row += CsvField(reason);
    AppendRow(out, row);
  }
  return out.Append("");
}

}  // namespace zelk
