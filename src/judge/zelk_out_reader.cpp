#include "judge/zelk_out_reader.h"

#include <cstdint>
#include <string>

#include "judge/submission_text.h"
#include "judge/utc_minute.h"

namespace zelk {

namespace {

constexpr std::string_view kListingHeader =
    "DATE      TIME  MODE BAND CALL            SEND  RCVD            PNTS  Remark";
constexpr std::string_view kCallLine = "Country:";
constexpr std::string_view kCallTag = "Call:";
constexpr std::string_view kExchangeLine = "Default Exchange:";
constexpr std::string_view kScoreLine = "Final Score";
constexpr std::string_view kSignature = "ZELK log maker";
constexpr std::string_view kNoCallText = "WriteUrCallHere";
// The listing writes a year less this.
constexpr int32_t kListingYearBase = 2000;
// The fields of a listing line: date, time, mode, frequency, call, serials sent and
// received, position received, points, and the remark when there is one.
constexpr size_t kListingFields = 9;
constexpr size_t kListingFieldsWithRemark = 10;
// After the points, a line ends with a blank and the remark's column, four characters wide.
constexpr size_t kRemarkColumn = 5;

// Where the reading of the file has got to.
enum class Part { kSheet, kListing, kTrailer, kAfter };

// True for a line of dashes alone: the line that closes the listing.
bool IsDashedLine(std::string_view line) {
  if (line.size() < 3) return false;
  for (char c : line) {
    if (c != '-') return false;
  }
  return true;
}

// Reads "dd-mm-yy" (the year less 2000, of any length and sign) and "hh:mm".
std::optional<int64_t> ListingMinute(std::string_view date, std::string_view time) {
  const size_t first = date.find('-');
  if (first == date.npos) return std::nullopt;
  const size_t second = date.find('-', first + 1);
  if (second == date.npos) return std::nullopt;
  const size_t colon = time.find(':');
  if (colon == time.npos) return std::nullopt;
  int32_t day = 0, month = 0, year = 0, hours = 0, minutes = 0;
  if (!ReadWholeNumber(date.substr(0, first), day) ||
      !ReadWholeNumber(date.substr(first + 1, second - first - 1), month) ||
      !ReadWholeNumber(date.substr(second + 1), year) ||
      !ReadWholeNumber(time.substr(0, colon), hours) ||
      !ReadWholeNumber(time.substr(colon + 1), minutes)) {
    return std::nullopt;
  }
  const int64_t full_year = int64_t{kListingYearBase} + year;
  if (full_year > INT32_MAX) return std::nullopt;
  return UtcMinute(static_cast<int32_t>(full_year), month, day, hours, minutes);
}

// The reading of one ZELK.OUT file.
class ZelkOutReading {
 public:
  explicit ZelkOutReading(const std::string& file) { read_.submission.file = file; }

  SubmissionRead Read(std::string_view text);

 private:
  void ReadSheetLine(std::string_view line, int32_t number);
  // A line of the listing: a QSO, or a note. `ended`: the line has its line end.
  void ReadListingLine(std::string_view line, int32_t number, bool ended);
  void Note(int32_t line, std::string_view text,
            std::optional<std::string_view> field = std::nullopt, std::string_view after = {}) {
    notes_.Add(line, text, field, after);
  }
  SubmissionRead Finish();

