#include "season_plan.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "season_calls.h"
#include "season_random.h"

namespace zelk::bench {

namespace {

// The stages' own random sequences.
enum Stream : uint64_t { kStationStream = 1, kEventStream, kOffsetStream, kSideStream };

// Where the calls of a prefix are, in whole degrees; `#` in a prefix is a digit.
struct Region {
  std::string_view prefix;
  int32_t latitude_low, latitude_high, longitude_low, longitude_high;
  int32_t weight;
};
constexpr Region kRegions[] = {
    {"OK#", 49, 50, 13, 18, 6},     {"OM#", 48, 49, 17, 22, 3},    {"DL#", 47, 54, 6, 14, 10},
    {"DK#", 47, 54, 6, 14, 5},      {"G#", 50, 55, -5, 1, 6},      {"F#", 43, 50, -4, 7, 5},
    {"I#", 37, 46, 7, 18, 5},       {"EA#", 36, 43, -9, 3, 5},     {"SP#", 49, 54, 14, 23, 6},
    {"HA#", 46, 48, 16, 22, 4},     {"YU#", 42, 46, 19, 22, 3},    {"S5#", 45, 46, 13, 16, 2},
    {"9A#", 43, 46, 14, 19, 3},     {"OE#", 46, 48, 10, 16, 3},    {"HB9", 46, 47, 6, 10, 2},
    {"PA#", 51, 53, 4, 7, 3},       {"ON#", 50, 51, 3, 6, 2},      {"LZ#", 41, 44, 22, 28, 3},
    {"YO#", 44, 48, 21, 29, 3},     {"UA#", 50, 60, 30, 50, 6},    {"UR#", 45, 52, 23, 40, 4},
    {"SM#", 55, 69, 12, 24, 3},     {"LA#", 58, 71, 5, 30, 2},     {"OH#", 60, 69, 21, 30, 2},
    {"ES#", 58, 59, 22, 28, 1},     {"LY#", 54, 56, 21, 26, 1},    {"JW#", 77, 80, 10, 25, 1},
    {"OX#", 60, 77, -55, -20, 1},   {"TF#", 63, 66, -24, -13, 1},  {"UA9", 55, 70, 60, 90, 3},
    {"KL7", 55, 71, -165, -140, 1}, {"K#", 30, 48, -122, -70, 4},  {"W#", 30, 48, -122, -70, 3},
    {"VE#", 43, 55, -125, -60, 2},  {"JA#", 31, 44, 130, 145, 3},  {"VK#", -40, -12, 115, 153, 1},
    {"ZL#", -46, -35, 167, 178, 1}, {"PY#", -30, -3, -55, -35, 1}, {"LU#", -50, -23, -70, -56, 1},
    {"ZS#", -34, -23, 17, 32, 1},   {"4X#", 30, 33, 34, 35, 1},    {"KC4", -78, -67, -170, 170, 1},
};

// How active stations are: the weight of a class, how many stations in a hundred are of it,
// and how many in a thousand of them send a log (the casual ones least).
struct Activity {
  int32_t weight;
  int32_t per_hundred;
  int32_t logging_per_thousand;
};
constexpr Activity kActivities[] = {
    {1, 45, 780}, {2, 30, 860}, {4, 15, 920}, {8, 8, 960}, {14, 2, 990}};

constexpr int16_t kBands[] = {160, 80, 40, 20, 15, 10};
constexpr uint64_t kBandWeights[] = {8, 20, 25, 25, 14, 8};

// Fault rates per million QSOs, as big contests publish them; scaled by fault_percent.
constexpr int64_t kBustedCallRate = 32000;  // per event: 1.6 % of each side
constexpr int64_t kNotLoggedRate = 16000;   // 0.8 % of the logged QSOs
constexpr int64_t kBustedSerialRate = 14000;
constexpr int64_t kBustedPositionRate = 6000;
constexpr int64_t kWrongBandRate = 6000;
constexpr int64_t kSelfRate = 1000;
constexpr int64_t kBothBustedRate = 400;
constexpr int64_t kReworkRate = 12000;        // per event: worked again within the hour
constexpr int64_t kOutOfPeriodRate = 3000;    // per event
constexpr int64_t kMadeUpRate = 3000;         // per logged QSO
constexpr int64_t kClockOffsetRate = 100000;  // per log with enough QSOs to estimate it

// Two QSOs of the same two stations are at least this far apart, so that no log holds two
// QSOs of one pair within the judge's windows (5 minutes, 30 for the clock offsets) or in one
// clock hour (zelk's dupe rule). Reworks, made on purpose, are closer.
constexpr int32_t kPairSpacing = 63;
// QSOs in the period keep this far from its ends, so that jitter and an estimated clock
// offset cannot carry them out of it.
constexpr int32_t kPeriodMargin = 5;

// The stations of odd shapes (station 0 is ZELK).
constexpr int32_t kEveryLogStation = 1;
constexpr int32_t kPairStations[] = {2, 3};
constexpr int32_t kBustedStation = 4;
constexpr int32_t kBigLogStation = 5;
constexpr int32_t kShapeStations = 10;  // a season needs this many for the odd shapes

std::vector<uint64_t> Cumulative(const std::vector<uint64_t>& weights) {
  std::vector<uint64_t> sums(weights.size());
  std::partial_sum(weights.begin(), weights.end(), sums.begin());
  return sums;
}

int16_t DrawBand(SeasonRandom& random) {
  static const std::vector<uint64_t> kSums =
      Cumulative(std::vector<uint64_t>(std::begin(kBandWeights), std::end(kBandWeights)));
  return kBands[random.Pick(kSums)];
}

int16_t OtherBand(int16_t band, SeasonRandom& random) {
  int16_t other = band;
  while (other == band) other = kBands[random.Below(std::size(kBands))];
  return other;
}

const Region& DrawRegion(SeasonRandom& random) {
  static const std::vector<uint64_t> kSums = [] {
    std::vector<uint64_t> weights;
    for (const Region& region : kRegions) weights.push_back(region.weight);
    return Cumulative(weights);
  }();
  return kRegions[random.Pick(kSums)];
}

Degrees DrawPosition(const Region& region, SeasonRandom& random) {
  return {random.Between(region.latitude_low, region.latitude_high),
          random.Between(region.longitude_low, region.longitude_high)};
}

std::string DrawCall(const Region& region, SeasonRandom& random) {
  std::string call;
  for (char c : region.prefix) {
    call += c == '#' ? static_cast<char>('0' + random.Below(10)) : c;
  }
  const uint64_t length_draw = random.Below(10);
  const int letters = length_draw == 0 ? 1 : (length_draw < 5 ? 2 : 3);
  for (int i = 0; i < letters; ++i) call += static_cast<char>('A' + random.Below(26));
  if (random.Chance(30000)) call += "/P";
  return call;
}

class Planner {
 public:
  explicit Planner(const SeasonOptions& options) {
    season_.options = options;
    season_.period_from = SeasonPeriodFrom();
    season_.period_to = season_.period_from + kPeriodMinutes - 1;
    const int64_t scale = options.fault_percent;
    const auto scaled = [scale](int64_t rate) { return rate * scale / 100; };
    busted_call_ = scaled(kBustedCallRate);
    not_logged_ = scaled(kNotLoggedRate);
    busted_serial_ = scaled(kBustedSerialRate);
    busted_position_ = scaled(kBustedPositionRate);
    wrong_band_ = scaled(kWrongBandRate);
    self_ = scaled(kSelfRate);
    both_busted_ = scaled(kBothBustedRate);
    rework_ = std::min<int64_t>(scaled(kReworkRate), 500000);
    out_of_period_ = std::min<int64_t>(scaled(kOutOfPeriodRate), 500000);
    made_up_ = std::min<int64_t>(scaled(kMadeUpRate), 500000);
    const int64_t total = busted_call_ + not_logged_ + busted_serial_ + busted_position_ +
                          wrong_band_ + self_ + both_busted_;
    if (total > 900000) {  // at most nine QSOs in ten go wrong, each rate cut alike
      for (int64_t* rate : {&busted_call_, &not_logged_, &busted_serial_, &busted_position_,
                            &wrong_band_, &self_, &both_busted_}) {
        *rate = *rate * 900000 / total;
      }
    }
  }

