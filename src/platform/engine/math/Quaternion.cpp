/*
 * Builds, decomposes and blends rotations on glm quaternions, taking and returning degrees. A zero
 * axis or direction yields the identity, and the blends normalise their result. Euler and
 * EulerAngles assume the same axis order, so one cannot change without the other.
 */
#include "platform/engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace engine {

namespace {
float To360(float degrees) {
    // fmod keeps the sign of its input, so -90 needs a turn added to become 270. A tiny negative
    // value plus 360 can round to 360 itself, which the last check brings back to 0.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

Quat Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) *
           AngleAxis(z, Vector3::forward);
}

Vec3 Quaternion::EulerAngles(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    // R = Ry * Rx * Rz: row 1, column 2 holds -sin(x).
    float r12 = m[2][1];
    // Rounding can push the element just past 1, where asin would return NaN.
    float sx = std::clamp(-r12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole yaw into y.
        z = 0.0f;
        // With z at 0 the first column is (cos y, 0, -sin y), which gives y directly.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {To360(x * Mathf::Rad2Deg), To360(y * Mathf::Rad2Deg), To360(z * Mathf::Rad2Deg)};
}

Quat Quaternion::AngleAxis(float degrees, const Vec3& axis) {
    Vec3 n = Vector3::Normalize(axis);
    if (n == Vec3(0)) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quat Quaternion::LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = Vector3::Normalize(forward);
    if (z == Vec3(0)) return Identity();
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) {
        // Forward parallel to up: any perpendicular right vector will do.
        x = glm::cross(std::fabs(z.x) < 0.9f ? Vector3::right : Vector3::forward, z);
    }
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

float Quaternion::Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Nearly equal rotations count as 0 degrees, which makes RotateTowards return its target
    // exactly.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quat Quaternion::Slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quat Quaternion::Lerp(const Quat& a, const Quat& b, float t) {
    t = Mathf::Clamp01(t);
    // Negating b when the dot product is negative blends along the shorter arc.
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + bb * t);
}

Quat Quaternion::RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Turns the step into a fraction of the way: 30 of 90 degrees gives t = 1/3.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
