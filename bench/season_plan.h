#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelk::bench {

// What a generated season looks like. The rates of the faults are those of big contests
// (about 1.6 % busted calls, 0.8 % not in log), times `fault_percent` / 100.
struct SeasonOptions {
  int32_t stations = 1000;
  uint64_t seed = 1;
  int32_t qsos_per_log = 590;  // the mean over the logs sent
  int32_t fault_percent = 100;
  // Odd shapes, each a path that must stay linear in a judge (they need 10 stations or more):
  bool station_in_every_log = false;  // one station that every log has worked
  bool pair_of_100 = false;           // two stations with 100 QSOs between them
  bool bust_in_1000_logs = false;     // one call busted the same way in 1,000 logs
  bool log_of_100000 = false;         // one log of 100,000 QSOs
};

// A position in whole degrees, north and east positive.
struct Degrees {
  int32_t latitude = 0;
  int32_t longitude = 0;
  friend bool operator==(const Degrees&, const Degrees&) = default;
};

// How a station's log is written.
enum class LogFormat : uint8_t { kNone, kZelkOut, kCabrillo, kCabrilloChecklog };

struct Station {
  std::string call;
  Degrees position;
  int32_t weight = 1;  // how active: its share of the QSOs
  LogFormat format = LogFormat::kNone;
  int32_t layout = 4;        // the zelk log it is written from: 1 or 4
  bool local_time = false;   // logged in UTC+1 and given to zelk with /t:-3600
  int32_t clock_offset = 0;  // minutes; positive for a clock that runs fast
  bool sends_log() const { return format != LogFormat::kNone; }
};

// What happened on the air: a QSO between two stations.
enum class EventKind : uint8_t {
  kContest,      // in the period
  kRework,       // the same two stations again within the hour: a dupe for zelk's rule
  kOutOfPeriod,  // before the start or after the end
  kShape,        // one of the odd shapes, made without faults
};

struct Event {
  int32_t a = 0, b = 0;  // stations
  int32_t minute = 0;    // true time, minutes from the start of the period
  int16_t band = 20;     // metres
  EventKind kind = EventKind::kContest;
};

// What went wrong on one station's side of a QSO.
enum class Fault : uint8_t {
  kNone,
  kBustedCall,      // the other's call logged one edit away
  kNotLogged,       // the QSO is missing from this log (the other station's is not in log)
  kBustedSerial,    // the serial received is wrong
  kBustedPosition,  // the position received is wrong
  kWrongBand,       // logged on another band
  kSelf,            // the own call logged
  kBothBusted,      // this side and the other busted each other's call
  kMadeUp,          // a QSO with a call that exists nowhere
};

// One station's record of an event, or of a made-up QSO (event -1).
struct Side {
  int32_t event = -1;
  int32_t station = 0;
  int32_t other = -1;    // the station worked; -1 for a made-up QSO
  int32_t partner = -1;  // the other station's side of the same event
  int32_t minute = 0;    // as logged, minutes from the start of the period (UTC)
  int16_t band = 20;     // as logged
  int32_t call = 0;      // the call logged: an index into Season::calls
  int32_t sent = 0;      // the serial sent: the running number of the QSO in its log
  int32_t received = 0;
  Degrees received_position;
  Fault fault = Fault::kNone;
  bool recorded = true;  // false for kNotLogged and for every side of a station with no log
  int32_t line = 0;      // the line of the written file
};

// A whole season: the stations, what happened and how every log recorded it.
struct Season {
  SeasonOptions options;
  int64_t period_from = 0;  // minutes since 2000-01-01 00:00, both ends included
  int64_t period_to = 0;
  std::vector<Station> stations;
  // Every call that a log names: the stations' calls first (index = station), then busted
  // and made-up calls.
  std::vector<std::string> calls;
  std::vector<Event> events;
  std::vector<Side> sides;
  // For each station, its recorded sides in the order of its log.
  std::vector<std::vector<int32_t>> logs;
};

// The contest period of every generated season: 2026-03-14 12:00 to 2026-03-15 11:59 UTC, in
// minutes since 2000-01-01 00:00.
int64_t SeasonPeriodFrom();
inline constexpr int32_t kPeriodMinutes = 24 * 60;

// Plans a season: stations, events, faults, clock offsets and jitter, serials; the calls
// logged. Deterministic for `options`. Nothing is written.
Season PlanSeason(const SeasonOptions& options);

}  // namespace zelk::bench
