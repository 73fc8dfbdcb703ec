#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk {

// A position in whole degrees: north and east positive.
struct Position {
  int32_t latitude = 0;
  int32_t longitude = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// One QSO as a submission logs it.
struct LoggedQso {
  int32_t line = 0;         // its line in the file, from 1
  int64_t minute = 0;       // UTC minutes since 2000-01-01 00:00, as logged
  int16_t band = 0;         // metres: 160, 80, 40, 20, 15, 10
  std::string call;         // the call logged, upper-cased, whole (K1ABC/P)
  int32_t sent_serial = 0;  // as numbers: "017" is 17
  int32_t received_serial = 0;
  Position received;  // the position received
};

enum class SubmissionFormat { kZelkOut, kCabrillo2, kCabrillo3 };

// Something a reader says of one line of a submission that is not a QSO, or of the whole
// file (line 0): a line on no contest band, a CALLSIGN: that differs from a QSO line's own call.
struct SubmissionNote {
  int32_t line = 0;
  std::string text;
};

// One entrant's submission as it was read: a ZELK.OUT file or a Cabrillo log.
struct Submission {
  std::string file;  // the path as given (or as found in a folder given)
  SubmissionFormat format = SubmissionFormat::kZelkOut;
  std::string call;  // upper-cased; empty when the file gives none
  Position position;
  double claimed_score = 0;
  std::string category;         // upper-cased; empty for a ZELK.OUT file
  std::vector<LoggedQso> qsos;  // in the order of the file's lines
  // A ZELK.OUT file that ends before its closing lines: judged on what was read.
  bool cut = false;
  int64_t modified = 0;  // modification time, whole seconds since 1970
  std::vector<SubmissionNote> notes;
};

// What reading one file gave: a submission, or the reason why there is none.
struct SubmissionRead {
  bool ok = false;
  Submission submission;
  std::string reason;  // when not ok: "not a ZELK.OUT file or a Cabrillo log", ...
};

}  // namespace zelk
