#include "settings/cabrillo_header.h"

#include <array>
#include <string>

#include "input/text_scanner.h"
#include "platform/ascii_case.h"
#include "platform/shown_text.h"

namespace zelk {

namespace {

// The values that Cabrillo 3.0 allows for each category, upper case.
constexpr std::string_view kOperatorValues[] = {"SINGLE-OP", "MULTI-OP", "CHECKLOG"};
constexpr std::string_view kAssistedValues[] = {"ASSISTED", "NON-ASSISTED"};
constexpr std::string_view kBandValues[] = {
    "ALL", "160M", "80M", "40M",  "20M",  "15M",  "10M",   "6M",         "4M",
    "2M",  "222",  "432", "902",  "1.2G", "2.3G", "3.4G",  "5.7G",       "10G",
    "24G", "47G",  "75G", "122G", "134G", "241G", "LIGHT", "VHF-3-BAND", "VHF-FM-ONLY"};
constexpr std::string_view kPowerValues[] = {"HIGH", "LOW", "QRP"};
constexpr std::string_view kStationValues[] = {
    "DISTRIBUTED",     "FIXED",      "MOBILE", "PORTABLE", "ROVER",   "ROVER-LIMITED",
    "ROVER-UNLIMITED", "EXPEDITION", "HQ",     "SCHOOL",   "EXPLORER"};
constexpr std::string_view kTransmitterValues[] = {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"};
constexpr std::string_view kTimeValues[] = {"6-HOURS", "8-HOURS", "12-HOURS", "24-HOURS"};
constexpr std::string_view kOverlayValues[] = {"CLASSIC", "ROOKIE",      "TB-WIRES",
                                               "YOUTH",   "NOVICE-TECH", "YL"};

// A SOAPBOX: or OPERATORS: line is at most 75 characters, its tag included.
constexpr size_t kLongestLine = 75;
constexpr size_t LongestAfter(std::string_view tag) {
  return kLongestLine - tag.size() - 2;
}

using H = CabrilloHeader;

// A CATEGORY- tag: one of `allowed`, upper-cased, after CATEGORY-MODE:.
constexpr HeaderTag Category(std::string_view tag, std::string_view option,
                             std::string_view value_name, std::string_view help,
                             std::span<const std::string_view> allowed,
                             std::vector<std::string> H::*values) {
  return {.tag = tag,
          .option = option,
          .value_name = value_name,
          .help = help,
          .upper_case = true,
          .kind = HeaderValueKind::kCategory,
          .allowed = allowed,
          .place = HeaderPlace::kAfterMode,
          .values = values};
}

constexpr std::array<HeaderTag, kHeaderTagCount> kHeaderTags = {{
    Category("CATEGORY-OPERATOR", "category-operator", "OPERATOR",
             "SINGLE-OP, MULTI-OP or CHECKLOG", kOperatorValues, &H::category_operator),
    Category("CATEGORY-ASSISTED", "category-assisted", "ASSISTED", "ASSISTED or NON-ASSISTED",
             kAssistedValues, &H::category_assisted),
    Category("CATEGORY-BAND", "category-band", "BAND",
             "ALL, or the band of a single-band entry (20M)", kBandValues, &H::category_band),
    Category("CATEGORY-POWER", "category-power", "POWER", "HIGH, LOW or QRP", kPowerValues,
             &H::category_power),
    Category("CATEGORY-STATION", "category-station", "STATION",
             "FIXED, PORTABLE, MOBILE, EXPEDITION, SCHOOL, ...", kStationValues,
             &H::category_station),
    Category("CATEGORY-TRANSMITTER", "category-transmitter", "TRANSMITTER",
             "ONE, TWO, LIMITED, UNLIMITED or SWL", kTransmitterValues, &H::category_transmitter),
    Category("CATEGORY-TIME", "category-time", "TIME", "6-HOURS, 8-HOURS, 12-HOURS or 24-HOURS",
             kTimeValues, &H::category_time),
    Category("CATEGORY-OVERLAY", "category-overlay", "OVERLAY",
             "CLASSIC, ROOKIE, TB-WIRES, YOUTH, NOVICE-TECH or YL", kOverlayValues,
             &H::category_overlay),
    {.tag = "CLUB",
     .option = "club",
     .value_name = "CLUB",
     .help = "the club that the score counts for",
     .values = &H::club},
    {.tag = "LOCATION",
     .option = "location",
     .value_name = "LOCATION",
     .help = "where the station was: DX, a section, an island",
     .upper_case = true,
     .values = &H::location},
    {.tag = "OPERATORS",
     .option = "operators",
     .value_name = "CALLS",
     .help = "the operators' calls, @CALL for the host station",
     .repeats = true,
     .upper_case = true,
     .longest = LongestAfter("OPERATORS"),
     .wraps = true,
     .values = &H::operators},
    {.tag = "NAME",
     .option = "name",
     .value_name = "NAME",
     .help = "the entrant's name",
     .longest = 75,
     .values = &H::name},
    {.tag = "ADDRESS",
     .option = "address",
     .value_name = "LINE",
     .help = "a line of the postal address",
     .repeats = true,
     .longest = 45,
     .values = &H::address},
    {.tag = "EMAIL",
     .option = "email",
     .value_name = "EMAIL",
     .help = "the entrant's e-mail address",
     .kind = HeaderValueKind::kEmail,
     .values = &H::email},
    {.tag = "SOAPBOX",
     .option = "soapbox",
     .value_name = "TEXT",
     .help = "a comment for the contest sponsor",
     .repeats = true,
     .longest = LongestAfter("SOAPBOX"),
     .wraps = true,
     .place = HeaderPlace::kAfterCreatedBy,
     .values = &H::soapbox},
}};

// `text` without the white space around it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsCSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsCSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool HasControlCharacter(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < ' ' || byte == 127) return true;
  }
  return false;
}

bool IsEmailAddress(std::string_view text) {
  const size_t at = text.find('@');
  return text.find(' ') == std::string_view::npos && at != std::string_view::npos && at > 0 &&
         at + 1 < text.size();
}

// "HIGH, LOW or QRP".
std::string Choices(std::span<const std::string_view> values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += i + 1 == values.size() ? " or " : ", ";
    text += values[i];
  }
  return text;
}

