/*
 * Exercises the computer-steered boat from its pure speed and angle formulas up to whole runs in a
 * scene. The runs place a boat with waypoints, start the race and step the game in frames of 0.05
 * s, reading the boat's state after each stretch. They cover tacking, waypoints and removal,
 * swerving away from the player, penalties, and how the boat's idea of the wind trails the real
 * wind. Because events fall on frame boundaries, most time checks allow about a frame of slack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NpcTestScene.h"
#include "platform/engine/math/Mathf.h"
#include "race/SmartSailingNPC.h"

using engine::Vec3;
using race::SmartSailingNPC;
using racetest::NpcTestScene;
using State = race::SmartSailingNPC::SailingState;

namespace {

// Gives a size between 0 and 180 without a side; where the side counts, the tests use DeltaAngle
// instead.
float OffWind(float yaw, float windDirection) {
    return SmartSailingNPC::FoldedDifference(yaw, windDirection);
}

}  // namespace

TEST(SmartSailingNPCSpeed, AngleAndWindFactorTable) {
    struct Case {
        float angle, angleFactor;
    } angles[] = {{0, 0},      {34.9f, 0},  {35, 0.3f},     {62.5f, 0.75f}, {90, 1.2f},
                  {120, 1.2f}, {150, 1.2f}, {150.5f, 0.6f}, {180, 0.6f}};
    for (const auto& c : angles) {
        EXPECT_NEAR(SmartSailingNPC::AngleFactor(c.angle), c.angleFactor, 1e-5f) << c.angle;
    }
    struct WindCase {
        float intensity, factor;
    } winds[] = {{0, 0.7f}, {4.9f, 0.7f}, {5, 0.7f}, {10, 0.775f}, {25, 1.0f}, {40, 1.0f}};
    for (const auto& c : winds) {
        EXPECT_NEAR(SmartSailingNPC::WindFactor(c.intensity), c.factor, 1e-5f) << c.intensity;
    }
}

TEST(SmartSailingNPCSpeed, AngleHelpersFoldAndNormalise) {
    EXPECT_FLOAT_EQ(SmartSailingNPC::normalizeAngle(-30), 330);
    EXPECT_FLOAT_EQ(SmartSailingNPC::normalizeAngle(725), 5);
    EXPECT_FLOAT_EQ(SmartSailingNPC::FoldedDifference(10, 350), 20);
    // The plain difference is 340, which folds to 20 the short way round; 180 is the largest
    // result and stays as it is.
    EXPECT_FLOAT_EQ(SmartSailingNPC::FoldedDifference(-170, 170), 20);
    EXPECT_FLOAT_EQ(SmartSailingNPC::FoldedDifference(0, 180), 180);
}

TEST(SmartSailingNPCSailing, BeatsUpwindAt42DegreesAndTacksEveryInterval) {
    NpcTestScene s(0.0f, 10.0f);
    // The waypoint lies straight upwind and too far off to be reached during the test, so the boat
    // has to beat all the way.
    auto& npc = s.Npc({{0, 0, 2000}});
    npc.tackInterval = 10.0f;
    s.StartRace();
    const float start = s.now();

    std::vector<float> tacks;
    bool side = npc.onStarboardTack();
    float headingBeforeTack = 0.0f;
    while (s.now() - start < 31.0f) {
        // Taken before the step, because by the time the side has flipped the boat may already be
        // turning to its new heading.
        const float before = npc.yaw();
        s.t.Step();
        if (npc.onStarboardTack() != side) {
            tacks.push_back(s.now() - start);
            headingBeforeTack = before;
            side = npc.onStarboardTack();
            // Settled on the old tack: exactly 42 degrees off the wind, on the old side.
            EXPECT_NEAR(OffWind(headingBeforeTack, 0.0f), 42.0f, 0.5f);
            // By now side names the new tack, so the old heading has the opposite sign: after a
            // change to starboard the boat had been on -42.
            EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, headingBeforeTack), side ? -42 : 42, 0.5f);
        }
        EXPECT_EQ(npc.state, State::Bolina);
    }
    ASSERT_EQ(tacks.size(), 3u);
    for (std::size_t i = 0; i < tacks.size(); ++i) {
        const float expected = 10.0f * static_cast<float>(i + 1);
        EXPECT_GE(tacks[i], expected - 0.01f);
        // The allowance grows with each tack because a late frame delays all the tacks after it;
        // the third may come up to 0.33 s late.
        EXPECT_LE(tacks[i], expected + 0.11f * static_cast<float>(i + 1));
    }
    // Speed on the beat: 42 degrees off a wind of 10.
    const float expected = 13.0f * (0.3f + 0.9f * 7.0f / 55.0f) * 0.775f;
    // Brings the clock to about 36 s, well after the third tack and before a fourth, so the speed
    // has settled.
    s.t.StepSeconds(5.0f);
    EXPECT_NEAR(npc.currentSpeed, expected, 0.05f);
}

TEST(SmartSailingNPCSailing, ReachesWaypointsReportsArrivalOnceAndStopsAtTheLast) {
    NpcTestScene s(90.0f, 25.0f);  // wind on the beam of a course along +z
    auto& npc = s.Npc({{0, 0, 30}, {0, 0, 60}, {0, 0, 90}});
    s.StartRace();
    s.t.StepSeconds(1.0f);
    // Beam reach in a strong wind: the factor is capped at 1.
    EXPECT_NEAR(npc.currentSpeed, npc.baseSpeed, 1e-4f);
    EXPECT_EQ(npc.state, State::Lasco);

    ASSERT_TRUE(s.t.StepUntil([&] { return npc.currentWaypointIndex == 2; }, 2000));
    EXPECT_EQ(s.race->npcArrived, 1);  // on reaching the second-to-last waypoint
    ASSERT_TRUE(s.t.StepUntil([&] { return npc.state == State::Arrivo; }, 2000));
    EXPECT_TRUE(npc.hasFinished());
    // The finish time lies 500 s ahead of the arrival and not at it, which fits the removal
    // checked in the next test.
    EXPECT_NEAR(npc.finishTime(), s.now() + 500.0f, 0.1f);
    const Vec3 at = npc.transform().position();
    s.t.StepSeconds(20.0f);
    EXPECT_EQ(npc.transform().position(), at);
    // Reaching the last waypoint must not send a second notice.
    EXPECT_EQ(s.race->npcArrived, 1);
}

TEST(SmartSailingNPCSailing, ShortCoursesAndRemovalAfter500Seconds) {
    {
        NpcTestScene s;
        auto& npc = s.Npc({{0, 0, 1}});
        s.StartRace();
        s.t.Step();
        EXPECT_EQ(npc.state, State::Arrivo);
        EXPECT_EQ(s.race->npcArrived, 0);  // a single waypoint gives no arrival notice
        engine::GameObject* boat = &npc.gameObject();
        // Stops one second short of the 500, and the next step goes one second past it, so the
        // removal is pinned between the two.
        s.t.StepSeconds(499.0f);
        EXPECT_EQ(s.t->Find("NPC1"), boat);
        s.t.StepSeconds(2.0f);
        // Looked up by name, because npc and boat must no longer be used once the object is gone.
        EXPECT_EQ(s.t->Find("NPC1"), nullptr);
    }
    {
        NpcTestScene s(90.0f);
        // With two waypoints the first is also the second-to-last, so the notice is due on the
        // very first step.
        auto& npc = s.Npc({{0, 0, 1}, {0, 0, 50}});
        s.StartRace();
        s.t.Step();
        EXPECT_EQ(s.race->npcArrived, 1);
        EXPECT_EQ(npc.currentWaypointIndex, 1);
        EXPECT_EQ(npc.state, State::Lasco);
    }
}

TEST(SmartSailingNPCSailing, WaitsForTheRaceStartAndStandsStillWithoutAPlayer) {
    NpcTestScene s(90.0f);
    auto& npc = s.Npc({{0, 0, 100}});
    s.t.StepSeconds(2.0f);
    EXPECT_EQ(npc.transform().position(), Vec3(0));
    EXPECT_FALSE(npc.raceStarted());

    NpcTestScene alone(90.0f, 10.0f, /*withPlayer=*/false);
    // Starts away from the origin, so that standing still differs from being put back at zero.
    auto& lonely = alone.Npc({{0, 0, 100}}, {10, 0, 0});
    alone.StartRace();
    alone.t.StepSeconds(2.0f);
    EXPECT_TRUE(lonely.raceStarted());
    EXPECT_EQ(lonely.transform().position(), Vec3(10, 0, 0));
}

