/*
 * Walks the text with ICU's U8_NEXT, which moves the index past each sequence and yields a
 * negative code point for an ill-formed one; empty text is valid.
 */
#include "platform/engine/text/Utf8.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace engine::text {

bool IsValidUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0) return false;
    }
    return true;
}

}  // namespace engine::text
