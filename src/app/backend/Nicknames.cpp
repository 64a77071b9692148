#include "Nicknames.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace standin {

namespace {

bool Invisible(UChar32 c) {
    return u_isUWhiteSpace(c) || u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
           u_charType(c) == U_FORMAT_CHAR;
}

}  // namespace

std::optional<std::string> Nicknames::Problem(std::string_view nickname) {
    const auto* s = reinterpret_cast<const uint8_t*>(nickname.data());
    const auto length = static_cast<int32_t>(nickname.size());
    bool visible = false;
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(s, i, length, c);
        if (c < 0) return "Text fields must be UTF-8";
        const auto type = u_charType(c);
        if (type == U_CONTROL_CHAR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR) {
            return "The nickname may not contain control characters";
        }
        if (u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL)) {
            return "The nickname may not contain bidirectional controls";
        }
        if (!Invisible(c)) visible = true;
    }
    if (!visible) return "The nickname needs a visible character";
    return std::nullopt;
}

std::string Nicknames::Key(std::string_view nickname) {
    auto text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(nickname.data(), static_cast<int32_t>(nickname.size())));
    std::string key;
    text.foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(key);
    return key;
}

}  // namespace standin
