// Runs zelk on generated logs and prints a table of its speed and memory.
//
//   zelk_benchmark --zelk PATH [--against OLD] [--work FOLDER] [--runs N] [--largest LINES]
//                  [--ready-memory MIB] [--quick]
//
// Each case is a log made by the generator (log_generator.h) in a folder of its own: logs of
// 10,000 lines up to LARGEST lines (default 1,000,000; give 10000000 for the ten-million-line
// runs) of the mixed shape, every adversarial shape at LARGEST / 10 and LARGEST lines, and every
// layout of the layout table at 1,000,000 lines (or LARGEST, if smaller). Every log is written
// first (with
// --largest 10000000 that takes about 4 GB in the work folder); then zelk runs N times on each
// (default 5, 3 from 10,000,000 lines on) in rounds, each case once a round, with its console
// sent to /dev/null; so does `cat` of the log, the floor that reading the file costs. Before
// each run a child touches MIB mebibytes of new memory (default 3072, at most a quarter of the
// memory free; 0 for none) and ends: on a virtual machine that hands the memory it frees back
// to its host, a page the host must back anew costs many times more to first touch, and a run
// would otherwise be timed on memory that the run before it left warm when that run was about
// as big, and on cold memory when it was much smaller. The table,
// printed at the end, shows the median wall time, lines per second and nanoseconds per line, the
// median user and system processor times (the user time, zelk's own work, moves less than the
// wall time when the machine is shared; the system time is mostly the kernel's handing out of
// fresh memory and the writing of the output file), the largest peak resident memory of the
// runs (getrusage of the child), and the clock rate that a probe got just before each run (its
// median), with the wall time in those cycles per line: on a shared virtual machine a core's
// speed moves with the host's load, and the times with it, so those columns tell a slow run from
// a slow host. A second table shows, for every shape, how much longer the largest log takes than
// the one of a tenth of its lines. --quick stops at 100,000 lines with 3 runs, as a smoke test.
// With --against OLD, another build of zelk (the code before a change) runs on every case in the
// same rounds, right before or right after the new one (in turns), and a third table shows the
// median of the ratios new / old of each round's pair, with whether the two output files agree
// byte for byte: old against new in one run, so that a change in the host's speed falls on both.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "input/layout_table.h"
#include "log_generator.h"

namespace {

namespace fs = std::filesystem;
using zelk::bench::LogOptions;
using zelk::bench::LogShape;

struct Settings {
  std::string zelk;
  std::string against;  // an older zelk to compare with; empty for none
  fs::path work;
  int runs = 5;
  long largest = 1000000;
  size_t ready_bytes = size_t{3072} << 20;
};

struct Measurement {
  double seconds = 0;
  double user_seconds = 0, system_seconds = 0;
  long peak_kib = 0;
  bool ok = false;
};

// Runs `argv` in `folder` with its output sent to /dev/null.
Measurement RunChild(const std::vector<std::string>& argv, const fs::path& folder) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  Measurement m;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid < 0) return m;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(null, 1);
    dup2(null, 2);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  auto to_seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
  };
  m.user_seconds = to_seconds(usage.ru_utime);
  m.system_seconds = to_seconds(usage.ru_stime);
  m.peak_kib = usage.ru_maxrss;
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return m;
}

// The clock rate in GHz that this process gets from its core right now: a chain of adds, each
// waiting for the one before, takes one cycle an add on an x86-64 processor. 0 on others.
double ProbeGigahertz() {
#if defined(__x86_64__) && defined(__GNUC__)
  constexpr long kSteps = 40000000;  // about 20 ms
  uint64_t chain = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long step = 0; step < kSteps; ++step) asm volatile("add $1, %0" : "+r"(chain));
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return chain == kSteps && seconds > 0 ? static_cast<double>(kSteps) / seconds / 1e9 : 0;
#else
  return 0;
