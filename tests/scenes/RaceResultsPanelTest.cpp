/*
 * Plays a deferred regatta through to its decided result and checks the results panel against it.
 * A fake backend records what the race asks for, and the test raises the backend's events by hand,
 * so it controls when the start is granted and when the result arrives. The order is start,
 * finish, save, then result, and the panel must stay closed until the last of these.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "race/RaceControlManager.h"
#include "race/RaceLink.h"
#include "race/RaceRig.h"
#include "race/RegattaItem.h"
#include "race/RegattaList.h"
#include "scenes/RaceScene.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "support/TestGame.h"

namespace {

using shared::Lang;

// The challenged player's deferred regatta, raced and saved; the results open only when the
// backend client reports the regatta decided.
TEST(RaceResultsPanel, OpensFilledWhenTheSavedRegattaIsDecidedAndClosesOverTheEndMenu) {
    // Declared before the game so that it is destroyed after it; the race links keep a pointer to
    // it.
    racetest::FakeBackend backend;
    support::TestGame t({.frameDelta = 1.0f / 30.0f});
    t->Service<race::RaceLinks>().backend = &backend;
    auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
    globals.logged = true;
    globals.isTraining = false;
    globals.isChallenged = true;
    // Equals challenged_id and the second regatta's winner_id below, which makes this player its
    // winner and explains the red first row and the green second one.
    globals.userData.user.id = 9;
    globals.currentRegatta->id = 31;
    scenes::RegisterRaceScene(t->sceneManager());
    t->LoadSceneNow(scenes::kRaceScene);
    auto* control = t->FindObjectOfType<race::RaceControlManager>();
    ASSERT_NE(control, nullptr);
    auto* list = t->FindObjectOfType<race::RegattaList>();
    ASSERT_NE(list, nullptr);
    engine::GameObject* panel = control->regattaResultsPanel;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "RegattaResultsPanel");
    EXPECT_FALSE(panel->activeSelf());

    control->Play();
    ASSERT_TRUE(t.StepUntil([&] { return !backend.regattasStarted.empty(); }, 300));
    // Raised once the race has asked for its start, as a reply that follows its request.
    backend.OnRegattaStarted.Raise();
    t.StepSeconds(2.0f);
    control->FinishRace();
    ASSERT_TRUE(t.StepUntil([&] { return !backend.regattaSaves.empty(); }, 300));
    EXPECT_TRUE(control->endMenu->activeSelf());
    EXPECT_FALSE(panel->activeSelf());  // saved, not decided yet

    // The challenge read back: the first regatta decided for the challenger, the second
    // (this one) for the player; the third created ahead.
    shared::ChallengeData challenge;
    challenge.challenger_id = 7;
    challenge.challenger_nick = "ann";
    challenge.challenged_id = 9;
    challenge.challenged_nick = "bob";
    // The third regatta keeps its default values, and the list is expected to leave it out,
    // showing two rows.
    challenge.regattas.resize(3);
    challenge.regattas[0].winner_id = 7;
    challenge.regattas[0].challenger_time = "88.5";
    challenge.regattas[0].challenged_time = "900";
    challenge.regattas[1].winner_id = 9;
    challenge.regattas[1].challenger_time = "101";
    challenge.regattas[1].challenged_time = "95.5";
    // The result and the current regatta are stored before the event is raised, because the panel
    // is filled in response to it: the checks below find its texts in place without another frame.
    globals.SetChallengeResult(challenge);
    globals.currentRegatta = challenge.regattas[1];
    backend.OnRegattaEnded.Raise();

    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(list->regattaResult->text, Lang::Translate(Lang::words::youWonRegatta));
    EXPECT_EQ(list->challengerNickTxt->text, "ann");
    EXPECT_EQ(list->challengedNickTxt->text, "bob");
    t.Step();
    ASSERT_EQ(list->scrollListMembers->childCount(), 2);
    auto* first =
        list->scrollListMembers->GetChild(0).gameObject().GetComponent<race::RegattaItem>();
    auto* second =
        list->scrollListMembers->GetChild(1).gameObject().GetComponent<race::RegattaItem>();
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->gameObject().activeInHierarchy());
    // Times at the race's limit (900 s here) show as none.
    EXPECT_EQ(first->challengerTimeTxt->text, "01:28");
    EXPECT_EQ(first->challengedTimeTxt->text, "-");
    EXPECT_EQ(first->winnerTxt->text, Lang::Translate(Lang::words::winner) + " ann");
    EXPECT_EQ(first->background->color, globals.red);
    // Half seconds go to the even second in these two rows: 88.5 s is shown as 88, or 01:28, and
    // 95.5 s as 96, or 01:36.
    EXPECT_EQ(second->challengedTimeTxt->text, "01:36");
    EXPECT_EQ(second->winnerTxt->text, Lang::Translate(Lang::words::winner) + " bob");
    EXPECT_EQ(second->background->color, globals.green);

    engine::GameObject* close = t->Find("CloseResults");
    ASSERT_NE(close, nullptr);
    // Closing must hide the panel alone and leave the end menu open beneath it, so the player
    // still has a way on.
    ASSERT_TRUE(close->GetComponent<engine::Button>()->Press());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(control->endMenu->activeSelf());
}

}  // namespace
