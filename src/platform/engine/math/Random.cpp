/*
 * Draws integers and floats from one generator, so a seed's results depend on the order of calls.
 */
#include "platform/engine/math/Random.h"

namespace engine {

int Random::Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(gen_);
}

float Random::value() {
    // A float holds integers up to 2^24 exactly, so both 0 and 1 can come out.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> d(0, steps);
    return static_cast<float>(d(gen_)) / static_cast<float>(steps);
}

float Random::Range(float a, float b) {
    return a + (b - a) * value();
}

}  // namespace engine
