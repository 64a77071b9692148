/*
 * Decodes sequence by sequence with ICU and stops at the first ill-formed one.
 */
#include "platform/engine/text/Utf8Check.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace engine::text {

bool IsValidUtf8(std::string_view text) {
    // The index and length are 32-bit, so longer text is refused before the cast could change its
    // size.
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) return false;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

}  // namespace engine::text
