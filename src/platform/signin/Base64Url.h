#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace signin {

// Base64 with the URL alphabet and no padding (RFC 4648 section 5), as tokens and PKCE use it.
std::string Base64UrlEncode(std::string_view bytes);
// Strict: only the URL alphabet, no padding, no stray bits; nothing for anything else.
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace signin
