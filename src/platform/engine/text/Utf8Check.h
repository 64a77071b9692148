#pragma once

#include <string_view>

namespace engine::text {

// Well-formed UTF-8: no stray or missing continuation bytes, overlong forms, surrogates or
// code points above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace engine::text
