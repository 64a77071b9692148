#pragma once

#include <optional>
#include <string_view>

namespace standin {

// A race time as the game sends it: a decimal number of seconds, digits with an optional
// point and decimals ("83.25"), above 0 (the game reads "0" as "not raced yet").
std::optional<double> ParseRaceTime(std::string_view text);
// The same, and not above the race's time limit (seconds).
std::optional<double> ParseRaceTime(std::string_view text, double limit);

}  // namespace standin
