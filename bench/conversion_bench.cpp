// Measures the table engine and a whole conversion on a generated log.
//
//   zelk_bench [QSOS]      (default 1000000)
//
// Prints QSOs per second for: stores into `database` in key order, duplicate checks in
// `doubles`, a walk with rewrites, and a whole run of the program (read, score, report) on a
// log in layout 1 written to a temporary folder.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "log_generator.h"
#include "run/run.h"
#include "tables/work_tables.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

void Report(const char* what, long count, double seconds) {
  std::printf("%-34s %9ld QSOs %8.3f s %12.0f QSOs/s\n", what, count, seconds, count / seconds);
}

std::string RandomCall(std::mt19937& random) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string call;
  call += kLetters[random() % 26];
  call += kLetters[random() % 26];
  call += static_cast<char>('0' + random() % 10);
  for (int i = 0; i < 3; ++i) call += kLetters[random() % 26];
  return call;
}

void BenchEngine(long count) {
  using namespace zelk;
  Engine engine;
  WorkTables tables;
  std::FILE* sink = std::fopen("/dev/null", "w");
  SetUpWorkTables(engine, tables);
  std::fclose(sink);
  std::mt19937 random(42);
  std::vector<std::string> calls;
  for (long i = 0; i < count; ++i) calls.push_back(RandomCall(random));

  auto start = Clock::now();
  const WorkTable& db = tables.database;
  for (long i = 0; i < count; ++i) {
    engine.PXFldSetNum(db.record, database_field::kNr, static_cast<double>(i + 1));
    engine.PXFldSetNum(db.record, database_field::kTime, 6.3e10 + 30.0 * i);
    engine.PXFldSetNum(db.record, database_field::kFreq, 14);
    engine.PXFldSetText(db.record, database_field::kCall, calls[i].c_str());
    engine.PXRecStore(db.table, db.record);
  }
  Report("stores into database (key order)", count, Seconds(start));

  start = Clock::now();
  const WorkTable& dup = tables.doubles;
  long duplicates = 0;
  for (long i = 0; i < count; ++i) {
    engine.PXFldSetText(dup.record, doubles_field::kCall, calls[i].c_str());
    engine.PXFldSetNum(dup.record, doubles_field::kTour, static_cast<double>(i % 24));
    if (engine.PXRecStore(dup.table, dup.record) == kPxKeyViolation) ++duplicates;
  }
  Report("duplicate checks in doubles", count, Seconds(start));

  start = Clock::now();
  long walked = 0;
  engine.PXTblToFirst(db.table);
  for (int status = engine.PXRecFetch(db.table, db.record); status == 0;
       status = engine.PXTblToNext(db.table) + engine.PXRecFetch(db.table, db.record)) {
    engine.PXFldSetNum(db.record, database_field::kPoint, 26);
    engine.PXRecRewrite(db.table, db.record);
    ++walked;
  }
  Report("walk of database with rewrites", walked, Seconds(start));
}

void BenchConversion(long count) {
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / ("zelk-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);
  {
    // The benchmark's everyday log of layout 1, as zelk_loggen writes it.
    std::FILE* log = std::fopen((folder / "ZELK.IN").c_str(), "wb");
    zelk::bench::LogOptions options;
    options.lines = count;
    if (log == nullptr || !zelk::bench::WriteLog(log, options) || std::fclose(log) != 0) {
      std::fprintf(stderr, "zelk_bench: cannot write the log in %s\n", folder.c_str());
      return;
    }
  }
  fs::path previous = fs::current_path();
  fs::current_path(folder);
  std::FILE* sink = std::fopen("/dev/null", "w");
  auto start = Clock::now();
  zelk::Run run({sink, zelk::ReadSystemClock});
  const char* argv[] = {"zelk"};
  int exit_code = run.Execute(1, argv);
  double seconds = Seconds(start);
  std::fclose(sink);
  fs::current_path(previous);
  std::printf("(whole run exit code %d, output %ju bytes)\n", exit_code,
              static_cast<uintmax_t>(fs::file_size(folder / "ZELK.OUT")));
  Report("whole run: read, score, report", count, seconds);
  fs::remove_all(folder);
}

}  // namespace

int main(int argc, char** argv) {
  long count = argc > 1 ? std::atol(argv[1]) : 1000000;
  if (count < 1) count = 1;
  BenchEngine(count);
  BenchConversion(count);
  return 0;
}