  Season Plan() {
    MakeStations();
    MakeEvents();
    SetClockOffsets();
    MakeSides();
    return std::move(season_);
  }

 private:
  bool Shapes() const {
    const SeasonOptions& o = season_.options;
    return (o.station_in_every_log || o.pair_of_100 || o.bust_in_1000_logs || o.log_of_100000) &&
           o.stations >= kShapeStations;
  }

  int32_t InternCall(const std::string& call) {
    auto [at, added] = call_ids_.try_emplace(call, static_cast<int32_t>(season_.calls.size()));
    if (added) season_.calls.push_back(call);
    return at->second;
  }

  void MakeStations() {
    SeasonRandom random(season_.options.seed, kStationStream);
    std::vector<uint64_t> class_weights;
    for (const Activity& activity : kActivities) class_weights.push_back(activity.per_hundred);
    const std::vector<uint64_t> class_sums = Cumulative(class_weights);
    std::vector<Station>& stations = season_.stations;
    const int32_t count = std::max<int32_t>(season_.options.stations, 2);
    for (int32_t i = 0; i < count; ++i) {
      Station station;
      const Region& region = DrawRegion(random);
      if (i == 0) {
        // The special station, whose QSOs score the ZELK bonus.
        station.call = "ZELK";
        station.position = {68, 33};
      } else {
        station.position = DrawPosition(region, random);
        // Some calls are one edit from another station's, so that a busted call can be a
        // real station's.
        const bool near = i > 1 && random.Chance(40000);
        do {
          station.call =
              near ? BustCall(stations[1 + random.Below(stations.size() - 1)].call, random)
                   : DrawCall(region, random);
        } while (call_ids_.count(station.call) != 0);
      }
      const Activity& activity = kActivities[i == 0 ? 3 : random.Pick(class_sums)];
      station.weight = activity.weight;
      const bool shape_station = Shapes() && i >= 1 && i <= kBigLogStation;
      if (i == 0 || shape_station || random.Chance(activity.logging_per_thousand * 1000)) {
        station.format = LogFormat::kZelkOut;
        if (random.Chance(250000)) {
          const bool checklog = random.Chance(station.weight == 1 ? 120000 : 20000);
          station.format = checklog ? LogFormat::kCabrilloChecklog : LogFormat::kCabrillo;
        }
      }
      station.layout = random.Chance(300000) ? 1 : 4;
      station.local_time = random.Chance(50000);
      InternCall(station.call);
      stations.push_back(std::move(station));
      near_calls_.Add(stations.back().call);
    }
  }

