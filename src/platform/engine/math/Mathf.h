#pragma once

#include <cmath>

namespace engine {

// Scalar maths with the conventions of the common game engines (degrees, floats).
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.401298e-45f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v);
    // 1 for zero and positive values, as the engines do.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    // Shortest signed difference from current to target, in -180..180.
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static bool Approximately(float a, float b);
    // Stored directions: remainder of the division by 360, minus 360 above 180, plus 360 below
    // -180.
    static float WrapAngle(float degrees);
    // Half to even, as used for storing, sending and showing values.
    static float Round(float v) { return std::nearbyint(v); }
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    // Half up: one half added, then truncated.
    static int RoundHalfUp(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace engine
