#pragma once

#include <set>
#include <string>
#include <vector>

namespace zelk::testing {

// The names of the entries of `folder`, hidden ones too; none when it does not exist.
std::set<std::string> FileNames(const std::string& folder);

// The names of the folders in `folder`, sorted: the cases of a case-folder test.
std::vector<std::string> SubfolderNames(const std::string& folder);

// `text` without the line ends at its end, as a one-line file such as args holds it.
std::string WithoutFinalLineEnds(std::string text);

// What a program wrote, standard output and standard error apart.
struct SplitRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs `binary` in `folder` with no standard input, after the shell commands `before` (such
// as "ulimit -f 1 && "); `arguments_line` goes to the shell as written.
SplitRun RunProgramSplit(const std::string& binary, const std::string& folder,
                         const std::string& arguments_line, const std::string& before = "");

}  // namespace zelk::testing
