/*
 * Turns a name into bare characters and "%XX" escapes and reads such a part back. Plain decides in
 * both directions which bytes stay bare, so a change to it changes the keys written and the parts
 * accepted.
 */
#include "platform/redis/RedisNameEscape.h"

namespace redis {

namespace {
constexpr char kHex[] = "0123456789ABCDEF";

bool Plain(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.';
}

int HexValue(char c) {
    // Lower-case digits give -1, so "%3A" is read as ":" while "%3a" is refused.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<std::string> UnescapeName(std::string_view part) {
    std::string out;
    out.reserve(part.size());
    for (std::size_t i = 0; i < part.size(); ++i) {
        const auto c = static_cast<unsigned char>(part[i]);
        if (Plain(c)) {
            out += static_cast<char>(c);
            continue;
        }
        // Both digits must lie inside the part: in "a%3" the "%" is at 1 and 1 + 2 reaches the
        // size 3, so it is refused.
        if (c != '%' || i + 2 >= part.size()) return std::nullopt;
        const int hi = HexValue(part[i + 1]), lo = HexValue(part[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        const auto byte = static_cast<unsigned char>(hi * 16 + lo);
        if (Plain(byte)) return std::nullopt;  // EscapeName leaves these as they are
        out += static_cast<char>(byte);
        i += 2;
    }
    return out;
}

std::string EscapeName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (unsigned char c : name) {
        if (Plain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

}  // namespace redis
