#pragma once

// A season of random logs with every kind of fault, for the judge's tests of order and
// threads and for measuring it: the same seed gives the same logs.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "judge/season_builder.h"
#include "judge/submission.h"

namespace zelk::testing {

struct RandomSeasonShape {
  int32_t stations = 80;
  int32_t qsos_per_station = 60;
  double sending = 0.85;  // the share of stations that send a log
  uint32_t seed = 1;
};

inline std::vector<Submission> RandomSeason(const RandomSeasonShape& shape) {
  std::mt19937 random(shape.seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
  auto pick = [&](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(random); };
  const int16_t bands[] = {160, 80, 40, 20, 15, 10};
  const int32_t n = shape.stations;
  std::vector<Submission> logs(n);
  std::vector<int32_t> offset(n, 0);
  std::vector<int32_t> serial(n, 0);
  for (int32_t s = 0; s < n; ++s) {
    // Neighbouring stations get calls one edit apart (DL0AAA, DL0AAB, ...).
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    logs[s].call = std::string("DL") + static_cast<char>('0' + s / 17576 % 10) +
                   letters[s / 676 % 26] + letters[s / 26 % 26] + letters[s % 26];
    logs[s].file = logs[s].call + ".OUT";
    logs[s].position = {35 + pick(35), -10 + pick(50)};
    if (chance(0.05)) offset[s] = pick(41) - 20;
  }
  const int64_t start = ContestMinute(14, 12, 0);
  const int32_t total = n * shape.qsos_per_station / 2;
  for (int32_t k = 0; k < total; ++k) {
    const int32_t a = pick(n);
    int32_t b = pick(n);
    if (a == b) b = (b + 1) % n;
    const int64_t minute = start + pick(24 * 60);
    const int16_t band = bands[pick(6)];
    const int32_t sa = ++serial[a];
    const int32_t sb = ++serial[b];
    auto log_it = [&](int32_t own, int32_t other, int32_t sent, int32_t received) {
      LoggedQso qso;
      qso.minute = minute + offset[own] + pick(3) - 1;
      qso.band = chance(0.02) ? bands[pick(6)] : band;
      qso.call = logs[other].call;
      if (chance(0.03)) qso.call[3 + pick(3)] = 'Z';  // a busted call
      qso.sent_serial = sent;
      qso.received_serial = chance(0.02) ? received + 1 : received;
      qso.received = logs[other].position;
      if (chance(0.01)) qso.received.latitude += 1;
      logs[own].qsos.push_back(qso);
      if (chance(0.02)) logs[own].qsos.push_back(qso);  // a dupe
    };
    if (!chance(0.03)) log_it(a, b, sa, sb);
    if (!chance(0.03)) log_it(b, a, sb, sa);
  }
  std::vector<Submission> sent;
  for (int32_t s = 0; s < n; ++s) {
    std::sort(logs[s].qsos.begin(), logs[s].qsos.end(),
              [](const LoggedQso& x, const LoggedQso& y) { return x.minute < y.minute; });
    for (size_t i = 0; i < logs[s].qsos.size(); ++i) {
      logs[s].qsos[i].line = static_cast<int32_t>(i + 1);
    }
    if (chance(0.01)) logs[s].qsos.push_back(LoggedQso{0, start, 80, logs[s].call, 1, 1, {}});
    if (chance(shape.sending)) sent.push_back(std::move(logs[s]));
  }
  return sent;
}

}  // namespace zelk::testing
