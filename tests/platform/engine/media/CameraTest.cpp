/*
 * Checks the way from a screen point to the world, and the world box of a renderer. In a screen
 * point x and y are pixels from the bottom left corner and z is the depth in front of the camera.
 * Both tests change the transform after the component was added, so the results must come from the
 * pose at the time of the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/media/Screen.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Camera, ScreenPointsBecomeWorldPointsAtADepthInFrontOfIt) {
    support::TestGame t;
    auto& screen = t->Service<Screen>();
    screen.width = 800;
    screen.height = 600;
    auto& o = t->CreateObject("cam");
    o.transform().SetPosition(Vec3(1, 2, 3));
    auto& cam = o.AddComponent<Camera>();
    cam.fieldOfView = 90;  // half height = depth

    ExpectNear(cam.ScreenToWorldPoint(Vec3(400, 300, 5)), Vec3(1, 2, 8));  // the centre
    ExpectNear(cam.ScreenToWorldPoint(Vec3(400, 600, 5)), Vec3(1, 7, 8));  // the top edge
    // At depth 5 the half height is 5 and the half width 5 × 800 / 600; the bottom left corner
    // lies that far left of and below the camera's (1, 2).
    ExpectNear(cam.ScreenToWorldPoint(Vec3(0, 0, 5)), Vec3(1 - 5 * 4.0f / 3.0f, -3, 8));

    // Turned to look along +x, the screen's right is -z.
    o.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(cam.ScreenToWorldPoint(Vec3(400, 300, 2)), Vec3(3, 2, 3));
    ExpectNear(cam.ScreenToWorldPoint(Vec3(800, 300, 2)), Vec3(3, 2, 3 - 2 * 4.0f / 3.0f));
}

TEST(Renderer, BoundsEncloseTheLocalBoxUnderThePose) {
    support::TestGame t;
    auto& o = t->CreateObject("water");
    auto& r = o.AddComponent<MeshRenderer>();
    r.localSize = Vec3(10, 2, 4);
    r.localCenter = Vec3(0, -1, 0);
    o.transform().SetPosition(Vec3(0, 5, 0));
    Bounds b = r.bounds();
    // The box's centre is at y = 5 - 1 = 4 and its half size is (5, 1, 2).
    ExpectNear(b.max, Vec3(5, 5, 2));
    ExpectNear(b.min, Vec3(-5, 3, -2));

    // A quarter turn about z swaps the box's width and height; the scale stretches it.
    o.transform().SetRotation(Quaternion::Euler(0, 0, 90));
    o.transform().localScale = Vec3(1, 1, 2);
    b = r.bounds();
    // The turn takes the local centre (0, -1) to (1, 0) and the half size (5, 1) to (1, 5): x runs
    // from 0 to 2, y from 5 - 5 to 5 + 5, and z doubles to 4 each way.
    ExpectNear(b.min, Vec3(0, 0, -4));
    ExpectNear(b.max, Vec3(2, 10, 4));
}

}  // namespace