  void MakeEvents() {
    SeasonRandom random(season_.options.seed, kEventStream);
    const std::vector<Station>& stations = season_.stations;
    std::vector<uint64_t> weights;
    uint64_t all = 0, logging = 0;
    for (const Station& station : stations) {
      weights.push_back(static_cast<uint64_t>(station.weight));
      all += static_cast<uint64_t>(station.weight);
      if (station.sends_log()) {
        logging += static_cast<uint64_t>(station.weight);
        ++logs_sent_;
      }
    }
    station_sums_ = Cumulative(weights);
    // A QSO is logged on each side whose station sends a log: 2 * logging / all sides a QSO.
    const uint64_t wanted_qsos =
        static_cast<uint64_t>(season_.options.qsos_per_log) * static_cast<uint64_t>(logs_sent_);
    const uint64_t wanted = logging == 0 ? 0 : wanted_qsos * all / (2 * logging);
    std::vector<Event> drawn;
    const uint64_t draws = wanted + wanted / 12 + 16;
    drawn.reserve(draws);
    for (uint64_t i = 0; i < draws; ++i) {
      Event event;
      event.a = DrawStation(random, -1);
      event.b = DrawStation(random, event.a);
      event.band = DrawBand(random);
      if (random.Chance(out_of_period_)) {
        event.kind = EventKind::kOutOfPeriod;
        const int32_t outside = random.Between(10, 120);
        event.minute = random.Below(2) == 0 ? -outside : kPeriodMinutes - 1 + outside;
      } else {
        event.minute = random.Between(kPeriodMargin, kPeriodMinutes - 1 - kPeriodMargin);
      }
      drawn.push_back(event);
    }
    // Keep the QSOs of one pair kPairSpacing apart, then as many as wanted, in the order drawn.
    std::vector<uint32_t> order(drawn.size());
    std::iota(order.begin(), order.end(), 0U);
    const auto pair = [&](uint32_t i) {
      const Event& e = drawn[i];
      return std::make_pair(std::min(e.a, e.b), std::max(e.a, e.b));
    };
    std::sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) {
      return std::make_tuple(pair(x), drawn[x].minute, x) <
             std::make_tuple(pair(y), drawn[y].minute, y);
    });
    std::vector<bool> kept(drawn.size(), false);
    int32_t last_kept = 0;
    for (size_t k = 0; k < order.size(); ++k) {
      const Event& event = drawn[order[k]];
      if (k > 0 && pair(order[k]) == pair(order[k - 1]) &&
          event.minute - last_kept < kPairSpacing) {
        continue;
      }
      kept[order[k]] = true;
      last_kept = event.minute;
    }
    std::vector<Event>& events = season_.events;
    for (size_t i = 0; i < drawn.size() && events.size() < wanted; ++i) {
      if (kept[i]) events.push_back(drawn[i]);
    }
    // Worked again within the hour, on the same band or another, 10 to 25 minutes later.
    const size_t contest_events = events.size();
    for (size_t i = 0; i < contest_events; ++i) {
      if (events[i].kind != EventKind::kContest || !random.Chance(rework_)) continue;
      Event again = events[i];
      again.kind = EventKind::kRework;
      again.minute += random.Between(10, 25);
      if (random.Below(2) == 0) again.band = OtherBand(again.band, random);
      if (again.minute <= kPeriodMinutes - 1 - kPeriodMargin) events.push_back(again);
    }
    AddShapes(random);
  }

