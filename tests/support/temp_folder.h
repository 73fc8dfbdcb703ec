#pragma once

#include <string>

namespace zelk::testing {

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  // Writes `content` byte for byte into the file `name` (folders must exist).
  void Write(const std::string& name, const std::string& content) const;
  // The whole file, or "<missing>" when it cannot be read.
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
};

// The result of running one of the real programs.
struct ZelkRun {
  int exit_code = -1;
  std::string console;
};

// Runs the program `binary` in `folder`, with no standard input; `arguments_line` goes to the
// shell as written. The console holds standard output and standard error together.
ZelkRun RunProgram(const std::string& binary, const std::string& folder,
                   const std::string& arguments_line = "");

// Runs the zelk binary in `folder`.
ZelkRun RunZelk(const std::string& folder, const std::string& arguments_line = "");

// The console text with the elapsed minutes and seconds replaced by "MM:SS", since a run
// may take a second.
std::string WithoutElapsedTime(const std::string& console);

// Reads a whole file; "<missing>" when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace zelk::testing
