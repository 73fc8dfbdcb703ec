#include "season_truth.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include "season_calls.h"

namespace zelk::bench {

namespace {

// How a side stands after the QSO's own record is read, before the calls' votes.
enum class Standing : uint8_t {
  kDecided,  // its class is known
  kNil,      // no usable record of the partner: the call logged sent a log
  kAbsent,   // no usable record of the partner: the call logged sent no log
};

class Classifier {
 public:
  Classifier(const Season& season, int32_t window)
      : season_(season),
        reach_(window + 2),  // jitter and an estimated clock offset each add a minute
        truth_(season.sides.size()),
        standing_(season.sides.size(), Standing::kDecided),
        log_alone_(season.sides.size(), false),
        mutual_(season.sides.size(), false) {
    for (const Station& station : season.stations) near_.Add(station.call);
  }

  std::vector<TruthClass> Classify() {
    ClassAlone();
    ClassByRecord();
    ClassAbsentCalls();
    IndexByCall();
    MarkOtherPairings();
    MarkBustedCallSearch();
    return std::move(truth_);
  }

 private:
  const Side& side(int32_t i) const { return season_.sides[static_cast<size_t>(i)]; }
  const Station& station(int32_t i) const { return season_.stations[static_cast<size_t>(i)]; }
  bool Logs(int32_t call) const {
    return call < static_cast<int32_t>(season_.stations.size()) && station(call).sends_log();
  }
  int32_t Corrected(const Side& s) const { return s.minute - station(s.station).clock_offset; }

  void Set(int32_t i, QsoClass value, bool ambiguous = false) {
    truth_[static_cast<size_t>(i)] = {value, ambiguous};
  }
  void MarkAmbiguous(int32_t i) { truth_[static_cast<size_t>(i)].ambiguous = true; }
  // A side that the matching may link another way, and the partner's record of it, which then
  // loses its link too.
  void MarkWithPartner(int32_t i) {
    MarkAmbiguous(i);
    const int32_t partner = side(i).partner;
    if (partner >= 0 && side(partner).recorded) MarkAmbiguous(partner);
  }

  // Out of period, zelk's dupe rule (the same call in the same clock hour of the listing,
  // every line counted in its order) and the own call, in that order.
  void ClassAlone() {
    for (size_t s = 0; s < season_.logs.size(); ++s) {
      std::set<std::pair<int32_t, int64_t>> heard;  // call, hour of the day
      for (int32_t i : season_.logs[s]) {
        const Side& q = side(i);
        const int64_t hour = (season_.period_from + q.minute) % 1440 / 60;
        const bool dupe = !heard.emplace(q.call, hour).second;
        const bool outside = q.event >= 0 && season_.events[static_cast<size_t>(q.event)].kind ==
                                                 EventKind::kOutOfPeriod;
        if (outside || dupe || q.call == q.station) {
          Set(i, outside ? QsoClass::kOutOfPeriod : (dupe ? QsoClass::kDupe : QsoClass::kSelf));
          log_alone_[static_cast<size_t>(i)] = outside || dupe;
        }
      }
    }
  }

  // The class from the QSO's own record and the partner's record of it.
  void ClassByRecord() {
    for (size_t s = 0; s < season_.logs.size(); ++s) {
      for (int32_t i : season_.logs[s]) {
        const Side& q = side(i);
        if (q.call == q.station) continue;  // self: no evidence, and its class is known
        const bool fixed = log_alone_[static_cast<size_t>(i)];
        const bool usable = q.partner >= 0 && side(q.partner).recorded &&
                            side(q.partner).call != side(q.partner).station;
        if (!usable) {
          if (!fixed) {
            standing_[static_cast<size_t>(i)] = Logs(q.call) ? Standing::kNil : Standing::kAbsent;
          }
          continue;
        }
        const Side& o = side(q.partner);
        const bool right_here = q.call == q.other;
        const bool right_there = o.call == q.station;
        const bool same_band = q.band == o.band;
        if (right_here && right_there && same_band) {
          mutual_[static_cast<size_t>(i)] = true;
          if (!fixed) Set(i, Exchange(q, o));
          continue;
        }
        if (fixed) continue;
        // A link that the search for busted calls or wrong bands must find, which a judge
        // may not look for among dupes and QSOs out of the period.
        const bool doubtful_link = log_alone_[static_cast<size_t>(q.partner)];
        if (right_here && right_there) {
          Set(i, QsoClass::kWrongBand, doubtful_link);
        } else if (!right_here && right_there && same_band) {
          Set(i, QsoClass::kBustedCall, doubtful_link || !BustFound(q, o));
        } else if (right_here && !right_there && same_band) {
          Set(i, Exchange(q, o), doubtful_link || !BustFound(o, q));
        } else {
          Set(i, QsoClass::kBustedCall, true);  // both busted, or a bust and another band
        }
      }
    }
  }

