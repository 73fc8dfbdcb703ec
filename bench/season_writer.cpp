#include "season_writer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "import/position_sources.h"
#include "season_runs.h"

namespace zelk::bench {

namespace {

namespace fs = std::filesystem;

// In the work folder: the zelk log that each run reads, and the file it writes, which then
// goes to the season's folder under the station's name. zelk looks for a file of the output's
// name in any case in the folder it writes to, so the folder of a thousand logs is not it.
constexpr char kZelkLog[] = "SEASON.IN";
constexpr char kZelkOutput[] = "ZELK.OUT";
constexpr char kCabrilloOutput[] = "SEASON.CBR";
// Where the listing of a ZELK.OUT file starts.
constexpr std::string_view kListingHeader = "DATE      TIME  MODE BAND CALL";

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// "55N37E", "33S70W": a position as the layouts write it.
std::string PositionText(Degrees position) {
  return zelk::PositionText(WholePosition{position.latitude, position.longitude});
}

const char* Megahertz(int16_t band) {
  switch (band) {
    case 160:
      return "1.8";
    case 80:
      return "3.5";
    case 40:
      return "7";
    case 20:
      return "14";
    case 15:
      return "21";
    default:
      return "28";
  }
}

// One QSO as a line of the zelk log of `station`'s layout.
std::string ZelkLogLine(const Season& season, const Station& station, const Side& side) {
  using namespace std::chrono;
  const int64_t minute = season.period_from + side.minute + (station.local_time ? 60 : 0);
  const int64_t day = minute / 1440;  // the season lies long after 2000
  const int64_t of_day = minute - day * 1440;
  const year_month_day date{sys_days{year{2000} / January / 1} + days{day}};
  const int y = static_cast<int>(date.year());
  const auto m = static_cast<unsigned>(date.month());
  const auto d = static_cast<unsigned>(date.day());
  const auto hours = static_cast<int>(of_day / 60);
  const auto minutes = static_cast<int>(of_day % 60);
  const std::string& call = season.calls[static_cast<size_t>(side.call)];
  const std::string position = PositionText(side.received_position);
  char line[160];
  if (station.layout == 1) {
    std::snprintf(line, sizeof line, "%s %02u-%02u-%04d %02d:%02d %s 599 599 %03d %s\r\n",
                  Megahertz(side.band), d, m, y, hours, minutes, call.c_str(), side.received,
                  position.c_str());
  } else {
    std::snprintf(line, sizeof line, "%d %02u-%s-%02d %02d:%02d %03d %s %03d %s\r\n", side.band, d,
                  kMonths[m - 1], y % 100, hours, minutes, side.sent, call.c_str(), side.received,
                  position.c_str());
  }
  return line;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\r')) ++at;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\r') ++end;
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// Finds the line of each QSO of `log` in the written `text` and sets it; false when the file
// does not list them, in order, with their calls and serials.
bool SetLines(Season& season, const std::vector<int32_t>& log, bool cabrillo,
              std::string_view text) {
  size_t next = 0;
  bool listing = false;
  int32_t number = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    std::vector<std::string_view> words;
    size_t call_word = 0, serial_word = 0;
    if (cabrillo) {
      if (!line.starts_with("QSO:")) continue;
      call_word = 8;
      serial_word = 6;
    } else {
      if (line.starts_with(kListingHeader)) {
        listing = true;
        continue;
      }
      if (!listing) continue;
      if (Words(line).empty()) break;  // the blank line after the listing
      call_word = 4;
      serial_word = 5;
    }
    words = Words(line);
    if (next >= log.size() || words.size() <= call_word) return false;
    Side& side = season.sides[static_cast<size_t>(log[next])];
    if (words[call_word] != season.calls[static_cast<size_t>(side.call)] ||
        std::atoi(std::string(words[serial_word]).c_str()) != side.sent) {
      return false;
    }
    side.line = number;
    ++next;
  }
  return next == log.size();
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Makes `folder` the current folder while it lives: zelk's runs read and write there.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  ~InFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  fs::path previous_;
};

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string LogFileName(const Station& station) {
  std::string name = station.call;
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  return name + (station.format == LogFormat::kZelkOut ? ".OUT" : ".CBR");
}

bool WriteSeasonLogs(Season& season, const std::string& folder, const std::string& work,
                     std::string* error) {
  std::error_code failed;
  if (!fs::create_directory(work, failed)) {
    *error = work + ": cannot be made";
    return false;
  }
  const fs::path logs = fs::absolute(folder);
  InFolder in_folder(work);
  // The runs' console: kept for the message of a run that fails.
  std::unique_ptr<std::FILE, FileCloser> console(std::tmpfile());
  if (console == nullptr) {
    *error = "cannot open a temporary file for the runs' console";
    return false;
  }
  for (size_t s = 0; s < season.stations.size(); ++s) {
    const Station& station = season.stations[s];
    if (!station.sends_log()) continue;
    std::string text;
    for (int32_t i : season.logs[s]) {
      text += ZelkLogLine(season, station, season.sides[static_cast<size_t>(i)]);
    }
    {
      std::ofstream out(kZelkLog, std::ios::binary | std::ios::trunc);
      out << text;
      if (!out.flush()) {
        *error = std::string("cannot write ") + kZelkLog;
        return false;
      }
    }
    const bool cabrillo = station.format != LogFormat::kZelkOut;
    const std::string name = LogFileName(station);
    const std::string output = cabrillo ? kCabrilloOutput : kZelkOutput;
    const std::string layout = "/l:" + std::to_string(station.layout);
    const std::string call = "/c:" + station.call;
    const std::string position = "/q:" + PositionText(station.position);
    const std::string input = std::string("/i:") + kZelkLog;
    std::vector<std::string> arguments = {cabrillo ? "zelk-cabrillo" : "zelk", layout, call,
                                          position, input};
    if (station.local_time) arguments.push_back("/t:-3600");
    if (cabrillo) {
      arguments.insert(arguments.end(), {"-o", output});
      arguments.push_back(station.format == LogFormat::kCabrilloChecklog
                              ? "--category-operator=CHECKLOG"
                              : "--category-operator=SINGLE-OP");
    } else {
      arguments.push_back("/o:" + output);
    }
    const long console_start = std::ftell(console.get());
    const int exit_code =
        cabrillo ? RunZelkCabrillo(arguments, console.get()) : RunZelk(arguments, console.get());
    const std::string written = ReadWhole(output);
    if (exit_code != 0 || !SetLines(season, season.logs[s], cabrillo, written)) {
      std::fflush(console.get());
      std::string said(static_cast<size_t>(std::ftell(console.get()) - console_start), '\0');
      std::fseek(console.get(), console_start, SEEK_SET);
      said.resize(std::fread(said.data(), 1, said.size(), console.get()));
      *error = name + (exit_code != 0 ? ": the run ended with exit code " +
                                            std::to_string(exit_code) + ":\n" + said
                                      : ": the written file does not list the QSOs as given");
      return false;
    }
    fs::rename(output, logs / name, failed);
    if (failed) {
      *error = (logs / name).string() + ": " + failed.message();
      return false;
    }
  }
  return true;
}

}  // namespace zelk::bench
