#include <gtest/gtest.h>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/ui/UIRect.h"
#include "race/JoystickMod2.h"
#include "support/TestGame.h"

using engine::Vec3;

TEST(JoystickMod2, DeadZoneTableAndAJoystickThatNoTouchMoves) {
    struct Case {
        float value, dz;
        bool normalize;
        float out;
    } cases[] = {{0.1f, 0.2f, false, 0},     {0.5f, 0.2f, false, 0.5f}, {0.6f, 0.2f, true, 0.5f},
                 {-0.6f, 0.2f, true, -0.5f}, {1.0f, 0.0f, true, 1.0f},  {0.0f, 0.0f, false, 0}};
    for (const auto& c : cases) {
        EXPECT_NEAR(race::JoystickMod2::ApplyDeadZone(c.value, c.dz, c.normalize), c.out, 1e-6f);
    }

    support::TestGame t;
    auto& input = t->Service<engine::Input>();
    auto& o = t->CreateObject("Joystick");
    o.transform().SetPosition({100, 50, 0});
    o.AddComponent<engine::UIRect>().size = {120, 80};
    auto& joystick = o.AddComponent<race::JoystickMod2>();
    t.Step();
    EXPECT_EQ(o.transform().position(), Vec3(0));
    EXPECT_FLOAT_EQ(joystick.defaultRect.x, 20.0f);
    EXPECT_FLOAT_EQ(joystick.defaultRect.y, -300.0f);
    EXPECT_FLOAT_EQ(joystick.guiCenter.x, 80.0f);
    EXPECT_FLOAT_EQ(joystick.guiCenter.y, -260.0f);

    input.SetTouch({.fingerId = 3, .position = {80, 40}});
    t.Step(2);
    EXPECT_FALSE(joystick.IsFingerDown());
    EXPECT_EQ(joystick.position, engine::Vec2(0));

    joystick.lastFingerId = 3;
    joystick.LatchedFinger(4);
    EXPECT_TRUE(joystick.IsFingerDown());
    joystick.LatchedFinger(3);
    EXPECT_FALSE(joystick.IsFingerDown());

    race::JoystickMod2::enumeratedJoysticks = true;
    joystick.Disable();
    EXPECT_FALSE(o.activeSelf());
    EXPECT_FALSE(race::JoystickMod2::enumeratedJoysticks);
}
