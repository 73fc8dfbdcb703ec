#include "support/limited_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace zelk::testing {

ZelkRun RunZelkLimited(const std::string& folder, const std::vector<std::string>& arguments,
                       ResourceLimit limit, std::chrono::microseconds kill_after) {
  std::vector<std::string> words = {ZELK_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  ZelkRun run;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return run;
  pid_t child = fork();
  if (child == 0) {
    int nothing = open("/dev/null", O_RDONLY);
    rlimit value{limit.value, limit.value};
    if (chdir(folder.c_str()) != 0 || nothing < 0 || dup2(nothing, 0) < 0 ||
        dup2(pipe_ends[1], 1) < 0 || dup2(pipe_ends[1], 2) < 0 ||
        setrlimit(limit.resource, &value) != 0) {
      _exit(127);
    }
    close(pipe_ends[0]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipe_ends[1]);
  if (child > 0 && kill_after.count() > 0) {
    usleep(static_cast<useconds_t>(kill_after.count()));
    kill(child, SIGKILL);
  }
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipe_ends[0], buffer, sizeof buffer)) > 0) {
    run.console.append(buffer, static_cast<size_t>(got));
  }
  close(pipe_ends[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return run;
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.exit_code = 128 + WTERMSIG(status);
  return run;
}

std::string FolderSnapshot(const std::string& folder) {
  namespace fs = std::filesystem;
  std::set<std::string> lines;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) {
      lines.insert(name + " -> " + fs::read_symlink(entry.path()).string());
    } else if (entry.is_directory()) {
      lines.insert(name + "/");
    } else {
      lines.insert(name + ": " + ReadFile(entry.path().string()));
    }
  }
  std::string snapshot;
  for (const std::string& line : lines) snapshot += line + "\n";
  return snapshot;
}

std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace zelk::testing