TEST(SmartSailingNPCAvoidance, SwervesSixtyDegreesWithTheSpeedProfile) {
    NpcTestScene s(90.0f, 10.0f);
    auto& npc = s.Npc({{0, 0, 2000}});
    // A swerve is suppressed during the grace period, so it is switched off here to let the
    // avoidance start at once.
    npc.initialGracePeriod = 0.0f;
    s.player->transform().SetPosition({0, 0, 60});
    s.StartRace();

    // The player comes at the boat head-on, slowly.
    auto stepPlayer = [&] {
        // One unit per second, given as the distance for a frame of 0.05 s.
        s.player->transform().SetPosition(s.player->transform().position() +
                                          Vec3(0, 0, -1.0f * 0.05f));
        s.t.Step();
    };
    // Allows 400 frames, or 20 s, before giving up; the assertion after the loop then reports the
    // failure.
    int guard = 0;
    while (!npc.isAvoidingCollision() && guard++ < 400) stepPlayer();
    ASSERT_TRUE(npc.isAvoidingCollision());
    const float start = s.now();
    const float full = npc.avoidanceStartSpeed();
    // On a beam reach the factors give 1.2 * 0.775 = 0.93, which stays under the cap of 1, so the
    // full speed is about 12.09.
    EXPECT_NEAR(full, 13.0f * 1.2f * 0.775f, 0.01f);
    EXPECT_LT(
        engine::Vector3::Distance(npc.transform().position(), s.player->transform().position()),
        15.0f);
    EXPECT_NEAR(npc.collisionAvoidanceEndTime(), start + 3.5f, 1e-3f);
    // The next check comes 1.5 s after the swerve has ended, which leaves the boat time to return
    // to its course.
    EXPECT_NEAR(npc.nextCollisionCheckTime(), start + 5.0f, 1e-3f);
    // Either side is accepted; only the size of the turn from the old heading 0 is fixed.
    const float turn = engine::Mathf::DeltaAngle(0.0f, npc.avoidanceHeading());
    EXPECT_NEAR(std::fabs(turn), 60.0f, 0.5f);

    // Full speed for 1.5 s, then down linearly to 70 % at 3.5 s.
    for (float at : {0.0f, 1.0f, 1.5f, 2.5f, 3.45f}) {
        s.t.StepSeconds(at - (s.now() - start));
        // Measured again after stepping, since the clock moves in whole frames and may not land
        // exactly on the requested time.
        const float elapsed = s.now() - start;
        // At 2.5 s this is 0.5, so the expected speed is 85 % of full, about 10.28.
        const float p = engine::Mathf::Clamp01((elapsed - 1.5f) / 2.0f);
        EXPECT_NEAR(npc.currentSpeed, full * (1.0f - 0.3f * p), 1e-3f) << elapsed;
        EXPECT_TRUE(npc.isAvoidingCollision());
    }
    EXPECT_NEAR(npc.currentSpeed, full * 0.7f, 0.1f);
    // Turned towards the new heading.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(npc.yaw(), npc.avoidanceHeading()), 0.0f, 2.0f);
    s.t.StepSeconds(0.2f);
    EXPECT_FALSE(npc.isAvoidingCollision());
}

