#include "TextFields.h"

namespace standin {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

bool TextFields::IsUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if (!IsContinuation(s[i + k])) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode.
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += len;
    }
    return true;
}

std::size_t TextFields::Characters(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        if (!IsContinuation(c)) ++count;
    }
    return count;
}

std::string TextFields::CutToCharacters(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i])) && seen++ == count) {
            return std::string(text.substr(0, i));
        }
    }
    return std::string(text);
}

std::optional<std::string> TextFields::Check(const FormData& fields) {
    for (const auto& [name, value] : fields.fields()) {
        if (!IsUtf8(name) || !IsUtf8(value)) return "Text fields must be UTF-8";
        if (name.size() > kOtherBytes) return "A field name is too long";
        if (name == "path") continue;
        if (name == "nickname") {
            if (Characters(value) > kNicknameCharacters) return "The nickname is too long";
        } else if (name == "email") {
            if (value.size() > kEmailBytes) return "The e-mail is too long";
        } else if (name == "password") {
            if (value.size() > kPasswordBytes) return "The password is too long";
        } else if (value.size() > kOtherBytes) {
            return "The field " + name + " is too long";
        }
    }
    return std::nullopt;
}

}  // namespace standin
