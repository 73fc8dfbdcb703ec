// Reads a fuzzed rulings file as zelk-judge does, then checks it against two small logs. The
// reading never fails silently: it returns false exactly when it gave an error, and every
// error reads "rulings.txt:LINE: error: message" with a line of the file and no control byte.
// What it took is well formed: calls upper-cased, one word each, no control byte; lines within
// the file; a reject with a reason; positions within 90 and 180 degrees.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "judge/rulings.h"

namespace {

using namespace zelk;

bool IsCall(const std::string& call) {
  return !call.empty() && std::none_of(call.begin(), call.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 127 || (c >= 'a' && c <= 'z');
  });
}

void CheckError(const std::string& error, int32_t lines) {
  const std::string prefix = "rulings.txt:";
  FUZZ_CHECK(error.rfind(prefix, 0) == 0, "an error names the file");
  const size_t colon = error.find(':', prefix.size());
  FUZZ_CHECK(colon != std::string::npos, "an error names its line");
  const std::string number = error.substr(prefix.size(), colon - prefix.size());
  FUZZ_CHECK(
      !number.empty() && number.size() < 11 &&
          std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }),
      "an error's line is a number");
  const long long line = std::stoll(number);
  FUZZ_CHECK(line >= 1 && line <= lines, "an error's line is a line of the file");
  FUZZ_CHECK(error.compare(colon, 9, ": error: ") == 0, "an error says error");
  FUZZ_CHECK(std::none_of(error.begin(), error.end(),
                          [](char c) {
                            const auto byte = static_cast<unsigned char>(c);
                            return (byte < 32 && c != '\t') || byte == 127;
                          }),
             "an error shows no control byte");
}

void CheckLine(int32_t line, int32_t lines) {
  FUZZ_CHECK(line >= 1 && line <= lines, "a ruling's line is a line of the file");
}

std::vector<Submission> TwoLogs() {
  Submission a;
  a.call = "A1A";
  LoggedQso qso;
  qso.line = 1;
  qso.minute = 13780080;  // 2026-03-14 12:00
  qso.band = 80;
  qso.call = "B1B";
  a.qsos.push_back(qso);
  Submission b;
  b.call = "B1B";
  qso.call = "A1A";
  b.qsos.push_back(qso);
  return {a, b};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int32_t lines = static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
  if (!text.empty() && text.back() != '\n') ++lines;

  Rulings rulings;
  std::vector<std::string> errors;
  const bool ok = ReadRulings("rulings.txt", text, rulings, errors);
  FUZZ_CHECK(ok == errors.empty(), "false exactly when there is an error");
  for (const std::string& error : errors) CheckError(error, lines);

  for (const auto* calls : {&rulings.checklog, &rulings.exclude, &rulings.special}) {
    for (const auto& [call, line] : *calls) {
      FUZZ_CHECK(IsCall(call), "a ruling's call is one upper-cased word");
      CheckLine(line, lines);
    }
  }
  for (const auto& [call, ruled] : rulings.position) {
    FUZZ_CHECK(IsCall(call), "a position ruling's call is one upper-cased word");
    FUZZ_CHECK(ruled.first.latitude >= -90 && ruled.first.latitude <= 90 &&
                   ruled.first.longitude >= -180 && ruled.first.longitude <= 180,
               "a ruled position lies on the globe");
    CheckLine(ruled.second, lines);
  }
  for (const auto& [call, ruled] : rulings.offset) {
    FUZZ_CHECK(IsCall(call), "an offset ruling's call is one upper-cased word");
    CheckLine(ruled.second, lines);
  }
  for (const QsoRuling& ruling : rulings.qsos) {
    FUZZ_CHECK(IsCall(ruling.call) && IsCall(ruling.called), "a QSO ruling's calls are words");
    FUZZ_CHECK(ruling.accept == ruling.reason.empty(), "a reject, and only a reject, has a reason");
    CheckLine(ruling.line, lines);
  }

  if (ok) {
    std::vector<std::string> check_errors;
    const bool named = CheckRulingsAgainstLogs(rulings, TwoLogs(), check_errors);
    FUZZ_CHECK(named == check_errors.empty(), "the check is false exactly with an error");
    for (const std::string& error : check_errors) CheckError(error, lines);
  }
  return 0;
}
