#include "judge/judge_program.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "judge/file_outcome.h"
#include "judge/input_files.h"
#include "judge/judge.h"
#include "judge/log_checking_report.h"
#include "judge/log_selection.h"
#include "judge/parallel_work.h"
#include "judge/reading_notes.h"
#include "judge/report_folder.h"
#include "judge/report_format.h"
#include "judge/rulings.h"
#include "judge/season_database.h"
#include "judge/submission_reader.h"
#include "judge/utc_minute.h"
#include "platform/dos_file_names.h"
#include "platform/output_folder.h"
#include "platform/shown_text.h"
#include "platform/terminal.h"

namespace zelk {

namespace {

constexpr char kName[] = "zelk-judge";
constexpr char kSummary[] =
    "Judges a contest: reads every entrant's submission (ZELK.OUT files as zelk writes\n"
    "them, Cabrillo 2.0 and 3.0 logs) from the files and folders given (folders whole,\n"
    "recursively), cross-checks every log against every other, classes every QSO (ok,\n"
    "dupe, nil, busted-call, busted-exchange, wrong-band, unique, unverified,\n"
    "out-of-period, self), corrects clocks that ran wrong, re-scores every entry and writes\n"
    "the reports into a new folder: results.csv, verdicts.jsonl, logs.csv, summary.txt and\n"
    "lcr/CALL.txt, the log checking report of each log. The folder appears whole or not at\n"
    "all, and the reports are the same byte for byte for the same logs and rulings.\n";
constexpr char kNotes[] =
    "A file that gives no log is named on standard error with the reason, and listed in\n"
    "logs.csv. A bad ruling reads FILE:LINE: error: message, and nothing is written. The\n"
    "lines of a log that are no QSO, and other notes of the reading, are listed in its\n"
    "report lcr/CALL.txt; standard error shows the first of them as FILE:LINE: note: text.\n";
constexpr int32_t kLongestWindow = 24 * 60;
constexpr int32_t kLargestPenalty = 100 * 100;  // hundredths
constexpr int32_t kMostJobs = 1024;
// The notes of the reading that standard error shows: of each log the first ones, of the
// first logs (by path) that have notes; the log checking reports list every one.
constexpr size_t kNotesShownOfALog = 3;
constexpr size_t kLogsWithNotesShown = 20;

struct JudgeOptions {
  std::string output = "results";
  std::string rulings;
  std::string database;  // empty: none
  bool quiet = false;
  JudgeRules rules;
};

// A whole number from `low` to `high`: true and `value` set.
bool ReadCount(std::string_view text, int32_t low, int32_t high, int32_t& value) {
  if (text.empty() || text.size() > 9) return false;
  int32_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  if (number < low || number > high) return false;
  value = number;
  return true;
}

// A factor of at most two decimals, as "1", "0.5", "1.25", in hundredths.
bool ReadFactor(std::string_view text, int32_t& hundredths) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (point != std::string_view::npos && fraction.empty()) return false;
  if (fraction.size() > 2 || (whole.empty() && fraction.empty())) return false;
  int32_t units = 0;
  if (!whole.empty() && !ReadCount(whole, 0, kLargestPenalty / 100, units)) return false;
  int32_t cents = 0;
  if (!fraction.empty()) {
    if (!ReadCount(fraction, 0, 99, cents)) return false;
    if (fraction.size() == 1) cents *= 10;
  }
  const int32_t value = units * 100 + cents;
  if (value > kLargestPenalty) return false;
  hundredths = value;
  return true;
}

int32_t EveryCore() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int32_t>(std::min<unsigned>(cores, kMostJobs));
}

