#pragma once

#include <cstdint>

#include "platform/engine/math/Vector3.h"

namespace online {

// Packs a bounded vector into one float for the boat's value stream: x in 16 bits, y in 8,
// z in 8 (1..254), combined into a signed 32-bit integer that travels as the nearest float.
// Components outside the bounds are clamped into them, so a boat off the course never spills
// into the neighbouring fields; the float rounding still costs up to 7 low bits of x.
struct Compression {
    static float PackVector3(const engine::Vec3& current, const engine::Vec3& min,
                             const engine::Vec3& max);
    static engine::Vec3 UnpackVector3(float packed, const engine::Vec3& min,
                                      const engine::Vec3& max);
    // The three components normalised into 0..1 (z may leave it slightly for a field of 0
    // or 255, which this packing never writes).
    static engine::Vec3 Unpack3Floats(float packed);

    // The integer that travels (before its conversion to float), and the one read back.
    static std::int32_t PackBits(const engine::Vec3& current, const engine::Vec3& min,
                                 const engine::Vec3& max);
    static std::int32_t BitsOf(float packed);
};

}  // namespace online