TEST(SmartSailingNPCAvoidance, NeverSwervesInsideTheGracePeriod) {
    NpcTestScene s(90.0f, 10.0f);
    auto& npc = s.Npc({{0, 0, 2000}});
    // The grace period keeps its default here, so an approach that would otherwise call for a
    // swerve must be ignored.
    s.player->transform().SetPosition({0, 0, 40});
    s.StartRace();
    for (int i = 0; i < 100; ++i) {  // 5 s: they meet at about 2 s and pass
        s.player->transform().SetPosition(s.player->transform().position() +
                                          Vec3(0, 0, -2.0f * 0.05f));
        s.t.Step();
        EXPECT_FALSE(npc.isAvoidingCollision()) << s.now();
    }
}

TEST(SmartSailingNPCPenalty, StandsStillForTheWholePenaltyAndCancelsAvoidance) {
    NpcTestScene s(90.0f, 10.0f);
    auto& npc = s.Npc({{0, 0, 2000}});
    npc.initialGracePeriod = 0.0f;
    s.player->transform().SetPosition({0, 0, 40});
    s.StartRace();
    ASSERT_TRUE(s.t.StepUntil(
        [&] {
            // The condition also moves the player on each call, so the two boats close in while
            // the test waits.
            s.player->transform().SetPosition(s.player->transform().position() +
                                              Vec3(0, 0, -0.05f));
            return npc.isAvoidingCollision();
        },
        400));

    // Applied in the middle of a swerve, so that there is an avoidance to cancel.
    npc.ApplyPenalty(10.0f);
    const float from = s.now();
    EXPECT_NEAR(npc.penaltyEndTime(), from + 10.0f, 1e-4f);
    const Vec3 at = npc.transform().position();
    s.t.Step();
    EXPECT_FALSE(npc.isAvoidingCollision());
    // Ends just short of the full 10 s, so rounding in the clock cannot bring the last frame into
    // the loop.
    while (s.now() < from + 9.99f) {
        EXPECT_EQ(npc.transform().position(), at);
        EXPECT_TRUE(npc.penalized);
        s.t.Step();
    }
    ASSERT_TRUE(s.t.StepUntil([&] { return !npc.penalized; }, 10));
    // One frame of 0.05 s is the most the end may lag, plus a little for rounding.
    EXPECT_LE(s.now(), from + 10.0f + 0.051f);
    EXPECT_NE(npc.transform().position(), at);  // moves again in that same frame
}

