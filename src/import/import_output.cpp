#include "import/import_output.h"

#include <string_view>
#include <utility>

#include "front/exit_status.h"
#include "input/tokens.h"
#include "platform/dos_file_names.h"
#include "settings/config_file.h"

namespace zelk {

namespace {

constexpr char kConfigComment[] = "; settings for zelk /l:9, written by zelk-import";
constexpr char kNothingWritten[] = "; nothing was written";

// Where the folders of `name` end: after its last "/" or "\", else at its start.
size_t FolderEnd(const std::string& name) {
  size_t separator = name.find_last_of("/\\");
  return separator == std::string::npos ? 0 : separator + 1;
}

// True when zelk's configuration reader takes `value` whole as one word: at most 47 bytes, none
// a blank or a control byte.
bool FitsConfigWord(std::string_view value) {
  if (value.size() > kMaxTokenLength) return false;
  for (char c : value) {
    auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 127) return false;
  }
  return true;
}

// The settings of RORERO.CFG, key and value, in the order of the file.
std::vector<std::pair<std::string, std::string>> ConfigSettings(const std::string& input_name,
                                                                const OwnStation& station) {
  std::vector<std::pair<std::string, std::string>> settings = {{"LOGTYPE", "9"}};
  if (!input_name.empty()) settings.emplace_back("INPUT", input_name);
  if (!station.call.empty()) settings.emplace_back("CALL", station.call);
  if (!station.position.empty()) settings.emplace_back("QTH", station.position);
  return settings;
}

WriteOutcome Failed(int exit_code, std::string message) {
  return {exit_code, std::move(message), true};
}

// The outcome of an import that converted nothing: no file, and a line that says which were
// not written.
WriteOutcome NothingToWrite(const ImportTargets& targets) {
  std::string what;
  if (!targets.log_shown.empty() && targets.config) {
    what = "neither " + targets.log_shown + " nor " + targets.config_shown + " was written";
  } else if (!targets.log_shown.empty()) {
    what = targets.log_shown + " was not written";
  } else if (targets.config) {
    what = targets.config_shown + " was not written";
  }
  if (what.empty()) return {kExitFindings, "", false};
  return {kExitFindings, "no record was converted, so " + what, false};
}

// Writes `lines` with CR LF to `stream`; false when the stream reports a failed write.
bool WriteLines(std::FILE* stream, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fwrite("\r\n", 1, 2, stream);
  }
  return std::fflush(stream) == 0 && std::ferror(stream) == 0;
}

}  // namespace

ImportTargets TargetsOf(const ImportOptions& options) {
  ImportTargets targets;
  targets.log_shown = options.output;
  if (!options.output.empty()) targets.log_path = ResolveDosFolder(options.output);
  const size_t folder_end = FolderEnd(options.output);
  targets.input_name = options.output.substr(folder_end);
  targets.config = options.write_config;
  if (targets.config) {
    targets.config_shown = options.output.substr(0, folder_end) + kConfigFileName;
    targets.config_path = ResolveDosFolder(targets.config_shown);
  }
  return targets;
}

WriteOutcome ImportOutput::Open() {
  const ImportTargets& t = targets_;
  const bool to_file = !t.log_shown.empty();
  if (to_file && DosPathExists(t.log_shown)) {
    return Failed(kExitOutputFailed, t.log_shown + " exists already" + kNothingWritten);
  }
  if (t.config && DosPathExists(t.config_shown)) {
    return Failed(kExitOutputFailed, t.config_shown + " exists already" + kNothingWritten);
  }
  if (t.config && !FitsConfigWord(t.input_name)) {
    return Failed(kExitUnusable, "--write-config: " + t.config_shown + " cannot name " +
                                     t.input_name +
                                     " (zelk reads a name of at most 47 characters without "
                                     "blanks there)" +
                                     kNothingWritten);
  }
  if (to_file && !log_.Create(t.log_path)) {
    return Failed(kExitOutputFailed, "cannot create " + t.log_shown + kNothingWritten);
  }
  if (t.config && !config_.Create(t.config_path)) {
    log_.Discard();
    return Failed(kExitOutputFailed, "cannot create " + t.config_shown + kNothingWritten);
  }
  return {};
}

std::string ConfigText(const std::string& input_name, const OwnStation& station) {
  std::string text = std::string(kConfigComment) + "\n";
  for (const auto& [key, value] : ConfigSettings(input_name, station)) {
    text += "I " + key + " " + value + "\n";
  }
  return text;
}

WriteOutcome ImportOutput::Finish(const std::vector<std::string>& lines, const OwnStation& station,
                                  std::FILE* standard_output) {
  const ImportTargets& t = targets_;
  if (lines.empty()) {
    log_.Discard();
    config_.Discard();
    return NothingToWrite(t);
  }
  const bool to_file = !t.log_shown.empty();
  if (to_file) {
    for (const std::string& line : lines) log_.AppendLine(line);
    switch (log_.Publish()) {
      case PublishResult::kPublished:
        break;
      case PublishResult::kExists:
        return Failed(kExitOutputFailed, t.log_shown + " exists already" + kNothingWritten);
      case PublishResult::kFailed:
        return Failed(kExitOutputFailed, "cannot write " + t.log_shown + kNothingWritten);
    }
  } else if (!WriteLines(standard_output, lines)) {
    if (!t.config) return {kExitOutputFailed, "", true};
    return Failed(kExitOutputFailed, t.config_shown + " was not written, as the log could not be");
  }
  if (!t.config) return {};

  config_.Append(ConfigText(t.input_name, station));
  const std::string log_written = to_file ? t.log_shown + " was written" : "the log was written";
  switch (config_.Publish()) {
    case PublishResult::kPublished:
      break;
    case PublishResult::kExists:
      return Failed(kExitOutputFailed,
                    log_written + ", but " + t.config_shown + " was not: it exists already");
    case PublishResult::kFailed:
      return Failed(kExitOutputFailed,
                    log_written + ", but " + t.config_shown + " could not be written");
  }
  std::string settings;
  for (const auto& [key, value] : ConfigSettings(t.input_name, station)) {
    settings += (settings.empty() ? "" : ", ") + key + " " + value;
  }
  return {kExitDone, "wrote " + t.config_shown + " for zelk /l:9: " + settings, false};
}

}  // namespace zelk