std::string Quoted(std::string_view text) {
  return '"' + ShownText(text) + '"';
}

// Sets `why`, when given, and returns false.
bool Refuse(std::string* why, std::string text) {
  if (why != nullptr) *why = std::move(text);
  return false;
}

}  // namespace

std::span<const HeaderTag> HeaderTags() {
  return kHeaderTags;
}

const HeaderTag* FindHeaderTag(std::string_view tag) {
  for (const HeaderTag& row : kHeaderTags) {
    if (row.tag == tag) return &row;
  }
  return nullptr;
}

size_t HeaderTagIndex(const HeaderTag& row) {
  return static_cast<size_t>(&row - kHeaderTags.data());
}

bool ValidHeaderValue(const HeaderTag& row, std::string_view value, std::string* why) {
  value = Trimmed(value);
  if (value.empty()) return Refuse(why, "the value is empty");
  if (HasControlCharacter(value)) {
    return Refuse(why, Quoted(value) + " holds a control character");
  }
  if (row.longest != 0 && !row.wraps && value.size() > row.longest) {
    return Refuse(why, Quoted(value) + " has " + std::to_string(value.size()) +
                           " characters, more than the " + std::to_string(row.longest) + " of " +
                           (row.repeats ? "a line of " : "") + std::string(row.tag));
  }
  switch (row.kind) {
    case HeaderValueKind::kCategory: {
      std::string upper(value);
      UpperCaseAscii(upper);
      for (std::string_view allowed : row.allowed) {
        if (upper == allowed) return true;
      }
      return Refuse(why, Quoted(value) + " is not " + Choices(row.allowed));
    }
    case HeaderValueKind::kEmail:
      if (IsEmailAddress(value)) return true;
      return Refuse(why, Quoted(value) + " is not an e-mail address");
    case HeaderValueKind::kText:
      return true;
  }
  return true;
}

void SetHeaderValue(CabrilloHeader& header, const HeaderTag& row, std::string_view value) {
  std::string text(Trimmed(value));
  if (row.upper_case) UpperCaseAscii(text);
  std::vector<std::string>& values = header.*row.values;
  if (!row.repeats) values.clear();
  values.push_back(std::move(text));
}

std::vector<std::string> HeaderLines(const CabrilloHeader& header, const HeaderTag& row) {
  std::vector<std::string> lines;
  const std::string start = std::string(row.tag) + ": ";
  for (std::string_view rest : header.*row.values) {
    while (row.wraps && rest.size() > row.longest) {
      // The last blank where the line may end, else the first after it.
      size_t cut = rest.rfind(' ', row.longest);
      if (cut == std::string_view::npos) cut = rest.find(' ', row.longest);
      if (cut == std::string_view::npos) break;
      lines.push_back(start + std::string(Trimmed(rest.substr(0, cut))));
      rest = Trimmed(rest.substr(cut));
    }
    lines.push_back(start + std::string(rest));
  }
  return lines;
}

}  // namespace zelk
