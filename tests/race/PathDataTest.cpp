/*
 * Tests how a boat's track is packed into integers, written as JSON, read back and recorded during
 * a race. Pack turns time, position, rotation, boom angle and wind into one point, and Rotation
 * and BoomRotation turn a stored point back for replay. The last test runs a real race controller
 * against a fake backend and compares the recorded points with the boat's state, then follows the
 * track into the saved regatta. Rounding is half to even throughout, and many of the expected
 * numbers depend on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RaceRig.h"
#include "platform/engine/math/Quaternion.h"
#include "race/PathData.h"
#include "race/RaceControlManager.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

namespace {

using race::PathData;
using race::PathPointData;

// One input and the integer it must become; the text names the case in a failure message.
struct PackCase {
    const char* what;
    float value;
    int expected;
};

// Every value is rounded half to even; the products by 1000 and 10 are formed in single
// precision, so 12.35 * 10 is the exact half 123.5.
TEST(PathPointPacking, RoundsHalfToEvenAfterSinglePrecisionProducts) {
    // Rotation parts are stored in thousandths: 0.0005 becomes 0.5 and rounds to 0, while 0.0015
    // becomes 1.5 and rounds to 2, the even neighbour in both cases.
    const PackCase rotation[] = {{"cos 45", 0.70710677f, 707},
                                 {"negative half", -0.0005f, 0},
                                 {"positive half up", 0.0015f, 2},
                                 {"one", 1.0f, 1000}};
    for (const auto& c : rotation) {
        // The parts go in as they are, without being made unit length first, or four ones would
        // come out as 500 instead of 1000. The negative y shows that the sign survives.
        const engine::Quat q(c.value, c.value, -c.value, c.value);  // w, x, y, z
        const auto s = PathPointData::Pack(0, {}, q, 0, 0, 0);
        EXPECT_EQ(s.i.x, c.expected) << c.what;
        EXPECT_EQ(s.i.y, -c.expected) << c.what;
        EXPECT_EQ(s.i.z, c.expected) << c.what;
        EXPECT_EQ(s.i.w, c.expected) << c.what;
    }
    const PackCase power[] = {{"12.25", 12.25f, 122}, {"12.35", 12.35f, 124}, {"10", 10.0f, 100}};
    for (const auto& c : power) {
        const auto s = PathPointData::Pack(0, {}, engine::Quaternion::Identity(), 0, 0, c.value);
        EXPECT_EQ(s.v, c.expected) << c.what;
        EXPECT_FLOAT_EQ(s.WindPower(), static_cast<float>(c.expected) / 10.0f) << c.what;
    }
    const PackCase plain[] = {{"2.5", 2.5f, 2},       {"3.5", 3.5f, 4},
                              {"-2.5", -2.5f, -2},    {"-0.5", -0.5f, 0},
                              {"359.6", 359.6f, 360}, {"out of range", 1e12f, 2147483647}};
    for (const auto& c : plain) {
        // The height of 99 must not turn up anywhere, since a point keeps only world x and z. The
        // value of 1e12 shows that numbers too large for an int are held at its maximum instead of
        // overflowing.
        const auto s = PathPointData::Pack(c.value, {c.value, 99.0f, 2.0f * c.value},
                                           engine::Quaternion::Identity(), c.value, c.value, 0);
        EXPECT_EQ(s.t, c.expected) << c.what;
        EXPECT_EQ(s.p.x, c.expected) << c.what;
        // Limited while still a double, because casting a value beyond the int range is undefined.
        // World z is twice x here, so swapping the two axes would be noticed.
        EXPECT_EQ(s.p.y, static_cast<int>(std::fmin(std::nearbyint(2.0 * c.value), 2147483647.0)))
            << c.what;  // world z
        EXPECT_EQ(s.a, c.expected) << c.what;
        EXPECT_EQ(s.d, c.expected) << c.what;
    }
}

TEST(PathDataJson, CompactKeysInOrderAndRoundTrip) {
    EXPECT_EQ(PathData{}.ToJson(), R"({"pathPoints":[]})");

    PathData track;
    track.pathPoints.push_back(PathPointData::Pack(
        0.2f, {1.4f, 0.0f, -2.6f}, engine::Quaternion::Euler(0, 90, 0), 180.0f, -45.0f, 12.25f));
    // Already packed integers, all different, so that two swapped keys would change the text. They
    // must come back exactly as written.
    track.pathPoints.push_back({1, {3, 4}, {1, 2, 3, 4}, 5, 6, 7});
    const std::string json = track.ToJson();
    EXPECT_EQ(json,
              R"({"pathPoints":[{"t":0,"p":{"x":1,"y":-3},"i":{"x":0,"y":707,"z":0,"w":707},)"
              R"("a":180,"d":-45,"v":122},)"
              R"({"t":1,"p":{"x":3,"y":4},"i":{"x":1,"y":2,"z":3,"w":4},"a":5,"d":6,"v":7}]})");

    auto back = PathData::FromJson(json);
    ASSERT_TRUE(back) << back.error();
    ASSERT_EQ(back->pathPoints.size(), 2u);
    EXPECT_EQ(back->ToJson(), json);
    EXPECT_EQ(back->pathPoints[1].i.w, 4);

    EXPECT_FALSE(PathData::FromJson("not json"));
    // Well-formed JSON is not enough: the top level has to be an object.
    EXPECT_FALSE(PathData::FromJson("[1,2]"));
}

TEST(PathPointReplay, RotationIsMadeWholeAndAZeroOneIsNone) {
    // 707 and 707 stand for a turn of 90 degrees but have a length of about 999.8, not 1000, so
    // the rotation has to be normalized after unpacking. All zeros have no direction to normalize,
    // hence the identity. The 90 is the boom angle.
    const PathPointData s{0, {}, {0, 707, 0, 707}, 90, 0, 0};
    const engine::Quat q = s.Rotation();
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
    EXPECT_NEAR(engine::Quaternion::Angle(q, engine::Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
    EXPECT_EQ(PathPointData{}.Rotation(), engine::Quaternion::Identity());
    EXPECT_NEAR(engine::Quaternion::EulerAngles(s.BoomRotation()).y, 90.0f, 1e-3f);
}

// The regatta's race: one sample in the race's first frame, then each first frame more than a
// second after the last; a training records nothing.
TEST(TrackRecorder, SamplesOnceASecondInARegattaOnly) {
    for (const bool training : {false, true}) {
        // Declared before the game, so it is destroyed after it; the game's RaceLinks service
        // holds a pointer to this local object.
        racetest::FakeBackend backend;
        support::TestGame t({.frameDelta = 0.25f});
        t->Service<race::RaceLinks>().backend = &backend;
        auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
        globals.isTraining = training;
        globals.isChallenged = true;
        globals.currentRegatta->id = 31;
        racetest::RaceRig rig(t.game(), 1, 300);
        rig.ship->SetEnabled(true);
        t.Step();
        if (training) {
            rig.control->Go();
        } else {
            // A regatta begins when the backend reports it, whereas a training is started directly
            // on the controller.
            backend.OnRegattaStarted.Raise();
        }
        ASSERT_TRUE(rig.control->raceStarted);
        rig.wind->currentWindDirection = -20.4f;  // after the start, which resets the wind
        rig.wind->currentWindPower = 12.35f;
        std::vector<float> sampledAt;
        engine::Vec3 firstPoint{};
        engine::Quat firstHull{};
        for (int i = 0; i < 28; ++i) {  // 7 s
            const auto before = rig.control->pathPoints.size();
            t.Step();
            if (rig.control->pathPoints.size() != before) {
                // A point is noticed by the growth of the list in this frame, and the race time is
                // noted unrounded. Position and hull are kept for the first point only.
                sampledAt.push_back(rig.control->actualTime);
                if (before != 0) continue;
                firstPoint = rig.boat->transform().position();
                firstHull = rig.ship->boatRotation->rotation();
            }
        }
        if (training) {
            EXPECT_TRUE(rig.control->pathPoints.empty());
            continue;
        }
        // A gap of exactly one second is not enough: after 0.25 the frame at 1.25 is skipped and
        // 1.5 is taken, so with frames of 0.25 the points lie 1.25 apart. Stored times are
        // rounded, which turns 1.5 into 2 and 6.5 into 6.
        EXPECT_EQ(sampledAt, (std::vector<float>{0.25f, 1.5f, 2.75f, 4.0f, 5.25f, 6.5f}));
        std::vector<int> times;
        for (const auto& s : rig.control->pathPoints) times.push_back(s.t);
        EXPECT_EQ(times, (std::vector<int>{0, 2, 3, 4, 5, 6}));
        const PathPointData& first = rig.control->pathPoints.front();
        EXPECT_EQ(first.p.x, static_cast<int>(std::nearbyint(firstPoint.x)));
        EXPECT_EQ(first.p.y, static_cast<int>(std::nearbyint(firstPoint.z)));
        EXPECT_EQ(first.d, -20);
        EXPECT_EQ(first.v, 124);
        // The hull's own attitude, heel and pitch included.
        EXPECT_NEAR(first.i.x, firstHull.x * 1000.0f, 0.5f);
        EXPECT_NEAR(first.i.z, firstHull.z * 1000.0f, 0.5f);
        EXPECT_NEAR(first.i.w, firstHull.w * 1000.0f, 0.5f);
        // Without some pitch the comparison of x above would pass even if the attitude were
        // dropped.
        EXPECT_NE(first.i.x, 0);  // the boat pitches

        // The save hands the recorded track over as plain JSON.
        rig.control->UpdateRace(*rig.gates[0]);
        ASSERT_TRUE(t.StepUntil([&] { return rig.control->endMenu->activeSelf(); }));
        ASSERT_EQ(backend.regattaSaves.size(), 1u);
        auto saved = PathData::FromJson(backend.regattaSaves[0].path);
        ASSERT_TRUE(saved) << saved.error();
        EXPECT_EQ(saved->ToJson(), rig.control->TrackJson());
        // The game runs on until the end menu shows, so the saved track may hold more points than
        // were counted above.
        EXPECT_GE(saved->pathPoints.size(), times.size());
    }
}

}  // namespace