  SubmissionRead read_;
  SubmissionNotes notes_{read_.submission.notes};
  Part part_ = Part::kSheet;
  bool call_seen_ = false;
  bool position_seen_ = false;
  bool score_seen_ = false;
  int32_t listing_header_line_ = 0;
};

SubmissionRead ZelkOutReading::Read(std::string_view text) {
  read_.submission.format = SubmissionFormat::kZelkOut;
  SubmissionLines lines(text);
  std::string_view line;
  bool after_noted = false;
  while (lines.Next(line)) {
    const int32_t number = lines.number();
    switch (part_) {
      case Part::kSheet:
        ReadSheetLine(line, number);
        break;
      case Part::kListing:
        if (IsDashedLine(Trimmed(line))) {
          part_ = Part::kTrailer;
        } else if (!Trimmed(line).empty()) {
          ReadListingLine(line, number, lines.ended());
        }
        break;
      case Part::kTrailer:
        if (line.substr(0, kSignature.size()) == kSignature) {
          part_ = Part::kAfter;
        } else if (!Trimmed(line).empty()) {
          Note(number, "not the closing line \"ZELK log maker\": passed over");
        }
        break;
      case Part::kAfter:
        if (!after_noted && !Trimmed(line).empty()) {
          Note(number, "text after the closing lines: not read");
          after_noted = true;
        }
        break;
    }
  }
  return Finish();
}

void ZelkOutReading::ReadSheetLine(std::string_view line, int32_t number) {
  Submission& submission = read_.submission;
  if (!call_seen_ && line.substr(0, kCallLine.size()) == kCallLine) {
    const size_t tag = line.find(kCallTag);
    if (tag == line.npos) return;
    call_seen_ = true;
    const std::string_view call = Trimmed(line.substr(tag + kCallTag.size()));
    if (call != kNoCallText) submission.call = UpperCased(call);
  } else if (!position_seen_ && line.substr(0, kExchangeLine.size()) == kExchangeLine) {
    std::string_view fields[4];
    const size_t count = SplitFields(line.substr(kExchangeLine.size()), fields, 4);
    std::string joined;
    if (count == 3) joined = std::string(fields[1]) + std::string(fields[2]);
    if (count == 3 && ReadPosition(joined, submission.position)) {
      position_seen_ = true;
    } else {
      Note(number, "the own position does not read: ", Trimmed(line));
    }
  } else if (!score_seen_ && line.substr(0, kScoreLine.size()) == kScoreLine) {
    const std::string_view score = Trimmed(line.substr(kScoreLine.size()));
    if (ReadDecimal(score, submission.claimed_score)) {
      score_seen_ = true;
    } else {
      Note(number, "the final score does not read: ", score);
    }
  } else if (Trimmed(line) == kListingHeader) {
    part_ = Part::kListing;
    listing_header_line_ = number;
  }
}

void ZelkOutReading::ReadListingLine(std::string_view line, int32_t number, bool ended) {
  std::string_view fields[kListingFieldsWithRemark];
  const size_t count = SplitFields(line, fields, kListingFieldsWithRemark);
  if (!ended) {
    // The file ends in this line: it is whole only as far as its remark's column.
    const std::string_view& points = fields[kListingFields - 1];
    const bool whole =
        count >= kListingFields && count <= kListingFieldsWithRemark &&
        line.size() - static_cast<size_t>(points.data() + points.size() - line.data()) >=
            kRemarkColumn;
    if (!whole) {
      Note(number, "a listing line cut short at the end of the file: no QSO");
      return;
    }
  }
  if (count < kListingFields) {
    Note(number, "a listing line with fields missing: no QSO");
    return;
  }
  if (count > kListingFieldsWithRemark) {
    Note(number, "a listing line with more fields than a QSO has: no QSO");
    return;
  }
  const std::optional<int64_t> minute = ListingMinute(fields[0], fields[1]);
  if (!minute) {
    Note(number, "the date or time does not read: ", Spanning(fields[0], fields[1]), ": no QSO");
    return;
  }
  LoggedQso qso;
  double megahertz = 0, points = 0;
  if (!ReadDecimal(fields[3], megahertz)) {
    Note(number, "the frequency does not read: ", fields[3], ": no QSO");
    return;
  }
  qso.band = BandOfListedMegahertz(megahertz);
  if (qso.band == 0) {
    Note(number, "on no contest band: ", fields[3], " MHz: no QSO");
    return;
  }
  if (!ReadWholeNumber(fields[5], qso.sent_serial)) {
    Note(number, "the serial sent does not read: ", fields[5], ": no QSO");
    return;
  }
  if (!ReadWholeNumber(fields[6], qso.received_serial)) {
    Note(number, "the serial received does not read: ", fields[6], ": no QSO");
    return;
  }
  if (!ReadPosition(fields[7], qso.received)) {
    Note(number, "the position does not read: ", fields[7], ": no QSO");
    return;
  }
  if (!ReadDecimal(fields[8], points)) {
    Note(number, "the points do not read: ", fields[8], ": no QSO");
    return;
  }
  qso.line = number;
  qso.minute = *minute;
  qso.call = UpperCased(fields[4]);
  read_.submission.qsos.push_back(std::move(qso));
}

SubmissionRead ZelkOutReading::Finish() {
  Submission& submission = read_.submission;
  if (submission.call.empty()) {
    read_.reason = call_seen_ ? kNoZelkCall : "no call (the summary sheet has no Call: line)";
    return std::move(read_);
  }
  if (!position_seen_) {
    read_.reason = "no own position (the summary sheet has no Default Exchange: line that reads)";
    return std::move(read_);
  }
  if (!score_seen_ && part_ != Part::kSheet) {
    Note(0, "no final score on the summary sheet: 0 claimed");
  }
  submission.cut = part_ != Part::kAfter;
  if (part_ == Part::kSheet) {
    Note(0, "the file ends before its QSO listing: a log of 0 QSOs, cut");
  } else if (submission.cut) {
    Note(0, "the file ends before its closing lines: judged on the " +
                std::to_string(submission.qsos.size()) + " QSOs read, cut");
  }
  if (part_ != Part::kSheet && submission.qsos.empty()) {
    Note(listing_header_line_, "no QSO in the listing: a log of 0 QSOs");
  }
  notes_.Finish();
  read_.ok = true;
  return std::move(read_);
}

}  // namespace

SubmissionRead ReadZelkOut(const std::string& file, std::string_view text) {
  return ZelkOutReading(file).Read(text);
}

}  // namespace zelk
