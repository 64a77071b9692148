#pragma once

#include <glm/glm.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

// Vector helpers under the engine's left-handed, Y-up conventions.
struct Vector3 {
    static constexpr Vec3 zero{0, 0, 0};
    static constexpr Vec3 one{1, 1, 1};
    static constexpr Vec3 forward{0, 0, 1};
    static constexpr Vec3 back{0, 0, -1};
    static constexpr Vec3 up{0, 1, 0};
    static constexpr Vec3 down{0, -1, 0};
    static constexpr Vec3 right{1, 0, 0};
    static constexpr Vec3 left{-1, 0, 0};

    static float Magnitude(const Vec3& v) { return glm::length(v); }
    static float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
    static float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
    static Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
    // Zero for vectors too small to normalise.
    static Vec3 Normalize(const Vec3& v);
    // Unsigned angle in degrees, 0..180.
    static float Angle(const Vec3& from, const Vec3& to);
    // Angle in degrees, signed by the turn around axis.
    static float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
    static Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
    static Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
    static Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);
    // Forward vector of a yaw: (sin H, 0, cos H).
    static Vec3 FromYaw(float degrees);
};

}  // namespace engine
