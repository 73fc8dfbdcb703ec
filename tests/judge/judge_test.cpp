#include "judge/judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "judge/random_season.h"
#include "judge/season_builder.h"

namespace zelk {
namespace {

using testing::BuildSeason;
using testing::Classes;
using testing::ContestMinute;
using testing::FullDump;
using testing::TestLog;

// The stations of the cases, each with its own position.
constexpr Position kAAA{50, 10};   // DL1AAA
constexpr Position kBBB{48, 2};    // F5BBB
constexpr Position kCCC{52, 0};    // G4CCC
constexpr Position kDDD{45, 9};    // I2DDD
constexpr Position kEEE{42, -71};  // K1EEE
constexpr Position kFFF{67, 25};   // OH2FFF, beyond the arctic latitude

struct Case {
  const char* name;
  std::vector<TestLog> logs;
  std::string classes;       // every QSO: "CALL:LINE class[ PARTNER:LINE][ serial N][ position]"
  std::string offsets = "";  // "CALL N" of every log with an offset, by call
  std::function<void(Rulings&)> rule = nullptr;
  std::function<void(JudgeRules&)> set = nullptr;
};

std::string Offsets(const JudgedSeason& season) {
  std::string text;
  for (const LogVerdict& log : season.logs) {
    if (log.clock_offset == 0) continue;
    if (!text.empty()) text += ", ";
    text += log.submission.call + " " + std::to_string(log.clock_offset);
  }
  return text;
}

// A log at `position` that works each of `partners` once, 10 minutes apart from 12:00 plus
// `late` minutes, on 80 m, serials from 1; and each partner's log of that QSO at the true time.
std::vector<TestLog> ClockSeason(const std::string& call, Position position, int late,
                                 const std::vector<std::string>& partners) {
  std::vector<TestLog> logs{{call, position, {}}};
  for (size_t i = 0; i < partners.size(); ++i) {
    auto at = [](int minute) {
      char text[32];
      std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
      return std::string(text);
    };
    const int minute = 720 + 10 * static_cast<int>(i);
    const std::string serial = std::to_string(i + 1);
    logs[0].qsos.push_back(at(minute + late) + " 80 " + partners[i] + " " + serial + " 1 1/1");
    logs.push_back({partners[i], {1, 1}, {at(minute) + " 80 " + call + " 1 " + serial + " 50/10"}});
  }
  return logs;
}

const std::vector<std::string> kSixPartners = {"F5BBB", "G4CCC",  "I2DDD",
                                               "K1EEE", "OH2FFF", "SM3GGG"};

std::vector<Case> Cases() {
  std::vector<Case> cases = {
      {"ok",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2"}},
        {"F5BBB", kBBB, {"12:01 80 DL1AAA 1 1 50/10"}}},
       "DL1AAA:1 ok F5BBB:1, F5BBB:1 ok DL1AAA:1"},
      {"busted exchange: a serial, a position",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 7 48/2"}},
        {"F5BBB", kBBB, {"12:00 80 DL1AAA 1 1 51/10"}}},
       "DL1AAA:1 busted-exchange F5BBB:1 serial 1, "
       "F5BBB:1 busted-exchange DL1AAA:1 position 50/10"},
      {"the window's ends are included",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2", "12:00 40 G4CCC 2 1 52/0"}},
        {"F5BBB", kBBB, {"12:05 80 DL1AAA 1 1 50/10"}},
        {"G4CCC", kCCC, {"12:06 40 DL1AAA 1 2 50/10"}}},
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 nil, F5BBB:1 ok DL1AAA:1, G4CCC:1 nil"},
      {"a window of 10 minutes",
       {{"DL1AAA", kAAA, {"12:00 40 G4CCC 2 1 52/0"}},
        {"G4CCC", kCCC, {"12:06 40 DL1AAA 1 2 50/10"}}},
       "DL1AAA:1 ok G4CCC:1, G4CCC:1 ok DL1AAA:1",
       "",
       nullptr,
       [](JudgeRules& rules) { rules.window = 10; }},
      {"wrong band",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2"}},
        {"F5BBB", kBBB, {"12:01 40 DL1AAA 1 1 50/10"}}},
       "DL1AAA:1 wrong-band F5BBB:1, F5BBB:1 wrong-band DL1AAA:1"},
      {"wrong band comes after pairing on the band",
       {{"DL1AAA", kAAA, {"12:59 40 F5BBB 1 1 48/2", "13:02 80 F5BBB 2 1 48/2"}},
        {"F5BBB", kBBB, {"12:59 80 DL1AAA 1 2 50/10"}}},
       "DL1AAA:1 nil, DL1AAA:2 ok F5BBB:1, F5BBB:1 ok DL1AAA:2"},
      {"nil",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2"}},
        {"F5BBB", kBBB, {"13:00 40 G4CCC 1 1 52/0"}},
        {"G4CCC", kCCC, {"13:00 40 F5BBB 1 1 48/2"}}},
       "DL1AAA:1 nil, F5BBB:1 ok G4CCC:1, G4CCC:1 ok F5BBB:1"},
      {"unique, unverified",
       {{"DL1AAA",
         kAAA,
         {"12:00 80 F5BBB 1 1 48/2", "12:10 80 OK1XYZ 2 5 50/14", "12:20 80 HA5ZZ 3 4 47/19"}},
        {"F5BBB", kBBB, {"12:00 80 DL1AAA 1 1 50/10", "12:30 20 HA5ZZ 2 9 47/19"}}},
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 unique, DL1AAA:3 unverified, F5BBB:1 ok DL1AAA:1, "
       "F5BBB:2 unverified"},
      {"judged alone: one log",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2", "12:10 80 OK1XYZ 2 5 50/14"}}},
       "DL1AAA:1 unverified, DL1AAA:2 unverified"},
      {"judged alone: logs that name no other",
       {{"DL1AAA", kAAA, {"12:10 80 OK1XYZ 2 5 50/14"}},
        {"F5BBB", kBBB, {"12:10 80 HA5ZZ 2 5 47/19"}}},
       "DL1AAA:1 unverified, F5BBB:1 unverified"},
      {"dupe by zelk's rule, self",
       {{"DL1AAA",
         kAAA,
         {"12:00 80 OK1XYZ 1 1 50/14", "15 12:40 40 OK1XYZ 2 1 50/14", "13:00 80 OK1XYZ 3 1 50/14",
          "13:10 80 DL1AAA 4 4 50/10", "13:20 20 DL1AAA 5 5 50/10", "14:00 80 OK1XYZ 6 1 95/14",
          "14:10 80 OK1XYZ 7 1 50/14"}}},
       "DL1AAA:1 unverified, DL1AAA:2 dupe, DL1AAA:3 unverified, DL1AAA:4 self, "
       "DL1AAA:5 dupe, DL1AAA:6 unverified, DL1AAA:7 unverified"},
      {"a dupe is evidence, after the others",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2", "12:30 80 F5BBB 2 1 48/2"}},
        {"F5BBB", kBBB, {"12:30 80 DL1AAA 1 2 50/10"}}},
       "DL1AAA:1 nil, DL1AAA:2 dupe F5BBB:1, F5BBB:1 ok DL1AAA:2"},
      {"the first round pairs before a nearer dupe",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2", "12:02 80 F5BBB 2 1 48/2"}},
        {"F5BBB", kBBB, {"12:02 80 DL1AAA 1 1 50/10"}}},
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 dupe, F5BBB:1 ok DL1AAA:1"},
      {"tie: the smaller difference",
       {{"DL1AAA", kAAA, {"12:58 80 F5BBB 1 1 48/2", "13:01 80 F5BBB 2 1 48/2"}},
        {"F5BBB", kBBB, {"13:00 80 DL1AAA 1 2 50/10"}}},
       "DL1AAA:1 nil, DL1AAA:2 ok F5BBB:1, F5BBB:1 ok DL1AAA:2"},
      {"tie: the earlier time",
       {{"DL1AAA", kAAA, {"12:58 80 F5BBB 1 1 48/2", "13:02 80 F5BBB 2 1 48/2"}},
        {"F5BBB", kBBB, {"13:00 80 DL1AAA 1 1 50/10"}}},
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 nil, F5BBB:1 ok DL1AAA:1"},
      {"tie: the lower line of the call that sorts first",
       {{"DL1AAA",
         kAAA,
         {"12:00 80 F5BBB 1 1 48/2", "12:40 80 F5BBB 2 1 48/2", "12:40 80 F5BBB 3 1 48/2"}},
        {"F5BBB", kBBB, {"12:40 80 DL1AAA 1 3 50/10"}}},
       "DL1AAA:1 nil, DL1AAA:2 dupe F5BBB:1, DL1AAA:3 dupe, F5BBB:1 busted-exchange DL1AAA:2 "
       "serial 2"},
      {"tie: then the other's line",
       {{"DL1AAA", kAAA, {"12:40 80 F5BBB 1 1 48/2"}},
        {"F5BBB",
         kBBB,
         {"12:00 80 DL1AAA 1 1 50/10", "12:40 80 DL1AAA 2 1 50/10", "12:40 80 DL1AAA 3 1 50/10"}}},
       "DL1AAA:1 busted-exchange F5BBB:2 serial 2, F5BBB:1 nil, F5BBB:2 dupe DL1AAA:1, "
       "F5BBB:3 dupe"},
      {"tie: both sides' lines",
       {{"DL1AAA",
         kAAA,
         {"12:00 80 F5BBB 1 1 48/2", "12:40 80 F5BBB 2 2 48/2", "12:40 80 F5BBB 3 3 48/2"}},
        {"F5BBB",
         kBBB,
         {"12:00 80 DL1AAA 1 1 50/10", "12:40 80 DL1AAA 2 2 50/10", "12:40 80 DL1AAA 3 3 50/10"}}},
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 dupe F5BBB:2, DL1AAA:3 dupe F5BBB:3, "
       "F5BBB:1 ok DL1AAA:1, F5BBB:2 dupe DL1AAA:2, F5BBB:3 dupe DL1AAA:3"},
      {"a pair that works again later",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2", "14:00 80 F5BBB 2 2 48/2"}},
        {"F5BBB", kBBB, {"12:01 80 DL1AAA 1 1 50/10", "14:02 80 DL1AAA 2 2 50/10"}}},
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 ok F5BBB:2, F5BBB:1 ok DL1AAA:1, F5BBB:2 ok DL1AAA:2"},
      {"busted call: only the station that copied wrong is charged",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBC 1 3 48/2"}},
        {"F5BBB", kBBB, {"12:01 80 DL1AAA 3 1 50/10"}}},
       "DL1AAA:1 busted-call F5BBB:1, F5BBB:1 ok DL1AAA:1"},
      {"busted call: the other station copied the exchange wrong",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBC 1 3 48/2"}},
        {"F5BBB", kBBB, {"12:01 80 DL1AAA 3 1 51/10"}}},
       "DL1AAA:1 busted-call F5BBB:1, F5BBB:1 busted-exchange DL1AAA:1 position 50/10"},
      {"busted call: one serial agrees",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBC 1 3 48/2", "13:00 40 F5BBC 2 4 48/2"}},
        {"F5BBB", kBBB, {"12:01 80 DL1AAA 3 9 50/10", "13:00 40 DL1AAA 9 2 50/10"}}},
       "DL1AAA:1 busted-call F5BBB:1, DL1AAA:2 busted-call F5BBB:2, "
       "F5BBB:1 busted-exchange DL1AAA:1 serial 1, F5BBB:2 ok DL1AAA:2"},
      {"busted call: no serial agrees",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBC 1 5 48/2"}},
        {"F5BBB", kBBB, {"12:01 80 DL1AAA 7 8 50/10"}}},
       "DL1AAA:1 unique, F5BBB:1 nil"},
      {"busted call: into another log's call",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBC 1 3 48/2"}},
        {"F5BBB", kBBB, {"12:01 80 DL1AAA 3 1 50/10"}},
        {"F5BBC", kBBB, {"12:30 20 G4CCC 1 1 52/0"}},
        {"G4CCC", kCCC, {"12:30 20 F5BBC 1 1 48/2"}}},
       "DL1AAA:1 busted-call F5BBB:1, F5BBB:1 ok DL1AAA:1, F5BBC:1 ok G4CCC:1, "
       "G4CCC:1 ok F5BBC:1"},
      {"busted call: the nearest in time",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBX 1 5 48/2"}},
        {"F5BBB", kBBB, {"12:02 80 DL1AAA 5 1 50/10"}},
        {"F5BBC", kBBB, {"12:01 80 DL1AAA 5 9 50/10"}}},
       "DL1AAA:1 busted-call F5BBC:1, F5BBB:1 nil, F5BBC:1 busted-exchange DL1AAA:1 serial 1"},
      {"busted call: then both serials agree",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBX 1 5 48/2"}},
        {"F5BBB", kBBB, {"12:01 80 DL1AAA 5 9 50/10"}},
        {"F5BBC", kBBB, {"12:01 80 DL1AAA 5 1 50/10"}}},
       "DL1AAA:1 busted-call F5BBC:1, F5BBB:1 nil, F5BBC:1 ok DL1AAA:1"},
      {"busted call: then the call that sorts first",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBX 1 5 48/2"}},
        {"F5BBB", kBBB, {"12:01 80 DL1AAA 5 1 50/10"}},
        {"F5BBC", kBBB, {"12:01 80 DL1AAA 5 1 50/10"}}},
       "DL1AAA:1 busted-call F5BBB:1, F5BBB:1 ok DL1AAA:1, F5BBC:1 nil"},
      {"busted call: a /P part dropped, on the same band only",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 3 48/2", "13:10 40 F5BBB 2 4 48/2"}},
        {"F5BBB/P", kBBB, {"12:00 80 DL1AAA 3 1 50/10", "13:10 20 DL1AAA 4 2 50/10"}}},
       "DL1AAA:1 busted-call F5BBB/P:1, DL1AAA:2 unique, F5BBB/P:1 ok DL1AAA:1, "
       "F5BBB/P:2 nil"},
      {"out of period after the clock offset",
       {{"DL1AAA",
         kAAA,
         {"12:01 80 F5BBB 1 1 48/2", "12:13 80 G4CCC 2 1 52/0", "12:23 80 I2DDD 3 1 45/9",
          "12:33 80 K1EEE 4 1 42/-71", "12:43 80 OH2FFF 5 1 67/25", "14:03 40 F5BBB 6 2 48/2"}},
        {"F5BBB", kBBB, {"11:58 80 DL1AAA 1 1 50/10", "14:00 40 DL1AAA 2 6 50/10"}},
        {"G4CCC", kCCC, {"12:10 80 DL1AAA 1 2 50/10"}},
        {"I2DDD", kDDD, {"12:20 80 DL1AAA 1 3 50/10"}},
        {"K1EEE", kEEE, {"12:30 80 DL1AAA 1 4 50/10"}},
        {"OH2FFF", kFFF, {"12:40 80 DL1AAA 1 5 50/10"}}},
       "DL1AAA:1 out-of-period F5BBB:1, DL1AAA:2 ok G4CCC:1, DL1AAA:3 ok I2DDD:1, "
       "DL1AAA:4 ok K1EEE:1, DL1AAA:5 ok OH2FFF:1, DL1AAA:6 ok F5BBB:2, "
       "F5BBB:1 out-of-period DL1AAA:1, F5BBB:2 ok DL1AAA:6, G4CCC:1 ok DL1AAA:2, "
       "I2DDD:1 ok DL1AAA:3, K1EEE:1 ok DL1AAA:4, OH2FFF:1 ok DL1AAA:5",
       "DL1AAA 3",
       nullptr,
       [](JudgeRules& rules) {
         rules.period_from = ContestMinute(14, 12, 0);
         rules.period_to = ContestMinute(14, 14, 0);
       }},
      {"out of period after the end",
       {{"DL1AAA", kAAA, {"14:00 80 F5BBB 1 1 48/2", "14:01 40 F5BBB 2 2 48/2"}},
        {"F5BBB", kBBB, {"14:00 80 DL1AAA 1 1 50/10", "14:01 40 DL1AAA 2 2 50/10"}}},
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 out-of-period F5BBB:2, F5BBB:1 ok DL1AAA:1, "
       "F5BBB:2 out-of-period DL1AAA:2",
       "",
       nullptr,
       [](JudgeRules& rules) { rules.period_to = ContestMinute(14, 14, 0); }},
      {"a clock 20 minutes fast matches as one that is right",
       ClockSeason("DL1AAA", kAAA, 20, kSixPartners),
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 ok G4CCC:1, DL1AAA:3 ok I2DDD:1, DL1AAA:4 ok K1EEE:1, "
       "DL1AAA:5 ok OH2FFF:1, DL1AAA:6 ok SM3GGG:1, F5BBB:1 ok DL1AAA:1, G4CCC:1 ok DL1AAA:2, "
       "I2DDD:1 ok DL1AAA:3, K1EEE:1 ok DL1AAA:4, OH2FFF:1 ok DL1AAA:5, SM3GGG:1 ok DL1AAA:6",
       "DL1AAA 20"},
      {"a clock 20 minutes slow", ClockSeason("DL1AAA", kAAA, -20, kSixPartners),
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 ok G4CCC:1, DL1AAA:3 ok I2DDD:1, DL1AAA:4 ok K1EEE:1, "
       "DL1AAA:5 ok OH2FFF:1, DL1AAA:6 ok SM3GGG:1, F5BBB:1 ok DL1AAA:1, G4CCC:1 ok DL1AAA:2, "
       "I2DDD:1 ok DL1AAA:3, K1EEE:1 ok DL1AAA:4, OH2FFF:1 ok DL1AAA:5, SM3GGG:1 ok DL1AAA:6",
       "DL1AAA -20"},
      {"an offset of 1 minute is not applied",
       ClockSeason("DL1AAA", kAAA, 1, {"F5BBB", "G4CCC", "I2DDD", "K1EEE", "OH2FFF"}),
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 ok G4CCC:1, DL1AAA:3 ok I2DDD:1, DL1AAA:4 ok K1EEE:1, "
       "DL1AAA:5 ok OH2FFF:1, F5BBB:1 ok DL1AAA:1, G4CCC:1 ok DL1AAA:2, I2DDD:1 ok DL1AAA:3, "
       "K1EEE:1 ok DL1AAA:4, OH2FFF:1 ok DL1AAA:5"},
      {"no offset from 4 pairs",
       ClockSeason("DL1AAA", kAAA, 20, {"F5BBB", "G4CCC", "I2DDD", "K1EEE"}),
       "DL1AAA:1 nil, DL1AAA:2 nil, DL1AAA:3 nil, DL1AAA:4 nil, F5BBB:1 nil, G4CCC:1 nil, "
       "I2DDD:1 nil, K1EEE:1 nil"},
      {"an offset ruling replaces the estimate",
       ClockSeason("DL1AAA", kAAA, 40, {"F5BBB", "G4CCC"}),
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 ok G4CCC:1, F5BBB:1 ok DL1AAA:1, G4CCC:1 ok DL1AAA:2",
       "DL1AAA 40",
       [](Rulings& r) {
         r.offset["DL1AAA"] = {40, 1};
       }},
      {"a cut log: its partners' QSOs after its end are unverified",
       {{"DL1AAA",
         kAAA,
         {"12:00 80 F5BBB 1 1 48/2", "13:15 20 F5BBB 2 5 48/2", "14:16 15 F5BBB 3 6 48/2",
          "15:20 10 F5BBB 4 7 49/2"}},
        {"F5BBB", kBBB, {"12:00 80 DL1AAA 1 1 50/10", "13:10 40 G4CCC 2 1 52/0"}, true},
        {"G4CCC", kCCC, {"13:10 40 F5BBB 1 2 48/2"}}},
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 nil, DL1AAA:3 unverified, "
       "DL1AAA:4 busted-exchange position 48/2, F5BBB:1 ok DL1AAA:1, F5BBB:2 ok G4CCC:1, "
       "G4CCC:1 ok F5BBB:2"},
      {"a cut log with no QSO",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2"}}, {"F5BBB", kBBB, {}, true}},
       "DL1AAA:1 unverified"},
      {"positions by vote: 3 of 4",
       {{"DL1AAA", kAAA, {"12:00 80 OK1XYZ 1 1 50/14"}},
        {"F5BBB", kBBB, {"12:00 80 OK1XYZ 1 2 50/14"}},
        {"G4CCC", kCCC, {"12:00 80 OK1XYZ 1 3 50/14"}},
        {"I2DDD", kDDD, {"12:00 80 OK1XYZ 1 4 51/14"}}},
       "DL1AAA:1 unverified, F5BBB:1 unverified, G4CCC:1 unverified, "
       "I2DDD:1 busted-exchange position 50/14"},
      {"positions by vote: 2 votes hold nothing",
       {{"DL1AAA", kAAA, {"12:00 80 OK1XYZ 1 1 50/14"}},
        {"F5BBB", kBBB, {"12:00 80 OK1XYZ 1 2 50/14"}},
        {"G4CCC", kCCC, {"12:00 80 OK1XYZ 1 3 51/14"}}},
       "DL1AAA:1 unverified, F5BBB:1 unverified, G4CCC:1 unverified"},
      {"positions by vote: 3 of 6 is not more than half",
       {{"DL1AAA", kAAA, {"12:00 80 OK1XYZ 1 1 50/14"}},
        {"F5BBB", kBBB, {"12:00 80 OK1XYZ 1 2 50/14"}},
        {"G4CCC", kCCC, {"12:00 80 OK1XYZ 1 3 50/14"}},
        {"I2DDD", kDDD, {"12:00 80 OK1XYZ 1 4 51/14"}},
        {"K1EEE", kEEE, {"12:00 80 OK1XYZ 1 4 51/14"}},
        {"OH2FFF", kFFF, {"12:00 80 OK1XYZ 1 4 51/14"}}},
       "DL1AAA:1 unverified, F5BBB:1 unverified, G4CCC:1 unverified, I2DDD:1 unverified, "
       "K1EEE:1 unverified, OH2FFF:1 unverified"},
      {"positions by vote: a log's tie abstains",
       {{"DL1AAA", kAAA, {"12:00 80 OK1XYZ 1 1 50/14", "13:00 80 OK1XYZ 2 1 51/14"}},
        {"F5BBB", kBBB, {"12:00 80 OK1XYZ 1 2 50/14"}},
        {"G4CCC", kCCC, {"12:00 80 OK1XYZ 1 3 50/14"}},
        {"I2DDD", kDDD, {"12:00 80 OK1XYZ 1 4 50/14"}},
        {"K1EEE", kEEE, {"12:00 80 OK1XYZ 1 4 51/14"}},
        {"OH2FFF", kFFF, {"12:00 80 OK1XYZ 1 4 51/14"}}},
       "DL1AAA:1 unverified, DL1AAA:2 busted-exchange position 50/14, F5BBB:1 unverified, "
       "G4CCC:1 unverified, I2DDD:1 unverified, K1EEE:1 busted-exchange position 50/14, "
       "OH2FFF:1 busted-exchange position 50/14"},
      {"a position ruling for a station with no log",
       {{"DL1AAA", kAAA, {"12:00 80 OK1XYZ 1 1 50/14"}},
        {"F5BBB", kBBB, {"12:00 80 OK1XYZ 1 2 51/14"}}},
       "DL1AAA:1 busted-exchange position 51/14, F5BBB:1 unverified",
       "",
       [](Rulings& r) {
         r.position["OK1XYZ"] = {{51, 14}, 1};
       }},
      {"a position ruling for a log: declared and ruled both copy right",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2", "13:00 40 F5BBB 2 2 47/2"}},
        {"F5BBB", kBBB, {"12:00 80 DL1AAA 1 1 50/10", "13:00 40 DL1AAA 2 2 50/10"}},
        {"G4CCC", kCCC, {"12:00 80 F5BBB 1 1 46/2"}}},
       "DL1AAA:1 ok F5BBB:1, DL1AAA:2 ok F5BBB:2, F5BBB:1 ok DL1AAA:1, F5BBB:2 ok DL1AAA:2, "
       "G4CCC:1 nil",
       "",
       [](Rulings& r) {
         r.position["F5BBB"] = {{47, 2}, 1};
       }},
      {"accept and reject",
       {{"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2", "13:10 40 F5BBB 2 2 48/2"}},
        {"F5BBB", kBBB, {"13:10 40 DL1AAA 2 2 50/10"}}},
       "DL1AAA:1 ok, DL1AAA:2 ok F5BBB:1, F5BBB:1 ok DL1AAA:2",
       "",
       [](Rulings& r) {
         r.qsos.push_back({1, "DL1AAA", ContestMinute(14, 12, 0), "F5BBB", true, ""});
         r.qsos.push_back({2, "F5BBB", ContestMinute(14, 13, 10), "DL1AAA", false, "late"});
       }},
  };
  return cases;
}