  // ok or busted-exchange for `q` paired with the partner's `o`.
  QsoClass Exchange(const Side& q, const Side& o) const {
    const bool serial = q.received == o.sent;
    const bool position = q.received_position == station(o.station).position;
    return serial && position ? QsoClass::kOk : QsoClass::kBustedExchange;
  }

  // True when the search for busted calls finds `busted`, which logged the call of `right`'s
  // station one edit away, by its partner's QSO `right`: a serial agrees.
  bool BustFound(const Side& busted, const Side& right) const {
    const std::string& logged = season_.calls[static_cast<size_t>(busted.call)];
    const std::string& worked = season_.calls[static_cast<size_t>(busted.other)];
    return CallsOneEditApart(logged, worked) &&
           (busted.received == right.sent || right.received == busted.sent);
  }

  // The QSOs that name a call that sent no log: unique when no other log names the call,
  // else unverified, or busted-exchange when the logs' majority position differs from the
  // one received. Two readings of "names" and "votes" (every QSO of the logs; only their
  // QSOs that are themselves unique or unverified) must agree, else the class is ambiguous.
  void ClassAbsentCalls() {
    std::map<int32_t, std::vector<int32_t>> by_call;  // every recorded side naming an absent call
    for (const auto& log : season_.logs) {
      for (int32_t i : log) {
        if (!Logs(side(i).call) && side(i).call != side(i).station) {
          by_call[side(i).call].push_back(i);
        }
      }
    }
    for (const auto& [call, named] : by_call) {
      std::vector<int32_t> absent;
      for (int32_t i : named) {
        if (standing_[static_cast<size_t>(i)] == Standing::kAbsent) absent.push_back(i);
      }
      const CallVerdict every = JudgeCall(named);
      const CallVerdict only = JudgeCall(absent);
      for (int32_t i : absent) {
        const QsoClass by_every = every.ClassOf(side(i));
        const QsoClass by_only = only.ClassOf(side(i));
        Set(i, by_every, by_every != by_only);
      }
    }
    for (size_t i = 0; i < season_.sides.size(); ++i) {
      if (standing_[i] == Standing::kNil) Set(static_cast<int32_t>(i), QsoClass::kNil);
    }
  }

  // What the logs that name a call with no log say of it.
  struct CallVerdict {
    int32_t logs = 0;                 // how many name it
    std::optional<Degrees> majority;  // the position that the votes hold, if any

    // The class of a QSO with the call, of one of those logs.
    QsoClass ClassOf(const Side& q) const {
      if (logs <= 1) return QsoClass::kUnique;
      return majority && !(*majority == q.received_position) ? QsoClass::kBustedExchange
                                                             : QsoClass::kUnverified;
    }
  };

  // The verdict of `named`, the QSOs that name one call: each log gives one vote, the
  // position it received most often (a tie abstains); the position with the most votes holds
  // when it has at least three and more than half of them.
  CallVerdict JudgeCall(const std::vector<int32_t>& named) const {
    using Place = std::pair<int32_t, int32_t>;
    std::map<int32_t, std::map<Place, int32_t>> received;  // log -> position -> QSOs
    for (int32_t i : named) {
      const Side& n = side(i);
      ++received[n.station][{n.received_position.latitude, n.received_position.longitude}];
    }
    CallVerdict verdict;
    verdict.logs = static_cast<int32_t>(received.size());
    std::map<Place, int32_t> votes;
    int32_t voters = 0;
    for (const auto& [log, counts] : received) {
      int32_t best = 0, ties = 0;
      Place choice;
      for (const auto& [position, count] : counts) {
        if (count > best) {
          best = count;
          ties = 1;
          choice = position;
        } else if (count == best) {
          ++ties;
        }
      }
      if (ties == 1) {
        ++votes[choice];
        ++voters;
      }
    }
    for (const auto& [position, count] : votes) {
      if (count >= 3 && 2 * count > voters)
        verdict.majority = Degrees{position.first, position.second};
    }
    return verdict;
  }