ProgramDefinition JudgeDefinition(JudgeOptions& options) {
  ProgramDefinition definition;
  definition.name = kName;
  definition.operands = "LOG_OR_FOLDER...";
  definition.summary = kSummary;
  definition.fewest_operands = 1;
  definition.findings = "done; some file could not be judged";
  definition.notes = kNotes;
  options.rules.jobs = EveryCore();
  definition.options = {
      {'o', "output", "DIR",
       "write the reports into the new folder DIR (default results), which must not exist",
       [&options](std::string_view value) {
         options.output = value;
         return std::string();
       }},
      {0, "period", "FROM,TO",
       "the contest period in UTC, both ends included, as "
       "2026-03-14T12:00,2026-03-15T11:59; QSOs outside it (on corrected times) are "
       "out-of-period (default: none)",
       [&options](std::string_view value) -> std::string {
         const size_t comma = value.find(',');
         const std::optional<int64_t> from = ReadUtcStamp(value.substr(0, comma));
         const std::optional<int64_t> to =
             comma == std::string_view::npos ? std::nullopt : ReadUtcStamp(value.substr(comma + 1));
         if (!from || !to) {
           return "FROM,TO are two UTC times, as 2026-03-14T12:00,2026-03-15T11:59";
         }
         if (*to < *from) return "the period ends before it begins";
         options.rules.period_from = from;
         options.rules.period_to = to;
         return "";
       }},
      {0, "window", "MINUTES", "how far apart two logs may time one QSO, ends included (default 5)",
       [&options](std::string_view value) -> std::string {
         if (!ReadCount(value, 0, kLongestWindow, options.rules.window)) {
           return "MINUTES is a whole number from 0 to " + std::to_string(kLongestWindow);
         }
         return "";
       }},
      {0, "penalty", "FACTOR",
       "what a nil or busted call costs, times the QSO's own value (default 1; at most two "
       "decimals)",
       [&options](std::string_view value) -> std::string {
         if (!ReadFactor(value, options.rules.penalty_hundredths)) {
           return "FACTOR is a number from 0 to 100 with at most two decimals, as 1 or 0.5";
         }
         return "";
       }},
      {0, "rulings", "FILE", "the committee's rulings, one a line (see zelk-judge(1))",
       [&options](std::string_view value) {
         options.rulings = value;
         return std::string();
       }},
      {0, "jobs", "N", "threads to use (default: every core); the reports never depend on it",
       [&options](std::string_view value) -> std::string {
         if (!ReadCount(value, 1, kMostJobs, options.rules.jobs)) {
           return "N is a whole number from 1 to " + std::to_string(kMostJobs);
         }
         return "";
       }},
      {'q', "quiet", "",
       "no progress, no notes, no logs set aside and no closing line: only what cannot be "
       "judged",
       [&options](std::string_view) {
         options.quiet = true;
         return std::string();
       }},
      {0, "db", "FILE",
       "also write the judged season into the new SQLite database FILE, which must not exist "
       "(its tables: see zelk-judge(1))",
       [&options](std::string_view value) -> std::string {
         if (!SeasonDatabaseBuiltIn()) {
           return "this zelk-judge is built without SQLite and writes no database";
         }
         if (value.empty()) return "FILE is the name of a new file";
         options.database = value;
         return "";
       }},
  };
  return definition;
}

// Progress on a terminal: one line, rewritten in place, cleared at the end.
class Progress {
 public:
  Progress(std::FILE* messages, bool shown) : messages_(messages), shown_(shown) {}
  ~Progress() { Clear(); }

  void Show(const std::string& text) {
    if (!shown_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(messages_, "\r%s: %s\x1b[K", kName, text.c_str());
    std::fflush(messages_);
    showing_ = true;
  }
  // Shows "read COUNT of TOTAL files" unless a greater count was shown already: the threads
  // that read may finish their files in any order.
  void ShowRead(size_t count, size_t total) {
    if (!shown_) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (count <= read_shown_) return;
      read_shown_ = count;
    }
    Show("read " + std::to_string(count) + " of " + std::to_string(total) + " files");
  }
  void Clear() {
    if (!shown_ || !showing_) return;
    std::lock_guard<std::mutex> lock(mutex_);
    std::fputs("\r\x1b[K", messages_);
    std::fflush(messages_);
    showing_ = false;
  }

 private:
  std::FILE* messages_;
  bool shown_;
  bool showing_ = false;
  size_t read_shown_ = 0;
  std::mutex mutex_;
};

int NothingWritten(std::FILE* messages, const std::string& output, const char* why) {
  std::fprintf(messages, "%s: %s %s; nothing was written\n", kName, ShownText(output).c_str(), why);
  return kExitOutputFailed;
}