JudgedSeason Judge(const Case& c, int32_t jobs = 1) {
  Rulings rulings;
  if (c.rule) c.rule(rulings);
  JudgeRules rules;
  rules.jobs = jobs;
  if (c.set) c.set(rules);
  return JudgeSeason(BuildSeason(c.logs), rulings, rules);
}

TEST(JudgeSeasonTest, ClassesEveryQso) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const JudgedSeason season = Judge(c);
    EXPECT_EQ(Classes(season), c.classes);
    EXPECT_EQ(Offsets(season), c.offsets);
  }
}

// Every case judged from its logs in reverse order on 8 threads gives the same verdicts.
TEST(JudgeSeasonTest, CasesDependOnNeitherOrderNorThreads) {
  for (Case c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string straight = FullDump(Judge(c));
    std::reverse(c.logs.begin(), c.logs.end());
    EXPECT_EQ(FullDump(Judge(c, 8)), straight);
  }
}

// "CALL rank R status S score X penalty P credited N" of every log.
std::string Scores(const JudgedSeason& season) {
  std::string text;
  for (const LogVerdict& log : season.logs) {
    if (!text.empty()) text += ", ";
    text += log.submission.call + " rank " + std::to_string(log.rank) + " status " +
            std::to_string(static_cast<int>(log.status)) + " score " +
            testing::Number(log.checked_score) + " penalty " + testing::Number(log.penalty) +
            " credited " + std::to_string(log.credited);
  }
  return text;
}