  // Every recorded side by (station, call logged, corrected minute).
  struct Filed {
    int32_t station, call, minute, side;
    auto Key() const { return std::make_tuple(station, call, minute); }
  };
  void IndexByCall() {
    for (const auto& log : season_.logs) {
      for (int32_t i : log)
        by_call_.push_back({side(i).station, side(i).call, Corrected(side(i)), i});
    }
    std::sort(by_call_.begin(), by_call_.end(), [](const Filed& x, const Filed& y) {
      return std::make_tuple(x.station, x.call, x.minute, x.side) <
             std::make_tuple(y.station, y.call, y.minute, y.side);
    });
  }

  // The sides of `station`'s log that name `call` within reach of `minute` (corrected).
  std::span<const Filed> Near(int32_t station, int32_t call, int32_t minute) const {
    const auto low = std::lower_bound(
        by_call_.begin(), by_call_.end(), std::make_tuple(station, call, minute - reach_),
        [](const Filed& f, const auto& key) { return f.Key() < key; });
    const auto high =
        std::upper_bound(low, by_call_.end(), std::make_tuple(station, call, minute + reach_),
                         [](const auto& key, const Filed& f) { return key < f.Key(); });
    return {low, high};
  }

  // A log that holds another QSO with this one's station, near in time, than the partner's
  // record of it: the pairing or the search for wrong bands may take either.
  void MarkOtherPairings() {
    for (const auto& log : season_.logs) {
      for (int32_t i : log) {
        const Side& q = side(i);
        if (q.call == q.station || !Logs(q.call)) continue;
        for (const Filed& filed : Near(q.call, q.station, Corrected(q))) {
          const int32_t other = filed.side;
          if (other == q.partner) continue;
          MarkWithPartner(i);
          MarkWithPartner(other);
        }
      }
    }
  }

  // A QSO left unpaired by the pairing, searched for a station one edit from the call logged
  // whose log has an unpaired QSO with this one's station, on the band, near in time, with a
  // serial that agrees: a busted call. It must find exactly its partner's record when it is
  // busted-call, and nothing else.
  void MarkBustedCallSearch() {
    std::vector<int32_t> stations;
    for (const auto& log : season_.logs) {
      for (int32_t i : log) {
        const Side& q = side(i);
        if (q.call == q.station || mutual_[static_cast<size_t>(i)]) continue;
        const TruthClass& t = truth_[static_cast<size_t>(i)];
        const bool busted = t.value == QsoClass::kBustedCall && !log_alone_[static_cast<size_t>(i)];
        stations.clear();
        near_.Find(season_.calls[static_cast<size_t>(q.call)], stations);
        std::vector<int32_t> found;
        for (int32_t d : stations) {
          if (!station(d).sends_log()) continue;
          for (const Filed& filed : Near(d, q.station, Corrected(q))) {
            const int32_t other = filed.side;
            const Side& r = side(other);
            if (mutual_[static_cast<size_t>(other)] || r.band != q.band) continue;
            if (q.received == r.sent || r.received == q.sent) found.push_back(other);
          }
        }
        const bool as_meant = busted ? found.size() == 1 && found[0] == q.partner : found.empty();
        if (as_meant) continue;
        MarkWithPartner(i);
        for (int32_t other : found) MarkWithPartner(other);
      }
    }
  }

  const Season& season_;
  const int32_t reach_;
  std::vector<TruthClass> truth_;
  std::vector<Standing> standing_;
  std::vector<bool> log_alone_;  // out of period or dupe
  std::vector<bool> mutual_;     // both name each other, on one band: paired first
  NearCalls near_;               // the stations' calls, by station
  std::vector<Filed> by_call_;
};

}  // namespace

std::vector<TruthClass> ClassifySeason(const Season& season, int32_t window) {
  return Classifier(season, window).Classify();
}

}  // namespace zelk::bench
