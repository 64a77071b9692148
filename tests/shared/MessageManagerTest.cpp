#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/ui/Text.h"
#include "shared/MessageManager.h"
#include "support/TestGame.h"

using shared::MessageManager;

namespace {

// The overlay as a scene builds it: the wait indicator (with a label of its own) comes before
// the toast's text among the children.
class MessageManagerTest : public ::testing::Test {
  protected:
    MessageManagerTest() {
        auto& root = t->CreateObject("MessageManager");
        animator = &root.AddComponent<engine::Animator>();
        wait = &t->CreateObject("WaitAlert", &root.transform());
        waitLabel = &wait->AddComponent<engine::Text>();
        waitLabel->text = "please wait";
        wait->SetActive(false);
        toast = &t->CreateObject("Toast", &root.transform()).AddComponent<engine::Text>();
        manager = &root.AddComponent<MessageManager>();
        manager->waitAlert = wait;
        logConnection = t->log().logMessageReceived.Connect(
            [this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
    }

    support::TestGame t;
    engine::Animator* animator = nullptr;
    engine::GameObject* wait = nullptr;
    engine::Text* waitLabel = nullptr;
    engine::Text* toast = nullptr;
    MessageManager* manager = nullptr;
    std::vector<std::string> logLines;
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection logConnection;
};

TEST_F(MessageManagerTest, OneIndicatorForAllRequestsWithoutACount) {
    EXPECT_EQ(MessageManager::Instance(), manager);
    manager->showWait();
    manager->showWait();
    EXPECT_TRUE(wait->activeSelf());
    EXPECT_EQ(logLines, (std::vector<std::string>{"wait", "wait"}));
    manager->hideWait();
    EXPECT_FALSE(wait->activeSelf());
}

TEST_F(MessageManagerTest, ANewToastReplacesTheOneBefore) {
    manager->showMessage("first");
    manager->showMessage("second");
    EXPECT_EQ(toast->text, "second");
    EXPECT_EQ(waitLabel->text, "please wait");
    EXPECT_EQ(logLines, (std::vector<std::string>{"first", "second"}));

    // Callers pass texts; an empty one is shown as given.
    manager->showMessage("");
    EXPECT_EQ(toast->text, "");
}

TEST_F(MessageManagerTest, TheToastTextIsFoundWhileTheWaitIndicatorIsShown) {
    manager->showWait();
    manager->showMessage("network error");
    EXPECT_EQ(toast->text, "network error");
    EXPECT_EQ(waitLabel->text, "please wait");
}

TEST_F(MessageManagerTest, TheTimeScaleChoosesTheAnimationWithoutBlending) {
    struct Case {
        float timeScale;
        const char* state;
    };
    for (const Case& c : {Case{2.0f, "messageSlow"}, Case{1.5f, "messageSlow"},
                          Case{1.0f, "message"}, Case{0.0f, "message"}}) {
        t->clock().SetTimeScale(c.timeScale);
        manager->showMessage("hello");
        EXPECT_EQ(animator->currentState(), c.state) << c.timeScale;
        EXPECT_EQ(animator->lastTransition(), 0.0f);
    }
}

TEST_F(MessageManagerTest, UnreadMessagesInThePlayersLanguage) {
    manager->ShowUnreadMessages(0);
    EXPECT_EQ(toast->text, "you have 0 unread messages");
    t->prefs().SetString("lang", "ita");
    manager->ShowUnreadMessages(3);
    EXPECT_EQ(toast->text, "hai 3 messaggi non letti");
}

TEST_F(MessageManagerTest, ASecondOverlayDestroysItself) {
    auto& copy = t->CreateObject("MessageManager (2)");
    copy.AddComponent<MessageManager>();
    t.Step();
    EXPECT_EQ(MessageManager::Instance(), manager);
    EXPECT_EQ(t->Find("MessageManager (2)"), nullptr);
    manager->showMessage("still here");
    EXPECT_EQ(toast->text, "still here");
}

}  // namespace
