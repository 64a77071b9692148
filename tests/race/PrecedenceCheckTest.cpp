/*
 * Tests the right-of-way rules between sailing boats and the penalties that follow from them.
 * ShipWindInfo works out on which side of a boat the wind lies, checkPrecedences compares two
 * boats on that basis, and PrecedenceCheck applies it to boats near the player as the game steps.
 * A boat at fault is penalised: the player is frozen with a countdown, others turn see-through.
 * Boats must be placed and turned before the step that judges them, and times are multiples of the
 * 0.25 second frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrecedenceTestScene.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/physics/Collider.h"

using engine::GameObject;
using engine::Vec3;
using race::PrecedenceCheck;
using racetest::kPort;
using racetest::kStarboard;
using racetest::PrecedenceTestScene;

TEST(ShipWindInfo, PortTackWhenTheWindLiesLeftOfTheHeading) {
    // The wind is on the left when the wind direction minus the heading, taken the short way
    // round, is negative. For 350 and 10 the difference of 340 is really -20, so left; for -170
    // and 170 it is 20, so right. Straight ahead, at 0, counts as not left.
    struct Case {
        float wind, yaw;
        bool onLeft;
    } cases[] = {{0, 90, true},   {0, 270, false},  {0, 0, false},      {90, 0, false},
                 {10, 20, true},  {170, 190, true}, {-170, 170, false}, {180, 90, false},
                 {350, 10, true}, {45, 30, false}};
    PrecedenceTestScene s;
    auto& boat = s.Boat("B", Vec3(0), 0, false);
    auto* info = boat.GetComponent<race::ShipWindInfo>();
    s.t.Step();
    for (const auto& c : cases) {
        s.wind->currentWindDirection = c.wind;
        PrecedenceTestScene::SetYaw(boat, c.yaw);
        info->Refresh();
        EXPECT_EQ(info->windOnLeft, c.onLeft) << c.wind << " " << c.yaw;
        // Compared as angles, so that a result just under 360 still equals one just over 0.
        EXPECT_NEAR(
            engine::Mathf::DeltaAngle(info->angle, engine::Mathf::WrapAngle(c.wind - c.yaw)), 0.0f,
            1e-3f);
    }
}

TEST(PrecedenceCheckRules, FourCaseTableWithTheAbeamTie) {
    // The boat on port tack gives way to one on starboard. On the same tack the windward boat
    // gives way to the leeward one, here the one further along negative z. When neither is
    // further, A counts as leeward and keeps its way. The three texts are the tack of A, the tack
    // of B and the verdict.
    struct Case {
        const char* what;
        float yawA, yawB;
        Vec3 bAt;
        bool aGivesWay;
        const char *raw1, *raw2, *raw3;
    } cases[] = {
        {"A port, B starboard",
         kPort,
         kStarboard,
         {3, 0, 0},
         true,
         "AleftWind",
         "BwindFromStarboard",
         "giveWayToB"},
        {"A starboard, B port",
         kStarboard,
         kPort,
         {3, 0, 0},
         false,
         "AwindFromStarboard",
         "BleftWind",
         "giveWayToA"},
        {"both port, B leeward",
         kPort,
         kPort,
         {0, 0, -3},
         true,
         "AleftWind",
         "BleftWind",
         "BdownWind"},
        {"both port, A leeward",
         kPort,
         kPort,
         {0, 0, 3},
         false,
         "AleftWind",
         "BleftWind",
         "AdownWind"},
        {"both starboard, B leeward",
         kStarboard,
         kStarboard,
         {1, 0, -3},
         true,
         "AwindFromStarboard",
         "BwindFromStarboard",
         "BdownWind"},
        {"both starboard, abeam",
         kStarboard,
         kStarboard,
         {3, 0, 0},
         false,
         "AwindFromStarboard",
         "BwindFromStarboard",
         "AdownWind"},
        {"both port, same spot",
         kPort,
         kPort,
         {0, 0, 0},
         false,
         "AleftWind",
         "BleftWind",
         "AdownWind"},
    };
    for (const auto& c : cases) {
        // A fresh scene for each row, so that boats and texts of the previous one cannot affect
        // the result.
        PrecedenceTestScene s;
        auto& a = s.Boat("A", Vec3(0), c.yawA, false);
        auto& b = s.Boat("B", c.bAt, c.yawB, false);
        auto& check = s.Checker();
        s.t.Step();
        EXPECT_EQ(check.checkPrecedences(a, *a.GetComponent<race::ShipWindInfo>(), b,
                                         *b.GetComponent<race::ShipWindInfo>()),
                  c.aGivesWay)
            << c.what;
        EXPECT_EQ(check.raw1->text, c.raw1) << c.what;
        EXPECT_EQ(check.raw2->text, c.raw2) << c.what;
        EXPECT_EQ(check.raw3->text, c.raw3) << c.what;
    }
}

TEST(PrecedenceCheckRules, CountdownShowsTenThenNineToOne) {
    // The number shown is 10 minus the elapsed time, rounded half to even. So 0.5 gives 9.5 and
    // shows 10, while 1.5 gives 8.5 and 2.5 gives 7.5, and both show 8. At 9.5 the remaining 0.5
    // already shows 0.
    struct Case {
        float elapsed;
        int shown;
    } cases[] = {{0.0f, 10}, {0.5f, 10}, {0.75f, 9}, {1.5f, 8},
                 {2.5f, 8},  {9.4f, 1},  {9.5f, 0},  {10.4f, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PrecedenceCheck::PenaltyCountdown(c.elapsed), c.shown) << c.elapsed;
    }
}

class PrecedenceCheckScene : public ::testing::Test {
  protected:
    PrecedenceCheckScene() {
        // Collects every log line from here on, so that tests can look for the exact text of a
        // penalty message.
        logs = s.t->log().logMessageReceived.Connect(
            [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : lines) {
            if (l == line) return true;
        }
        return false;
    }
    float Elapsed(float since) { return s.now() - since; }

    PrecedenceTestScene s;
    std::vector<std::string> lines;
    // Declared last and therefore destroyed first, before the list its handler writes to and
    // before the game it listens to.
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection logs;
};

TEST_F(PrecedenceCheckScene, PlayerAtFaultIsFrozenForNineAndAHalfSecondsWithTheCountdown) {
    racetest::PrecedenceTestScene::SetYaw(*s.player, kPort);
    s.Boat("NPC1", {3, 0, 0}, kStarboard);
    auto& check = s.Checker();
    s.t.Step();
    ASSERT_TRUE(check.playerPenalty);
    const float began = check.startPenaltyTime;
    EXPECT_TRUE(s.penaltyPanel->activeSelf());
    EXPECT_TRUE(s.ship->frozen());
    EXPECT_TRUE(Logged("Penalità al player per non aver dato precedenza all'NPC NPC1"));

    std::vector<std::pair<float, std::string>> shown;
    // The limit of 12 seconds makes a penalty that does not end fail the test instead of looping
    // forever.
    while (check.playerPenalty && Elapsed(began) < 12.0f) {
        s.t.Step();
        shown.push_back({Elapsed(began), check.penaltyText->text});
    }
    EXPECT_FLOAT_EQ(Elapsed(began), 9.5f);  // ended in the frame that reached 9.5 s
    EXPECT_FALSE(s.penaltyPanel->activeSelf());
    EXPECT_FALSE(s.ship->frozen());
    // Times are compared exactly further down, which works because multiples of 0.25 have no
    // rounding error in a float. The pass over all samples also makes sure that every listed time
    // was really reached.
    const std::vector<std::pair<float, std::string>> expected = {
        {0.25f, "10"}, {0.5f, "10"}, {0.75f, "9"}, {1.5f, "8"}, {9.25f, "1"}, {9.5f, "0"}};
    for (const auto& e : expected) {
        bool seen = false;
        for (const auto& [at, text] : shown) {
            if (at != e.first) continue;
            seen = true;
            EXPECT_EQ(text, e.second) << at;
        }
        EXPECT_TRUE(seen) << e.first;
    }
}

TEST_F(PrecedenceCheckScene, SameEncounterIsNotJudgedAgainUntilTheBoatsHaveBeenApart) {
    racetest::PrecedenceTestScene::SetYaw(*s.player, kPort);
    auto& npc = s.Boat("NPC1", {3, 0, 0}, kStarboard);
    auto& check = s.Checker();
    s.t.Step();
    ASSERT_TRUE(check.playerPenalty);
    s.t.StepSeconds(9.5f);
    ASSERT_FALSE(check.playerPenalty);

    // Still side by side: a frozen boat could not get away, so no second penalty.
    s.t.StepSeconds(5.0f);
    EXPECT_FALSE(check.playerPenalty);
    EXPECT_TRUE(check.awaitingSeparation(npc));

    // Far enough away for the encounter to count as over. One step out here clears the wait, and
    // coming back is then judged afresh.
    npc.transform().SetPosition({20, 0, 0});
    s.t.Step();
    EXPECT_FALSE(check.awaitingSeparation(npc));
    npc.transform().SetPosition({3, 0, 0});
    s.t.Step();
    EXPECT_TRUE(check.playerPenalty);  // a new encounter
}

TEST_F(PrecedenceCheckScene, TwoComputerBoatsAtFaultArePenalisedInOneFrameAndTurnSeeThrough) {
    auto& one = s.Boat("NPC1", {3, 0, 0}, kPort);
    auto& two = s.Boat("NPC2", {-2, 0, 2}, kPort);
    auto& check = s.Checker();
    s.t.Step();
    for (auto* boat : {&one, &two}) {
        auto* npc = boat->GetComponent<race::SmartSailingNPC>();
        EXPECT_TRUE(npc->penalized) << boat->name();
        // A computer boat's penalty is set to end 10 seconds ahead, while the player's is over
        // after 9.5.
        EXPECT_NEAR(npc->penaltyEndTime(), s.now() + 10.0f, 1e-4f);
        EXPECT_TRUE(boat->GetComponent<race::HandleTransparency>()->transparent);
        EXPECT_TRUE(Logged("Penalità all'NPC " + boat->name() + " per non aver dato precedenza"));
    }
    EXPECT_FALSE(check.playerPenalty);
    EXPECT_FALSE(s.ship->frozen());
}

TEST_F(PrecedenceCheckScene, ComputerBoatAlreadyPenalisedIsNotPenalisedAgain) {
    auto& boat = s.Boat("NPC1", {3, 0, 0}, kPort);
    auto* npc = boat.GetComponent<race::SmartSailingNPC>();
    s.t.Step();
    // Applied directly on the boat, past the checker, so any later change to the end time could
    // only come from a second penalty.
    npc->ApplyPenalty(10.0f);
    const float end = npc->penaltyEndTime();
    auto& check = s.Checker();
    s.t.Step(4);
    EXPECT_EQ(npc->penaltyEndTime(), end);
    // ApplyPenalty does not touch the look of the boat, so a see-through boat here would mean that
    // the checker had penalised it again.
    EXPECT_FALSE(boat.GetComponent<race::HandleTransparency>()->transparent);
    EXPECT_FALSE(check.playerPenalty);  // the player, tested instead, has right of way
}

TEST_F(PrecedenceCheckScene, BoatsOutOfReachAreNeverJudged) {
    racetest::PrecedenceTestScene::SetYaw(*s.player, kPort);
    s.Boat("NPC1", {7.5f, 0, 0}, kStarboard);  // its collider ends 6.5 away
    auto& ghost = s.Boat("Ghost", {0, 0, 6.0f}, kStarboard, false);
    // The online opponent is reached through this pointer, so the ghost is not considered until it
    // is set.
    s.race->opponentNetworkShip = &ghost;
    auto& check = s.Checker();
    s.t.Step(8);
    EXPECT_FALSE(check.playerPenalty);
    EXPECT_FALSE(check.opponentPenalty);

    // The limit is exclusive: at exactly 6.0 the ghost was left alone, and at 5.9 it is judged.
    // The player is on port tack and so is the one at fault.
    ghost.transform().SetPosition({0, 0, 5.9f});
    s.t.Step();
    EXPECT_TRUE(check.playerPenalty);
}

TEST_F(PrecedenceCheckScene, OpponentAbeamOnTheSameTackIsPenalisedAndReleasedWithoutItsObject) {
    auto& ghost = s.Boat("Ghost", {4, 0, 0}, kStarboard, false);
    s.race->opponentNetworkShip = &ghost;
    auto& check = s.Checker();
    s.t.Step();
    // Neither boat is further to leeward, and the tie goes to the player, so the opponent gets the
    // penalty.
    ASSERT_TRUE(check.opponentPenalty);
    EXPECT_FALSE(check.playerPenalty);
    EXPECT_TRUE(ghost.GetComponent<race::HandleTransparency>()->transparent);
    const float began = check.startOpponentPenaltyTime;

    s.t.StepSeconds(2.0f);
    EXPECT_EQ(check.penaltyText->text, "8");
    // Cleared before the object is destroyed, so that the race does not keep a pointer to a boat
    // that is gone. The penalty must still run out on time: 2 + 7.5 = 9.5 seconds.
    s.race->opponentNetworkShip = nullptr;
    s.t->Destroy(ghost);
    s.t.StepSeconds(7.5f);
    EXPECT_FLOAT_EQ(s.now() - began, 9.5f);
    EXPECT_FALSE(check.opponentPenalty);
}

TEST_F(PrecedenceCheckScene, OpponentIsJudgedAgainOnlyAfterBeingOutOfReach) {
    auto& ghost = s.Boat("Ghost", {4, 0, 0}, kStarboard, false);
    s.race->opponentNetworkShip = &ghost;
    auto& check = s.Checker();
    s.t.Step();
    ASSERT_TRUE(check.opponentPenalty);
    s.t.StepSeconds(9.5f);
    ASSERT_FALSE(check.opponentPenalty);
    EXPECT_FALSE(ghost.GetComponent<race::HandleTransparency>()->transparent);
    // The boats still lie side by side, so the ended penalty must not start anew.
    s.t.StepSeconds(3.0f);
    EXPECT_FALSE(check.opponentPenalty);

    // A single step beyond reach is enough to make the next approach a new encounter.
    ghost.transform().SetPosition({0, 0, 8});
    s.t.Step();
    ghost.transform().SetPosition({4, 0, 0});
    s.t.Step();
    EXPECT_TRUE(check.opponentPenalty);
}

TEST_F(PrecedenceCheckScene, NothingIsJudgedWhileThePlayersBoatIsDisabled) {
    racetest::PrecedenceTestScene::SetYaw(*s.player, kPort);
    s.Boat("NPC1", {3, 0, 0}, kStarboard);
    auto& check = s.Checker();
    // The positions and tacks are those that get the player penalised in the tests above; only the
    // disabled ship differs.
    s.ship->SetEnabled(false);
    s.t.Step(3);
    EXPECT_FALSE(check.playerPenalty);
}

TEST(HandleTransparency, PenaltyHidesSprayAndCollidersThenRestoresWhatWasOn) {
    PrecedenceTestScene s;
    auto& boat = s.Boat("NPC1", {30, 0, 0}, kPort);
    auto& mast = s.t->CreateObject("Mast", &boat.transform());
    // A collider below the boat that is off from the start. It shows that the end of a penalty
    // restores the earlier state and does not simply switch everything on.
    auto& off = mast.AddComponent<engine::SphereCollider>();
    off.SetEnabled(false);
    auto* on = boat.GetComponent<engine::SphereCollider>();
    auto* seeThrough = boat.GetComponent<race::HandleTransparency>();
    auto* hull = s.t->Find("NPC1Hull")->GetComponent<engine::Renderer>();
    auto* spray = s.t->Find("NPC1Spray");
    s.t.Step();

    seeThrough->Penalty();
    const float began = s.now();
    EXPECT_TRUE(seeThrough->transparent);
    EXPECT_FALSE(spray->activeSelf());
    EXPECT_FALSE(on->enabled());
    EXPECT_FALSE(off.enabled());
    EXPECT_EQ(hull->sharedMaterial()->name, "glass");
    // Half transparency is set on a copy of the glass material; changing the shared one would fade
    // everything else that uses it.
    EXPECT_EQ(hull->sharedMaterial()->color(), (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(s.glass->color(), engine::Color::White());  // the shared material is untouched

    s.t.StepSeconds(9.25f);
    // At 9.25 seconds the penalty still holds, and the next frame of 0.25 ends it without any call
    // from outside.
    EXPECT_TRUE(seeThrough->transparent);
    s.t.Step();
    EXPECT_FLOAT_EQ(s.now() - began, 9.5f);
    EXPECT_FALSE(seeThrough->transparent);
    EXPECT_TRUE(spray->activeSelf());
    EXPECT_TRUE(on->enabled());
    EXPECT_FALSE(off.enabled());  // was off before the penalty
    // Compared as the same material object, so the original is put back and not an equal copy.
    EXPECT_EQ(hull->sharedMaterial(), s.hullMaterial);

    // A second end changes nothing, even after the collider was turned off again.
    on->SetEnabled(false);
    seeThrough->EndPenalty();
    EXPECT_FALSE(on->enabled());
}
