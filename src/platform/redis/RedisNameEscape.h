#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace redis {

// Escapes a name for use as one part of a Redis key or channel: every byte outside
// A-Z a-z 0-9 "-" "_" "." becomes "%" and two upper-case hex digits ("%" included).
// The result holds no ":" and no glob character, and the escape is one-to-one, so a name
// can never reach a key of another kind, owner or application.
std::string EscapeName(std::string_view name);
// The name an escaped part stands for; nothing when the part is not exactly what EscapeName
// writes (a separator, a glob character, a lower-case or cut escape).
std::optional<std::string> UnescapeName(std::string_view part);

}  // namespace redis
