#include "report/report_writer.h"

#include "platform/dos_file_names.h"
#include "report/qso_listing.h"
#include "report/summary_sheet.h"

namespace zelk {

namespace {
constexpr char kAlreadyExists[] = "File %s already exist. Please choise other filename.\n";
constexpr char kUnableToOpen[] = "Unable to open %s file.\n";
}  // namespace

ReportOutcome WriteReport(const RunSettings& settings, DateTimeState& date_time, BandTotals& totals,
                          Engine& engine, WorkTables& tables, ReportState& report,
                          std::FILE* console) {
  const char* name = settings.output_file.c_str();
  if (DosPathExists(settings.output_file)) {
    std::fprintf(console, kAlreadyExists, name);
    return ReportOutcome::kExists;
  }
  report.listing_changes = 0;
  switch (report.file.Create(ResolveDosFolder(settings.output_file))) {
    case OutputFile::CreateResult::kCreated:
      break;
    case OutputFile::CreateResult::kExists:  // appeared since the test above
      std::fprintf(console, kAlreadyExists, name);
      return ReportOutcome::kExists;
    case OutputFile::CreateResult::kFailed:
      std::fprintf(console, kUnableToOpen, name);
      return ReportOutcome::kCannotCreate;
  }
  report.output_open = 1;
  WriteSummarySheet(report.file, settings, date_time.date, totals, engine, tables.jumps);
  WriteQsoListing(report.file, engine, tables.database, date_time, report.listing_changes);
  return ReportOutcome::kWritten;
}

}  // namespace zelk
