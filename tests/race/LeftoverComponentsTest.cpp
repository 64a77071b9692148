/*
 * Checks five small race components, partly through their plain calculations and partly inside a
 * stepped test game. The flapper, joystick, floater and boat tests first step the game so that the
 * components start, then change inputs, positions or fields and step again to see the effect. The
 * touch pad is stepped once and then driven by direct pointer calls. Each test builds its own
 * game, but the joystick also has a static flag that outlives a game.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/ui/UIRect.h"
#include "race/Boat.h"
#include "race/Floater.h"
#include "race/JoystickMod2.h"
#include "race/LeftTouchPad.h"
#include "race/MoveFlapper.h"
#include "support/TestGame.h"

using engine::Vec3;

TEST(MoveFlapper, WalksToTheStopAndBackWhenThePlayerComes) {
    support::TestGame t({.frameDelta = 0.05f});
    auto& from = t->CreateObject("From");
    from.transform().SetPosition({0, 0, 0});
    auto& to = t->CreateObject("To");
    to.transform().SetPosition({10, 0, 0});
    auto& figure = t->CreateObject("Figure");
    // Placed away from both ends, so the position check after the first step proves that the
    // component itself moved the figure to the start.
    figure.transform().SetPosition({50, 0, 0});
    auto& animator = figure.AddComponent<engine::Animator>();
    figure.AddComponent<engine::Rigidbody>().isKinematic = true;
    figure.AddComponent<engine::SphereCollider>().isTrigger = true;
    auto& flapper = figure.AddComponent<race::MoveFlapper>();
    flapper.speed = 0.5f;
    flapper.start = &from;
    flapper.stop = &to;
    t.Step();
    EXPECT_EQ(figure.transform().position(), Vec3(0));  // stands at the start
    t.Step(5);
    EXPECT_EQ(flapper.status, race::MoveFlapper::Waiting);

    flapper.EnableFlapper();
    EXPECT_EQ(animator.currentState(), "walk");
    EXPECT_FLOAT_EQ(animator.lastTransition(), 0.3f);
    t.StepSeconds(1.0f);
    // Speed is the share of the path walked per second, so one second covers half of the 10 units.
    // One frame's share, 0.5 * 0.05 = 0.025, is taken off, giving x = 4.75. The tolerance of 0.05
    // is well below the 0.25 units of a single frame, so a walk one frame out would fail.
    EXPECT_NEAR(figure.transform().position().x, 10.0f * (0.5f - 0.025f), 0.05f);
    t.StepSeconds(1.2f);
    EXPECT_EQ(flapper.status, race::MoveFlapper::AtStop);
    EXPECT_EQ(animator.currentState(), "idle");

    // Only an object tagged "Player" sends it back.
    auto& other = t->CreateObject("Other");
    other.AddComponent<engine::SphereCollider>();
    // Put right on the figure so that the two colliders surely overlap and only the missing tag
    // can keep the status unchanged.
    other.transform().SetPosition(figure.transform().position());
    t.Step(3);
    EXPECT_EQ(flapper.status, race::MoveFlapper::AtStop);
    auto& player = t->CreateObject("Player");
    player.SetTag("Player");
    player.AddComponent<engine::SphereCollider>();
    player.transform().SetPosition(figure.transform().position());
    t.Step(3);
    EXPECT_EQ(flapper.status, race::MoveFlapper::WalkingBack);
    EXPECT_EQ(animator.history().back(), "back");
    // The full path takes 1 / 0.5 = 2 seconds; the extra 0.2 lets the last step and the status
    // change happen.
    t.StepSeconds(2.2f);
    EXPECT_EQ(flapper.status, race::MoveFlapper::Back);
    EXPECT_NEAR(figure.transform().position().x, 0.0f, 1e-3f);
}

TEST(JoystickMod2, DeadZoneTableAndAJoystickThatNoTouchMoves) {
    // Values inside the dead zone become 0 and others pass unchanged, unless normalizing is on.
    // Then the range beyond the zone is stretched to reach 1 and the sign is kept: (0.6 - 0.2) /
    // (1 - 0.2) = 0.5.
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
    // The centre is the default rect's corner plus half of the 120 by 80 size: 20 + 60 = 80 and
    // -300 + 40 = -260.
    EXPECT_FLOAT_EQ(joystick.guiCenter.x, 80.0f);
    EXPECT_FLOAT_EQ(joystick.guiCenter.y, -260.0f);

    input.SetTouch({.fingerId = 3, .position = {80, 40}});
    t.Step(2);
    EXPECT_FALSE(joystick.IsFingerDown());
    EXPECT_EQ(joystick.position, engine::Vec2(0));

    // The finger is set by hand because the touch above latches none. Latching a different finger
    // leaves this one down; only the call with the same id, 3, releases it.
    joystick.lastFingerId = 3;
    joystick.LatchedFinger(4);
    EXPECT_TRUE(joystick.IsFingerDown());
    joystick.LatchedFinger(3);
    EXPECT_FALSE(joystick.IsFingerDown());

    // The flag is static, so it is shared by all joysticks and would carry over into later tests
    // if disabling did not reset it.
    race::JoystickMod2::enumeratedJoysticks = true;
    joystick.Disable();
    EXPECT_FALSE(o.activeSelf());
    EXPECT_FALSE(race::JoystickMod2::enumeratedJoysticks);
}

TEST(LeftTouchPad, PressAndDragSetTheValueFromThePadHeightAndReleaseClearsIt) {
    support::TestGame t;
    auto& o = t->CreateObject("Pad");
    o.AddComponent<engine::UIRect>().size = {100, 400};
    auto& pad = o.AddComponent<race::LeftTouchPad>();
    pad.heightRatio = 0.5f;
    pad.localYDebug = 50.0f;
    t.Step();

    engine::PointerEvent e;
    e.position = o.GetComponent<engine::UIRect>()->screenPosition();
    pad.OnPointerDown(e);
    EXPECT_FLOAT_EQ(pad.bgSizeDeltaY, 200.0f);
    // The value falls as the debug height grows: 50 of 200 leaves 0.75, while 500 would give -1.5
    // and is held at 0.
    EXPECT_FLOAT_EQ(pad.yNormalized, 0.75f);
    EXPECT_EQ(pad.GetInputDirection(), Vec3(0, 0.75f, 0));

    pad.localYDebug = 500.0f;            // beyond the pad: limited to 0
    e.position += engine::Vec2(0, 150);  // the pointer's own height does not count
    pad.OnDrag(e);
    EXPECT_FLOAT_EQ(pad.yNormalized, 0.0f);
    pad.OnPointerUp(e);
    EXPECT_EQ(pad.GetInputDirection(), Vec3(0));
}

TEST(Floater, LiftsBelowTheFloatHeightAndDampsTheBounce) {
    race::Floater f;
    f.waterLevel = 0.0f;
    f.floatHeight = 2.0f;
    f.bounceDamp = 0.1f;
    // The push is 1 - (height - waterLevel) / floatHeight, less the vertical speed times
    // bounceDamp, and not below 0. At height 1 it is 1 - 1 / 2 = 0.5, and rising at 2 takes off 2
    // * 0.1, leaving 0.3. Depth is not capped at 1: height -2 gives 2.
    EXPECT_FLOAT_EQ(f.Lift(3.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(f.Lift(1.0f, 0.0f), 0.5f);
    EXPECT_FLOAT_EQ(f.Lift(-2.0f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(f.Lift(1.0f, 2.0f), 0.3f);  // rising already: less push

    support::TestGame t;
    auto& o = t->CreateObject("Crate");
    o.transform().SetPosition({0, -1, 0});
    auto& body = o.AddComponent<engine::Rigidbody>();
    auto& floater = o.AddComponent<race::Floater>();
    floater.floatHeight = 2.0f;
    t.Step(3);
    EXPECT_GT(body.velocity.y, 0.0f);
}

TEST(Boat, BuoyancyBoomLimitsAndThrustOnTheWater) {
    race::Boat b;
    b.size = {3, 3, 10};
    // The hull is 3 high, so at 1.5 its underside just touches the water. The force scale is 100
    // per unit of submerged volume: at height 0 that is 3 * 1.5 * 10 = 45, or 4500, and once fully
    // under it stays at 90, or 9000.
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
    // Full steering turns the 10000 of thrust by 20 degrees, which pushes the stern sideways along
    // negative x by about 3420.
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
    // The new position is far beyond the 50 unit radius of the water. This step lets the contact
    // end be noticed; only then are the speeds cleared, so that whatever the following five steps
    // add would show.
    t.Step();
    body.velocity = Vec3(0);
    body.angularVelocity = Vec3(0);
    t.Step(5);
    EXPECT_FALSE(boat.waterSurfaceFlag);
    EXPECT_EQ(body.velocity, Vec3(0));
}
