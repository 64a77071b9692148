// The stand-in backend's race times as a save sends them.
#include <cmath>

#include "FuzzInput.h"
#include "RaceTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    if (const auto time = standin::ParseRaceTime(text, 900)) {
        if (!std::isfinite(*time) || *time <= 0 || *time > 900) __builtin_trap();
    }
    (void)standin::ParseRaceTime(text);
    return 0;
}
