#include "RaceTime.h"

#include <charconv>
#include <cmath>

namespace standin {

namespace {

constexpr std::size_t kLongestTime = 16;

// Digits, then optionally a point and at least one digit: no sign, exponent or blank.
bool IsDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    if (i == 0) return false;
    if (i == text.size()) return true;
    if (text[i] != '.' || i + 1 == text.size()) return false;
    for (++i; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

}  // namespace

std::optional<double> ParseRaceTime(std::string_view text, double limit) {
    if (text.size() > kLongestTime || !IsDecimal(text)) return std::nullopt;
    auto v = ParseRaceTime(text);
    if (!v || *v > limit) return std::nullopt;
    return v;
}

std::optional<double> ParseRaceTime(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v) || v <= 0) {
        return std::nullopt;
    }
    return v;
}

}  // namespace standin