  int32_t DrawStation(SeasonRandom& random, int32_t other) {
    for (;;) {
      const auto station = static_cast<int32_t>(random.Pick(station_sums_));
      if (station != other) return station;
    }
  }

  void AddShapes(SeasonRandom& random) {
    if (!Shapes()) return;
    const SeasonOptions& options = season_.options;
    const auto stations = static_cast<int32_t>(season_.stations.size());
    std::vector<Event>& events = season_.events;
    const auto add = [&](int32_t a, int32_t b, int32_t minute, int16_t band, EventKind kind) {
      events.push_back({a, b, minute, band, kind});
    };
    const auto any_minute = [&] {
      return random.Between(kPeriodMargin, kPeriodMinutes - 1 - kPeriodMargin);
    };
    if (options.station_in_every_log) {
      for (int32_t i = 0; i < stations; ++i) {
        if (i != kEveryLogStation && season_.stations[static_cast<size_t>(i)].sends_log()) {
          add(i, kEveryLogStation, any_minute(), DrawBand(random), EventKind::kShape);
        }
      }
    }
    if (options.pair_of_100) {
      for (int32_t i = 0; i < 100; ++i) {
        add(kPairStations[0], kPairStations[1], kPeriodMargin + 14 * i, kBands[i % 6],
            EventKind::kShape);
      }
    }
    if (options.bust_in_1000_logs) {
      shape_bust_call_ = InternCall(BustCall(season_.stations[kBustedStation].call, random));
      int32_t logs = 0;
      for (int32_t i = 0; i < stations && logs < 1000; ++i) {
        if (i == kBustedStation || !season_.stations[static_cast<size_t>(i)].sends_log()) continue;
        shape_busts_.insert(static_cast<int32_t>(events.size()));
        add(i, kBustedStation, any_minute(), DrawBand(random), EventKind::kShape);
        ++logs;
      }
    }
    if (options.log_of_100000) {
      for (int32_t i = 0; i < 100000; ++i) {
        add(kBigLogStation, DrawStation(random, kBigLogStation), any_minute(), DrawBand(random),
            EventKind::kShape);
      }
    }
  }

