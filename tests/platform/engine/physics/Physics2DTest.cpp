#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Rigidbody.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

std::vector<std::string> NamesAt(Game& g, Vec2 p) {
    std::vector<std::string> out;
    for (Collider2D* c : g.Service<Physics2D>().OverlapPointAll(p))
        out.push_back(c->gameObject().name());
    return out;
}

TEST(Physics2D, PointQueriesFollowPoseScaleAndState) {
    support::TestGame t;
    // A 2 × 1 box turned a quarter about z and doubled: it spans 2 across x and 4 up y.
    auto& boxObject = t->CreateObject("box");
    boxObject.transform().SetPosition(Vec3(10, 0, 3));
    boxObject.transform().SetRotation(Quaternion::Euler(0, 0, 90));
    boxObject.transform().localScale = Vec3(2, 2, 1);
    boxObject.AddComponent<BoxCollider2D>().size = Vec2(2, 1);
    // A circle of radius 0.5 under a scale of (3, 1): radius 1.5, moved by its offset.
    auto& circleObject = t->CreateObject("circle");
    circleObject.transform().localScale = Vec3(3, 1, 1);
    auto& circle = circleObject.AddComponent<CircleCollider2D>();
    circle.offset = Vec2(0, 1);  // (0, 1) in the world: scale 1 on y

    struct Case {
        Vec2 point;
        std::vector<std::string> hits;
    };
    const Case cases[] = {
        {{10, 0}, {"box"}},                                   // the centre, whatever the depth
        {{10, 1.99f}, {"box"}},                               // inside the turned long side
        {{10.99f, 1.99f}, {"box"}},                           // by the corner
        {{11.2f, 0}, {}},                                     // beyond the turned short side
        {{10, 2.1f}, {}},           {{1.5f, 1}, {"circle"}},  // on the scaled rim
        {{0, -0.6f}, {}},                                     // the offset moved the circle up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(NamesAt(t.game(), c.point), c.hits);
    }

    // Disabled colliders and inactive objects are not found; enabled again, they are.
    circle.SetEnabled(false);
    EXPECT_TRUE(NamesAt(t.game(), {0, 1}).empty());
    circle.SetEnabled(true);
    boxObject.SetActive(false);
    EXPECT_TRUE(NamesAt(t.game(), {10, 0}).empty());
    EXPECT_EQ(NamesAt(t.game(), {0, 1}), std::vector<std::string>{"circle"});
    t->Destroy(circleObject);
    t.Step();
    EXPECT_TRUE(NamesAt(t.game(), {0, 1}).empty());
}

TEST(Rigidbody, AForceAddedBetweenStepsActsOnceOverOneFixedStep) {
    support::TestGame t({.frameDelta = 0.02f});
    t->clock().SetFixedDeltaTime(0.02f);
    auto& body = t->CreateObject("fish").AddComponent<Rigidbody>();
    body.mass = 2.0f;
    t.Step();  // the first fixed step
    body.AddForce(Vec3(0, 700, 0));
    body.AddForce(Vec3(0, 100, 0));
    t.Step();
    EXPECT_FLOAT_EQ(body.velocity.y, 800.0f / 2.0f * 0.02f);
    t.Step();  // nothing more added: the speed holds
    EXPECT_FLOAT_EQ(body.velocity.y, 8.0f);
    EXPECT_NEAR(body.transform().position().y, 8.0f * 0.02f * 2, 1e-5f);

    body.isKinematic = true;  // a kinematic body drops its forces
    body.AddForce(Vec3(0, 700, 0));
    t.Step();
    body.isKinematic = false;
    t.Step();
    EXPECT_FLOAT_EQ(body.velocity.y, 8.0f);
}

}  // namespace
