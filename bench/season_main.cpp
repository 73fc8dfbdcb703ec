// Generates a contest season with its ground truth into a folder.
//
//   zelk_season [OPTIONS] DIR STATIONS [SEED]
//
// DIR gets a folder logs/ of one file per station that sends a log (CALL.OUT, a ZELK.OUT file
// that zelk wrote; CALL.CBR, a Cabrillo log that zelk-cabrillo wrote) and truth.csv, the
// class of every QSO. The same arguments give the same files.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "season_generator.h"

namespace {

constexpr char kUsage[] =
    "usage: zelk_season [OPTIONS] DIR STATIONS [SEED]\n"
    "Writes a season of STATIONS stations into DIR (new or empty): in DIR/logs a log per\n"
    "station that sends one, through zelk (CALL.OUT) or zelk-cabrillo (CALL.CBR), and\n"
    "DIR/truth.csv, the class of every QSO (log,line,class). The contest period is\n"
    "2026-03-14T12:00,2026-03-15T11:59, the window 5 minutes.\n"
    "Options:\n"
    "  --qsos-per-log=N        the mean number of QSOs of a log (590)\n"
    "  --fault-percent=P       every fault rate times P/100 (100)\n"
    "  --station-in-every-log  one station that every log has worked\n"
    "  --pair-of-100           two stations with 100 QSOs between them\n"
    "  --bust-in-1000-logs     one call busted the same way in 1,000 logs\n"
    "  --log-of-100000         one log of 100,000 QSOs\n"
    "(the odd shapes need 10 stations or more)\n";

// The number after `prefix` in `argument`, when it starts with it.
bool NumberOption(std::string_view argument, std::string_view prefix, long long* value) {
  if (!argument.starts_with(prefix)) return false;
  *value = std::atoll(std::string(argument.substr(prefix.size())).c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zelk::bench;
  SeasonOptions options;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    long long value = 0;
    if (argument == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (NumberOption(argument, "--qsos-per-log=", &value)) {
      options.qsos_per_log = static_cast<int32_t>(value);
    } else if (NumberOption(argument, "--fault-percent=", &value)) {
      options.fault_percent = static_cast<int32_t>(value);
    } else if (argument == "--station-in-every-log") {
      options.station_in_every_log = true;
    } else if (argument == "--pair-of-100") {
      options.pair_of_100 = true;
    } else if (argument == "--bust-in-1000-logs") {
      options.bust_in_1000_logs = true;
    } else if (argument == "--log-of-100000") {
      options.log_of_100000 = true;
    } else if (argument.starts_with("--")) {
      std::fprintf(stderr, "zelk_season: unknown option %s\n%s", argv[i], kUsage);
      return 2;
    } else {
      words.emplace_back(argument);
    }
  }
  if (words.size() < 2 || words.size() > 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  options.stations = std::atoi(words[1].c_str());
  if (words.size() == 3) options.seed = std::strtoull(words[2].c_str(), nullptr, 10);
  if (options.stations < 2 || options.qsos_per_log < 1 || options.fault_percent < 0) {
    std::fprintf(stderr,
                 "zelk_season: STATIONS must be 2 or more, --qsos-per-log 1 or more and "
                 "--fault-percent 0 or more\n");
    return 2;
  }
  SeasonSummary summary;
  std::string error;
  if (!GenerateSeason(words[0], options, &summary, &error)) {
    std::fprintf(stderr, "zelk_season: %s\n", error.c_str());
    return 1;
  }
  std::printf("%d stations, %d logs (%d Cabrillo, %d checklogs, %d clocks off), %lld QSOs\n",
              summary.stations, summary.logs, summary.cabrillo_logs, summary.checklogs,
              summary.clock_offsets, static_cast<long long>(summary.qsos));
  for (const zelk::QsoClassRow& row : zelk::kQsoClasses) {
    std::printf("  %-16s %lld\n", std::string(row.name).c_str(),
                static_cast<long long>(summary.classes[static_cast<size_t>(row.value)]));
  }
  std::printf("  %-16s %lld\n", "ambiguous", static_cast<long long>(summary.ambiguous));
  return 0;
}
