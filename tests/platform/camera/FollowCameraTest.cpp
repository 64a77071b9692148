/*
 * Steps a game with a boat and a camera to check where the camera settles, how it eases round a
 * turn, and that it stays put once disabled.
 */
#include <gtest/gtest.h>

#include "platform/camera/FollowCamera.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

TEST(FollowCamera, SitsBehindTheTargetAndFollowsItsTurnSmoothly) {
    support::TestGame t;
    auto& boat = t->CreateObject("boat");
    boat.transform().SetPosition({10, 0, 0});
    auto& cam = t->CreateObject("camera").AddComponent<camera::FollowCamera>();
    cam.target = &boat.transform();
    t.Step();
    Vec3 p = cam.transform().position();
    EXPECT_NEAR(glm::length(p - Vec3(10, 5, -10)), 0.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(cam.transform().forward(), Vec3(0, -5, 10)), 0.0f, 0.1f);

    boat.transform().SetEulerAngles({0, 90, 0});
    t.Step();
    float first = cam.currentYaw();
    // The 90 degree gap closes by 4.5 degrees in this one frame.
    EXPECT_NEAR(first, 90.0f * 3.0f / 60.0f, 1e-3f);  // rotationDamping × frame time of the gap
    t.Step(600);
    EXPECT_NEAR(cam.currentYaw(), 90.0f, 0.01f);
    // The boat at x = 10 now faces +x, so 10 units behind it is x = 0.
    EXPECT_NEAR(cam.transform().position().x, 0.0f, 0.01f);  // now west of the boat
    cam.SetEnabled(false);
    boat.transform().SetPosition({50, 0, 0});
    t.Step();
    EXPECT_NEAR(cam.transform().position().x, 0.0f, 0.01f);
}

}  // namespace