TEST(SmartSailingNPCPerception, PausedFrameKeepsThePlayerVelocityEstimate) {
    NpcTestScene s(90.0f);
    auto& npc = s.Npc({{0, 0, 2000}});
    s.StartRace();
    for (int i = 0; i < 5; ++i) {
        s.player->transform().SetPosition(s.player->transform().position() + Vec3(0.1f, 0, 0));
        s.t.Step();
    }
    const Vec3 before = npc.playerVelocity();
    // A move of 0.1 in a frame of 0.05 s makes 2 units per second.
    EXPECT_NEAR(before.x, 2.0f, 1e-3f);

    s.t->clock().SetTimeScale(0.0f);
    // A jump while no time passes: dividing it by a zero frame time would give an infinite
    // velocity.
    s.player->transform().SetPosition(s.player->transform().position() + Vec3(5, 0, 0));
    s.t.Step(3);
    const Vec3 paused = npc.playerVelocity();
    EXPECT_TRUE(std::isfinite(paused.x) && std::isfinite(paused.z));
    EXPECT_EQ(paused, before);

    s.t->clock().SetTimeScale(1.0f);
    s.t.Step();
    // The paused jump must not be counted later either. Measured from the position before the
    // pause, it would show as 5 / 0.05 = 100.
    EXPECT_NEAR(npc.playerVelocity().x, 0.0f, 1e-3f);
}

class SmartSailingNPCWindChange : public ::testing::Test {
  protected:
    // npc refers to a boat made from s, so s has to stay declared first. The step at the end lets
    // every test begin with a running race and a perceived wind of 90 degrees and 10.
    SmartSailingNPCWindChange() : npc(s.Npc({{0, 0, 5000}})) {
        npc.windReactionVariance = 0.0f;  // the delay is then exactly 5 s at full skill
        s.StartRace();
        s.t.Step();
    }
    // Sets the new wind in one go and runs a single frame, in which the boat either notices the
    // change or misses it.
    void BeginChange(float direction, float power) {
        s.wind->isTransitioning = true;
        s.wind->currentWindDirection = direction;
        s.wind->currentWindPower = power;
        s.t.Step();
    }
    void EndChange() {
        s.wind->isTransitioning = false;
        s.t.Step();
    }

