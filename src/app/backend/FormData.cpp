#include "FormData.h"

#include <charconv>

namespace standin {

std::string DecodeFormComponent(std::string_view text) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 &&
                   hex(text[i + 2]) >= 0) {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<FormData> FormData::Parse(std::string_view encoded) {
    FormData form;
    while (!encoded.empty()) {
        auto amp = encoded.find('&');
        std::string_view pair = encoded.substr(0, amp);
        encoded = amp == std::string_view::npos ? std::string_view{} : encoded.substr(amp + 1);
        if (pair.empty()) continue;
        if (form.fields_.size() == kMaxFields) return std::nullopt;
        auto eq = pair.find('=');
        std::string_view name = pair.substr(0, eq);
        std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
        form.fields_.emplace_back(DecodeFormComponent(name), DecodeFormComponent(value));
    }
    return form;
}

const std::string* FormData::Find(std::string_view name) const {
    for (const auto& [n, v] : fields_) {
        if (n == name) return &v;
    }
    return nullptr;
}

std::optional<std::int64_t> FormData::Int(std::string_view name) const {
    const std::string* v = Find(name);
    if (!v || v->empty()) return std::nullopt;
    std::int64_t out = 0;
    auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    if (ec != std::errc() || p != v->data() + v->size()) return std::nullopt;
    return out;
}

}  // namespace standin
