/*
 * Checks how a vector is squeezed into a single float and read back. PackBits scales each
 * component between the given bounds into its own field of a 32-bit integer, and PackVector3 sends
 * that integer's numeric value as a float. BitsOf turns the float back into the integer, from
 * which UnpackVector3 restores the vector. A float holds 24 significant bits, so low bits of x can
 * be lost on the way, and the tests keep packed and received fields apart.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "online/Compression.h"

namespace {

using engine::Vec3;
using online::Compression;

const Vec3 kMinPos{-100, -2, 0};
const Vec3 kMaxPos{1600, 2, 1800};

struct Fields {
    std::uint32_t x, y, z;
};
// Made unsigned first, because shifting a negative value would copy the sign into z. From the low
// end, x has 16 bits, y 8 and z 8.
Fields FieldsOf(std::int32_t bits) {
    auto u = static_cast<std::uint32_t>(bits);
    return {u & 0xFFFFu, (u >> 16) & 0xFFu, u >> 24};
}

TEST(CompressionTest, TheWorkedValuesPackAndUnpackToTheDocumentedFields) {
    struct Case {
        Vec3 v;
        Fields packed;
        std::int32_t bits;
        float sent;
        Fields read;
        Vec3 back;
    };
    // In the first row x is 100 / 1700 * 65535 = 3855. The integer needs 25 bits, so the float
    // rounds it to an even number and x arrives as 3856. In the last row the step is 128, and
    // 34695 arrives as 34688.
    const Case cases[] = {
        {{0, 0, 0}, {3855, 128, 1}, 25169679, 25169680.0f, {3856, 128, 1}, {0.026f, 0.0078f, 0}},
        {{0, 0, 1800},
         {3855, 128, 254},
         -25161969,
         -25161968.0f,
         {3856, 128, 254},
         {0.026f, 0.0078f, 1800}},
        {{800, 0, 900},
         {34695, 128, 128},
         static_cast<std::int32_t>(34695u | (128u << 16) | (128u << 24)),
         -2139060352.0f,
         {34688, 128, 128},
         {799.82f, 0.0078f, 903.557f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y << "," << c.v.z);
        std::int32_t bits = Compression::PackBits(c.v, kMinPos, kMaxPos);
        Fields f = FieldsOf(bits);
        EXPECT_EQ(f.x, c.packed.x);
        EXPECT_EQ(f.y, c.packed.y);
        EXPECT_EQ(f.z, c.packed.z);
        EXPECT_EQ(bits, c.bits);
        float sent = Compression::PackVector3(c.v, kMinPos, kMaxPos);
        EXPECT_EQ(sent, c.sent);
        Fields r = FieldsOf(Compression::BitsOf(sent));
        EXPECT_EQ(r.x, c.read.x);
        EXPECT_EQ(r.y, c.read.y);
        EXPECT_EQ(r.z, c.read.z);
        Vec3 back = Compression::UnpackVector3(sent, kMinPos, kMaxPos);
        EXPECT_NEAR(back.x, c.back.x, 0.01f);
        EXPECT_NEAR(back.y, c.back.y, 0.001f);
        EXPECT_NEAR(back.z, c.back.z, 0.01f);
    }
}

TEST(CompressionTest, ValuesOutsideTheBoundsAreClampedIntoTheirOwnField) {
    struct Case {
        Vec3 v;
        Fields expected;
    };
    const Case cases[] = {
        {{-500, 0, 900}, {0, 128, 128}},       // below x: x is 0, y and z untouched
        {{5000, 0, 900}, {65535, 128, 128}},   // above x: no carry into y
        {{800, 9, 900}, {34695, 255, 128}},    // above y: no carry into z
        {{800, 0, -40}, {34695, 128, 1}},      // below z: never 0
        {{800, 0, 99999}, {34695, 128, 254}},  // above z: never 255
        {{NAN, NAN, NAN}, {0, 0, 1}},          // garbage in: the lower corner
        {{INFINITY, -INFINITY, 0}, {65535, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v.x << "," << c.v.y << "," << c.v.z);
        Fields f = FieldsOf(Compression::PackBits(c.v, kMinPos, kMaxPos));
        EXPECT_EQ(f.x, c.expected.x);
        EXPECT_EQ(f.y, c.expected.y);
        EXPECT_EQ(f.z, c.expected.z);
    }
}

TEST(CompressionTest, AnglesInsideTheBoundsComeBackWithinTheFieldResolution) {
    const Vec3 minAngle{-360, -360, -360}, maxAngle{360, 360, 360};
    for (float yaw : {0.0f, 45.0f, 90.0f, 181.0f, 359.0f}) {
        Vec3 e{10.0f, yaw, 350.0f};
        Vec3 back = Compression::UnpackVector3(Compression::PackVector3(e, minAngle, maxAngle),
                                               minAngle, maxAngle);
        // One field step is allowed, about 2.8 degrees. The divisor for z is 253 because its field
        // runs from 1 to 254.
        EXPECT_NEAR(back.y, e.y, 720.0f / 255.0f) << yaw;
        EXPECT_NEAR(back.z, e.z, 720.0f / 253.0f) << yaw;
        // x loses up to 7 low bits to the float and may carry; it stays near.
        EXPECT_NEAR(back.x, e.x, 128 * 720.0f / 65535.0f) << yaw;
    }
}

TEST(CompressionTest, AnyReceivedFloatUnpacksWithoutFault) {
    for (float f : {NAN, INFINITY, -INFINITY, 3e38f, -3e38f, 0.0f, -0.0f, 1.5f}) {
        Vec3 n = Compression::Unpack3Floats(f);
        EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z)) << f;
        EXPECT_GE(n.x, 0.0f);
        EXPECT_LE(n.x, 1.0f);
    }
    // Values beyond the integer's range stop at its ends; a plain cast of them would be undefined
    // in C++.
    EXPECT_EQ(Compression::BitsOf(3e38f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Compression::BitsOf(-3e38f), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Compression::BitsOf(-7.9f), -7);  // toward zero
}

}  // namespace