  // A clock off by 3 to 20 minutes for some logs, each with enough QSOs with other logs for
  // its offset to be estimated (the judge needs at least 5 pairs).
  void SetClockOffsets() {
    SeasonRandom random(season_.options.seed, kOffsetStream);
    std::vector<int32_t> paired(season_.stations.size(), 0);
    for (const Event& event : season_.events) {
      const Station& a = season_.stations[static_cast<size_t>(event.a)];
      const Station& b = season_.stations[static_cast<size_t>(event.b)];
      if (a.sends_log() && b.sends_log()) {
        ++paired[static_cast<size_t>(event.a)];
        ++paired[static_cast<size_t>(event.b)];
      }
    }
    for (size_t i = 0; i < season_.stations.size(); ++i) {
      Station& station = season_.stations[i];
      const bool offset = random.Chance(kClockOffsetRate);
      const int32_t minutes = random.Between(3, 20) * (random.Below(2) == 0 ? 1 : -1);
      if (station.sends_log() && paired[i] >= 20 && offset) station.clock_offset = minutes;
    }
  }

  int32_t Jitter(SeasonRandom& random) {
    const uint64_t draw = random.Below(10);
    return draw == 0 ? -1 : (draw == 1 ? 1 : 0);
  }

  static int32_t BustSerial(int32_t serial, SeasonRandom& random) {
    int32_t busted = serial;
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%03d", serial);
    switch (random.Below(3)) {
      case 0:  // one more or one less
        busted = serial + (random.Below(2) == 0 ? 1 : -1);
        break;
      case 1: {  // one digit copied wrong
        const size_t at = random.Below(static_cast<uint64_t>(length));
        digits[at] = static_cast<char>('0' + (digits[at] - '0' + 1 + random.Below(9)) % 10);
        busted = std::atoi(digits);
        break;
      }
      default: {  // two neighbouring digits swapped
        const size_t at = random.Below(static_cast<uint64_t>(length - 1));
        std::swap(digits[at], digits[at + 1]);
        busted = std::atoi(digits);
        break;
      }
    }
    if (busted < 1 || busted == serial) busted = serial + 1;
    return busted;
  }

  static Degrees BustPosition(Degrees position, SeasonRandom& random) {
    Degrees busted = position;
    const uint64_t draw = random.Below(10);
    if (draw < 5) {
      const int32_t by = random.Between(1, 3) * (random.Below(2) == 0 ? 1 : -1);
      busted.latitude =
          std::abs(position.latitude + by) <= 90 ? position.latitude + by : position.latitude - by;
    } else if (draw < 9) {
      const int32_t by = random.Between(1, 5) * (random.Below(2) == 0 ? 1 : -1);
      busted.longitude = std::abs(position.longitude + by) <= 180 ? position.longitude + by
                                                                  : position.longitude - by;
    } else {
      busted.latitude = position.latitude == 0 ? 2 : -position.latitude;  // N for S
    }
    return busted;
  }

