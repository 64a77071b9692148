/*
 * Pins down the conventions of the scalar and rotation maths: angles in degrees, x to the right, y
 * up, z forward, and a positive yaw that turns forward towards right. Scalar functions are checked
 * against tables that dwell on the borders at 180 and 360. Rotations are mostly compared by the
 * angle between them or by where they send an axis, because different Euler angles, and a
 * quaternion and its negative, can stand for the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"

using namespace engine;

namespace {

// The name labels a failure; the table of wraps uses only a and leaves b at 0.
struct AngleCase {
    const char* name;
    float a, b, expected;
};

TEST(Mathf, ScalarAngleTable) {
    // The expected value is the shortest signed turn from a to b. From 170 to -170 the plain
    // difference is -340, and a full turn more makes it 20.
    const AngleCase deltas[] = {
        {"plain", 10, 30, 20},      {"wrap up", 170, -170, 20}, {"wrap down", -170, 170, -20},
        {"half turn", 0, 180, 180}, {"over", 0, 190, -170},     {"many turns", 0, 725, 5},
        {"negative", 30, 10, -20},
    };
    for (const auto& c : deltas) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4) << c.name;
    }
    // Both ends of -180 to 180 are kept, and at the border the sign of the input decides: 540
    // gives 180, -540 gives -180.
    const AngleCase wraps[] = {
        {"inside", 90, 0, 90},   {"exactly 180", 180, 0, 180}, {"exactly -180", -180, 0, -180},
        {"190", 190, 0, -170},   {"-190", -190, 0, 170},       {"540", 540, 0, 180},
        {"-540", -540, 0, -180}, {"370", 370, 0, 10},          {"-350", -350, 0, 10},
    };
    for (const auto& c : wraps) EXPECT_NEAR(Mathf::WrapAngle(c.a), c.expected, 1e-4) << c.name;

    // The result is never negative here, unlike that of std::fmod, which would leave -10 as it is.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10, 360), 350);
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10);
    // Goes the short way round: 170 + 20 × 0.5 = 180, where a plain interpolation would give 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(170, -170, 0.5f), 180);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 90, 2.0f), 90);  // t clamped
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
    // Only 1 is left and the step is 3, so it stops at the target instead of passing it.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-1), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(2), 1);
    EXPECT_FLOAT_EQ(Mathf::Sign(0), 1);
}

// The two differ only on ties: RoundToInt takes the even neighbour, RoundHalfUp the higher one. So
// 2.5 gives 2 and 3, and -1.5 gives -2 and -1; 2.4 is no tie and gives 2 in both.
TEST(Mathf, RoundingHalfToEvenAndHalfUp) {
    const struct {
        float v;
        int even, up;
    } cases[] = {{0.5f, 0, 1},  {1.5f, 2, 2},    {2.5f, 2, 3},
                 {-0.5f, 0, 0}, {-1.5f, -2, -1}, {2.4f, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.even) << c.v;
        EXPECT_EQ(Mathf::RoundHalfUp(c.v), c.up) << c.v;
    }
}

void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, YawTurnsForwardTowardsRight) {
    for (float yaw : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f, -45.0f}) {
        Vec3 f = Quaternion::Euler(0, yaw, 0) * Vector3::forward;
        // FromYaw is a second way to the same direction and must agree with the quaternion; the
        // line after it ties both to the formula, where a yaw of 90 gives (1, 0, 0).
        ExpectVec(f, Vector3::FromYaw(yaw));
        ExpectVec(f, {std::sin(yaw * Mathf::Deg2Rad), 0, std::cos(yaw * Mathf::Deg2Rad)});
    }
    ExpectVec(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    // A positive pitch tips forward downwards, and a positive roll lifts right towards up.
    ExpectVec(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectVec(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
}

TEST(Quaternion, EulerOrderIsZThenXThenY) {
    Quat q = Quaternion::Euler(30, 40, 50);
    // In a product the rightmost rotation acts first, so this turns 50 about z, then 30 about x,
    // then 40 about y.
    Quat composed = Quaternion::AngleAxis(40, Vector3::up) *
                    Quaternion::AngleAxis(30, Vector3::right) *
                    Quaternion::AngleAxis(50, Vector3::forward);
    EXPECT_NEAR(Quaternion::Angle(q, composed), 0, 1e-3);
}

TEST(Quaternion, EulerRoundTripsReadBackIn0To360) {
    const Vec3 cases[] = {{0, 0, 0},      {10, 20, 30},   {0, -90, 0}, {-30, 200, 10},
                          {45, 350, 359}, {80, 120, -60}, {0, 720, 0}, {300, 10, 0}};
    for (const auto& e : cases) {
        Vec3 back = Quaternion::EulerAngles(Quaternion::Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // 360 itself is excluded, so a yaw of 720 has to read as 0.
            EXPECT_LT(back[i], 360.0f);
        }
        // The angles may come back changed, -90 as 270 for example, so the rotations they describe
        // are compared and not the numbers.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0, 0.05)
            << e.x << "," << e.y << "," << e.z;
    }
    ExpectVec(Quaternion::EulerAngles(Quaternion::Euler(0, -90, 0)), {0, 270, 0}, 1e-3f);
    ExpectVec(Quaternion::EulerAngles(Quaternion::Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
}

TEST(Quaternion, SlerpEndsAndClamp) {
    Quat a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 100, 0);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 0), a), 0, 1e-3);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 1), b), 0, 1e-3);
    // A t outside 0 to 1 is held at the nearer end, so 5 gives b and -1 gives a.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, 5), b), 0, 1e-3);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(a, b, -1), a), 0, 1e-3);
    // Halfway from 10 to 100 is 10 + 90 / 2 = 55.
    EXPECT_NEAR(Quaternion::EulerAngles(Quaternion::Slerp(a, b, 0.5f)).y, 55, 1e-2);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-2);
}

TEST(Quaternion, LookRotationAndSignedAngle) {
    ExpectVec(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward, {1, 0, 0});
    EXPECT_NEAR(Quaternion::EulerAngles(Quaternion::LookRotation({1, 0, 0})).y, 90, 1e-3);
    EXPECT_NEAR(Quaternion::EulerAngles(Quaternion::LookRotation({-1, 0, 0})).y, 270, 1e-3);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90, 1e-3);
    // The sign follows the axis as yaw does: right is positive, left negative. Angle below has no
    // sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90, 1e-3);
    EXPECT_NEAR(Vector3::Angle(Vector3::forward, Vector3::back), 180, 1e-3);
}

}  // namespace
