#include "backend/ResponseDiagnostics.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/engine/io/Log.h"

namespace backend {

namespace {

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// The length of the UTF-8 sequence at text[i] and its code point; 0 when it is not one.
std::size_t Sequence(std::string_view text, std::size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80             ? 1
                      : (c & 0xE0) == 0xC0 ? 2
                      : (c & 0xF0) == 0xE0 ? 3
                      : (c & 0xF8) == 0xF0 ? 4
                                           : 0;
    if (len == 0 || i + len > text.size()) return 0;
    cp = len == 1 ? c : len == 2 ? c & 0x1Fu : len == 3 ? c & 0x0Fu : c & 0x07u;
    for (std::size_t k = 1; k < len; ++k) {
        const auto n = static_cast<unsigned char>(text[i + k]);
        if ((n & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (n & 0x3Fu);
    }
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return len;
}

bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x061C || cp == 0x200E ||
           cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
           cp == 0x2028 || cp == 0x2029;
}

}  // namespace

std::string TextForLog(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t len = Sequence(text, i, cp);
        if (len == 0) {
            const auto b = static_cast<unsigned char>(text[i++]);
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 0xF];
        } else if (cp == '\\') {
            out += "\\\\";
            i += len;
        } else if (cp == '\n') {
            out += "\\n";
            i += len;
        } else if (cp == '\r') {
            out += "\\r";
            i += len;
        } else if (IsControl(cp)) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u{%04X}", static_cast<unsigned>(cp));
            out += buf;
            i += len;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

bool HeaderCarriesSecret(std::string_view name) {
    return SameName(name, "Set-Cookie") || SameName(name, "Cookie") ||
           SameName(name, "Authorization") || SameName(name, "Proxy-Authorization");
}

std::string HeaderValueForLog(const web::Header& header) {
    return HeaderCarriesSecret(header.name) ? std::string("<hidden>") : header.value;
}

void LogSuccessfulPost(const web::Response& response) {
    engine::Debug::Log("POST successful!");
    std::string headers = "RESPONSE";
    for (const auto& h : response.headers) {
        headers += h.name + ": \t[" + HeaderValueForLog(h) + "]\n";
    }
    engine::Debug::Log(headers);
    engine::Debug::Log(response.body);
}

}  // namespace backend