  // A busted form of the call of `other` as `station` logs it: now and then the call of a
  // station one edit away, else an edit of it; never the own call.
  int32_t BustedCallOf(int32_t other, int32_t station, SeasonRandom& random) {
    const std::string& call = season_.calls[static_cast<size_t>(other)];
    near_found_.clear();
    near_calls_.Find(call, near_found_);
    std::erase(near_found_, station);
    if (!near_found_.empty() && random.Chance(300000)) {
      return near_found_[random.Below(near_found_.size())];
    }
    const std::string& own = season_.calls[static_cast<size_t>(station)];
    std::string busted = BustCall(call, random);
    while (busted == own) busted = BustCall(call, random);
    return InternCall(busted);
  }

  std::string MadeUpCall(SeasonRandom& random) {
    for (;;) {
      std::string call = DrawCall(DrawRegion(random), random);
      if (call_ids_.count(call) == 0 && !near_calls_.Touches(call)) return call;
    }
  }

  Fault DrawFault(SeasonRandom& random) {
    int64_t draw = static_cast<int64_t>(random.Below(1000000));
    const std::pair<int64_t, Fault> rates[] = {
        {busted_call_, Fault::kBustedCall},     {not_logged_, Fault::kNotLogged},
        {busted_serial_, Fault::kBustedSerial}, {busted_position_, Fault::kBustedPosition},
        {wrong_band_, Fault::kWrongBand},       {self_, Fault::kSelf},
        {both_busted_, Fault::kBothBusted},
    };
    for (const auto& [rate, fault] : rates) {
      if (draw < rate) return fault;
      draw -= rate;
    }
    return Fault::kNone;
  }

  void MakeSides() {
    SeasonRandom random(season_.options.seed, kSideStream);
    std::vector<Station>& stations = season_.stations;
    std::vector<Side>& sides = season_.sides;
    sides.reserve(season_.events.size() * 2 + 16);
    for (size_t e = 0; e < season_.events.size(); ++e) {
      const Event& event = season_.events[e];
      const auto first = static_cast<int32_t>(sides.size());
      for (int32_t station : {event.a, event.b}) {
        Side side;
        side.event = static_cast<int32_t>(e);
        side.station = station;
        side.other = station == event.a ? event.b : event.a;
        side.partner = station == event.a ? first + 1 : first;
        side.band = event.band;
        side.call = side.other;
        const Station& own = stations[static_cast<size_t>(station)];
        side.recorded = own.sends_log();
        side.minute = event.minute + (own.sends_log() ? own.clock_offset + Jitter(random) : 0);
        sides.push_back(side);
      }
      Side& a = sides[static_cast<size_t>(first)];
      Side& b = sides[static_cast<size_t>(first) + 1];
      if (event.kind == EventKind::kContest) {
        const Fault fault = DrawFault(random);
        Side& on = random.Below(2) == 0 ? a : b;
        Side& off = &on == &a ? b : a;
        const bool both_log = a.recorded && b.recorded;
        const bool two_sided = fault == Fault::kNotLogged || fault == Fault::kBothBusted;
        if (fault != Fault::kNone && on.recorded && (both_log || !two_sided)) {
          on.fault = fault;
          if (fault == Fault::kNotLogged) on.recorded = false;
          if (fault == Fault::kBothBusted) off.fault = fault;
        }
      } else if (shape_busts_.count(static_cast<int32_t>(e)) != 0) {
        a.fault = Fault::kBustedCall;
      }
    }
    AddMadeUpQsos(random);
    NumberTheLogs();
    for (Side& side : sides) FillExchange(side, random);
  }

  void AddMadeUpQsos(SeasonRandom& random) {
    std::vector<uint64_t> weights;
    for (const Station& station : season_.stations) {
      weights.push_back(station.sends_log() ? static_cast<uint64_t>(station.weight) : 0);
    }
    if (logs_sent_ == 0) return;
    const std::vector<uint64_t> sums = Cumulative(weights);
    int64_t logged = 0;
    for (const Side& side : season_.sides) logged += side.recorded ? 1 : 0;
    const int64_t count = logged * made_up_ / 1000000;
    for (int64_t i = 0; i < count; ++i) {
      Side side;
      side.station = static_cast<int32_t>(random.Pick(sums));
      const Station& own = season_.stations[static_cast<size_t>(side.station)];
      side.minute =
          random.Between(kPeriodMargin, kPeriodMinutes - 1 - kPeriodMargin) + own.clock_offset;
      side.band = DrawBand(random);
      side.call = InternCall(MadeUpCall(random));
      side.received = random.Between(1, 400);
      side.received_position = DrawPosition(DrawRegion(random), random);
      side.fault = Fault::kMadeUp;
      season_.sides.push_back(side);
    }
  }

