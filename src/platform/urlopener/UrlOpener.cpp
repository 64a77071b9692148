#include "platform/urlopener/UrlOpener.h"

#include <cctype>

namespace urlopener {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    for (char c : url) {
        // Control characters and spaces have no place in an address handed to another program.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    }
    return (StartsWithNoCase(url, "https://") && url.size() > 8) ||
           (StartsWithNoCase(url, "http://") && url.size() > 7) ||
           (StartsWithNoCase(url, "mailto:"));
}

}  // namespace urlopener