TEST(JudgeSeasonTest, ChecksScoresByHand) {
  JudgeRules rules;
  rules.penalty_hundredths = 150;
  const JudgedSeason season = JudgeSeason(
      BuildSeason({
          // ok 50+2+8 = 60; unique, arctic partner, 50+20+10+100 = 180; nil, 50+2+10 = 62,
          // times 1.5 = 93. 60 + 180 - 93 = 147.
          {"DL1AAA",
           kAAA,
           {"12:00 80 F5BBB 1 1 48/2", "12:10 80 OK1XYZ 2 1 70/20", "12:20 80 G4CCC 3 1 52/0"}},
          {"F5BBB", kBBB, {"12:00 80 DL1AAA 1 1 50/10"}},  // ok 60
          {"G4CCC", kCCC, {"13:00 40 OH2FFF 1 1 67/25"}},  // ok 50+15+25+100 = 190
          // nil 50+3+7 = 60, times 1.5 = 90: never below 0.
          {"I2DDD", kDDD, {"14:00 80 F5BBB 1 1 48/2"}},
          // ok 50+15+25 = 90; unique ZELK 50+20+6+300 = 376; nil 50+17+14 = 81, times 1.5 =
          // 121.5. (90 + 376 - 121.5) x 1.1 = 378.95, rounded half up to 379.0.
          {"OH2FFF",
           kFFF,
           {"13:00 40 G4CCC 1 1 52/0", "13:10 40 ZELK 2 1 47/19", "13:20 40 DL1AAA 3 9 50/11"}},
      }),
      Rulings{}, rules);
  EXPECT_EQ(Scores(season),
            "DL1AAA rank 3 status 0 score 147 penalty 93 credited 2, "
            "F5BBB rank 4 status 0 score 60 penalty 0 credited 1, "
            "G4CCC rank 2 status 0 score 190 penalty 0 credited 1, "
            "I2DDD rank 5 status 0 score 0 penalty 90 credited 0, "
            "OH2FFF rank 1 status 0 score 379 penalty 121.5 credited 2");
  const LogVerdict& arctic = season.logs[4];
  EXPECT_EQ(arctic.qsos[1].credit, 376);
  EXPECT_EQ(arctic.qsos[2].penalty, 121.5);
  EXPECT_EQ(arctic.qsos[2].judged_position, kAAA);
}

