/*
 * Plays whole races through the race control, one stepped frame at a time, and checks the clock,
 * gates, countdown, pause, on-screen texts and what is sent to the backend. A test creates a game,
 * builds a RaceRig in it, starts the race or presses Play by hand, then steps frames and reads the
 * control's public state. Where the backend or the online match matters, a fake is registered in
 * RaceLinks before the rig is built and declared before the game, so it is destroyed after it.
 * Globals are filled in before the rig too, since they decide between training and regatta.
 * Backend answers do not come by themselves: the test raises the fake's events at the moment it
 * wants them.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "CaseName.h"
#include "RaceRig.h"
#include "platform/engine/media/Animator.h"
#include "race/FinishMessage.h"
#include "race/RaceLink.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "shared/MessageManager.h"
#include "support/TestGame.h"

namespace {

using racetest::LogLines;
using racetest::RaceRig;

// Tests count refused gates by this log text, so it has to match what the race control logs. If
// the two drifted apart, the checks that expect zero would still pass; the gate cases with one
// wrong pass would fail.
constexpr const char* kWrongGate = "Sbagliato! hai saltato degli step";

// A frame of 0.125 s has an exact binary value, so the clock reaches 300 without rounding error
// after 2400 frames. That is what lets the test use float times as map keys and compare them with
// equality.
TEST(RaceClock, CountsDownToZeroAndFinishesInThatFrame) {
    support::TestGame t({.frameDelta = 0.125f});
    RaceRig rig(t.game(), 4, 300);
    rig.StartRace(t.game());
    ASSERT_TRUE(rig.control->raceStarted);

    std::map<float, std::string> shown;
    bool finishedAt300 = false;
    while (!rig.control->finish) {
        t.Step();
        shown[rig.control->actualTime] = rig.control->textTime->text;
        // Overwritten each frame; because the loop ends with the first finished frame, the value
        // left is that frame's. It is true only if the race ended exactly at the limit and not a
        // frame later.
        finishedAt300 = rig.control->finish && rig.control->actualTime == 300.0f;
    }
    // The remaining time is rounded up to whole seconds: at 1.25 s there are 298.75 s left, shown
    // as 04:59, and at 299.5 s the last half second still reads 00:01. So 00:00 appears only when
    // the time is really up.
    const std::pair<float, const char*> expected[] = {
        {0.125f, "05:00"}, {0.5f, "05:00"}, {1.25f, "04:59"}, {299.5f, "00:01"}, {300.0f, "00:00"}};
    // Looking up a time that no frame hit yields an empty string, so a skipped instant fails the
    // comparison instead of going unnoticed.
    for (auto [time, text] : expected) EXPECT_EQ(shown[time], text) << time;
    EXPECT_TRUE(finishedAt300);
    EXPECT_TRUE(rig.control->timedOut());

    // The clock stops; the finish sequence ends in the end menu with the game paused.
    EXPECT_TRUE(t.StepUntil([&] { return rig.control->endMenu->activeSelf(); }));
    EXPECT_EQ(rig.control->actualTime, 300.0f);
    EXPECT_TRUE(rig.control->endMenu->activeSelf());
    EXPECT_EQ(t->clock().timeScale(), 0.0f);
    EXPECT_FALSE(rig.ship->enabled());
}

// The passes are gate indices in the order the boat takes them. The expected results are the gates
// counted, whether the race finished, and how many passes were logged as wrong.
struct GateCase {
    const char* what;
    int gates;
    std::vector<int> passes;
    int passed;
    bool finished;
    int wrong;
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// GateCase. Failures then show the case's phrase instead of a dump of its bytes.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << c.what;
}

class GateSequences : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateSequences, OnlyTheNextGateCounts) {
    const GateCase& c = GetParam();
    support::TestGame t;
    auto& overlay = t->CreateObject("MessageManager");
    auto& toast = t->CreateObject("Toast", &overlay.transform()).AddComponent<engine::Text>();
    overlay.AddComponent<shared::MessageManager>();
    RaceRig rig(t.game(), c.gates);
    rig.StartRace(t.game());
    LogLines log(t.game());
    // Only the first gate's marker blinks at the start.
    for (int i = 0; i < c.gates; ++i) {
        EXPECT_EQ(rig.control->elements[static_cast<std::size_t>(i)].blink->activeSelf(), i == 0);
    }
    // Calls UpdateRace directly, without moving the boat through colliders, so the test covers the
    // order rule alone. The collider path is covered by the test that drives the boat.
    for (int gate : c.passes) {
        rig.control->UpdateRace(*rig.gates[static_cast<std::size_t>(gate)]);
        t.Step();
    }
    EXPECT_EQ(rig.control->gatesPassed, c.passed);
    EXPECT_EQ(rig.control->finish, c.finished);
    EXPECT_EQ(log.Count(kWrongGate), c.wrong);
    EXPECT_EQ(toast.text,
              c.wrong > 0 ? shared::Lang::Translate(shared::Lang::words::missedStepsError) : "");
    // The next gate's marker shows, and a passed gate's stays shown.
    for (int i = 0; i < c.gates; ++i) {
        // After n counted gates, markers 0 to n are shown: with 2 of 4 passed, gates 0, 1 and 2
        // show and gate 3 stays hidden. With all gates passed there is no next one, and all
        // markers are shown.
        EXPECT_EQ(rig.control->elements[static_cast<std::size_t>(i)].blink->activeSelf(),
                  i <= c.passed)
            << "gate " << i;
    }
}

// In the skipped-gate case, 0 counts, 2 is refused because 1 is due, then 1, 2 and 3 count, which
// gives four passes and one complaint. Repeating a gate already passed is refused in the same way,
// while passes after the finish give no complaint at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateSequences,
    ::testing::Values(GateCase{"in order", 4, {0, 1, 2, 3}, 4, true, 0},
                      GateCase{"a skipped gate is only reported", 4, {0, 2, 1, 2, 3}, 4, true, 1},
                      GateCase{"a gate passed twice", 4, {0, 0, 1}, 2, false, 1},
                      GateCase{"straight to the finish", 4, {3}, 0, false, 1},
                      GateCase{"a course of one gate", 1, {0}, 1, true, 0},
                      GateCase{"passes after the finish are ignored", 2, {0, 1, 0, 1}, 2, true, 0}),
    racetest::NameByWhat());

TEST(RaceGates, TheBoatCountsOnlyWhileTheRaceRuns) {
    support::TestGame t;
    RaceRig rig(t.game(), 2);
    auto& animator = rig.gates[0]->AddComponent<engine::Animator>();
    LogLines log(t.game());
    t.Step();
    // In this setup the first Play opens the help, closing it returns control to the player, and
    // the second Play starts the countdown.
    rig.control->Play();
    rig.control->RestartFromHelp();
    rig.control->Play();
    t.Step();
    ASSERT_FALSE(rig.control->raceStarted);

    // Through the first gate during the countdown: nothing happens.
    auto drive = [&](float z) {
        // Moves the boat in one jump and then steps three frames, so that the gate's collider gets
        // the chance to notice it.
        rig.boat->transform().SetPosition({0, 0, z});
        t.Step(3);
    };
    drive(100.0f);
    drive(50.0f);
    EXPECT_EQ(rig.control->gatesPassed, 0);
    EXPECT_EQ(rig.control->nextGateIndex(), 0);
    EXPECT_EQ(log.Count(kWrongGate), 0);
    EXPECT_TRUE(animator.history().empty());

    t.StepUntil([&] { return rig.control->raceStarted; });
    // A collider without the boat's tag does not count.
    rig.boatCollider->SetTag("Untagged");
    // Going to 100 and back to 50 leaves the boat outside the gate, so the later drive to 100,
    // with the tag restored, is a fresh pass. Restoring the tag while still at the gate would test
    // something else.
    drive(100.0f);
    drive(50.0f);
    EXPECT_EQ(rig.control->gatesPassed, 0);
    rig.boatCollider->SetTag("BoatCollider");
    drive(100.0f);
    EXPECT_EQ(rig.control->gatesPassed, 1);
    EXPECT_EQ(rig.control->nextGateIndex(), 1);
    EXPECT_EQ(animator.currentState(), "arrowcleared");
    drive(200.0f);
    EXPECT_TRUE(rig.control->finish);
}

// Asks for the finish again in the same frame and one frame later. The finish must be logged once,
// and the time must stay as it was when the last gate was passed.
TEST(RaceFinish, RunsOnceAndTheClockStopsAtItsFrame) {
    support::TestGame t;
    RaceRig rig(t.game(), 1);
    rig.StartRace(t.game());
    t.Step(30);
    LogLines log(t.game());
    rig.control->UpdateRace(*rig.gates[0]);
    const float time = rig.control->actualTime;
    rig.control->FinishRace();
    t.Step();
    rig.control->FinishRace();
    t.StepUntil([&] { return rig.control->endMenu->activeSelf(); });
    t.Step(100);
    EXPECT_EQ(log.Count("GIOCO FINITO"), 1);
    EXPECT_EQ(rig.control->actualTime, time);
    EXPECT_TRUE(rig.control->endMenu->activeSelf());
    EXPECT_EQ(race::FinishMessage::Compose(time, 300),
              shared::Lang::Translate(shared::Lang::words::congratulations) + "00:01");
}

// Tries the pause at two points of the finish sequence, 0.1 s and 1.5 s in. A pause that froze
// game time here would leave the sequence waiting forever, so the end menu would not open and the
// result would not be saved. The game must still end up paused with the ship disabled.
TEST(RaceFinish, APauseAskedDuringTheFinishSequenceDoesNotLoseTheResult) {
    // The application paused (or the player leaving it) while the finish sequence runs.
    for (float after : {0.1f, 1.5f}) {
        racetest::FakeBackend backend;
        support::TestGame t;
        t->Service<race::RaceLinks>().backend = &backend;
        auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
        globals.isTraining = true;
        globals.currentTraining.id = 7;
        RaceRig rig(t.game(), 1);
        rig.StartRace(t.game());
        t.StepSeconds(1.0f);
        rig.control->UpdateRace(*rig.gates[0]);
        ASSERT_TRUE(rig.control->finish);
        t.StepSeconds(after);
        rig.control->PauseRace();
        // The cap of 600 frames turns a stuck sequence into a failed check rather than an endless
        // loop.
        EXPECT_TRUE(t.StepUntil([&] { return rig.control->endMenu->activeSelf(); }, 600)) << after;
        EXPECT_EQ(backend.trainingSaves.size(), 1u) << after;
        EXPECT_EQ(t->clock().timeScale(), 0.0f) << after;
        EXPECT_FALSE(rig.ship->enabled()) << after;
    }
}

TEST(RaceCountdown, HelpFirstThenOneCountdownWhateverIsPressed) {
    support::TestGame t({.frameDelta = 0.05f});
    RaceRig rig(t.game());
    LogLines log(t.game());
    t.Step();
    EXPECT_TRUE(rig.control->mapPanel->activeSelf());
    rig.control->Play();
    EXPECT_TRUE(rig.control->helpPanel->activeSelf());
    EXPECT_FALSE(rig.control->mapPanel->activeSelf());
    EXPECT_FALSE(rig.control->countdownStarted());
    rig.control->RestartFromHelp();
    rig.control->Play();
    t.Step(10);
    // Half a second into the countdown, both ways of starting it are tried again: the button and
    // the call used for an opponent's message. A second countdown would log its numbers again, so
    // the counts of one below show that neither had any effect.
    rig.control->Play();
    rig.control->PlayCount(1);
    t.StepUntil([&] { return rig.control->raceStarted; });
    // Another 5 s after the start give a stray second countdown time to reach the log.
    t.Step(100);
    EXPECT_EQ(log.Count("n is now: 0"), 1);
    EXPECT_EQ(log.Count("n is now: 5"), 1);
    EXPECT_TRUE(rig.ship->enabled());
    EXPECT_TRUE(rig.control->pausePanel->activeSelf());
    EXPECT_FALSE(rig.control->timeCounter->gameObject().activeSelf());
}

TEST(RacePause, PausingStopsTheCountdownAndTheToggleWaitsForTheStart) {
    support::TestGame t({.frameDelta = 0.05f});
    RaceRig rig(t.game());
    t.Step();
    rig.control->Play();
    rig.control->RestartFromHelp();
    rig.control->TogglePauseRace(true);  // before the race goes: nothing
    EXPECT_EQ(t->clock().timeScale(), 1.0f);
    rig.control->Play();
    t.Step(5);
    ASSERT_EQ(rig.control->timeCounter->text, "3");
    rig.control->PauseRace();
    // These 200 frames would be 10 s of unpaused time, more than the countdown needs. The counter
    // staying at 3 shows that it stops with the game's time scale.
    t.Step(200);
    EXPECT_EQ(rig.control->timeCounter->text, "3");
    EXPECT_FALSE(rig.control->raceStarted);
    rig.control->UnPauseRace();
    t.StepUntil([&] { return rig.control->raceStarted; });

    t.Step(20);
    rig.control->TogglePauseRace(true);
    EXPECT_EQ(t->clock().timeScale(), 0.0f);
    EXPECT_FALSE(rig.control->joystickPanel->activeSelf());
    const float time = rig.control->actualTime;
    t.Step(100);
    EXPECT_EQ(rig.control->actualTime, time);
    rig.control->TogglePauseRace(false);
    EXPECT_EQ(t->clock().timeScale(), 1.0f);
    EXPECT_TRUE(rig.control->joystickPanel->activeSelf());
    t.Step(2);
    EXPECT_GT(rig.control->actualTime, time);
}

// With a controlled wind whose values have not started to arrive, a real-time match leaves the
// text blank, while any other race shows the local power at once: 14.6 reads 15. Once
// controllingStarted is set, both show it.
TEST(RaceWindText, WaitsForRemoteValuesOnlyInARealTimeMatch) {
    for (bool realTime : {false, true}) {
        racetest::FakeOnline online;  // outlives the game, which reads it to the end
        support::TestGame t;
        online.match = realTime;
        t->Service<race::RaceLinks>().online = &online;
        RaceRig rig(t.game());
        rig.wind->isControlled = true;  // a ghost or a remote boat drives the wind
        rig.wind->currentWindPower = 14.6f;
        t.Step(2);
        EXPECT_EQ(rig.control->textWind->text, realTime ? "" : "15") << realTime;
        rig.wind->controllingStarted = true;
        t.Step();
        EXPECT_EQ(rig.control->textWind->text, "15") << realTime;
    }
}

// The two halves tell the rounding rules apart: rounding halves up would turn 14.5 into 15,
// whereas half to even gives 14, and 15.5 gives 16. Both are exact in binary, so they are true
// ties.
TEST(RaceWindText, ShowsWholeKnotsRoundedHalfToEven) {
    support::TestGame t;
    RaceRig rig(t.game());
    const std::pair<float, const char*> cases[] = {
        {14.5f, "14"}, {15.5f, "16"}, {14.6f, "15"}, {12.4f, "12"}, {25.0f, "25"}};
    for (auto [power, text] : cases) {
        rig.wind->currentWindPower = power;
        t.Step();
        EXPECT_EQ(rig.control->textWind->text, text) << power;
    }
}

// The speed shown is refreshed once more than a tenth of a second has passed since the last
// value taken.
TEST(RaceSpeedText, HoldsEachValueForATenthOfASecond) {
    // Three frames make 0.09375 s and four make 0.125 s, on either side of the tenth. The wait
    // must restart from zero at each refresh: carrying over the spare 0.025 s would reach 0.11875
    // s after three frames and show 8.0 too early. The first value, 4.25, is an exact tie and
    // prints as 4.2.
    support::TestGame t({.frameDelta = 1.0f / 32});
    RaceRig rig(t.game());
    rig.ship->speed = 4.25f;
    t.Step();
    EXPECT_EQ(rig.control->textSpeed->text, "4.2");
    rig.ship->speed = 7.0f;
    t.Step(3);  // 0.094 s
    EXPECT_EQ(rig.control->textSpeed->text, "4.2");
    t.Step();  // 0.125 s
    EXPECT_EQ(rig.control->textSpeed->text, "7.0");
    rig.ship->speed = 8.0f;
    t.Step(3);
    EXPECT_EQ(rig.control->textSpeed->text, "7.0");
    t.Step();
    EXPECT_EQ(rig.control->textSpeed->text, "8.0");
}

// An opponent id of 0 means there is nobody to tell, so no message goes out, yet the countdown
// starts all the same. In a regatta the first press of Play is enough, without the help.
TEST(RaceCountdown, PlayTellsARealTimeOpponentToStartItsCountdown) {
    for (int opponent : {0, 77}) {
        racetest::FakeBackend backend;
        racetest::FakeOnline online;
        support::TestGame t;
        t->Service<race::RaceLinks>().backend = &backend;
        t->Service<race::RaceLinks>().online = &online;
        auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
        globals.isTraining = false;
        globals.currentRegatta->id = 31;
        globals.instantRegattaOpponentId = opponent;
        RaceRig rig(t.game());
        t.Step();
        rig.control->Play();
        EXPECT_EQ(online.countdownsSent,
                  opponent ? std::vector<int>{opponent} : std::vector<int>{});
        EXPECT_TRUE(rig.control->countdownStarted()) << opponent;
    }
}

// Who pressed Play, as the regatta's start tells the backend: exactly one of two real-time
// games starts it as the one that was told, also when both pressed at once.
TEST(RaceCountdown, ARealTimeStartMarksExactlyOneGameAsTheOneThatWasTold) {
    // The flag is the value sent with the regatta's start: 1 from the game that counts as told, 0
    // from the one whose press counts. When both press, the challenged player's game sends 0 and
    // the challenger's sends 1.
    struct Case {
        const char* what;
        bool challenged;     // this game is the challenged player's
        bool pressed;        // this game's player presses Play
        float messageAfter;  // seconds after the press the opponent's countdown arrives; < 0: none
        int flag;
    };
    const Case cases[] = {
        {"pressed alone", true, true, -1, 0},
        {"told by the opponent", false, false, 0, 1},
        {"both pressed: the challenged player's press counts", true, true, 0.2f, 0},
        {"both pressed: the challenger's game was told", false, true, 0.2f, 1},
        {"told only after its own start went out", false, true, 4.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        racetest::FakeBackend backend;
        racetest::FakeOnline online;
        support::TestGame t({.frameDelta = 0.1f});
        t->Service<race::RaceLinks>().backend = &backend;
        t->Service<race::RaceLinks>().online = &online;
        auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
        globals.isTraining = false;
        globals.isChallenged = c.challenged;
        globals.currentRegatta->id = 31;
        globals.instantRegattaOpponentId = 77;
        RaceRig rig(t.game());
        t.Step();
        if (c.pressed) {
            rig.control->Play();
        } else {
            rig.control->PlayCount(1);
        }
        // A value of 0 means the message came instead of a press and was already delivered by the
        // PlayCount above, so only positive delays send one here. At 4 s the start has already
        // gone out, and a late message must not change its flag.
        if (c.messageAfter > 0.0f) {
            t.StepSeconds(c.messageAfter);
            rig.control->PlayCount(1);
        }
        t.StepSeconds(5.0f);
        // Comparing the whole list also checks that the start was sent once, even when a press and
        // a message both asked for it.
        EXPECT_EQ(backend.startFlags, std::vector<int>{c.flag});
    }
}

// Once the wind help has closed, the banner shows the boat's own luffing level and nothing
// else: none while it sails, the level it reaches when it luffs.
TEST(RaceAlerts, AfterTheHelpTheBannerFollowsTheBoatsLuffing) {
    support::TestGame t({.frameDelta = 0.05f});
    RaceRig rig(t.game());
    rig.StartRace(t.game());
    t.Step();
    auto shown = [&] {
        return std::vector<bool>{rig.control->AlertControv1->activeSelf(),
                                 rig.control->AlertControv2->activeSelf(),
                                 rig.control->AlertControv3->activeSelf()};
    };
    // The closing 0 after level 3 checks that the banner is cleared again, not just raised. At
    // each level at most one of the three alerts may be active.
    for (int level : {0, 1, 2, 3, 0}) {
        SCOPED_TRACE(level);
        rig.ship->SetEnabled(false);  // its own update would set the level again
        rig.ship->supportFileggio = level;
        t.Step();
        EXPECT_EQ(rig.control->flagAlertRealControvento, level);
        EXPECT_EQ(shown(), (std::vector<bool>{level == 1, level == 2, level >= 3}));
    }
}

// The winner is the user id to be saved, 42 for the logged-in player, or 0 when the player did not
// win. npcArrived is the number of computer boats already in before the player finishes.
struct TrainingCase {
    const char* what;
    int maxSeconds;
    bool passFinish;
    int npcArrived;
    int winner;
    bool npcArrivesDuringTheFinish = false;
};

TEST(RaceTraining, LoggedTrainingIsOpenedAndSavedWithItsWinner) {
    const TrainingCase cases[] = {
        {"won", 300, true, 0, 42},
        {"a computer boat arrived first", 300, true, 1, 0},
        {"a computer boat arrived after the player", 300, true, 0, 42, true},
        {"ran out of time", 2, false, 0, 0}};
    for (const TrainingCase& c : cases) {
        racetest::FakeBackend backend;
        support::TestGame t;
        t->Service<race::RaceLinks>().backend = &backend;
        auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
        globals.logged = true;
        globals.isTraining = true;
        globals.userData.user.id = 42;
        globals.currentTraining.id = 7;
        RaceRig rig(t.game(), 1, c.maxSeconds);
        rig.StartRace(t.game());
        EXPECT_EQ(backend.trainingsCreated, 1) << c.what;
        EXPECT_FALSE(globals.currentRegatta.has_value()) << c.what;
        EXPECT_FALSE(globals.currentChallenge.has_value()) << c.what;
        rig.control->npcArrived = c.npcArrived;
        t.StepSeconds(1.0f);
        if (c.passFinish) rig.control->UpdateRace(*rig.gates[0]);
        if (c.npcArrivesDuringTheFinish) {
            // One second into the finish sequence the result is already decided, so an arrival now
            // must leave the player as winner. The assertion makes sure the sequence is still
            // running; otherwise the case would prove nothing.
            t.StepSeconds(1.0f);
            ASSERT_FALSE(rig.control->endMenu->activeSelf()) << c.what;
            rig.control->NotifyNPCArrived();
        }
        ASSERT_TRUE(t.StepUntil([&] { return rig.control->endMenu->activeSelf(); })) << c.what;
        ASSERT_EQ(backend.trainingSaves.size(), 1u) << c.what;
        EXPECT_EQ(backend.trainingSaves[0].id, 7) << c.what;
        EXPECT_EQ(backend.trainingSaves[0].winner, c.winner) << c.what;
        EXPECT_EQ(backend.trainingSaves[0].path, R"({"pathPoints":[]})") << c.what;
        EXPECT_FLOAT_EQ(backend.trainingSaves[0].time, rig.control->actualTime) << c.what;
        EXPECT_TRUE(rig.control->buttonReplay->activeSelf()) << c.what;

        // The result text follows the verdict the backend raises, so it is checked after the event
        // and not right after the save.
        backend.OnTrainingEnded.Raise(c.winner != 0);
        EXPECT_EQ(rig.control->trainigResult->text,
                  shared::Lang::Translate(c.winner != 0 ? shared::Lang::words::youWonRegatta
                                                        : shared::Lang::words::youLostRegatta))
            << c.what;
    }
}

// The end of the countdown only asks the backend to start the regatta. Until the answer comes the
// race is not running and a gate pass is dropped, not kept for later: gate 0 has to be passed
// again after the start.
TEST(RaceRegatta, WaitsForTheBackendsStartAndGatesWaitWithIt) {
    racetest::FakeBackend backend;
    support::TestGame t;
    t->Service<race::RaceLinks>().backend = &backend;
    auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
    globals.logged = true;
    globals.isTraining = false;
    globals.isChallenged = true;
    globals.currentRegatta->id = 31;
    RaceRig rig(t.game(), 2, 300);
    t.Step();
    rig.control->Play();  // a regatta has no wind help
    t.StepSeconds(4.0f);
    ASSERT_EQ(backend.regattasStarted, std::vector<int>{31});
    EXPECT_FALSE(rig.control->raceStarted);
    rig.control->UpdateRace(*rig.gates[0]);
    EXPECT_EQ(rig.control->gatesPassed, 0);

    // The race is started inside the event itself, which is why the check needs no frame in
    // between.
    backend.OnRegattaStarted.Raise();
    EXPECT_TRUE(rig.control->raceStarted);
    t.Step(5);
    rig.control->UpdateRace(*rig.gates[0]);
    rig.control->UpdateRace(*rig.gates[1]);
    ASSERT_TRUE(t.StepUntil([&] { return rig.control->endMenu->activeSelf(); }));
    ASSERT_EQ(backend.regattaSaves.size(), 1u);
    EXPECT_EQ(backend.regattaSaves[0].id, 31);
    EXPECT_FALSE(rig.control->buttonReplay->activeSelf());
}

// A regatta that ran out of time: what is saved, or whether the match is void.
struct TimeOutCase {
    const char* name;
    bool realTime;
    bool challenged;
    std::string firstTime;  // the first racer's time, deferred regattas
    bool otherRetired;
    bool otherConcluded;
    float otherTime;
    bool saved;
    bool cancelled;
};

void PrintTo(const TimeOutCase& c, std::ostream* os) {
    *os << c.name;
}

class TimedOutRegatta : public ::testing::TestWithParam<TimeOutCase> {};

// No gate is passed, so the race can end only at the 3 s limit. The backend's start has to be
// awaited and answered first, because the race does not run before that.
TEST_P(TimedOutRegatta, IsSavedAtTheLimitOrCancelled) {
    const TimeOutCase& c = GetParam();
    constexpr int kLimit = 3;
    racetest::FakeBackend backend;
    racetest::FakeOnline online;
    online.match = c.realTime;
    online.retired = c.otherRetired;
    online.concluded = c.otherConcluded;
    online.time = c.otherTime;
    support::TestGame t;
    t->Service<race::RaceLinks>().backend = &backend;
    t->Service<race::RaceLinks>().online = &online;
    auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
    globals.logged = true;
    globals.isTraining = false;
    globals.isChallenged = c.challenged;
    globals.currentRegatta->id = 31;
    globals.currentRegatta->challenged_time = c.firstTime;
    RaceRig rig(t.game(), 2, kLimit);
    t.Step();
    rig.control->Play();
    ASSERT_TRUE(t.StepUntil([&] { return !backend.regattasStarted.empty(); }));
    backend.OnRegattaStarted.Raise();
    ASSERT_TRUE(t.StepUntil([&] { return rig.control->endMenu->activeSelf(); }));
    ASSERT_TRUE(rig.control->timedOut());

    EXPECT_EQ(rig.control->CanceledMatchText->activeSelf(), c.cancelled);
    // A result is saved once or not at all, and a cancelled match sends none. Saved and cancelled
    // can both be false, as when the first racer's time cannot be read.
    ASSERT_EQ(backend.regattaSaves.size(), c.saved ? 1u : 0u);
    if (c.saved) {
        // A time-out is sent as the limit itself, never as a time a few ulps past it.
        EXPECT_EQ(backend.regattaSaves[0].id, 31);
        EXPECT_EQ(backend.regattaSaves[0].time, static_cast<float>(kLimit));
        // The backend's verdict opens the results as for any regatta.
        backend.OnRegattaEnded.Raise();
        EXPECT_TRUE(rig.control->regattaResultsPanel->activeSelf());
    }
    EXPECT_FALSE(rig.control->buttonReplay->activeSelf());
}

// In a deferred regatta the challenged player races first and saves the limit. The challenger's
// time-out voids the match if the first time is 3 or more, and saves 3 if it is 2.5. In real time,
// saving needs an opponent who concluded below the limit without retiring: 2.5 saves, 3.0 cancels,
// and a retired opponent cancels even with a time of 2.0.
INSTANTIATE_TEST_SUITE_P(
    Results, TimedOutRegatta,
    ::testing::Values(TimeOutCase{"FirstRacerSaves", false, true, "", false, false, 0, true, false},
                      TimeOutCase{"ChallengerAfterAFirstRacerAtTheLimitIsCancelled", false, false,
                                  "3", false, false, 0, false, true},
                      TimeOutCase{"ChallengerAfterAFirstRacerPastTheLimitIsCancelled", false, false,
                                  "3.01", false, false, 0, false, true},
                      TimeOutCase{"ChallengerAfterAFirstRacerWhoFinishedSavesTheLimit", false,
                                  false, "2.5", false, false, 0, true, false},
                      TimeOutCase{"ChallengerWithoutAReadableFirstTimeReportsNothing", false, false,
                                  "n/a", false, false, 0, false, false},
                      TimeOutCase{"RealTimeOpponentRetiredIsCancelled", true, true, "", true, true,
                                  2.0f, false, true},
                      TimeOutCase{"RealTimeOpponentStillRacingIsCancelled", true, false, "", false,
                                  false, 0, false, true},
                      TimeOutCase{"RealTimeOpponentAtTheLimitIsCancelled", true, false, "", false,
                                  true, 3.0f, false, true},
                      TimeOutCase{"RealTimeOpponentWhoFinishedSaves", true, false, "", false, true,
                                  2.5f, true, false}),
    [](const ::testing::TestParamInfo<TimeOutCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in a case name and needs each to
        // be unique, so these names are written as one word, unlike the phrases in GateCase.
        return std::string(param.param.name);
    });

}  // namespace
