#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "race/ArrowAngle.h"
#include "race/ShipControl.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

using engine::Vec3;
using race::ArrowAngle;

TEST(ArrowAngle, YawPointsFromTheBoatTowardsTheMark) {
    struct Case {
        Vec3 boat, mark;
        float yaw;
    } cases[] = {{{0, 0, 0}, {0, 0, 20}, 0},    {{0, 0, 0}, {20, 0, 0}, 90},
                 {{0, 0, 0}, {0, 0, -20}, 180}, {{0, 0, 0}, {-20, 0, 0}, 270},
                 {{5, 0, 5}, {25, 0, 25}, 45},  {{10, 0, 0}, {0, 0, 10}, 315}};
    for (const auto& c : cases) {
        const float yaw = ArrowAngle::YawTowards(c.boat.x, c.boat.z, c.mark.x, c.mark.z);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(yaw, c.yaw), 0.0f, 1e-3f) << c.yaw;
        // And that yaw's forward vector does point at the mark.
        const Vec3 f = engine::Vector3::FromYaw(yaw);
        EXPECT_NEAR(engine::Vector3::Angle(f, c.mark - c.boat), 0.0f, 0.05f) << c.yaw;
    }
}

class ArrowAngleScene : public ::testing::Test {
  protected:
    void Build(bool sunglasses) {
        engine::Game::BuildScope build(t.game());
        auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
        globals.logged = true;
        globals.userData.user.sunglasses = sunglasses;
        boat = &t->CreateObject("Boat");
        auto& ship = boat->AddComponent<race::ShipControl>();
        ship.speed = 0.0f;
        ship.acceleration = 0.0f;
        ship.SetEnabled(false);
        arrow = &t->CreateObject("Arrow");
        auto& mark = t->CreateObject("Mark");
        mark.transform().SetPosition({0, 0, 30});
        mark.AddComponent<ArrowAngle>().objectArrow = arrow;
    }

    support::TestGame t;
    engine::GameObject* boat = nullptr;
    engine::GameObject* arrow = nullptr;
};

TEST_F(ArrowAngleScene, ArrowAheadOfTheBoatHiddenWithinFifteenUnits) {
    Build(true);
    t.Step();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_NEAR(engine::Vector3::Distance(arrow->transform().position(), Vec3(0, 0, 5)), 0, 1e-4f);
    EXPECT_NEAR(arrow->transform().eulerAngles().y, 0.0f, 1e-3f);

    boat->transform().SetPosition({0, 0, 15});
    t.Step();
    EXPECT_FALSE(arrow->activeSelf());

    boat->transform().SetPosition({10, 0, 0});
    boat->transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    t.Step();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_NEAR(engine::Vector3::Distance(arrow->transform().position(), Vec3(15, 0, 0)), 0, 1e-4f);
    const float expected = 90.0f - std::atan2(30.0f, -10.0f) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(engine::Mathf::DeltaAngle(arrow->transform().eulerAngles().y, expected), 0, 1e-3f);
}

TEST_F(ArrowAngleScene, WithoutSunglassesTheArrowNeverShows) {
    Build(false);
    t.Step();
    EXPECT_FALSE(arrow->activeSelf());
    boat->transform().SetPosition({0, 0, -40});
    t.Step(3);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_EQ(arrow->transform().position(), Vec3(0));
}
