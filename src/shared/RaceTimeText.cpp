#include "shared/RaceTimeText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace shared {

float RoundRaceTime(float time) {
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<float>(std::nearbyint(static_cast<double>(time) * 100.0) / 100.0);
}

std::string RaceTimeText(float time) {
    // to_chars ignores the locale, so the separator is a point also where the user's
    // language writes a decimal comma.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, time, std::chars_format::fixed);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

std::optional<double> ReadBackendSeconds(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace shared
