#include "report/summary_sheet.h"

#include "report/degree_text.h"
#include "scoring/final_score.h"

namespace zelk {

namespace {

constexpr char kHeader[] =
    "Vodariv Edo \"Memorial of Orvo Tallmark\" (\"ZELK\")\n"
    "              HF Open Contest\n"
    "               Summary Sheet\n\n";
constexpr char kCountry[] = "Country:                            Call: %s \n";
constexpr char kContinent[] =
    "Continent:                          ITU Zone:\n"
    "Category:                           Mode: CW\n";
constexpr char kExchange[] = "Default Exchange: QSOnr %3s %4s\n\n";
constexpr char kBandHeader[] = "                 160m    80m    40m    20m    15m    10m  Total\n";
constexpr const char* kRowFormats[BandTotals::kRows] = {
    "   valid QSOs: %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f\n",
    " QSO's points: %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f\n",
    " coord. diff.: %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f\n",
    "arctic circle: %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f\n",
    "QSO with ZELK: %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f\n",
    "        Total: %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f %6.0f\n\n\n",
};
constexpr char kFinalScore[] = "Final Score %9.1f\n\n";
constexpr char kBandChanges[] = "Total number of band changes: %7.0f\n\n";
constexpr char kDeclaration[] =
    "Equipment Description: Station:\n"
    "                       Power:\n"
    "                       Antena:\n\n"
    "DECLARATION TO BE SIGNED:\n"
    "-------------------------\n"
    "        I declare that all contest rules and all the rules and regulations\n"
    "for amateur radio operations in my country have been observed and adhered\n"
    "to. I accept the decisions of the Contest Committee.\n\n";
constexpr char kDate[] = "Date: %02d-%02d-%04d     CALL: %s\n";
constexpr char kSignature[] =
    "                             Signature _________________________________\n\n"
    "           MAILING ADDRESS:\n\n";

}  // namespace

void WriteSummarySheet(TextOutput& out, const RunSettings& settings, const DateFields& date,
                       BandTotals& totals, Engine& engine, const WorkTable& jumps) {
  out.Printf("%s", kHeader);
  out.Printf(kCountry, settings.own_call.c_str());
  out.Printf("%s", kContinent);
  out.Printf(kExchange, LatitudeText(settings.own_latitude).c_str(),
             LongitudeText(settings.own_longitude).c_str());

  CompleteTotals(totals);
  out.Printf("%s", kBandHeader);
  for (int row = 0; row < BandTotals::kRows; ++row) {
    const auto& r = totals.rows[row];
    out.Printf(kRowFormats[row], r[1], r[2], r[3], r[4], r[5], r[6], r[0]);
  }

  double& final_score = totals[BandTotals::kTotal][0];
  final_score = FinalScore(totals, settings.own_latitude);
  out.Printf(kFinalScore, final_score);
  out.Printf(kBandChanges, SumBandChanges(engine, jumps));
  out.Printf("%s", kDeclaration);
  out.Printf(kDate, date.day, date.month, date.year, settings.own_call.c_str());
  out.Printf("%s", kSignature);
}

}  // namespace zelk
