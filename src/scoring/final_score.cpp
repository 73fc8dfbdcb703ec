#include "scoring/final_score.h"

#include <cmath>

#include "contest/rules.h"
#include "scoring/qso_points.h"
#include "tables/qso_table.h"

namespace zelk {

void CompleteTotals(BandTotals& totals) {
  using B = BandTotals;
  auto sum_bands = [](std::array<double, kBandCount + 1>& row) {
    double sum = row[1];
    for (int b = 2; b <= kBandCount; ++b) sum += row[b];
    row[0] = sum;
  };
  for (B::Row row :
       {B::kValidQsos, B::kQsoPoints, B::kCoordDiff, B::kArcticCircle, B::kQsoWithZelk}) {
    sum_bands(totals[row]);
  }
  for (int b = 1; b <= kBandCount; ++b) {
    totals[B::kTotal][b] = totals[B::kQsoPoints][b] + totals[B::kCoordDiff][b] +
                           totals[B::kArcticCircle][b] + totals[B::kQsoWithZelk][b];
  }
  sum_bands(totals[B::kTotal]);
}

double FinalScore(const BandTotals& totals, double own_latitude) {
  double final_score = totals[BandTotals::kTotal][0];
  if (IsArcticStation(own_latitude)) final_score = final_score * kArcticFactor;
  return final_score;
}

double SumBandChanges(Engine& engine, const WorkTable& jumps) {
  double sum = 0;
  ForEachRecord(engine, jumps,
                [&](const TableCursor& pair) { sum += pair.GetNum(jumps_field::kQSOnumb); });
  return sum;
}

}  // namespace zelk
