#pragma once

#include "scoring/band_totals.h"
#include "tables/work_tables.h"

namespace zelk {

// Completes the band totals that the scoring pass left: the Total column of every row (the
// sum over the bands, 160 m first) and the row kTotal (base points, coordinate differences and
// both bonuses, per band and in all).
void CompleteTotals(BandTotals& totals);

// The final score from completed totals: their overall total, a tenth more when the own
// station lies beyond the arctic latitude.
double FinalScore(const BandTotals& totals, double own_latitude);

// The number of band changes: the counts of every pair of frequencies in `jumps`, summed in
// key order.
double SumBandChanges(Engine& engine, const WorkTable& jumps);

}  // namespace zelk
