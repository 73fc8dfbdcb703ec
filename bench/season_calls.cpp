#include "season_calls.h"

#include <algorithm>
#include <string_view>

namespace zelk::bench {

namespace {

constexpr std::string_view kCallCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// `call` without its first or its last `/` part ("DL/K1ABC" -> "K1ABC", "K1ABC/P" -> "K1ABC");
// empty when it has no `/`.
std::string_view WithoutFirstPart(std::string_view call) {
  const size_t slash = call.find('/');
  return slash == std::string_view::npos ? std::string_view() : call.substr(slash + 1);
}
std::string_view WithoutLastPart(std::string_view call) {
  const size_t slash = call.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : call.substr(0, slash);
}

bool OnePartLonger(std::string_view longer, std::string_view shorter) {
  return !shorter.empty() &&
         (WithoutFirstPart(longer) == shorter || WithoutLastPart(longer) == shorter);
}

// True when dropping one character of `longer` gives `shorter`.
bool OneDropped(std::string_view longer, std::string_view shorter) {
  if (longer.size() != shorter.size() + 1) return false;
  size_t same = 0;
  while (same < shorter.size() && longer[same] == shorter[same]) ++same;
  return longer.substr(same + 1) == shorter.substr(same);
}

// The keys that NearCalls files `call` under, and looks it up by.
std::vector<std::string> Keys(std::string_view call) {
  std::vector<std::string> keys;
  keys.emplace_back(call);
  for (size_t i = 0; i < call.size(); ++i) {
    std::string dropped(call);
    dropped.erase(i, 1);
    keys.push_back(std::move(dropped));
  }
  if (!WithoutFirstPart(call).empty()) keys.emplace_back(WithoutFirstPart(call));
  if (!WithoutLastPart(call).empty()) keys.emplace_back(WithoutLastPart(call));
  return keys;
}

// A letter or digit other than `old`.
char OtherCharacter(char old, SeasonRandom& random) {
  char next = old;
  while (next == old) next = kCallCharacters[random.Below(kCallCharacters.size())];
  return next;
}

// The places of `call` where `fits` holds, one of them drawn; npos when there is none.
template <typename Fits>
size_t DrawPlace(const std::string& call, SeasonRandom& random, Fits fits) {
  std::vector<size_t> places;
  for (size_t i = 0; i < call.size(); ++i) {
    if (fits(i)) places.push_back(i);
  }
  return places.empty() ? std::string::npos : places[random.Below(places.size())];
}

}  // namespace

bool CallsOneEditApart(std::string_view a, std::string_view b) {
  if (a == b) return false;
  if (OnePartLonger(a, b) || OnePartLonger(b, a)) return true;
  if (a.size() == b.size() + 1) return OneDropped(a, b);
  if (b.size() == a.size() + 1) return OneDropped(b, a);
  if (a.size() != b.size()) return false;
  size_t first = 0;
  while (a[first] == b[first]) ++first;                         // a != b, so a place differs
  if (a.substr(first + 1) == b.substr(first + 1)) return true;  // one character changed
  return first + 1 < a.size() && a[first] == b[first + 1] && a[first + 1] == b[first] &&
         a.substr(first + 2) == b.substr(first + 2);  // two neighbours swapped
}

std::string EditCall(const std::string& call, CallEdit edit, SeasonRandom& random) {
  std::string edited = call;
  const auto plain = [&](size_t i) { return call[i] != '/'; };
  switch (edit) {
    case CallEdit::kChange: {
      const size_t at = DrawPlace(call, random, plain);
      if (at != std::string::npos) edited[at] = OtherCharacter(call[at], random);
      break;
    }
    case CallEdit::kDrop: {
      // Not a part's only character, which would leave "K1ABC/".
      const size_t at = DrawPlace(call, random, [&](size_t i) {
        const bool alone =
            (i == 0 || call[i - 1] == '/') && (i + 1 == call.size() || call[i + 1] == '/');
        return plain(i) && !alone;
      });
      if (at != std::string::npos && call.size() > 3) edited.erase(at, 1);
      break;
    }
    case CallEdit::kAdd: {
      const size_t at = random.Below(call.size() + 1);
      edited.insert(edited.begin() + static_cast<std::ptrdiff_t>(at),
                    kCallCharacters[random.Below(kCallCharacters.size())]);
      break;
    }
    case CallEdit::kSwap: {
      const size_t at = DrawPlace(call, random, [&](size_t i) {
        return i + 1 < call.size() && plain(i) && plain(i + 1) && call[i] != call[i + 1];
      });
      if (at != std::string::npos) std::swap(edited[at], edited[at + 1]);
      break;
    }
    case CallEdit::kPortable:
      if (call.size() > 2 && call.ends_with("/P")) {
        edited.resize(call.size() - 2);
      } else {
        edited += "/P";
      }
      break;
  }
  return edited;
}

std::string BustCall(const std::string& call, SeasonRandom& random) {
  // Out of 100: changed 40, swapped 20, dropped 15, added 10, /P 15.
  static constexpr struct {
    CallEdit edit;
    int32_t below;
  } kEdits[] = {{CallEdit::kChange, 40},
                {CallEdit::kSwap, 60},
                {CallEdit::kDrop, 75},
                {CallEdit::kAdd, 85},
                {CallEdit::kPortable, 100}};
  for (;;) {
    const auto draw = static_cast<int32_t>(random.Below(100));
    CallEdit edit = CallEdit::kChange;
    for (const auto& row : kEdits) {
      if (draw < row.below) {
        edit = row.edit;
        break;
      }
    }
    std::string busted = EditCall(call, edit, random);
    if (busted != call) return busted;
  }
}

int32_t NearCalls::Add(const std::string& call) {
  const auto id = static_cast<int32_t>(calls_.size());
  calls_.push_back(call);
  for (std::string& key : Keys(call)) {
    std::vector<int32_t>& ids = keys_[std::move(key)];
    if (ids.empty() || ids.back() != id) ids.push_back(id);
  }
  return id;
}

void NearCalls::Find(std::string_view call, std::vector<int32_t>& found) const {
  const size_t start = found.size();
  for (const std::string& key : Keys(call)) {
    auto at = keys_.find(key);
    if (at == keys_.end()) continue;
    for (int32_t id : at->second) {
      if (CallsOneEditApart(call, calls_[static_cast<size_t>(id)])) found.push_back(id);
    }
  }
  std::sort(found.begin() + static_cast<std::ptrdiff_t>(start), found.end());
  found.erase(std::unique(found.begin() + static_cast<std::ptrdiff_t>(start), found.end()),
              found.end());
}

bool NearCalls::Touches(std::string_view call) const {
  for (const std::string& key : Keys(call)) {
    if (keys_.count(key) != 0) return true;
  }
  return false;
}

}  // namespace zelk::bench
