#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "race/Boat.h"
#include "support/TestGame.h"

using engine::Vec3;

TEST(Boat, BuoyancyBoomLimitsAndThrustOnTheWater) {
    race::Boat b;
    b.size = {3, 3, 10};
    EXPECT_FLOAT_EQ(b.BuoyancyScale(1.5f), 0.0f);     // riding on top
    EXPECT_FLOAT_EQ(b.BuoyancyScale(0.0f), 4500.0f);  // half of the volume
    EXPECT_FLOAT_EQ(b.BuoyancyScale(-5.0f), 9000.0f);
    EXPECT_FLOAT_EQ(race::Boat::LimitBoomYaw(45.0f), 90.0f);
    EXPECT_FLOAT_EQ(race::Boat::LimitBoomYaw(180.0f), 180.0f);
    EXPECT_FLOAT_EQ(race::Boat::LimitBoomYaw(272.0f), 270.0f);
    EXPECT_FLOAT_EQ(race::Boat::LimitBoomYaw(300.0f), 300.0f);
    const Vec3 straight = b.LocalThrust(1.0f, 0.0f);
    EXPECT_NEAR(straight.z, 10000.0f, 1e-2f);
    const Vec3 turned = b.LocalThrust(1.0f, 1.0f);  // 20 degrees of propeller
    EXPECT_NEAR(turned.x, -10000.0f * std::sin(20.0f * engine::Mathf::Deg2Rad), 1e-2f);

    support::TestGame t;
    auto& input = t->Service<engine::Input>();
    auto& water = t->CreateObject(race::Boat::kWaterCollider);
    auto& surface = water.AddComponent<engine::SphereCollider>();
    surface.isTrigger = true;
    surface.radius = 50.0f;
    auto& hull = t->CreateObject("MotorBoat");
    hull.transform().SetPosition({0, 0, 0});
    auto& body = hull.AddComponent<engine::Rigidbody>();
    hull.AddComponent<engine::SphereCollider>();
    auto& boat = hull.AddComponent<race::Boat>();
    input.SetAxis("Vertical", 1.0f);
    t.Step(5);
    EXPECT_GT(body.velocity.z, 0.0f);  // driven forward
    EXPECT_GT(body.velocity.y, 0.0f);  // and lifted

    // Out of the water (from the step after the contact ends) nothing drives it.
    hull.transform().SetPosition({0, 0, 500});
    t.Step();
    body.velocity = Vec3(0);
    body.angularVelocity = Vec3(0);
    t.Step(5);
    EXPECT_FALSE(boat.waterSurfaceFlag);
    EXPECT_EQ(body.velocity, Vec3(0));
}
