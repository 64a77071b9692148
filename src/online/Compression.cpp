#include "online/Compression.h"

#include <cmath>
#include <limits>

namespace online {

namespace {

// (v - min) / (max - min) kept inside 0..1; an empty range or a NaN gives 0.
float Normalised(float v, float min, float max) {
    const float n = (v - min) / (max - min);
    if (!(n >= 0.0f)) return 0.0f;
    return n > 1.0f ? 1.0f : n;
}

// Truncation toward zero through 64 bits; the caller's value is already small and finite.
std::uint32_t Field(float scaled) {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled));
}

}  // namespace

std::int32_t Compression::PackBits(const engine::Vec3& current, const engine::Vec3& min,
                                   const engine::Vec3& max) {
    const std::uint32_t x = Field(Normalised(current.x, min.x, max.x) * 65535.0f + 0.5f);
    const std::uint32_t y = Field(Normalised(current.y, min.y, max.y) * 255.0f + 0.5f);
    const std::uint32_t z = Field(Normalised(current.z, min.z, max.z) * 253.0f + 1.5f);
    // Two's complement: a z field of 128 or more makes the integer negative.
    return static_cast<std::int32_t>(x | (y << 16) | (z << 24));
}

float Compression::PackVector3(const engine::Vec3& current, const engine::Vec3& min,
                               const engine::Vec3& max) {
    return static_cast<float>(PackBits(current, min, max));
}

std::int32_t Compression::BitsOf(float packed) {
    // A received value may be anything: keep the conversion defined.
    if (!std::isfinite(packed)) return 0;
    const double limitLow = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    const double limitHigh = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    const double v = static_cast<double>(packed);
    if (v <= limitLow) return std::numeric_limits<std::int32_t>::min();
    if (v >= limitHigh) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(static_cast<std::int64_t>(v));
}

engine::Vec3 Compression::Unpack3Floats(float packed) {
    const auto bits = static_cast<std::uint32_t>(BitsOf(packed));
    const float x = static_cast<float>(bits & 0xFFFFu) / 65535.0f;
    const float y = static_cast<float>((bits >> 16) & 0xFFu) / 255.0f;
    const float z = (static_cast<float>((bits >> 24) & 0xFFu) - 1.0f) / 253.0f;
    return {x, y, z};
}

engine::Vec3 Compression::UnpackVector3(float packed, const engine::Vec3& min,
                                        const engine::Vec3& max) {
    return min + (max - min) * Unpack3Floats(packed);
}

}  // namespace online
