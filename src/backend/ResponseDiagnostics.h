#pragma once

#include <string>
#include <string_view>

#include "platform/web/Response.h"

namespace backend {

// The lines some accepted requests leave in the debug log: "POST successful!", then "RESPONSE"
// with one "name: \t[value]" line per answer header, then the answer text. Headers that can
// carry a session or a credential appear with their value hidden.
void LogSuccessfulPost(const web::Response& response);

// Whether a header (by name, any case) can carry a session or a credential; its value is then
// never logged.
bool HeaderCarriesSecret(std::string_view name);
// The header's value as the log may show it.
std::string HeaderValueForLog(const web::Header& header);
// Text from another player (a nickname) as one log line may show it: control characters,
// bidirectional controls and bytes that are not UTF-8 are written as escapes ("\n",
// "\u{202E}", "\xFF"), and the backslash as "\\", so that it can neither forge a line nor
// reorder one.
std::string TextForLog(std::string_view text);

}  // namespace backend