  // Puts each station's sides in the order of its clock and numbers them: the serial sent is
  // the running number of the QSO in the log (a QSO missing from the log sent the number that
  // the next one gets). A station with no log numbers every QSO it made.
  void NumberTheLogs() {
    const std::vector<Side>& sides = season_.sides;
    std::vector<std::vector<int32_t>> by_station(season_.stations.size());
    for (size_t i = 0; i < sides.size(); ++i) {
      by_station[static_cast<size_t>(sides[i].station)].push_back(static_cast<int32_t>(i));
    }
    season_.logs.assign(season_.stations.size(), {});
    for (size_t s = 0; s < by_station.size(); ++s) {
      std::vector<int32_t>& order = by_station[s];
      std::sort(order.begin(), order.end(), [&](int32_t x, int32_t y) {
        return std::make_pair(sides[static_cast<size_t>(x)].minute, x) <
               std::make_pair(sides[static_cast<size_t>(y)].minute, y);
      });
      const bool logs = season_.stations[s].sends_log();
      int32_t number = 0;
      for (int32_t i : order) {
        Side& side = season_.sides[static_cast<size_t>(i)];
        const bool counted = side.recorded || !logs;
        side.sent = number + 1;
        if (counted) ++number;
        if (side.recorded) season_.logs[s].push_back(i);
      }
    }
  }

  // What the side received, and its fault applied to what it logged.
  void FillExchange(Side& side, SeasonRandom& random) {
    if (side.fault == Fault::kMadeUp) return;
    const Side& partner = season_.sides[static_cast<size_t>(side.partner)];
    side.received = partner.sent;
    side.received_position = season_.stations[static_cast<size_t>(side.other)].position;
    switch (side.fault) {
      case Fault::kBustedCall:
      case Fault::kBothBusted:
        side.call = season_.events[static_cast<size_t>(side.event)].kind == EventKind::kShape
                        ? shape_bust_call_
                        : BustedCallOf(side.other, side.station, random);
        break;
      case Fault::kBustedSerial:
        side.received = BustSerial(side.received, random);
        break;
      case Fault::kBustedPosition:
        side.received_position = BustPosition(side.received_position, random);
        break;
      case Fault::kWrongBand:
        side.band = OtherBand(side.band, random);
        break;
      case Fault::kSelf:
        side.call = side.station;
        break;
      default:
        break;
    }
  }

  Season season_;
  std::unordered_map<std::string, int32_t> call_ids_;
  NearCalls near_calls_;  // the stations' calls, by station
  std::vector<int32_t> near_found_;
  std::vector<uint64_t> station_sums_;
  int32_t logs_sent_ = 0;
  int32_t shape_bust_call_ = -1;
  std::unordered_set<int32_t> shape_busts_;  // events of the call busted in 1,000 logs
  int64_t busted_call_, not_logged_, busted_serial_, busted_position_, wrong_band_, self_,
      both_busted_, rework_, out_of_period_, made_up_;
};

}  // namespace

int64_t SeasonPeriodFrom() {
  using namespace std::chrono;
  const auto days = sys_days{year{2026} / March / 14} - sys_days{year{2000} / January / 1};
  return static_cast<int64_t>(days.count()) * 24 * 60 + 12 * 60;
}

Season PlanSeason(const SeasonOptions& options) {
  return Planner(options).Plan();
}

}  // namespace zelk::bench