TEST(JudgeSeasonTest, AppliesRulingsToScoresAndRanks) {
  Rulings rulings;
  rulings.checklog = {{"OH2FFF", 1}, {"SM3GGG", 2}};
  rulings.exclude = {{"OH2FFF", 3}};
  rulings.special = {{"OK1XYZ", 4}};
  rulings.position = {{"I2DDD", {{46, 9}, 5}}};
  rulings.qsos = {{6, "DL1AAA", ContestMinute(14, 13, 0), "I2DDD", true, ""},
                  {7, "F5BBB", ContestMinute(14, 12, 0), "DL1AAA", false, "no such QSO"}};
  const JudgedSeason season = JudgeSeason(
      BuildSeason({
          // ok 60; nil accepted, from I2DDD's ruled position: 50+4+1 = 55.
          {"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 48/2", "13:00 40 I2DDD 2 5 45/9"}},
          {"F5BBB", kBBB, {"12:00 80 DL1AAA 1 1 50/10"}},  // ok, rejected: no credit
          {"G4CCC", kCCC, {"12:00 20 I2DDD 1 1 45/9"}},    // ok 50+6+9 = 65 (ruled 46/9)
          {"I2DDD", kDDD, {"12:00 20 G4CCC 1 1 52/0"}},    // ok 50+6+9 = 65 from 46/9
          // ok 50+25+96+100 = 271, a checklog by its category.
          {"K1EEE", kEEE, {"12:00 15 OH2FFF 1 1 67/25"}, false, "CHECKLOG"},
          // ok (50+25+96) x 1.1 = 188.1, excluded (which wins over its checklog ruling).
          {"OH2FFF", kFFF, {"12:00 15 K1EEE 1 1 42/-71"}},
          {"SM3GGG", {62, 17}, {"12:00 10 OK1XYZ 1 1 60/15"}},  // special: 50+2+2+300 = 354
      }),
      rulings, JudgeRules{});
  EXPECT_EQ(Scores(season),
            "DL1AAA rank 1 status 0 score 115 penalty 0 credited 2, "
            "F5BBB rank 4 status 0 score 0 penalty 0 credited 0, "
            "G4CCC rank 2 status 0 score 65 penalty 0 credited 1, "
            "I2DDD rank 2 status 0 score 65 penalty 0 credited 1, "
            "K1EEE rank 0 status 1 score 271 penalty 0 credited 1, "
            "OH2FFF rank 0 status 2 score 188.1 penalty 0 credited 1, "
            "SM3GGG rank 0 status 1 score 354 penalty 0 credited 1");
  EXPECT_EQ(Classes(season),
            "DL1AAA:1 ok F5BBB:1, DL1AAA:2 ok, F5BBB:1 ok DL1AAA:1, G4CCC:1 ok I2DDD:1, "
            "I2DDD:1 ok G4CCC:1, K1EEE:1 ok OH2FFF:1, OH2FFF:1 ok K1EEE:1, SM3GGG:1 unique");
  EXPECT_EQ(season.logs[1].qsos[0].ruling, "reject");
  EXPECT_EQ(season.logs[1].qsos[0].ruling_reason, "no such QSO");
  EXPECT_EQ(season.logs[0].qsos[1].ruling, "accept");
}

