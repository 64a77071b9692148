/*
 * Builds world shapes and decides whether two of them overlap. Overlaps picks a test by the pair
 * of kinds: round shapes compare a distance with their radii, and two boxes go through a
 * separating-axis test. BoundsOf gives a cheap outer box that Physics checks first, so it must not
 * be tighter than what Overlaps accepts. Nothing here keeps state between calls.
 */
#include "platform/engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

ColliderShape ColliderShape::Sphere(const Vec3& center, float radius) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Box(const Vec3& center, const Quat& rotation,
                                 const Vec3& halfExtents) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    s.halfExtents = halfExtents;
    return s;
}

ColliderShape ColliderShape::Capsule(const Vec3& a, const Vec3& b, float radius) {
    ColliderShape s;
    s.kind = Kind::Capsule;
    // The tests use the end points, but BoundsOf scales its margin by how far center lies from the
    // origin, so center must be set too.
    s.center = (a + b) * 0.5f;
    s.pointA = a;
    s.pointB = b;
    s.radius = radius;
    return s;
}

namespace {

constexpr float kTouch = 1e-5f;  // touching counts despite rounding

Vec3 ClosestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment of no length is a point; this also avoids dividing by zero.
    if (len2 <= 0.0f) return a;
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2.
float SegmentSegmentDistance2(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2) {
    const float eps = 1e-12f;
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    // Both segments are points, so r is already the whole gap.
    if (a <= eps && e <= eps) {
        return glm::dot(r, r);
    }
    // Only the first is a point: s stays 0 and the point is projected onto the second segment.
    if (a <= eps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= eps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2);
            float denom = a * e - b * b;
            // A denom near 0 means parallel segments, where many pairs are equally near; s = 0 is
            // taken and t follows from it.
            s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t falls outside 0..1, the nearest point is that end of the second segment, so s
            // must be solved again for it. Clamping t alone would leave s matched to a point that
            // is not on the segment.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    Vec3 c1 = p1 + d1 * s, c2 = p2 + d2 * t;
    Vec3 d = c1 - c2;
    return glm::dot(d, d);
}

float PointBoxDistance(const Vec3& p, const ColliderShape& box) {
    // In the box's own frame it is axis-aligned, so clamping gives its nearest point. Rotation
    // keeps lengths, so the result is a world distance; a point inside gives 0.
    Vec3 local = glm::inverse(box.rotation) * (p - box.center);
    Vec3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
    return glm::length(local - clamped);
}

// The distance from a point moving along a segment to a convex box is convex in the
// segment parameter, so a golden-section search finds its minimum.
float SegmentBoxDistance(const Vec3& a, const Vec3& b, const ColliderShape& box) {
    auto f = [&](float t) { return PointBoxDistance(a + (b - a) * t, box); };
    const float g = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    // Each round keeps about 0.618 of the range, so 40 rounds leave some 4e-9 of it. The golden
    // ratio makes one old probe land where a new one is needed, so each round measures only one
    // new point.
    for (int i = 0; i < 40; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    // The probes stay inside the range, so the ends are measured too, for when the nearest point
    // is an end of the segment.
    return std::min({f1, f2, f(0.0f), f(1.0f)});
}

// Separating-axis test of two oriented boxes (the 15 candidate axes).
bool BoxBox(const ColliderShape& A, const ColliderShape& B) {
    // Two nearly parallel edges have a cross product near zero, which rounding could turn into a
    // false gap; eps widens the radii enough to prevent that.
    const float eps = 1e-6f;
    Vec3 ax[3] = {A.rotation * Vec3(1, 0, 0), A.rotation * Vec3(0, 1, 0),
                  A.rotation * Vec3(0, 0, 1)};
    Vec3 bx[3] = {B.rotation * Vec3(1, 0, 0), B.rotation * Vec3(0, 1, 0),
                  B.rotation * Vec3(0, 0, 1)};
    const Vec3& ea = A.halfExtents;
    const Vec3& eb = B.halfExtents;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(ax[i], bx[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + eps;
        }
    }
    Vec3 d = B.center - A.center;
    float t[3] = {glm::dot(d, ax[0]), glm::dot(d, ax[1]), glm::dot(d, ax[2])};
    float ra, rb;
    for (int i = 0; i < 3; ++i) {
        ra = ea[i];
        // B's reach along A's axis i. The boxes are apart on an axis when the centre distance
        // exceeds the sum of both reaches, and one such axis settles it.
        rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ra + rb + kTouch) return false;
    }
    for (int j = 0; j < 3; ++j) {
        ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        rb = eb[j];
        // The sum projects d onto B's axis j, using d's components in A's frame.
        if (std::fabs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) > ra + rb + kTouch)
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of edge i of A and edge j of B. Each box's own edge is
            // perpendicular to it, so only its other two extents count.
            ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            float dist = std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (dist > ra + rb + kTouch) return false;
        }
    }
    return true;
}

using K = ColliderShape::Kind;

}  // namespace

Bounds BoundsOf(const ColliderShape& s) {
    // Wider than the overlap tests' tolerance, so bounds never reject a touching pair.
    const Vec3 margin(std::max(1e-3f, 1e-5f * glm::length(s.center)) + kTouch);
    switch (s.kind) {
        case K::Sphere:
            return {s.center - Vec3(s.radius) - margin, s.center + Vec3(s.radius) + margin};
        case K::Box: {
            // The box's half extents along the world axes: |R| times its own half extents.
            const glm::mat3 r = glm::mat3_cast(s.rotation);
            Vec3 e(0);
            // Column r[axis] is the box's own axis in world space. A cube of half extents 1 turned
            // 45 degrees about z gives e = (1.41, 1.41, 1).
            for (int axis = 0; axis < 3; ++axis) e += glm::abs(r[axis]) * s.halfExtents[axis];
            return {s.center - e - margin, s.center + e + margin};
        }
        case K::Capsule:
            return {glm::min(s.pointA, s.pointB) - Vec3(s.radius) - margin,
                    glm::max(s.pointA, s.pointB) + Vec3(s.radius) + margin};
    }
    return {s.center, s.center};
}

bool Overlaps(const ColliderShape& a, const ColliderShape& b) {
    // Swapping puts the lower kind first, so each mixed pair is written once: a capsule against a
    // box arrives below with a as the box. Reordering Kind would break this.
    if (a.kind > b.kind) return Overlaps(b, a);  // Sphere < Box < Capsule
    switch (a.kind) {
        case K::Sphere:
            switch (b.kind) {
                case K::Sphere:
                    return glm::length(a.center - b.center) <= a.radius + b.radius + kTouch;
                case K::Box:
                    return PointBoxDistance(a.center, b) <= a.radius + kTouch;
                case K::Capsule:
                    return glm::length(a.center - ClosestOnSegment(a.center, b.pointA, b.pointB)) <=
                           a.radius + b.radius + kTouch;
            }
            break;
        case K::Box:
            if (b.kind == K::Box) return BoxBox(a, b);
            return SegmentBoxDistance(b.pointA, b.pointB, a) <= b.radius + kTouch;
        case K::Capsule: {
            // The tolerance is added before squaring, so it stays a distance as in the other
            // cases.
            float r = a.radius + b.radius + kTouch;
            return SegmentSegmentDistance2(a.pointA, a.pointB, b.pointA, b.pointB) <= r * r;
        }
    }
    return false;
}

}  // namespace engine
