#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/math/Vector3.h"

namespace engine {

using Quat = glm::quat;

// Rotation helpers under the engine's conventions: degrees, Euler order z, then x, then y.
struct Quaternion {
    static Quat Identity() { return Quat(1, 0, 0, 0); }
    static Quat Euler(float x, float y, float z);
    static Quat Euler(const Vec3& e) { return Euler(e.x, e.y, e.z); }
    // Euler angles of a rotation, each in 0..360.
    static Vec3 EulerAngles(const Quat& q);
    static Quat AngleAxis(float degrees, const Vec3& axis);
    static Quat LookRotation(const Vec3& forward, const Vec3& up = Vector3::up);
    // Angle in degrees between two rotations, 0..180.
    static float Angle(const Quat& a, const Quat& b);
    // t clamped to 0..1.
    static Quat Slerp(const Quat& a, const Quat& b, float t);
    static Quat Lerp(const Quat& a, const Quat& b, float t);
    static Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
    static Quat Inverse(const Quat& q) { return glm::inverse(q); }
    static Vec3 Rotate(const Quat& q, const Vec3& v) { return q * v; }
};

}  // namespace engine
