#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shared {

// Race times on the wire: the saves send them, the records bring them back.

// A race time as the saves send it: rounded to two decimals, half to even, on the value
// widened to double precision, then narrowed back to single precision.
float RoundRaceTime(float time);

// The shortest text that reads back as this time, always with a point as decimal separator
// whatever the locale ("83.25", "90"), as the backend expects it.
std::string RaceTimeText(float time);

// A race time as the backend writes it ("95.5"), read with a point as decimal separator
// whatever the locale; surrounding blanks and a leading plus are accepted. Empty for an
// empty text, one that is not a number, or an infinite or undefined value.
std::optional<double> ReadBackendSeconds(std::string_view text);

}  // namespace shared
