#pragma once

#include <string>
#include <string_view>

namespace engine::text {

// Lower case of UTF-8 text by the full Unicode rules, independent of the user's locale (so a
// name reads the same on every phone). Bytes that are not valid UTF-8 come out as U+FFFD.
std::string ToLower(std::string_view utf8);

}  // namespace engine::text