// Every input file read, on `jobs` threads, in the order of `inputs`.
std::vector<SubmissionRead> ReadEvery(const std::vector<InputFile>& inputs, int32_t jobs,
                                      Progress& progress) {
  std::vector<SubmissionRead> reads(inputs.size());
  std::atomic<size_t> done{0};
  ForEachItem(inputs.size(), jobs, [&](size_t i) {
    reads[i] = ReadSubmissionFile(inputs[i]);
    const size_t count = ++done;
    if (count % 64 == 0 || count == inputs.size()) progress.ShowRead(count, inputs.size());
  });
  return reads;
}

// The submissions with a call, to be selected from, and what became of each file.
struct SortedReads {
  std::vector<Submission> candidates;
  std::vector<FileOutcome> files;
};

SortedReads SortReads(std::vector<SubmissionRead> reads) {
  SortedReads sorted;
  for (SubmissionRead& read : reads) {
    FileOutcome file;
    file.file = read.submission.file;
    if (read.ok) {
      file.format = read.submission.format;
      file.call = read.submission.call;
      file.qsos = static_cast<int32_t>(read.submission.qsos.size());
    }
    if (read.ok && !read.submission.call.empty()) {
      file.fate = FileFate::kJudged;
      sorted.candidates.push_back(std::move(read.submission));
    } else {
      file.fate = FileFate::kUnreadable;
      file.reason = !read.reason.empty() ? read.reason : "no call";
    }
    sorted.files.push_back(std::move(file));
  }
  return sorted;
}

class Judging {
 public:
  Judging(const JudgeOptions& options, const ProgramArguments& arguments, ProgramStreams streams)
      : options_(options),
        arguments_(arguments),
        streams_(streams),
        progress_(streams.messages, !options.quiet && IsTerminal(streams.messages)) {}

  int Run() {
    const std::string output = ResolveDosFolder(options_.output);
    if (DosPathExists(options_.output)) {
      return NothingWritten(streams_.messages, options_.output, "exists already");
    }
    const bool with_database = !options_.database.empty();
    if (with_database && DosPathExists(options_.database)) {
      return NothingWritten(streams_.messages, options_.database, "exists already");
    }
    Rulings rulings;
    if (!options_.rulings.empty() && !ReadRulingsFile(rulings)) return kExitUnusable;

    OutputFolder folder;
    if (!folder.Create(output)) {
      return NothingWritten(streams_.messages, options_.output, "cannot be created");
    }
    // The database is built hidden beside its name while the reports are written, and named
    // after the folder; when it cannot be, the folder is removed again: both or neither.
    SeasonDatabase database;
    if (with_database && !database.Create(ResolveDosFolder(options_.database))) {
      return NothingWritten(streams_.messages, options_.database, "cannot be created");
    }

    Gathered gathered = Gather();
    LogSelection& selection = gathered.selection;
    const std::vector<FileOutcome>& files = gathered.files;
    if (selection.logs.empty()) {
      std::fprintf(streams_.messages, "%s: no file could be judged; nothing was written\n", kName);
      return kExitUnusable;
    }
    std::vector<std::string> errors;
    if (!CheckRulingsAgainstLogs(rulings, selection.logs, errors)) {
      for (const std::string& error : errors)
        std::fprintf(streams_.messages, "%s\n", error.c_str());
      return kExitUnusable;
    }

    size_t qsos = 0;
    for (const Submission& log : selection.logs) qsos += log.qsos.size();
    progress_.Show("judging " + std::to_string(qsos) + " QSOs of " +
                   std::to_string(selection.logs.size()) + " logs");
    const JudgedSeason season = JudgeSeason(std::move(selection.logs), rulings, options_.rules);
    progress_.Show(std::to_string(Matched(season)) + " of " + std::to_string(qsos) +
                   " QSOs matched; writing the reports");
    // On one thread the database is written after the reports, on this one.
    std::future<bool> stored;
    if (with_database) {
      stored =
          std::async(options_.rules.jobs > 1 ? std::launch::async : std::launch::deferred,
                     [&] { return database.Write(season, files, rulings, options_.rules.jobs); });
    }
    const bool written =
        WriteJudgeReports(folder, season, files, options_.rules, rulings, options_.rules.jobs);
    const bool database_written = !with_database || stored.get();
    progress_.Clear();
    if (!written) return NothingWritten(streams_.messages, options_.output, "cannot be written");
    if (!database_written) {
      return NothingWritten(streams_.messages, options_.database, "cannot be written");
    }
    switch (folder.Publish()) {
      case PublishResult::kPublished:
        break;
      case PublishResult::kExists:
        return NothingWritten(streams_.messages, options_.output, "exists already");
      case PublishResult::kFailed:
        return NothingWritten(streams_.messages, options_.output, "cannot be written");
    }
    if (with_database) {
      const PublishResult named = database.Publish();
      if (named != PublishResult::kPublished) {
        RemoveFolderTree(output);
        return NothingWritten(
            streams_.messages, options_.database,
            named == PublishResult::kExists ? "exists already" : "cannot be written");
      }
    }
    if (!options_.quiet) {
      TellNotes(season);
      Closing(season, files, qsos);
    }
    const bool all_judged = std::none_of(files.begin(), files.end(), [](const FileOutcome& file) {
      return file.fate == FileFate::kUnreadable;
    });
    return all_judged ? kExitDone : kExitFindings;
  }