TEST(JudgeSeasonTest, FlagsADeclaredPositionAndListsAbsentStations) {
  const JudgedSeason season = JudgeSeason(
      BuildSeason({
          {"DL1AAA", kAAA, {"12:00 80 F5BBB 1 1 47/2", "12:10 80 OK1XYZ 2 1 50/14"}},
          {"F5BBB",
           kBBB,
           {"12:00 80 DL1AAA 1 1 50/10", "12:00 40 G4CCC 2 1 52/0", "12:00 20 I2DDD 3 1 45/9"}},
          {"G4CCC", kCCC, {"12:00 40 F5BBB 1 2 47/2", "12:10 80 OK1XYZ 2 1 50/14"}},
          {"I2DDD", kDDD, {"12:00 20 F5BBB 1 3 47/2", "12:10 80 OK1XYZ 2 1 50/14"}},
      }),
      Rulings{}, JudgeRules{});
  // F5BBB declares 48/2; the three who worked it all received 47/2.
  EXPECT_EQ(season.logs[1].position_flag, (Position{47, 2}));
  EXPECT_FALSE(season.logs[0].position_flag);
  EXPECT_EQ(Classes(season),
            "DL1AAA:1 busted-exchange F5BBB:1 position 48/2, DL1AAA:2 unverified, "
            "F5BBB:1 ok DL1AAA:1, F5BBB:2 ok G4CCC:1, F5BBB:3 ok I2DDD:1, "
            "G4CCC:1 busted-exchange F5BBB:2 position 48/2, G4CCC:2 unverified, "
            "I2DDD:1 busted-exchange F5BBB:3 position 48/2, I2DDD:2 unverified");
  ASSERT_EQ(season.absent.size(), 1u);
  EXPECT_EQ(season.absent[0].call, "OK1XYZ");
  EXPECT_EQ(season.absent[0].logs_naming, 3);
  EXPECT_EQ(season.absent[0].position, (Position{50, 14}));
  EXPECT_FALSE(season.judged_alone);
  EXPECT_EQ(season.logs[1].band_changes, 2);
}