    NpcTestScene s{90.0f, 10.0f};
    SmartSailingNPC& npc;
};

TEST_F(SmartSailingNPCWindChange, DetectedChangeIsFollowedFastAfterTheReactionDelay) {
    npc.windAwareness = 1.0f;
    // BeginChange runs one frame, so the detection falls 0.05 s after the current time.
    const float began = s.now() + 0.05f;
    BeginChange(120.0f, 20.0f);
    ASSERT_TRUE(npc.hasDetectedTransition());
    EXPECT_NEAR(npc.transitionStartReactionTime(), began + 5.0f, 1e-3f);
    s.t.StepSeconds(4.8f);
    EXPECT_FLOAT_EQ(npc.perceivedWindDirection(), 90.0f);
    EXPECT_FLOAT_EQ(npc.perceivedWindIntensity(), 10.0f);
    // These 56 frames leave 0.95 to the power of 56, about 6 %, of each gap: roughly 118.3 degrees
    // and a wind of 19.4.
    s.t.StepSeconds(3.0f);
    // About 2.8 s at a fraction of 0.05 per frame: most of the way.
    EXPECT_GT(npc.perceivedWindDirection(), 115.0f);
    EXPECT_LT(npc.perceivedWindDirection(), 120.0f);
    EXPECT_GT(npc.perceivedWindIntensity(), 18.0f);
}

TEST_F(SmartSailingNPCWindChange, MissedChangeIsOnlyFollowedSlowlyAfterItEnds) {
    npc.windAwareness = 0.0f;
    BeginChange(120.0f, 20.0f);
    EXPECT_FALSE(npc.hasDetectedTransition());
    s.t.StepSeconds(3.0f);
    EXPECT_FLOAT_EQ(npc.perceivedWindDirection(), 90.0f);  // no drift at full skill
    EndChange();
    // The frame inside EndChange makes up the full two seconds, or 40 frames. Each closes 0.5 % of
    // what is left, which brings 90 to about 95.5.
    s.t.StepSeconds(1.95f);
    // Two seconds at 0.1 per second: about 20 % of the gap of 30.
    EXPECT_NEAR(npc.perceivedWindDirection(), 90.0f + 30.0f * (1.0f - std::pow(0.995f, 40.0f)),
                0.2f);
}

TEST_F(SmartSailingNPCWindChange, ChangeEndingBeforeTheReactionClearsTheDetection) {
    npc.windAwareness = 1.0f;
    BeginChange(60.0f, 10.0f);
    ASSERT_TRUE(npc.hasDetectedTransition());
    s.t.StepSeconds(2.0f);
    EndChange();
    EXPECT_FALSE(npc.hasDetectedTransition());
    s.t.StepSeconds(4.95f);  // past the old reaction time
    // Slow rate only: 5 s at 0.1 per second closes about 40 % of the gap, not nearly all.
    const float closed = (90.0f - npc.perceivedWindDirection()) / 30.0f;
    EXPECT_GT(closed, 0.3f);
    EXPECT_LT(closed, 0.5f);
}

TEST_F(SmartSailingNPCWindChange, FollowsAcrossNorthTheShortWay) {
    // Set directly, without a transition, so the slow rate applies. Treating the angles as plain
    // numbers would pull the direction down from 90 towards -170 instead.
    s.wind->currentWindDirection = -170.0f;  // 190 on the other side of 180
    s.wind->isTransitioning = false;
    s.t.StepSeconds(2.0f);
    // From 90 the short way to -170 (190) is +100: the perceived direction grows.
    EXPECT_GT(npc.perceivedWindDirection(), 90.0f);
}