 private:
  // The logs to judge, one per call, and what became of every file given.
  struct Gathered {
    LogSelection selection;
    std::vector<FileOutcome> files;
  };

  // Reads every file of the paths given, sets aside the older log of a call and names each
  // file that gives no log.
  Gathered Gather() {
    std::vector<std::string> paths;
    for (const std::string& operand : arguments_.operands) paths.push_back(ResolveDosPath(operand));
    const std::vector<InputFile> inputs = CollectInputs(paths);
    SortedReads reads = SortReads(ReadEvery(inputs, options_.rules.jobs, progress_));
    progress_.Clear();
    Gathered gathered;
    gathered.selection = SelectLogs(std::move(reads.candidates));
    gathered.files = std::move(reads.files);
    MarkSetAside(gathered.selection, gathered.files);
    TellUnjudged(gathered.files);
    return gathered;
  }

  bool ReadRulingsFile(Rulings& rulings) {
    const std::string path = ResolveDosPath(options_.rulings);
    std::string text, reason;
    if (!ReadWholeFile(path, text, reason)) {
      std::fprintf(streams_.messages, "%s: error: the rulings cannot be read: %s\n",
                   ShownText(options_.rulings).c_str(), ShownText(reason).c_str());
      return false;
    }
    std::vector<std::string> errors;
    if (ReadRulings(options_.rulings, text, rulings, errors)) return true;
    for (const std::string& error : errors) std::fprintf(streams_.messages, "%s\n", error.c_str());
    return false;
  }

  static void MarkSetAside(const LogSelection& selection, std::vector<FileOutcome>& files) {
    std::vector<FileOutcome*> by_file;
    for (FileOutcome& file : files) by_file.push_back(&file);
    std::sort(by_file.begin(), by_file.end(),
              [](const FileOutcome* a, const FileOutcome* b) { return a->file < b->file; });
    for (const SetAsideLog& log : selection.set_aside) {
      auto found = std::lower_bound(
          by_file.begin(), by_file.end(), log.submission.file,
          [](const FileOutcome* file, const std::string& name) { return file->file < name; });
      if (found == by_file.end() || (*found)->file != log.submission.file) continue;
      (*found)->fate = FileFate::kSetAside;
      (*found)->reason = log.reason;
    }
  }