// A season of random faults judged on one thread and, its logs shuffled, on eight.
TEST(JudgeSeasonTest, RandomSeasonDependsOnNeitherOrderNorThreads) {
  std::vector<Submission> logs = testing::RandomSeason({});
  Rulings rulings;
  rulings.offset[logs[3].call] = {7, 1};
  JudgeRules rules;
  rules.period_from = ContestMinute(14, 12, 30);
  rules.period_to = ContestMinute(15, 11, 29);
  const JudgedSeason straight = JudgeSeason(logs, rulings, rules);
  std::mt19937 random(7);
  std::shuffle(logs.begin(), logs.end(), random);
  rules.jobs = 8;
  const JudgedSeason shuffled = JudgeSeason(logs, rulings, rules);
  EXPECT_EQ(FullDump(shuffled), FullDump(straight));
  // Every class turns up, and most QSOs are ok.
  std::array<int32_t, kQsoClassCount> counts{};
  int32_t qsos = 0;
  for (const LogVerdict& log : straight.logs) {
    for (size_t c = 0; c < kQsoClassCount; ++c) counts[c] += log.class_counts[c];
    qsos += static_cast<int32_t>(log.qsos.size());
  }
  for (size_t c = 0; c < kQsoClassCount; ++c) EXPECT_GT(counts[c], 0) << kQsoClasses[c].name;
  EXPECT_GT(counts[static_cast<size_t>(QsoClass::kOk)], qsos * 6 / 10);
}

}  // namespace
}  // namespace zelk
