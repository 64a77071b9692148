/*
 * Vector maths in degrees whose divisions are guarded: a vector too short to divide by gives a
 * fixed result instead of NaN.
 */
#include "platform/engine/math/Vector3.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Mathf.h"

namespace engine {

Vec3 Vector3::Normalize(const Vec3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vec3(0);
}

float Vector3::Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can carry the cosine of parallel vectors past 1, where acos gives NaN.
    float d = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float unsignedAngle = Angle(from, to);
    // Sign(0) is 1, so exactly opposite vectors give +180.
    float sign = Mathf::Sign(glm::dot(axis, glm::cross(from, to)));
    return unsignedAngle * sign;
}

Vec3 Vector3::Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Vec3 Vector3::MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    // The zero test matters for a negative maxDelta, where the step would otherwise divide by
    // zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

Vec3 Vector3::ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    float sq = glm::dot(normal, normal);
    if (sq < Mathf::Epsilon) return v;
    // Dividing by the squared length lets normal have any length: (1, 3, 0) against (0, 2, 0)
    // gives (1, 0, 0).
    return v - normal * (glm::dot(v, normal) / sq);
}

Vec3 Vector3::FromYaw(float degrees) {
    float r = degrees * Mathf::Deg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace engine
