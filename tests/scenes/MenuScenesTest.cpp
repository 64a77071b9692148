#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/ModalPanel.h"
#include "platform/engine/ui/UIRect.h"
#include "platform/web/ScriptedTransport.h"
#include "platform/web/WebService.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"
#include "scenes/SceneRegistry.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

namespace {

// Each menu screen's back control leads where a player expects, and every screen carries the
// frame the later screens build on: the top bar, the login panel and its content area.
TEST(MenuScenes, EveryScreenHasItsFrameAndItsWayBack) {
    support::TestGame tg;
    tg->Service<web::WebService>().Use(std::make_shared<web::ScriptedTransport>());
    tg->settings().Set(shared::Globals::siteSetting, "http://backend.test");
    tg->prefs().SetString("lang", "eng");
    scenes::RegisterAll(tg->sceneManager());
    tg->LoadSceneNow(scenes::kHomeScene);
    tg.Step(3);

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
    tg->Service<web::WebService>().Use(std::make_shared<web::ScriptedTransport>());
    tg->settings().Set(shared::Globals::siteSetting, "http://backend.test");
    tg->prefs().SetString("lang", "eng");
    scenes::RegisterAll(tg->sceneManager());
    tg->LoadSceneNow(scenes::kHomeScene);
    tg.Step(3);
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
        dialog->SetActive(false);
        tg.Step();
        tg->Service<engine::EventSystem>().Tap(at);
        tg.Step(2);
        EXPECT_EQ(tg->sceneManager().activeSceneName(), c.back);
    }
}

}  // namespace