#endif
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string WithSeparators(long value) {
  std::string digits = std::to_string(value);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// One row of the table: a generated log in a folder of its own, and what its runs measured.
struct Case {
  LogOptions options;
  fs::path folder;
  int runs = 0;
  std::vector<double> zelk_times, zelk_user_times, zelk_system_times, cat_times, gigahertz,
      cycles_per_line;
  std::vector<double> against_times, against_user_times;  // the --against program's runs
  bool same_output = true;  // the --against program wrote the same output file every run
  long peak_kib = 0;
  bool ok = true;
};

// Writes the case's log, ZELK.IN in its folder; a log that cannot be written whole is removed.
void WriteCaseLog(const Case& c) {
  std::error_code error;
  fs::remove_all(c.folder, error);
  fs::path log = c.folder / "ZELK.IN";
  if (fs::create_directories(c.folder, error); error) {
    std::fprintf(stderr, "zelk_benchmark: cannot make %s: %s\n", c.folder.c_str(),
                 error.message().c_str());
    return;
  }
  std::FILE* file = std::fopen(log.c_str(), "wb");
  bool written = file != nullptr && zelk::bench::WriteLog(file, c.options);
  if (file != nullptr && std::fclose(file) != 0) written = false;
  if (!written) {
    std::fprintf(stderr, "zelk_benchmark: cannot write %s\n", log.c_str());
    fs::remove(log, error);
  }
}

// Writes every case's log in a child process: a child's peak resident memory, as getrusage
// tells it, starts from what its parent had when it forked, so the memory that the generator
// takes must not be this process's. A case whose log is missing is marked failed.
void WriteLogs(std::vector<Case>& cases) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const Case& c : cases) WriteCaseLog(c);
    std::fflush(stderr);
    _exit(0);
  }
  if (pid > 0) waitpid(pid, nullptr, 0);
  for (Case& c : cases) {
    std::error_code error;
    c.ok = pid > 0 && fs::file_size(c.folder / "ZELK.IN", error) > 0 && !error;
  }
}

// Touches `bytes` of new memory in a child process, which then ends: the pages it frees are
// ones that the host backs, and the next run finds them first.
void ReadyMemory(size_t bytes) {
  if (bytes == 0) return;
  const pid_t pid = fork();
  if (pid == 0) {
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory != MAP_FAILED) {
      const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
      volatile char* bytes_of = static_cast<char*>(memory);
      for (size_t at = 0; at < bytes; at += page) bytes_of[at] = 1;
    }
    _exit(0);
  }
  if (pid > 0) waitpid(pid, nullptr, 0);
}

// At most a quarter of the memory free now, so that readying it pushes nothing out.
size_t ReadyBytesFor(size_t asked) {
  const long pages = sysconf(_SC_AVPHYS_PAGES), page = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page <= 0) return asked;
  return std::min(asked, static_cast<size_t>(pages) / 4 * static_cast<size_t>(page));
}

// The bytes of `path`; empty when it cannot be read.
std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One run of zelk on the case's log, after the memory is readied and the clock probed, and
// one of `cat`; with --against, one of the older zelk too, made ready alike, before zelk's in
// every other round.
void RunOnce(const Settings& settings, Case& c, int round) {
  const std::string layout = "/l:" + std::to_string(c.options.layout);
  const auto run = [&](const std::string& program, double* gigahertz) {
    fs::remove(c.folder / "ZELK.OUT");
    ReadyMemory(settings.ready_bytes);
    *gigahertz = ProbeGigahertz();
    return RunChild({program, layout}, c.folder);
  };
  std::string against_output;
  const auto run_against = [&] {
    double gigahertz = 0;
    Measurement m = run(settings.against, &gigahertz);
    c.ok = c.ok && m.ok;
    c.against_times.push_back(m.seconds);
    c.against_user_times.push_back(m.user_seconds);
    against_output = FileBytes(c.folder / "ZELK.OUT");
  };
  if (!settings.against.empty() && round % 2 == 1) run_against();
  double gigahertz = 0;
  Measurement m = run(settings.zelk, &gigahertz);
  c.ok = c.ok && m.ok && fs::exists(c.folder / "ZELK.OUT");
  c.gigahertz.push_back(gigahertz);
  c.zelk_times.push_back(m.seconds);
  c.zelk_user_times.push_back(m.user_seconds);
  c.zelk_system_times.push_back(m.system_seconds);
  c.cycles_per_line.push_back(m.seconds * gigahertz * 1e9 / static_cast<double>(c.options.lines));
  c.peak_kib = std::max(c.peak_kib, m.peak_kib);
  if (!settings.against.empty()) {
    const std::string output = FileBytes(c.folder / "ZELK.OUT");
    if (round % 2 == 0) run_against();
    c.same_output = c.same_output && output == against_output;
  }
  Measurement cat = RunChild({"cat", "ZELK.IN"}, c.folder);
  c.cat_times.push_back(cat.seconds);
}

