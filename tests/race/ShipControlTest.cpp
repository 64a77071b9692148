/*
 * Steps a boat in a small scene and checks how ShipControl turns wind, wheel and sheet into sail
 * angle, speed, heading, heel and alerts. BoatRig builds the boat with its wind and joysticks, and
 * Hold pins the inputs before the game is stepped, so a test knows exactly what the ship reads.
 * Target speeds are compared with a separate SpeedCalculator, which ties the tests to the
 * arguments passed and not to figures of the polar. Most checks are tables, with a fresh game for
 * each case so that no state carries over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "RaceRig.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/physics/Rigidbody.h"
#include "race/DualJoystickBoatController.h"
#include "race/LeftJoystick.h"
#include "race/RightJoystick.h"
#include "race/ShipControl.h"
#include "race/SpeedCalculator.h"
#include "race/WindManager.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

namespace {

using race::ShipControl;

// A boat on the water with its wind and controls; the wheel and the sheet are held at
// fixed values through the controls' own input vectors.
struct BoatRig {
    // Everything is wired inside one build scope, so the ship finds its hull, sail and sailor
    // objects when it wakes. The bare pointers kept below are good only while the game lives.
    explicit BoatRig(engine::Game& g, float windDirection, float windPower) {
        engine::Game::BuildScope build(g);
        wind = &g.CreateObject("Wind").AddComponent<race::WindManager>();
        wind->isControlled = true;  // no random start strength
        wind->currentWindPower = windPower;
        wind->startWindDirection = windDirection;

        auto& controls = g.CreateObject("Controls");
        // The right joystick serves as the wheel and the left one as the sheet; swapping them
        // would feed steering into the sail.
        wheel = &g.CreateObject("Wheel", &controls.transform()).AddComponent<race::RightJoystick>();
        sheet = &g.CreateObject("Sheet", &controls.transform()).AddComponent<race::LeftJoystick>();
        auto& dual = controls.AddComponent<race::DualJoystickBoatController>();
        dual.leftJoystick = sheet;
        dual.rightJoystick = wheel;

        boat = &g.CreateObject("Boat");
        body = &boat->AddComponent<engine::Rigidbody>();
        boat->AddComponent<race::SpeedCalculator>();
        hull = &g.CreateObject("BoatRotation", &boat->transform());
        boom = &g.CreateObject("AstaVela", &hull->transform());
        jockLeft = &g.CreateObject("JockLeft", &hull->transform());
        jockRight = &g.CreateObject("JockRight", &hull->transform());
        ship = &boat->AddComponent<ShipControl>();
        ship->boatRotation = &hull->transform();
        ship->AstaVela = &boom->transform();
        ship->jockLeft = jockLeft;
        ship->jockRight = jockRight;
    }
    // The wheel held still at an angle (its own smoothing off) and the sheet at a value.
    void Hold(float wheelAngle, float sheetValue) {
        // Only the wheel is switched off. The sheet stays enabled and simply receives its value in
        // y, while the wheel's angle sits in x.
        wheel->SetEnabled(false);
        wheel->inputVector.x = wheelAngle;
        sheet->inputVector = {0.0f, sheetValue, 0.0f};
    }
    // An Euler angle can jump by 360 at the wrap, so compare two yaws through DeltaAngle when the
    // boat has turned.
    float yaw() const { return boat->transform().eulerAngles().y; }

    race::WindManager* wind;
    race::RightJoystick* wheel;
    race::LeftJoystick* sheet;
    engine::GameObject* boat;
    engine::Rigidbody* body;
    engine::GameObject* hull;
    engine::GameObject* boom;
    engine::GameObject* jockLeft;
    engine::GameObject* jockRight;
    ShipControl* ship;
};

// The expected values follow a simple pattern: randa is 90 * (1 + sheet), so -5/9 gives 40.
// dirVela is half the true wind, limited to randa on either side, and 0 below 35 degrees. For a
// wind of -120 and a sheet of -5/9, half is -60, which the limit cuts to -40.
struct SailCase {
    float trueWind;  // wind direction with the boat heading 0
    float sheet;     // -1 hauled in .. 0 eased
    float randa, dirVela;
};

// The sail's angle follows the true wind and the sheet; the target speed is the polar's.
constexpr SailCase kSail[] = {
    {0, 0, 90, 0},    {34.9f, 0, 90, 0}, {35, 0, 90, 17.5f},  {-120, -5.0f / 9, 40, -40},
    {120, 0, 90, 60}, {-90, -1, 0, 0},   {90, -0.5f, 45, 45},
};

TEST(ShipControlSail, SailAngleSheetAndTargetSpeed) {
    for (const SailCase& c : kSail) {
        support::TestGame t;
        BoatRig rig(t.game(), c.trueWind, 16.0f);
        rig.Hold(0.0f, c.sheet);
        t.Step(2);
        EXPECT_NEAR(rig.ship->randa, c.randa, 1e-4f) << c.trueWind;
        EXPECT_NEAR(rig.ship->dirVento, c.trueWind, 1e-3f) << c.trueWind;
        EXPECT_NEAR(rig.ship->dirVela, c.dirVela, 1e-4f) << c.trueWind;
        // Created on its own, outside the game, to work out the expected speed from the same four
        // inputs: wind power, true wind, sail angle and randa.
        race::SpeedCalculator polar;
        EXPECT_NEAR(rig.ship->velF, polar.speedNew(16.0f, c.trueWind, c.dirVela, c.randa), 1e-4f);
    }
}

TEST(ShipControlSail, HeadToWindTheBoatSlowsByItsAcceleration) {
    // A frame of 0.125 s is exact in binary, so eight frames make exactly one second and the speed
    // falls from 2 to 1 at an acceleration of 1.
    support::TestGame t({.frameDelta = 0.125f});
    BoatRig rig(t.game(), 0.0f, 16.0f);
    rig.ship->speed = 2.0f;
    rig.ship->acceleration = 1.0f;
    t.Step(8);
    EXPECT_NEAR(rig.ship->speed, 1.0f, 1e-4f);
    // It then hovers about 0, within one step of the target.
    t.Step(8);
    // The speed changes by a fixed 0.125 a frame, so it may step past the target and back; the
    // bound allows one such step and no more.
    for (int i = 0; i < 40; ++i) {
        t.Step();
        EXPECT_LE(std::fabs(rig.ship->speed), 0.125f + 1e-4f);
    }
}

TEST(ShipControlHelm, WheelAt90TurnsByOnePointEightAFrameAndNotWhilePaused) {
    support::TestGame t;
    BoatRig rig(t.game(), 90.0f, 16.0f);
    rig.Hold(90.0f, -0.5f);
    // The heading is sampled only after the first frames, so start-up does not enter the measured
    // turn.
    t.Step(2);
    const float before = rig.yaw();
    t.Step(10);
    // Ten frames at 1.8 degrees give 18, and a positive wheel angle lowers the yaw, hence the
    // minus sign.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(before, rig.yaw()), -18.0f, 1e-2f);

    // With time stopped the wheel is still held at 90, so a turn applied per frame without regard
    // to the clock would show up here.
    t->clock().SetTimeScale(0.0f);
    const float paused = rig.yaw();
    const auto position = rig.boat->transform().position();
    t.Step(30);
    EXPECT_FLOAT_EQ(rig.yaw(), paused);
    EXPECT_EQ(rig.boat->transform().position(), position);
}

TEST(ShipControlHelm, FrozenBoatNeitherTurnsNorMovesButTheSailorStillSwitches) {
    support::TestGame t;
    BoatRig rig(t.game(), 90.0f, 20.0f);
    rig.Hold(60.0f, -0.5f);
    // Gives the boat some speed and a changed heading first, so that freezing has something to
    // hold.
    t.Step(5);
    rig.ship->Freeze();
    EXPECT_TRUE(rig.body->isKinematic);
    const float yaw = rig.yaw();
    const auto position = rig.boat->transform().position();
    const float speed = rig.ship->speed;
    // Heel to the other side by hand: the sailor follows it.
    rig.hull->transform().SetLocalEulerAngles({0, 0, 10});
    t.Step(20);
    EXPECT_FLOAT_EQ(rig.yaw(), yaw);
    EXPECT_EQ(rig.boat->transform().position(), position);
    // Freezing keeps the speed as it was; it does not drop to 0.
    EXPECT_FLOAT_EQ(rig.ship->speed, speed);
    EXPECT_TRUE(rig.jockRight->activeSelf());
    EXPECT_FALSE(rig.jockLeft->activeSelf());
    rig.hull->transform().SetLocalEulerAngles({0, 0, -10});
    // One frame is enough for the switch: a roll of +10 shows the right sailor and -10 the left,
    // never both.
    t.Step();
    EXPECT_TRUE(rig.jockLeft->activeSelf());
    EXPECT_FALSE(rig.jockRight->activeSelf());

    rig.ship->UnFreeze();
    EXPECT_FALSE(rig.body->isKinematic);
    t.Step(5);
    // The wheel is still held at 60, so the turn resumes without new input.
    EXPECT_NE(rig.yaw(), yaw);
}

TEST(ShipControlHeel, HeelSettlesOnTheWindTargetAndClamps) {
    // Wind power, then the expected heel. A power of 25 gives 10 degrees, or 0.4 per unit; at that
    // rate 60 would give 24, so the expected 20 shows the limit at work.
    const std::pair<float, float> cases[] = {{25.0f, 10.0f}, {60.0f, 20.0f}};
    for (auto [power, heel] : cases) {
        support::TestGame t;
        BoatRig rig(t.game(), 90.0f, power);
        rig.ship->pitchPower = 0.0f;
        rig.Hold(0.0f, -0.5f);
        // The heel approaches its target over many frames, so the boat is given plenty of them
        // before the reading.
        t.Step(600);
        // Turns the Euler angle into a signed roll, so that 350 would read as -10.
        const float roll =
            engine::Mathf::DeltaAngle(0.0f, rig.hull->transform().localEulerAngles().z);
        EXPECT_NEAR(roll, heel, 1e-2f) << power;
    }
}

TEST(ShipControlHeel, LuffingAlertLevels) {
    struct Case {
        // Three inputs that together decide the level. With the wind at 60, a slow boat with the
        // sheet eased gives 3, while either more speed or a sheet pulled in gives 0.
        float trueWind, sheet, speed;
        int level;
    };
    // Sheet fully eased (no input) close to the wind, slowed to minspeed: 1 or 3; sheeted
    // in and stalled head to wind: 2.
    const Case cases[] = {{20, 0, -0.25f, 1},
                          {60, 0, -0.25f, 3},
                          {60, 0, 5.0f, 0},
                          {10, -0.5f, -0.25f, 2},
                          {60, -0.5f, -0.25f, 0},
                          // The edges of the bands: luffing up to 90 degrees included, level 1
                          // from -30 to below 30, level 2 from -20 to below 20.
                          {90, 0, -0.25f, 3},
                          {90.5f, 0, -0.25f, 0},
                          {-90, 0, -0.25f, 3},
                          {30, 0, -0.25f, 3},
                          {29.9f, 0, -0.25f, 1},
                          {-30, 0, -0.25f, 1},
                          {-30.1f, 0, -0.25f, 3},
                          // Kept to three decimals, 29.9996 is 30.
                          {29.9996f, 0, -0.25f, 3},
                          {20, -0.5f, -0.25f, 0},
                          {19.9f, -0.5f, -0.25f, 2},
                          {-20, -0.5f, -0.25f, 2},
                          {-20.1f, -0.5f, -0.25f, 0}};
    for (const Case& c : cases) {
        support::TestGame t;
        BoatRig rig(t.game(), c.trueWind, 16.0f);
        // Without acceleration the speed stays at the value of the case, so the alert is judged on
        // exactly that speed.
        rig.ship->acceleration = 0.0f;
        rig.ship->speed = c.speed;
        rig.Hold(0.0f, c.sheet);
        t.Step(2);
        EXPECT_EQ(rig.ship->supportFileggio, c.level) << c.trueWind << " " << c.sheet;
    }
}

// The rounding matters at band edges: 29.9996 becomes 30 and so moves from alert level 1 to level
// 3. Near the wrap, 179.9996 must become 180 and not flip to -180.
TEST(ShipControlSail, TrueWindAngleIsKeptToThreeDecimals) {
    const std::pair<float, float> cases[] = {
        {29.9996f, 30.0f}, {12.34567f, 12.346f}, {-45.00049f, -45.0f}, {179.9996f, 180.0f}};
    for (auto [wind, kept] : cases) {
        support::TestGame t;
        BoatRig rig(t.game(), wind, 16.0f);
        rig.Hold(0.0f, 0.0f);
        t.Step(2);
        EXPECT_FLOAT_EQ(rig.ship->dirVento, kept) << wind;
    }
}

// The second racer of a deferred regatta starts 10 units to one side, so as not to start
// inside the first racer's ghost; nobody else moves.
TEST(ShipControlStart, OnlyTheDeferredChallengerStartsBesideTheLine) {
    const struct {
        const char* what;
        // The first three are inputs, the last the expectation. A shift needs all three to be
        // false; each of the other rows sets just one of them.
        bool training, realTime, challenged, shifted;
    } cases[] = {{"deferred challenger", false, false, false, true},
                 {"deferred first racer", false, false, true, false},
                 {"training", true, false, false, false},
                 {"real-time challenger", false, true, false, false}};
    for (const auto& c : cases) {
        // Gathers the sideways offsets over all seeds. Repeats collapse, so neither the order nor
        // the frequency of the sides matters.
        std::set<float> sides;
        // Both sides come up among a few seeds; the others need only a couple.
        for (std::uint32_t seed = 1; seed <= (c.shifted ? 16u : 2u); ++seed) {
            // Declared ahead of the game, so it is destroyed after the game that holds a pointer
            // to it.
            racetest::FakeOnline online;
            online.match = c.realTime;
            support::TestGame t({.seed = seed});
            t->Service<race::RaceLinks>().online = &online;
            auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
            globals.isTraining = c.training;
            globals.isChallenged = c.challenged;
            BoatRig rig(t.game(), 90.0f, 16.0f);
            // Placed away from the origin, so the test can tell a shift relative to the boat from
            // a jump to a fixed spot.
            rig.boat->transform().SetPosition({3.0f, 0.0f, 7.0f});
            // With neither speed nor acceleration, the start shift is all that can move the boat
            // in the first frame.
            rig.ship->speed = 0.0f;
            rig.ship->acceleration = 0.0f;
            t.Step();
            const auto p = rig.boat->transform().position();
            EXPECT_FLOAT_EQ(p.z, 7.0f) << c.what;
            sides.insert(p.x - 3.0f);
        }
        // Comparing whole sets demands both sides for the shifted case and rules out any other
        // offset.
        const std::set<float> expected =
            c.shifted ? std::set<float>{-10.0f, 10.0f} : std::set<float>{0.0f};
        EXPECT_EQ(sides, expected) << c.what;
    }
}

// A tournament of 0 means none; factor is what the polar's speed must be multiplied by.
struct EquipmentCase {
    const char* what;
    bool lighthull, carbonsails;
    float hullStatus, sailStatus;
    int tournament;
    float factor;
};

constexpr EquipmentCase kEquipment[] = {
    {"new boat", false, false, 0.0f, 0.0f, 0, 1.0f},
    {"light hull and carbon sails", true, true, 0.0f, 0.0f, 0, 1.15f},
    {"dirty hull", false, false, 0.8f, 0.0f, 0, 0.93f},
    {"worn hull and sails", false, false, 0.9f, 1.0f, 0, 0.93f - 0.04f},
    {"upgrades first, then wear", true, true, 0.8f, 0.0f, 0, 1.15f * 0.93f},
    {"no corrections in a tournament", true, true, 0.8f, 1.0f, 12, 1.0f},
};

TEST(ShipControlEquipment, UpgradesAndWearScaleTheTarget) {
    for (const EquipmentCase& c : kEquipment) {
        support::TestGame t;
        auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
        globals.isTraining = true;
        // The upgrades are percentages that add up within a group: 5 and 10 give 1.15, not 1.05 *
        // 1.10 = 1.155. Wear of -7 and -4 gives 0.93 - 0.04 = 0.89 in the same way. The two groups
        // are then multiplied, so light hull, carbon sails and a dirty hull make 1.15 * 0.93 =
        // 1.0695.
        for (auto [id, upgrade] : {std::pair{2, 5}, {3, 10}, {4, -4}, {5, -7}}) {
            shared::ShoppableData item;
            item.id = id;
            item.upgrade = upgrade;
            globals.shoppableList.push_back(item);
        }
        globals.userData.user.lighthull = c.lighthull;
        globals.userData.user.carbonsails = c.carbonsails;
        globals.hullStatus = c.hullStatus;
        globals.sailStatus = c.sailStatus;
        globals.currentTournament.id = c.tournament;
        BoatRig rig(t.game(), 90.0f, 16.0f);
        rig.Hold(0.0f, -0.5f);
        t.Step(2);
        race::SpeedCalculator polar;
        // At a wind of 90, a sheet of -0.5 gives 45 for both randa and the sail angle, hence the
        // two equal arguments.
        EXPECT_NEAR(rig.ship->velF, polar.speedNew(16.0f, 90.0f, 45.0f, 45.0f) * c.factor, 1e-4f)
            << c.what;
    }
}

}  // namespace
