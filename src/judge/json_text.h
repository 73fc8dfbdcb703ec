#pragma once

#include <string>
#include <string_view>

namespace zelk {

// Appends `text` to `out` as a JSON string, quotes and all, exactly as nlohmann::json's
// dump() writes it with ensure_ascii off and invalid UTF-8 replaced by U+FFFD: a quote and a
// backslash escaped, \b \f \n \r \t, every other control byte as \u00xx. A text of plain
// ASCII takes a short path of its own; any other goes through nlohmann::json.
void AppendJsonString(std::string& out, std::string_view text);

// The same through nlohmann::json alone: the plain twin, which the tests compare with.
std::string NlohmannJsonString(std::string_view text);

}  // namespace zelk
