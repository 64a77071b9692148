#include "platform/engine/text/UnicodeCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace engine::text {

std::string ToLower(std::string_view utf8) {
    std::string out;
    // The root locale: no Turkish dotless i or other language tailoring.
    icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}

}  // namespace engine::text