  // Names each file that gives no log, and each set aside, in the order of the paths.
  void TellUnjudged(const std::vector<FileOutcome>& files) {
    std::vector<const FileOutcome*> sorted;
    for (const FileOutcome& file : files) {
      if (file.fate != FileFate::kJudged) sorted.push_back(&file);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const FileOutcome* a, const FileOutcome* b) { return a->file < b->file; });
    for (const FileOutcome* file : sorted) {
      if (file->fate == FileFate::kUnreadable) {
        std::fprintf(streams_.messages, "%s: error: cannot be judged: %s\n",
                     ShownText(file->file).c_str(), ShownText(file->reason).c_str());
      } else if (!options_.quiet) {
        std::fprintf(streams_.messages, "%s: warning: set aside: %s\n",
                     ShownText(file->file).c_str(), ShownText(file->reason).c_str());
      }
    }
  }

  // Names the notes of the judged logs' reading, as FILE:LINE: note: TEXT (FILE: note: TEXT
  // for one on the whole file), in the byte order of the files and then in line order: at most
  // kNotesShownOfALog of a log, then how many more its log checking report lists; the logs
  // after the first kLogsWithNotesShown that have notes are only counted. A log set aside
  // is no evidence, and its notes are not shown.
  void TellNotes(const JudgedSeason& season) {
    std::vector<size_t> noted;
    for (size_t i = 0; i < season.logs.size(); ++i) {
      if (!season.logs[i].submission.notes.empty()) noted.push_back(i);
    }
    if (noted.empty()) return;
    std::sort(noted.begin(), noted.end(), [&season](size_t a, size_t b) {
      return std::tie(season.logs[a].submission.file, a) <
             std::tie(season.logs[b].submission.file, b);
    });
    const std::vector<std::string> names = LcrFileNames(season);
    std::string lcr = options_.output;
    if (!lcr.empty() && lcr.back() != '/' && lcr.back() != '\\') lcr += '/';
    lcr += kLcrFolder;
    const size_t shown = std::min(noted.size(), kLogsWithNotesShown);
    for (size_t k = 0; k < shown; ++k) {
      TellNotesOf(season.logs[noted[k]].submission, lcr + "/" + names[noted[k]]);
    }
    if (noted.size() == shown) return;
    size_t more = 0;
    for (size_t k = shown; k < noted.size(); ++k) {
      more += season.logs[noted[k]].submission.notes.size();
    }
    const size_t logs = noted.size() - shown;
    std::fprintf(streams_.messages, "%s: note: %zu more %s on %zu more %s, listed in %s in %s\n",
                 kName, more, more == 1 ? "note" : "notes", logs, logs == 1 ? "log" : "logs",
                 logs == 1 ? "its log checking report" : "their log checking reports",
                 ShownText(lcr).c_str());
  }

  // The first notes of one log, and how many more its report `lcr` lists.
  void TellNotesOf(const Submission& log, const std::string& lcr) {
    const std::string file = ShownText(log.file);
    const std::vector<const SubmissionNote*> notes = NotesInLineOrder(log.notes);
    for (size_t n = 0; n < notes.size() && n < kNotesShownOfALog; ++n) {
      const std::string line = notes[n]->line > 0 ? ":" + std::to_string(notes[n]->line) : "";
      std::fprintf(streams_.messages, "%s%s: note: %s\n", file.c_str(), line.c_str(),
                   ShownText(notes[n]->text).c_str());
    }
    if (notes.size() <= kNotesShownOfALog) return;
    const size_t more = notes.size() - kNotesShownOfALog;
    std::fprintf(streams_.messages, "%s: note: and %zu more %s, listed in %s\n", file.c_str(), more,
                 more == 1 ? "note" : "notes", ShownText(lcr).c_str());
  }

  static size_t Matched(const JudgedSeason& season) {
    size_t matched = 0;
    for (const LogVerdict& log : season.logs) {
      for (const QsoVerdict& verdict : log.qsos) matched += verdict.partner.valid() ? 1 : 0;
    }
    return matched;
  }

  void Closing(const JudgedSeason& season, const std::vector<FileOutcome>& files, size_t qsos) {
    size_t set_aside = 0, unreadable = 0, ranked = 0;
    for (const FileOutcome& file : files) {
      if (file.fate == FileFate::kSetAside) ++set_aside;
      if (file.fate == FileFate::kUnreadable) ++unreadable;
    }
    for (const LogVerdict& log : season.logs) ranked += log.status == LogStatus::kRanked ? 1 : 0;
    std::fprintf(streams_.out,
                 "%s: %zu files: %zu logs judged (%zu ranked), %zu set aside, %zu unreadable; "
                 "%zu QSOs, %zu matched; the reports are in %s%s\n",
                 kName, files.size(), season.logs.size(), ranked, set_aside, unreadable, qsos,
                 Matched(season), ShownText(options_.output).c_str(),
                 options_.database.empty()
                     ? ""
                     : (", the database in " + ShownText(options_.database)).c_str());
  }

  const JudgeOptions& options_;
  const ProgramArguments& arguments_;
  ProgramStreams streams_;
  Progress progress_;
};

}  // namespace

int RunJudgeProgram(int argc, const char* const* argv, ProgramStreams streams) {
  IgnoreFileSizeSignal();
  JudgeOptions options;
  const ProgramDefinition definition = JudgeDefinition(options);
  return RunProgram(definition, argc, argv, streams, [&](const ProgramArguments& arguments) {
    return Judging(options, arguments, streams).Run();
  });
}

}  // namespace zelk
