#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zelk {

// The class of a judged QSO: exactly one for every QSO of every judged log.
enum class QsoClass : uint8_t {
  kOutOfPeriod,
  kDupe,
  kSelf,
  kOk,
  kBustedExchange,
  kBustedCall,
  kWrongBand,
  kNil,
  kUnique,
  kUnverified,
};

inline constexpr size_t kQsoClassCount = 10;

// Each class with its spelling in the verdicts and reports ("busted-call"), its column in
// results.csv ("busted_call"), and whether it earns credit and costs a penalty.
struct QsoClassRow {
  QsoClass value;
  std::string_view name;
  std::string_view column;
  bool credit;
  bool penalty;
};

inline constexpr std::array<QsoClassRow, kQsoClassCount> kQsoClasses = {{
    {QsoClass::kOutOfPeriod, "out-of-period", "out_of_period", false, false},
    {QsoClass::kDupe, "dupe", "dupe", false, false},
    {QsoClass::kSelf, "self", "self", false, false},
    {QsoClass::kOk, "ok", "ok", true, false},
    {QsoClass::kBustedExchange, "busted-exchange", "busted_exchange", false, false},
    {QsoClass::kBustedCall, "busted-call", "busted_call", false, true},
    {QsoClass::kWrongBand, "wrong-band", "wrong_band", false, false},
    {QsoClass::kNil, "nil", "nil", false, true},
    {QsoClass::kUnique, "unique", "unique", true, false},
    {QsoClass::kUnverified, "unverified", "unverified", true, false},
}};

inline const QsoClassRow& ClassRow(QsoClass value) {
  return kQsoClasses[static_cast<size_t>(value)];
}

}  // namespace zelk
