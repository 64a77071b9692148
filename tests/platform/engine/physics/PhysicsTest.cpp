/*
 * Checks trigger contacts and the shape tests they rest on. A collider gives its shape in the
 * world from its object's pose and scale, Overlaps compares two shapes, and an overlapping pair is
 * a contact if one of them is a trigger and a body is involved. New contacts are found in fixed
 * steps, so a test moves things, steps and then looks. The Triggers tests read the callbacks from
 * one list shared by the gate, the hull and the boat, so the order of the calls is checked too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

// Writes "<owner> enter <other>" / "<owner> exit <other>" lines.
class TriggerLog : public Component {
  public:
    // Not owned, and used without a null check: it has to be set before the first contact. All
    // logs of a test point to the same list.
    std::vector<std::string>* lines = nullptr;
    void OnTriggerEnter(Collider& other) override {
        lines->push_back(gameObject().name() + " enter " + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        lines->push_back(gameObject().name() + " exit " + other.gameObject().name());
    }
};

// A trigger gate at the origin and a moving boat whose collider sits on a child of its body.
class Triggers : public ::testing::Test {
  protected:
    Triggers() : t({.frameDelta = 0.02f}) {
        // The same as the frame length, so that one t.Step() runs one fixed step and the tests can
        // count movement in frames.
        t->clock().SetFixedDeltaTime(0.02f);
        auto& g = t->CreateObject("gate");
        gateBox = &g.AddComponent<BoxCollider>();
        gateBox->isTrigger = true;
        // The gate reaches 0.5 each way along z and the hull's sphere has a radius of 0.5, so they
        // touch while the boat's z is between -1 and 1. The boat starts outside, at -3.
        gateBox->size = Vec3(4, 4, 1);
        g.AddComponent<TriggerLog>().lines = &lines;

        boat = &t->CreateObject("boat");
        boat->transform().SetPosition({0, 0, -3});
        body = &boat->AddComponent<Rigidbody>();
        // Kinematic, so that the tests place the boat themselves; the crossing test switches this
        // off to let the velocity carry it.
        body->isKinematic = true;
        boat->AddComponent<TriggerLog>().lines = &lines;
        // The collider is on the child and the body on the parent, so this fixture also covers
        // finding the body further up.
        hull = &t->CreateObject("hull", &boat->transform());
        hullSphere = &hull->AddComponent<SphereCollider>();
        hull->AddComponent<TriggerLog>().lines = &lines;
    }
    void MoveBoatTo(float z) { boat->transform().SetPosition({0, 0, z}); }

    support::TestGame t;
    std::vector<std::string> lines;
    // The game in t owns the objects and components; these only point at them, and a test that
    // destroys one must stop using its pointer.
    BoxCollider* gateBox;
    GameObject* boat;
    GameObject* hull;
    Rigidbody* body;
    SphereCollider* hullSphere;
};

TEST_F(Triggers, EnterAndExitOncePerContactOnBothSidesAndTheBody) {
    t.Step(3);
    EXPECT_TRUE(lines.empty());
    MoveBoatTo(0);
    t.Step(5);
    // The gate is told of the hull, which has the collider, and not of the boat. The boat has no
    // collider of its own but hears of the contact because its body carries the hull. Five frames
    // inside still give one call each.
    const std::vector<std::string> enter = {"gate enter hull", "hull enter gate",
                                            "boat enter gate"};
    EXPECT_EQ(lines, enter);
    // Three callbacks, but one pair of colliders.
    EXPECT_EQ(t->Service<Physics>().contactCount(), 1u);
    lines.clear();
    MoveBoatTo(3);
    t.Step(5);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"gate exit hull", "hull exit gate", "boat exit gate"}));
}

TEST_F(Triggers, ABodyMovingThroughTheGateCrossesItInFixedSteps) {
    body->isKinematic = false;
    body->velocity = {0, 0, 10};  // 0.2 units per fixed step
    MoveBoatTo(-2);
    // From -2, ten steps of 0.2 reach 0; the twenty after them reach 4, well past the end of the
    // contact at 1.
    t.Step(10);  // z = 0: inside
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "gate enter hull"), 1);
    t.Step(20);  // z = 4: out again
    // Still 1: staying inside for several steps and then leaving brings no second enter.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "gate enter hull"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "gate exit hull"), 1);
    EXPECT_NEAR(boat->transform().position().z, 4.0f, 1e-3f);
}

TEST_F(Triggers, DisablingOrDestroyingAColliderEndsItsContactAtOnce) {
    MoveBoatTo(0);
    t.Step();
    lines.clear();
    hullSphere->SetEnabled(false);
    // No step lies between the switch and this check, so the exits must be sent from within
    // SetEnabled.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"gate exit hull", "hull exit gate", "boat exit gate"}));
    lines.clear();
    t.Step(3);
    // A contact already ended must not be reported again by the next fixed steps.
    EXPECT_TRUE(lines.empty());
    hullSphere->SetEnabled(true);
    t.Step();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "gate enter hull"), 1);

    // Deactivating the object: only the other side still hears of it.
    lines.clear();
    // Switching off the parent also takes the hull's collider out, which ends the contact without
    // a step. The hull and the boat are both inactive by then and get no call.
    boat->SetActive(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"gate exit hull"}));
    // Brings the contact back, so that destroying the boat has one to end; the lines of that new
    // enter are cleared.
    boat->SetActive(true);
    t.Step();
    lines.clear();
    t->Destroy(*boat);
    t.Step();
    EXPECT_EQ(lines, (std::vector<std::string>{"gate exit hull"}));
    // The pair must be gone from the service as well, not only reported as ended.
    EXPECT_EQ(t->Service<Physics>().contactCount(), 0u);
}

TEST_F(Triggers, ContactNeedsATriggerAndABodyAndDisabledComponentsHearNothing) {
    MoveBoatTo(0);
    // Only the boat's log is switched off; the hull's still listens, which is why the last list
    // has two lines and not three.
    boat->GetComponent<TriggerLog>()->SetEnabled(false);
    body->isKinematic = false;
    t->Destroy(*body);  // no body left: two static colliders
    // The gate is a trigger and the shapes overlap, so only the lack of a body prevents the
    // contact.
    t.Step(2);
    EXPECT_TRUE(lines.empty());
    auto& b = boat->AddComponent<Rigidbody>();
    b.isKinematic = true;
    // The reverse case: a body is there again, but neither collider is a trigger.
    gateBox->isTrigger = false;  // body but no trigger
    t.Step(2);
    EXPECT_TRUE(lines.empty());
    gateBox->isTrigger = true;
    t.Step();
    EXPECT_EQ(lines, (std::vector<std::string>{"gate enter hull", "hull enter gate"}));
}

// The body a collider belongs to follows every change that can change it: the body destroyed
// (at once, in the same frame), another added, the collider moved from one body to another.
TEST_F(Triggers, TheAttachedBodyFollowsBodiesAddedDestroyedAndMoves) {
    // The hull has no body of its own, so the one on its parent counts.
    EXPECT_EQ(hullSphere->attachedRigidbody(), body);
    t->Destroy(*body);
    // Read before any step: the collider lets go of the body during Destroy, so no code in this
    // frame is handed a body that is on its way out.
    EXPECT_EQ(hullSphere->attachedRigidbody(), nullptr);
    t.Step();
    EXPECT_EQ(hullSphere->attachedRigidbody(), nullptr);
    auto& own = hull->AddComponent<Rigidbody>();
    // A body on the collider's own object is found as soon as it is added.
    EXPECT_EQ(hullSphere->attachedRigidbody(), &own);
    auto& other = t->CreateObject("other");
    auto& otherBody = other.AddComponent<Rigidbody>();
    // The hull's own body has to go first, since it would be found before any body of the new
    // parent.
    t->Destroy(own);
    t.Step();
    hull->transform().SetParent(&other.transform());
    // Changing the parent is enough; no step is needed before the new body is found.
    EXPECT_EQ(hullSphere->attachedRigidbody(), &otherBody);
    hull->transform().SetParent(nullptr);
    EXPECT_EQ(hullSphere->attachedRigidbody(), nullptr);
}

TEST(OverlapSphere, ReturnsEnabledCollidersOfActiveObjectsInReach) {
    support::TestGame t;
    // Returns the collider so that a case can change its state on the line that adds it.
    auto add = [&](const char* name, Vec3 pos) -> SphereCollider& {
        auto& o = t->CreateObject(name);
        o.transform().SetPosition(pos);
        return o.AddComponent<SphereCollider>();
    };
    add("near", {1, 0, 0});
    add("edge", {6.5f, 0, 0}).isTrigger = true;  // touches the query: 6 + 0.5
    // Its nearest point is at 7 - 0.5 = 6.5, beyond the reach of 6.
    add("far", {7, 0, 0});
    // This one and the next are only 1 away from the centre, so nothing but their state keeps them
    // out.
    add("off", {0, 0, 1}).SetEnabled(false);
    add("hidden", {0, 1, 0}).gameObject().SetActive(false);
    std::vector<std::string> names;
    // No frame has run since the objects were placed, so the query has to work with their present
    // poses.
    for (Collider* c : Physics::OverlapSphereCurrent(Vec3(0), 6.0f))
        names.push_back(c->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"near", "edge"}));
}

struct ShapeCase {
    const char* what;
    ColliderShape a, b;
    bool overlap;
};

TEST(ColliderShapes, OverlapTable) {
    const Quat yaw45 = Quaternion::Euler(0, 45, 0);
    const Quat id = Quaternion::Identity();
    // Half extents: the boxes are 2 wide, with a face 1 from the centre and, in the plane of the
    // turn, a corner √2 ≈ 1.414 from it.
    const Vec3 half(1);
    // Most cases come in pairs just either side of the limit. Touching counts: spheres of radius 1
    // overlap at distance 2. The sphere at 1.3 reaches in to 1.1, inside the turned corner at
    // 1.414 but outside the upright face at 1. Corner into face, boxes meet up to 1 + 1.414 =
    // 2.414, so 2.3 hits and 2.5 misses. The two diagonal boxes are 1.6 × √2 ≈ 2.26 apart, more
    // than their two faces' 2. The level capsule runs 2 above the box's top, so a radius of 2.1
    // reaches it and 1.9 does not.
    const ShapeCase cases[] = {
        {"spheres touching", ColliderShape::Sphere({0, 0, 0}, 1),
         ColliderShape::Sphere({2, 0, 0}, 1), true},
        {"spheres apart", ColliderShape::Sphere({0, 0, 0}, 1),
         ColliderShape::Sphere({2.1f, 0, 0}, 1), false},
        // A 45° box reaches its corner (√2) along x, and only its face (1) along the diagonal.
        {"sphere by a box corner turned 45°", ColliderShape::Box({0, 0, 0}, yaw45, half),
         ColliderShape::Sphere({1.3f, 0, 0}, 0.2f), true},
        {"same sphere by an upright box", ColliderShape::Box({0, 0, 0}, id, half),
         ColliderShape::Sphere({1.3f, 0, 0}, 0.2f), false},
        {"sphere on the diagonal of an upright box", ColliderShape::Box({0, 0, 0}, id, half),
         ColliderShape::Sphere({1.2f, 0, 1.2f}, 0.3f), true},
        {"same sphere by a box turned 45°", ColliderShape::Box({0, 0, 0}, yaw45, half),
         ColliderShape::Sphere({1.2f, 0, 1.2f}, 0.3f), false},
        {"boxes, corner into face", ColliderShape::Box({0, 0, 0}, id, half),
         ColliderShape::Box({2.3f, 0, 0}, yaw45, half), true},
        {"boxes, corner short of face", ColliderShape::Box({0, 0, 0}, id, half),
         ColliderShape::Box({2.5f, 0, 0}, yaw45, half), false},
        // Their world-aligned bounds overlap, but a face axis of the turned boxes separates them.
        {"boxes turned 45° side by side diagonally", ColliderShape::Box({0, 0, 0}, yaw45, half),
         ColliderShape::Box({1.6f, 0, 1.6f}, yaw45, half), false},
        {"sphere at a capsule's end", ColliderShape::Capsule({0, 0, -1.5f}, {0, 0, 1.5f}, 0.5f),
         ColliderShape::Sphere({0, 0, 2.4f}, 0.5f), true},
        {"sphere past a capsule's end", ColliderShape::Capsule({0, 0, -1.5f}, {0, 0, 1.5f}, 0.5f),
         ColliderShape::Sphere({0, 0, 3.1f}, 0.5f), false},
        {"crossed capsules", ColliderShape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.5f),
         ColliderShape::Capsule({0, 0.9f, -5}, {0, 0.9f, 5}, 0.5f), true},
        {"crossed capsules apart", ColliderShape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.5f),
         ColliderShape::Capsule({0, 1.1f, -5}, {0, 1.1f, 5}, 0.5f), false},
        {"capsule over a box", ColliderShape::Capsule({-5, 3, 0}, {5, 3, 0}, 2.1f),
         ColliderShape::Box({0, 0, 0}, id, half), true},
        {"capsule above a box", ColliderShape::Capsule({-5, 3, 0}, {5, 3, 0}, 1.9f),
         ColliderShape::Box({0, 0, 0}, id, half), false},
        // The segment passes 1.768 from the box's corner (1, 1, 0).
        {"slanted capsule reaching a box corner",
         ColliderShape::Capsule({1.5f, 3, 0}, {3, 1.5f, 0}, 1.8f),
         ColliderShape::Box({0, 0, 0}, id, half), true},
        {"slanted capsule short of a box corner",
         ColliderShape::Capsule({1.5f, 3, 0}, {3, 1.5f, 0}, 1.74f),
         ColliderShape::Box({0, 0, 0}, id, half), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlap) << c.what;
        // The answer must not depend on which shape comes first, also when the two are of
        // different kinds.
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(ColliderShapes, ComponentsFollowTheObjectPoseAndScale) {
    support::TestGame t;
    auto& o = t->CreateObject("o");
    o.transform().SetPosition({10, 0, 0});
    o.transform().localScale = Vec3(2);
    o.transform().SetEulerAngles({0, 90, 0});
    auto& capsule = o.AddComponent<CapsuleCollider>();
    capsule.direction = 2;  // along the object's z: world x after the turn
    capsule.height = 4;
    ColliderShape s = capsule.WorldShape();
    // The radius of 0.5 doubled by the scale.
    EXPECT_FLOAT_EQ(s.radius, 1.0f);
    // The height includes the round ends, so the segment between pointA and pointB is shorter by
    // one radius at each end: 8 - 2 = 6.
    EXPECT_NEAR(std::abs(s.pointA.x - s.pointB.x), 6.0f, 1e-4f);  // (4 × 2) - 2 × radius
    auto& box = o.AddComponent<BoxCollider>();
    box.center = {0, 0, 1};
    ColliderShape b = box.WorldShape();
    // The local centre (0, 0, 1) is doubled by the scale and turned onto world x, giving 10 + 2.
    // Leaving out the scale would give 11.
    EXPECT_NEAR(b.center.x, 12.0f, 1e-4f);
    // Half of size 1, doubled. The extents stay in the box's own axes, so the turn does not change
    // them.
    EXPECT_EQ(b.halfExtents, Vec3(1));
}

}  // namespace

namespace {

// The sweep finds exactly the contacts a check of every pair finds: a crowd of turned boxes,
// capsules and spheres, triggers and bodies mixed, some just touching along x.
TEST(PhysicsSweep, FindsTheContactsOfACheckOfEveryPair) {
    support::TestGame t;
    // A fixed seed gives the same crowd in each run, so a failure can be repeated.
    engine::Random random(11);
    std::vector<Collider*> all;
    for (int i = 0; i < 120; ++i) {
        auto& o = t->CreateObject("c" + std::to_string(i));
        o.transform().SetPosition(
            {random.Range(0.0f, 40.0f), random.Range(-2.0f, 2.0f), random.Range(-3.0f, 3.0f)});
        o.transform().SetRotation(
            Quaternion::Euler(random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0.0f));
        // Only the boxes get a body, so pairs of capsules and spheres overlap without making a
        // contact. Being kinematic, the bodies stay where the count below finds them.
        if (i % 3 == 0) o.AddComponent<Rigidbody>().isKinematic = true;
        Collider* c = nullptr;
        switch (i % 3) {
            case 0:
                c = &o.AddComponent<BoxCollider>();
                break;
            case 1:
                c = &o.AddComponent<CapsuleCollider>();
                break;
            default:
                c = &o.AddComponent<SphereCollider>();
                break;
        }
        // Shape goes by thirds and trigger by halves, so over six objects each shape occurs both
        // with and without the trigger flag.
        c->isTrigger = i % 2 == 0;
        all.push_back(c);
    }
    // Two unit spheres exactly touching, far from the crowd.
    auto& a = t->CreateObject("touchA");
    a.transform().SetPosition({100, 0, 0});
    a.AddComponent<Rigidbody>().isKinematic = true;
    all.push_back(&a.AddComponent<SphereCollider>());
    auto& b = t->CreateObject("touchB");
    // The centres are 1 apart and the radii are 0.5 each, so one sphere ends along x exactly where
    // the other begins. A sweep that treated equal ends as apart would lose this pair.
    b.transform().SetPosition({101, 0, 0});
    auto& touching = b.AddComponent<SphereCollider>();
    // The other sphere has the body, so this flag completes the conditions for a contact.
    touching.isTrigger = true;
    all.push_back(&touching);

    std::size_t expected = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Starting after i counts each pair once and never pairs a collider with itself.
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            Rigidbody* ri = all[i]->attachedRigidbody();
            Rigidbody* rj = all[j]->attachedRigidbody();
            // The rule for a contact written out by hand: a trigger on either side, a body on at
            // least one, and not the same body on both, as the parts of one body do not trigger
            // each other.
            if ((all[i]->isTrigger || all[j]->isTrigger) && (ri || rj) && ri != rj &&
                Overlaps(all[i]->WorldShape(), all[j]->WorldShape()))
                ++expected;
        }
    }
    t.StepSeconds(0.1f);       // a few fixed steps
    ASSERT_GT(expected, 10u);  // a crowd, not a handful
    // The count is of pairs in contact now, so running several fixed steps must not add the same
    // pair again.
    EXPECT_EQ(t->Service<Physics>().contactCount(), expected);
}

}  // namespace
