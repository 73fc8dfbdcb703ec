#include "season_generator.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "season_truth.h"
#include "season_writer.h"

namespace zelk::bench {

namespace {

namespace fs = std::filesystem;

bool PrepareFolder(const std::string& folder, std::string* error) {
  std::error_code failed;
  if (!fs::exists(folder, failed)) fs::create_directories(folder, failed);
  if (failed || !fs::is_directory(folder, failed)) {
    *error = folder + ": cannot be made a folder";
    return false;
  }
  if (!fs::is_empty(folder, failed) || failed) {
    *error = folder + ": the folder is not empty";
    return false;
  }
  return true;
}

bool WriteTruth(const Season& season, const std::vector<TruthClass>& truth,
                const std::string& folder, SeasonSummary& summary, std::string* error) {
  std::vector<size_t> order;
  for (size_t s = 0; s < season.stations.size(); ++s) {
    if (season.stations[s].sends_log()) order.push_back(s);
  }
  std::sort(order.begin(), order.end(),
            [&](size_t x, size_t y) { return season.stations[x].call < season.stations[y].call; });
  std::string text = std::string(kTruthHeader) + "\n";
  for (size_t s : order) {
    for (int32_t i : season.logs[s]) {
      const TruthClass& t = truth[static_cast<size_t>(i)];
      text += season.stations[s].call;
      text += ',';
      text += std::to_string(season.sides[static_cast<size_t>(i)].line);
      text += ',';
      if (t.ambiguous) text += kAmbiguousPrefix;
      text += ClassRow(t.value).name;
      text += '\n';
      ++summary.qsos;
      if (t.ambiguous) {
        ++summary.ambiguous;
      } else {
        ++summary.classes[static_cast<size_t>(t.value)];
      }
    }
  }
  std::ofstream out(fs::path(folder) / kTruthFile, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) {
    *error = folder + "/" + kTruthFile + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace

bool GenerateSeason(const std::string& folder, const SeasonOptions& options, SeasonSummary* summary,
                    std::string* error) {
  if (!PrepareFolder(folder, error)) return false;
  Season season = PlanSeason(options);
  const std::string logs = (fs::path(folder) / kLogsFolder).string();
  std::error_code failed;
  if (!fs::create_directory(logs, failed)) {
    *error = logs + ": cannot be made";
    return false;
  }
  const std::string work = (fs::path(folder) / ".work").string();
  const bool written = WriteSeasonLogs(season, logs, work, error);
  fs::remove_all(work, failed);
  if (!written) return false;
  const std::vector<TruthClass> truth = ClassifySeason(season, kSeasonWindow);
  *summary = SeasonSummary{};
  summary->stations = static_cast<int32_t>(season.stations.size());
  for (const Station& station : season.stations) {
    if (!station.sends_log()) continue;
    ++summary->logs;
    summary->cabrillo_logs += station.format != LogFormat::kZelkOut ? 1 : 0;
    summary->checklogs += station.format == LogFormat::kCabrilloChecklog ? 1 : 0;
    summary->clock_offsets += station.clock_offset != 0 ? 1 : 0;
  }
  return WriteTruth(season, truth, folder, *summary, error);
}

}  // namespace zelk::bench
