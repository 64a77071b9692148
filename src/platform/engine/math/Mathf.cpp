/*
 * Builds the angle helpers on one another: Repeat folds a value into a range, DeltaAngle uses it
 * to find the shortest turn, and LerpAngle and MoveTowardsAngle go through DeltaAngle.
 */
#include "platform/engine/math/Mathf.h"

#include <algorithm>

namespace engine {

float Mathf::InverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float Mathf::Repeat(float t, float length) {
    // floor makes negative input wrap upwards: -30 over 360 gives 330. The clamp absorbs rounding
    // at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 5, t = 7 stays 7 after the fold over 10 and gives 5 - 2 = 3.
    return length - std::fabs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    // Returns the target as given once in reach; otherwise the result is not wrapped, so 350
    // towards 10 by 15 gives 365.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

bool Mathf::Approximately(float a, float b) {
    return std::fabs(b - a) <
           std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::WrapAngle(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    if (r < -180.0f) r += 360.0f;
    return r;
}

}  // namespace engine
