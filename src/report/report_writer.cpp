#include "report/report_writer.h"

#include "platform/dos_file_names.h"
#include "platform/output_file.h"
#include "report/qso_listing.h"
#include "report/summary_sheet.h"

namespace zelk {

namespace {
constexpr char kAlreadyExists[] = "File %s already exist. Please choise other filename.\n";
constexpr char kUnableToOpen[] = "Unable to open %s file.\n";
constexpr char kUnableToWrite[] = "Unable to write %s file.\n";
constexpr char kTrailer[] = "\n\n-------------------------------\n";
}  // namespace

ReportOutcome WriteReport(const RunSettings& settings, DateTimeState& date_time, BandTotals& totals,
                          Engine& engine, WorkTables& tables, ReportState& report,
                          std::FILE* console) {
  const char* name = settings.output_file.c_str();
  if (DosPathExists(settings.output_file)) {
    std::fprintf(console, kAlreadyExists, name);
    return ReportOutcome::kExists;
  }
  OutputFile file;
  if (!file.Create(ResolveDosFolder(settings.output_file))) {
    std::fprintf(console, kUnableToOpen, name);
    return ReportOutcome::kCannotCreate;
  }
  report.listing_changes = 0;
  WriteSummarySheet(file, settings, date_time.date, totals, engine, tables.jumps);
  WriteQsoListing(file, engine, tables.database, date_time, report.listing_changes);
  file.Append(kTrailer);
  file.Append(kSignatureLine);
  switch (file.Publish()) {
    case PublishResult::kPublished:
      return ReportOutcome::kWritten;
    case PublishResult::kExists:  // appeared while the file was written
      std::fprintf(console, kAlreadyExists, name);
      return ReportOutcome::kExists;
    case PublishResult::kFailed:
      break;
  }
  std::fprintf(console, kUnableToWrite, name);
  return ReportOutcome::kCannotWrite;
}

}  // namespace zelk
