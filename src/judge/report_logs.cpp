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

// What logs.csv says of `file`, whose judged log is `log` (or null).
ListedFile ListFile(const FileOutcome& file, const LogVerdict* log, const Rulings& rulings) {
  ListedFile listed;
  listed.file = &file;
  listed.reason = file.reason;
  switch (file.fate) {
    case FileFate::kJudged:
      listed.status = "judged";
      listed.reason.clear();
      listed.notes = log == nullptr ? 0 : log->submission.notes.size();
      if (log != nullptr) {
        listed.status = StatusWord(log->status);
        listed.reason = StatusReason(*log, rulings);
        if (log->submission.cut) AddReason(listed.reason, "cut short: judged on what was read");
      }
      break;
    case FileFate::kSetAside:
      listed.status = "set aside";
      break;
    case FileFate::kUnreadable:
      listed.status = "unreadable";
      break;
  }
  return listed;
}

}  // namespace

std::vector<ListedFile> ListFiles(const std::vector<FileOutcome>& files, const JudgedSeason& season,
                                  const Rulings& rulings) {
  std::unordered_map<std::string_view, const LogVerdict*> judged;
  for (const LogVerdict& log : season.logs) judged.emplace(log.submission.file, &log);
  std::vector<const FileOutcome*> sorted;
  sorted.reserve(files.size());
  for (const FileOutcome& file : files) sorted.push_back(&file);
  std::sort(sorted.begin(), sorted.end(),
            [](const FileOutcome* a, const FileOutcome* b) { return a->file < b->file; });
  std::vector<ListedFile> listed;
  listed.reserve(sorted.size());
  for (const FileOutcome* file : sorted) {
    auto found = file->fate == FileFate::kJudged ? judged.find(file->file) : judged.end();
    listed.push_back(ListFile(*file, found == judged.end() ? nullptr : found->second, rulings));
  }
  return listed;
}

bool WriteLogsListing(const std::vector<FileOutcome>& files, const JudgedSeason& season,
                      const Rulings& rulings, TextOutput& out) {
  out.AppendLine(kLogsHeader);
  for (const ListedFile& listed : ListFiles(files, season, rulings)) {
    const FileOutcome* file = listed.file;
    std::string row = CsvField(file->file);
    row += ',';
    if (file->format) row += FormatName(*file->format);
    row += ',';
    row += CsvField(file->call);
    row += ',';
    if (file->format) row += std::to_string(file->qsos);
    row += ',';
    if (listed.notes) row += std::to_string(*listed.notes);
    row += ',';
    row += listed.status;
    row += ',';
    row += CsvField(listed.reason);
    AppendRow(out, row);
  }
  return out.Append("");
}

}  // namespace zelk
