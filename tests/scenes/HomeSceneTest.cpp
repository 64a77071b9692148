/*
 * Loads the home scene twice in one game and checks that the shared services of the first load
 * stay in use, with no second copy left beside them.
 */
#include <gtest/gtest.h>

#include "backend/DBConnect.h"
#include "platform/engine/core/Game.h"
#include "scenes/HomeScene.h"
#include "scenes/SceneRegistry.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"
#include "support/TestGame.h"

TEST(HomeScene, HoldsTheServicesAndReloadingKeepsTheFirstCopies) {
    support::TestGame t;
    t->settings().Set("backend.site", "http://127.0.0.1:9");
    scenes::RegisterAll(t->sceneManager());
    t->LoadSceneNow(scenes::kHomeScene);
    t.Step(2);
    auto* globals = shared::Globals::Instance();
    auto* messages = shared::MessageManager::Instance();
    ASSERT_NE(globals, nullptr);
    ASSERT_NE(messages, nullptr);
    // Marks the first copy, so the check after the reload also proves that its state was kept.
    globals->isTraining = true;

    t->sceneManager().LoadScene(scenes::kHomeScene);
    t.Step(2);
    EXPECT_EQ(shared::Globals::Instance(), globals);
    EXPECT_TRUE(shared::Globals::Instance()->isTraining);
    EXPECT_EQ(shared::MessageManager::Instance(), messages);
    EXPECT_EQ(t->FindObjectsOfType<shared::Globals>().size(), 1u);
    EXPECT_EQ(t->FindObjectsOfType<backend::DBConnect>().size(), 1u);
    // The kept manager must still reach a live alert object after the reload.
    messages->showWait();
    EXPECT_TRUE(messages->waitAlert->activeSelf());
}