void PrintCase(const Case& c) {
  if (c.zelk_times.empty()) {
    std::printf("%-21s %6d %11s  FAILED (no log)\n",
                std::string(zelk::bench::ShapeName(c.options.shape)).c_str(), c.options.layout,
                WithSeparators(c.options.lines).c_str());
    return;
  }
  const double seconds = Median(c.zelk_times);
  const double size_mib = static_cast<double>(fs::file_size(c.folder / "ZELK.IN")) / (1 << 20);
  std::printf("%-21s %6d %11s %7.0f %9.3f %11.0f %7.0f %7.3f %7.3f %9.1f %8.3f %5.2f %7.0f%s\n",
              std::string(zelk::bench::ShapeName(c.options.shape)).c_str(), c.options.layout,
              WithSeparators(c.options.lines).c_str(), size_mib, seconds,
              static_cast<double>(c.options.lines) / seconds,
              seconds * 1e9 / static_cast<double>(c.options.lines), Median(c.zelk_user_times),
              Median(c.zelk_system_times), static_cast<double>(c.peak_kib) / 1024,
              Median(c.cat_times), Median(c.gigahertz), Median(c.cycles_per_line),
              c.ok ? "" : "  FAILED (exit code or no output file)");
}

// How much longer the largest log of a shape takes than the one of a tenth of its lines. The two
// run one right after the other in every round, so the ratio of each round's pair is taken, and
// the median of those: a change in the host's speed between rounds then cancels out. The ratios
// of the processor times as well: the user time, the program's own work, which a busy host moves
// less, and the system time, mostly the kernel's handing out of fresh memory (the tables' and
// the output file's pages), which on a virtual machine moves with what its host does.
void PrintGrowth(const std::vector<Case>& cases, long largest) {
  std::printf(
      "\ngrowth from %s to %s lines (median of the ratios of each round's pair of runs)\n\n",
      WithSeparators(largest / 10).c_str(), WithSeparators(largest).c_str());
  std::printf("%-21s %8s %8s %8s %8s\n", "shape", "wall x", "user x", "sys x", "pairs");
  for (LogShape shape : zelk::bench::kAllShapes) {
    const Case* small = nullptr;
    const Case* big = nullptr;
    for (const Case& c : cases) {
      if (c.options.shape != shape || c.options.layout != 1) continue;
      if (c.options.lines == largest / 10 && small == nullptr) small = &c;
      if (c.options.lines == largest && big == nullptr) big = &c;
    }
    if (small == nullptr || big == nullptr || !small->ok || !big->ok) continue;
    // The median of the ratios of each round's pair of `times`, as a column; "-" where no pair
    // has times above 0 (getrusage counts processor time in ticks of a few milliseconds).
    const auto growth = [&](const std::vector<double> Case::*times) {
      std::vector<double> ratios;
      const std::vector<double>&small_times = small->*times, &big_times = big->*times;
      for (size_t round = 0; round < std::min(small_times.size(), big_times.size()); ++round) {
        if (small_times[round] > 0 && big_times[round] > 0) {
          ratios.push_back(big_times[round] / small_times[round]);
        }
      }
      char text[32] = "-";
      if (!ratios.empty()) std::snprintf(text, sizeof text, "%.2f", Median(ratios));
      return std::string(text);
    };
    std::printf("%-21s %8s %8s %8s %8zu\n", std::string(zelk::bench::ShapeName(shape)).c_str(),
                growth(&Case::zelk_times).c_str(), growth(&Case::zelk_user_times).c_str(),
                growth(&Case::zelk_system_times).c_str(),
                std::min(small->zelk_times.size(), big->zelk_times.size()));
  }
}

std::string ProcessorName() {
  std::ifstream info("/proc/cpuinfo");
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  }
  return "unknown processor";
}

// The runs of the --against program beside zelk's: the medians of each and of the ratios of each
// round's pair (zelk / the other), of the wall and user times; below 1 is faster.
void PrintAgainst(const std::vector<Case>& cases, const std::string& against) {
  std::printf("\nnew against old (old: %s; median of the ratios of each round's pair)\n\n",
              against.c_str());
  std::printf("%-21s %6s %11s %9s %9s %8s %8s %s\n", "shape", "layout", "lines", "old s", "new s",
              "wall x", "user x", "output");
  for (const Case& c : cases) {
    if (c.against_times.empty()) continue;
    std::vector<double> wall, user;
    for (size_t round = 0; round < std::min(c.zelk_times.size(), c.against_times.size()); ++round) {
      if (c.against_times[round] > 0) wall.push_back(c.zelk_times[round] / c.against_times[round]);
      if (c.against_user_times[round] > 0) {
        user.push_back(c.zelk_user_times[round] / c.against_user_times[round]);
      }
    }
    char user_text[32] = "-";
    if (!user.empty()) std::snprintf(user_text, sizeof user_text, "%.3f", Median(user));
    std::printf("%-21s %6d %11s %9.3f %9.3f %8.3f %8s %s\n",
                std::string(zelk::bench::ShapeName(c.options.shape)).c_str(), c.options.layout,
                WithSeparators(c.options.lines).c_str(), Median(c.against_times),
                Median(c.zelk_times), wall.empty() ? 0 : Median(wall), user_text,
                c.same_output ? "same" : "DIFFERS");
  }
}

