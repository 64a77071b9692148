/*
 * Drives the menu screens as a player would, by loading a scene, stepping a few frames and tapping
 * at the screen position of a named control. The tests then read the active scene or a label's
 * text to see what the tap did. Scene changes and taps take effect over the following frames, so a
 * step comes between an action and its check. Web requests go to a scripted transport, which keeps
 * the tests off the network.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/CurrentQuiz.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/ModalPanel.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "platform/web/ScriptedTransport.h"
#include "platform/web/WebService.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"
#include "scenes/SceneRegistry.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

namespace {

// A game on its home screen in English, its web requests going to a scripted transport.
void StartAtHome(support::TestGame& tg) {
    // The transport, site and language are set before the home scene loads, so whatever that scene
    // reads or requests at its start already meets the test's values.
    tg->Service<web::WebService>().Use(std::make_shared<web::ScriptedTransport>());
    tg->settings().Set(shared::Globals::siteSetting, "http://backend.test");
    tg->prefs().SetString("lang", "eng");
    scenes::RegisterAll(tg->sceneManager());
    tg->LoadSceneNow(scenes::kHomeScene);
    tg.Step(3);
}

// Each menu screen's back control leads where a player expects, and every screen carries the
// frame the later screens build on: the top bar, the login panel and its content area.
TEST(MenuScenes, EveryScreenHasItsFrameAndItsWayBack) {
    support::TestGame tg;
    StartAtHome(tg);

    struct Case {
        const char* scene;
        const char* back;  // nullptr: no back control
    };
    const Case cases[] = {
        {scenes::kHomeScene, nullptr},
        {scenes::kPlayMenuScene, scenes::kHomeScene},
        {scenes::kChallengesScene, scenes::kPlayMenuScene},
        {scenes::kTournamentsScene, scenes::kPlayMenuScene},
        {scenes::kQuizScene, scenes::kTournamentsScene},
        {scenes::kShopScene, scenes::kHomeScene},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        tg->sceneManager().LoadScene(c.scene);
        tg.Step(2);
        ASSERT_EQ(tg->sceneManager().activeSceneName(), c.scene);
        for (const char* part : {"TopBar", "Content", "OnlineToggle", "AudioToggle"}) {
            EXPECT_NE(tg->Find(part), nullptr) << part;
        }
        auto* back = tg->Find("BackButton");
        // Compares presence both ways: a missing button fails on the inner screens, and an
        // unexpected one fails on the home screen.
        ASSERT_EQ(back != nullptr, c.back != nullptr);
        if (!back) continue;
        tg->Service<engine::EventSystem>().Tap(
            back->GetComponent<engine::UIRect>()->screenPosition());
        tg.Step(2);
        EXPECT_EQ(tg->sceneManager().activeSceneName(), c.back);
    }
}

// An open dialog blocks the screen beneath it, the top bar's Back button included.
TEST(MenuScenes, AnOpenDialogBlocksTheBackButtonBeneathIt) {
    support::TestGame tg;
    StartAtHome(tg);
    struct Case {
        const char* scene;
        const char* dialog;
        const char* back;
    };
    for (Case c : {Case{scenes::kShopScene, "ShopConfirmPanel", scenes::kHomeScene},
                   Case{scenes::kTournamentsScene, "EnrolConfirmPanel", scenes::kPlayMenuScene},
                   Case{scenes::kPlayMenuScene, "LoginPanel", scenes::kHomeScene}}) {
        SCOPED_TRACE(c.dialog);
        tg->sceneManager().LoadScene(c.scene);
        tg.Step(2);
        engine::GameObject* dialog = nullptr;
        // Passing true includes inactive objects, which is needed because the dialogs are still
        // closed at this point.
        for (auto* m : tg->FindObjectsOfType<engine::ModalPanel>(true)) {
            if (m->gameObject().name() == c.dialog) dialog = &m->gameObject();
        }
        auto* back = tg->Find("BackButton");
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(back, nullptr);
        const engine::Vec2 at = back->GetComponent<engine::UIRect>()->screenPosition();
        dialog->SetActive(true);
        tg.Step();
        tg->Service<engine::EventSystem>().Tap(at);
        tg.Step(2);
        EXPECT_EQ(tg->sceneManager().activeSceneName(), c.scene);
        // The same tap at the same point now has to work. Without this half, a tap that missed the
        // button would also leave the scene unchanged and the blocking check would pass for the
        // wrong reason.
        dialog->SetActive(false);
        tg.Step();
        tg->Service<engine::EventSystem>().Tap(at);
        tg.Step(2);
        EXPECT_EQ(tg->sceneManager().activeSceneName(), c.back);
    }
}

// The quiz tells a right and a wrong answer in the player's language.
TEST(MenuScenes, TheQuizSaysRightOrWrongInThePlayersLanguage) {
    struct Case {
        const char* choice;
        const char* right;
        const char* wrong;
    };
    for (const Case& c : {Case{"ChooseEnglish", "Right!", "Wrong"},
                          Case{"ChooseItalian", "Giusto!", "Sbagliato"}}) {
        SCOPED_TRACE(c.choice);
        // Sets up the game without StartAtHome, which would fix the language to English; here the
        // language has to come from tapping the choice on the home screen.
        support::TestGame tg;
        tg->Service<web::WebService>().Use(std::make_shared<web::ScriptedTransport>());
        tg->settings().Set(shared::Globals::siteSetting, "http://backend.test");
        scenes::RegisterAll(tg->sceneManager());
        tg->LoadSceneNow(scenes::kHomeScene);
        tg.Step(3);
        // ASSERT_NE returns from the lambda alone, so a control that is not found fails the test
        // but the steps after it still run.
        auto tap = [&](const std::string& name) {
            auto* o = tg->Find(name);
            ASSERT_NE(o, nullptr) << name;
            tg->Service<engine::EventSystem>().Tap(
                o->GetComponent<engine::UIRect>()->screenPosition());
            tg.Step(2);
        };
        tap(c.choice);
        tg->sceneManager().LoadScene(scenes::kQuizScene);
        tg.Step(3);
        auto* form = tg->FindObjectOfType<frontend::CurrentQuiz>();
        ASSERT_NE(form, nullptr);
        // Gives a placeholder when the label cannot be found, so a missing message shows up as a
        // text mismatch instead of a null dereference.
        auto feedback = [&](const char* name) {
            auto* o = tg->Find(name);
            return o ? o->GetComponent<engine::Text>()->text : std::string("<hidden>");
        };
        tap("Answer" + std::to_string(form->correctAnswer));
        EXPECT_EQ(feedback("RightFeedback"), c.right);
        tap("NextQuestion");
        // Reads correctAnswer again, since the question has changed. Adding 1 modulo 3 gives a
        // different answer that still exists: 0 becomes 1, and 2 becomes 0.
        tap("Answer" + std::to_string((form->correctAnswer + 1) % 3));
        EXPECT_EQ(feedback("WrongFeedback"), c.wrong);
    }
}

}  // namespace