int Usage(const char* message) {
  if (message != nullptr) std::fprintf(stderr, "zelk_benchmark: %s\n", message);
  std::fprintf(message != nullptr ? stderr : stdout,
               "usage: zelk_benchmark --zelk PATH [--against OLD] [--work FOLDER] [--runs N]"
               " [--largest LINES] [--ready-memory MIB] [--quick]\n");
  return message != nullptr ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  settings.work = fs::temp_directory_path() / "zelk-benchmark";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool has_value = i + 1 < argc;
    if (arg == "--help") return Usage(nullptr);
    if (arg == "--quick") {
      settings.largest = 100000;
      settings.runs = 3;
    } else if (arg == "--zelk" && has_value) {
      settings.zelk = fs::absolute(argv[++i]).string();
    } else if (arg == "--against" && has_value) {
      settings.against = fs::absolute(argv[++i]).string();
    } else if (arg == "--work" && has_value) {
      settings.work = fs::absolute(argv[++i]);
    } else if (arg == "--runs" && has_value) {
      settings.runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--ready-memory" && has_value) {
      settings.ready_bytes = static_cast<size_t>(std::max(0L, std::atol(argv[++i]))) << 20;
    } else if (arg == "--largest" && has_value) {
      settings.largest = std::max(10000L, std::atol(argv[++i]));
    } else {
      return Usage(("unknown argument " + arg).c_str());
    }
  }
  if (settings.zelk.empty()) return Usage("--zelk is needed");

  settings.ready_bytes = ReadyBytesFor(settings.ready_bytes);
  std::printf(
      "zelk %s on %s, %ld cores online (zelk uses one), median of %d runs, %zu MiB of memory "
      "readied before each\n\n",
      settings.zelk.c_str(), ProcessorName().c_str(), sysconf(_SC_NPROCESSORS_ONLN), settings.runs,
      settings.ready_bytes >> 20);
  std::printf("%-21s %6s %11s %7s %9s %11s %7s %7s %7s %9s %8s %5s %7s\n", "shape", "layout",
              "lines", "MiB", "median s", "lines/s", "ns/line", "user s", "sys s", "peak MiB",
              "cat s", "GHz", "cyc/line");
  std::vector<Case> cases;
  auto add = [&](long lines, int layout, LogShape shape) {
    Case c;
    c.options.lines = lines;
    c.options.layout = layout;
    c.options.shape = shape;
    c.folder = settings.work /
               ("case-" + std::to_string(getpid()) + "-" + std::to_string(cases.size() + 1));
    c.runs = lines >= 10000000 ? std::min(settings.runs, 3) : settings.runs;
    cases.push_back(c);
  };
  for (long lines = 10000; lines <= settings.largest; lines *= 10) add(lines, 1, LogShape::kMixed);
  for (LogShape shape : zelk::bench::kAllShapes) {
    if (shape == LogShape::kMixed) continue;
    add(settings.largest / 10, 1, shape);
    add(settings.largest, 1, shape);
  }
  for (const zelk::LayoutRow& row : zelk::kLayoutTable) {
    add(std::min(settings.largest, 1000000L), row.log_type, LogShape::kMixed);
  }

  std::fprintf(stderr, "zelk_benchmark: writing %zu logs to %s\n", cases.size(),
               settings.work.c_str());
  WriteLogs(cases);
  sync();  // the logs' writing back to disk is done before the first run
  // In rounds, each case once a round: a change in the host's speed, which on a shared machine
  // comes and goes within seconds, falls on every case alike, and rows can be compared.
  int rounds = 0;
  for (const Case& c : cases) rounds = std::max(rounds, c.runs);
  for (int round = 0; round < rounds; ++round) {
    std::fprintf(stderr, "zelk_benchmark: round %d of %d\n", round + 1, rounds);
    for (Case& c : cases) {
      if (c.ok && round < c.runs) RunOnce(settings, c, round);
    }
  }
  bool ok = true;
  for (const Case& c : cases) {
    PrintCase(c);
    ok = ok && c.ok;
  }
  PrintGrowth(cases, settings.largest);
  if (!settings.against.empty()) {
    PrintAgainst(cases, settings.against);
    for (const Case& c : cases) ok = ok && c.same_output;
  }
  for (const Case& c : cases) fs::remove_all(c.folder);
  return ok ? 0 : 1;
}
