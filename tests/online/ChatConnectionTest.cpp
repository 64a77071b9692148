// The chat connection's life: reconnection after a loss, with growing delays and one toast per
// outage, only while a player is logged in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OnlinePlayer.h"
#include "online/FriendsManager.h"
#include "platform/engine/ui/UIRect.h"
#include "scenes/HomeScene.h"
#include "shared/Lang.h"

namespace {

using online_test::OnlinePlayer;
using online_test::Pump;

// Picks out the reconnect log lines and keeps just the delay text, so "chat: reconnecting in 4 s"
// yields "4 s". The rfind with position 0 is a prefix test, and 22 is the length of that prefix:
// change the logged wording and both must change. Tests clear logLines first, or delays of an
// earlier phase would be counted too.
std::vector<std::string> RetryLines(const OnlinePlayer& p) {
    std::vector<std::string> out;
    for (const auto& l : p.logLines) {
        if (l.rfind("chat: reconnecting in ", 0) == 0) out.push_back(l.substr(22));
    }
    return out;
}

// Ann (42) logged in, her chat connected.
bool LogInAndConnect(OnlinePlayer& ann) {
    // The login comes before Connect, since the chat session belongs to the logged-in player. The
    // result is false if the connection never came up, so callers assert it before going on.
    ann.SetLoggedIn(42, "ann");
    {
        auto s = ann.Scope();
        ann.agent->Connect();
    }
    return Pump({&ann}, [&] { return ann.agent->chatConnected; });
}

TEST(ChatConnection, LostBrokerIsRetriedFurtherApartWithOneToast) {
    REDIS_SERVER_OR_SKIP();
    online_test::RedisChat chat;
    OnlinePlayer ann(chat.Maker());
    ASSERT_TRUE(LogInAndConnect(ann));
    ann.logLines.clear();
    ann.tg->clock().SetFrameDelta(0.25f);  // the minute below in few frames
    chat.server.Stop();
    ASSERT_TRUE(Pump({&ann}, [&] { return !ann.agent->chatConnected; }));
    EXPECT_EQ(ann.toast(), shared::Lang::Translate(shared::Lang::words::connectionProblems));
    {
        auto s = ann.Scope();
        // Blanks the toast already checked. A second one raised during the later tries would then
        // show up in the empty-toast check below.
        ann.messages->showMessage("");
    }
    // About a minute of failed tries: 1, 2, 4, 8, 16 s, then every 30 s.
    ASSERT_TRUE(Pump(
        {&ann}, [&] { return RetryLines(ann).size() >= 7; }, 20000));
    EXPECT_EQ(RetryLines(ann),
              (std::vector<std::string>{"1 s", "2 s", "4 s", "8 s", "16 s", "30 s", "30 s"}));
    EXPECT_EQ(ann.toast(), "");  // one toast for the whole outage
    // The seventh line is logged only once the six waits before it have passed: 1 + 2 + 4 + 8 + 16
    // + 30 = 61 s. This ties the delays in the log to the game clock, so tries that merely print
    // growing numbers would fail.
    EXPECT_GE(ann.tg->clock().unscaledTime(), 61.0f);

    // A logout ends the tries.
    {
        auto s = ann.Scope();
        ann.db->logout();
    }
    EXPECT_EQ(ann.agent->retryDelay(), 0.0f);
    ann.logLines.clear();
    // Longer than two of the longest waits (30 s each), so a try still pending at the logout would
    // have run and logged by now.
    ann.tg.StepSeconds(70.0f);
    EXPECT_TRUE(RetryLines(ann).empty());
    EXPECT_FALSE(ann.Logged("Connecting to chat as"));
}

// A reconnection starts the next outage afresh: its first try after the first delay, and a
// toast of its own.
TEST(ChatConnection, ASecondOutageAfterAReconnectionStartsFromTheFirstDelay) {
    REDIS_SERVER_OR_SKIP();
    auto first = std::make_unique<support::RedisServer>();
    auto options = std::make_shared<chat::RedisChatClient::Options>();
    options->host = first->host();
    options->port = first->port();
    options->presenceTtlMs = 3000;
    // The lambda shares the options object and reads it each time a client is made. A port written
    // there later therefore reaches the clients made after it, which a copy of the options would
    // prevent.
    OnlinePlayer ann([options](chat::ChatListener& l) {
        return std::make_unique<chat::RedisChatClient>(l, *options);
    });
    ASSERT_TRUE(LogInAndConnect(ann));
    ann.tg->clock().SetFrameDelta(0.25f);
    ann.logLines.clear();
    first->Stop();
    // Three lines mean the delay has already grown to 4 s. If the reconnection did not reset it,
    // the second outage could not begin with "1 s" again.
    ASSERT_TRUE(Pump(
        {&ann}, [&] { return RetryLines(ann).size() >= 3; }, 20000));
    // The broker is back (at another address the next tries use).
    support::RedisServer second;
    options->port = second.port();
    ASSERT_TRUE(Pump(
        {&ann}, [&] { return ann.agent->chatConnected; }, 20000));
    {
        auto s = ann.Scope();
        // Clears the first outage's toast, so the one expected at the end can only come from the
        // second outage.
        ann.messages->showMessage("");
    }
    ann.logLines.clear();
    second.Stop();
    ASSERT_TRUE(Pump(
        {&ann}, [&] { return RetryLines(ann).size() >= 2; }, 20000));
    EXPECT_EQ(RetryLines(ann), (std::vector<std::string>{"1 s", "2 s"}));
    EXPECT_EQ(ann.toast(), shared::Lang::Translate(shared::Lang::words::connectionProblems));
}

TEST(ChatConnection, ADisconnectionAskedForIsNotRetried) {
    online_test::HubChat chat;
    OnlinePlayer ann(chat.Maker());
    ASSERT_TRUE(LogInAndConnect(ann));
    {
        auto s = ann.Scope();
        ann.agent->Disconnect();
    }
    ASSERT_TRUE(Pump({&ann}, [&] { return !ann.agent->chatConnected; }));
    // Five seconds cover the first two retry delays (1 s + 2 s), enough for an unwanted retry to
    // show in the log.
    ann.tg.StepSeconds(5.0f);
    EXPECT_TRUE(RetryLines(ann).empty());
    EXPECT_FALSE(ann.agent->chatConnected);
    // Focus regained reconnects, as the player is still logged in.
    {
        auto s = ann.Scope();
        ann.tg->SetFocus(false);
        EXPECT_TRUE(ann.agent->isPaused);
        EXPECT_TRUE(ann.agent->pausedLabel->activeSelf());
        ann.tg->SetFocus(true);
        EXPECT_FALSE(ann.agent->pausedLabel->activeSelf());
    }
    ASSERT_TRUE(Pump({&ann}, [&] { return ann.agent->chatConnected; }));
    EXPECT_FALSE(ann.agent->isPaused);
}

// The connection is lost while the game is paused, so the resume has two things to do: drop the
// regatta state and load home, and bring the chat back.
TEST(ChatConnection, ResumeDuringARealTimeRegattaLeavesForHomeAndReconnects) {
    online_test::HubChat chat;
    OnlinePlayer ann(chat.Maker());
    ASSERT_TRUE(LogInAndConnect(ann));
    ann.network->inSimoultaneousMatch = true;
    ann.globals->instantRegattaOpponentId = 7;
    // Loads are compared with this count, as home may have been loaded before; exactly one more is
    // expected.
    const int homes = ann.homeLoads;
    {
        auto s = ann.Scope();
        ann.tg->SetPause(true);
        EXPECT_TRUE(ann.agent->isPaused);
        ann.agent->Disconnect();  // the phone dropped the connection meanwhile
    }
    ASSERT_TRUE(Pump({&ann}, [&] { return !ann.agent->chatConnected; }));
    {
        auto s = ann.Scope();
        ann.tg->SetPause(false);
    }
    EXPECT_FALSE(ann.agent->isPaused);
    // The regatta flags are checked before any further frame, so the resume itself must clear
    // them. The home load is looked for only after the next Step.
    EXPECT_FALSE(ann.network->inSimoultaneousMatch);
    EXPECT_EQ(ann.globals->instantRegattaOpponentId, 0);
    ann.tg.Step();
    EXPECT_EQ(ann.homeLoads, homes + 1);
    ASSERT_TRUE(Pump({&ann}, [&] { return ann.agent->chatConnected; }));
}

TEST(ChatConnection, QuitEndsTheSessionAtOnce) {
    online_test::HubChat chat;
    OnlinePlayer ann(chat.Maker());
    ASSERT_TRUE(LogInAndConnect(ann));
    ann.tg->Quit();
    EXPECT_TRUE(ann.agent->quitting);
    // Right after Quit the client need only have left Connected; Disconnected is required one
    // frame later. A retry delay of 0 then shows that the quit was not taken for a lost
    // connection.
    EXPECT_NE(ann.agent->chatClient->state(), chat::ChatState::Connected);
    EXPECT_TRUE(ann.Logged("quit"));
    ann.tg.Step();
    EXPECT_EQ(ann.agent->chatClient->state(), chat::ChatState::Disconnected);
    EXPECT_FALSE(ann.agent->chatConnected);
    EXPECT_EQ(ann.agent->retryDelay(), 0.0f);
}

// The first scene places one agent with its panel and button; loading it again keeps it.
TEST(ChatConnection, HomeScenePlacesOneAgentThatSurvivesSceneLoads) {
    support::TestGame tg;
    tg->sceneManager().Register("Home", scenes::BuildHome);
    tg->LoadSceneNow("Home");
    tg.Step();
    auto* agent = online::ChatAgent::Instance();
    ASSERT_NE(agent, nullptr);
    ASSERT_NE(agent->chatPanel, nullptr);
    ASSERT_NE(agent->chatGui, nullptr);
    ASSERT_NE(agent->chatButton, nullptr);
    EXPECT_FALSE(agent->chatPanel->activeSelf());
    tg->sceneManager().LoadScene("Home");
    tg.Step(2);
    EXPECT_EQ(online::ChatAgent::Instance(), agent);
    // The same pointer from Instance would not reveal a duplicate agent placed by the second load;
    // the count does. Reading ChatScroller afterwards checks that the agent's panel parts outlived
    // the load as well.
    EXPECT_EQ(tg->FindObjectsOfType<online::ChatAgent>(true).size(), 1u);
    EXPECT_EQ(agent->chatGui->ChatScroller->gameObject().name(), "ChatScroller");
}

TEST(ChatConnection, SettingsComeFromTheGameUnlessTheSceneSetThem) {
    // A null pointer leaves the setting unset, which differs from an empty string: an unset app id
    // gives "regatta", an empty one stays empty.
    struct Case {
        const char* appId;
        const char* channels;
        const char* history;
        std::string wantApp;
        std::vector<std::string> wantChannels;
        int wantHistory;
    };
    // Channel names are split at commas, trimmed, and empty ones dropped, so "lobby,
    // club,,harbour" gives three. The history length is held within 0 to 100 (500 becomes 100, -3
    // becomes 0), and text that is no number falls back to 20.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "regatta", {"regatta"}, 20},
        {"sail-app", "lobby, club,,harbour", "50", "sail-app", {"lobby", "club", "harbour"}, 50},
        {"", "lobby", "500", "", {"lobby"}, 100},
        {"x", "lobby", "-3", "x", {"lobby"}, 0},
        {"x", "lobby", "ten", "x", {"lobby"}, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.history ? c.history : "defaults");
        // A fresh game for each case, so that no setting of the previous one leaks in.
        support::TestGame tg;
        if (c.appId) tg->settings().Set("chat.app_id", c.appId);
        if (c.channels) tg->settings().Set("chat.channels", c.channels);
        if (c.history) tg->settings().Set("chat.history_length", c.history);
        auto& agent = tg->CreateObject("ChatAgent").AddComponent<online::ChatAgent>();
        EXPECT_EQ(agent.ChatAppId, c.wantApp);
        EXPECT_EQ(agent.ChannelsToJoinOnConnect, c.wantChannels);
        EXPECT_EQ(agent.HistoryLengthToFetch, c.wantHistory);
    }
    // A scene's own values stand.
    support::TestGame tg;
    tg->settings().Set("chat.channels", "lobby");
    online::ChatAgent* agent = nullptr;
    {
        // The values are assigned while the build scope is open and checked after it closes.
        // Neither the "lobby" setting nor the default length of 20 may overwrite them at that
        // point.
        engine::Game::BuildScope build(tg.game());
        agent = &tg->CreateObject("ChatAgent").AddComponent<online::ChatAgent>();
        agent->ChannelsToJoinOnConnect = {"scene"};
        agent->HistoryLengthToFetch = 5;
    }
    EXPECT_EQ(agent->ChannelsToJoinOnConnect, (std::vector<std::string>{"scene"}));
    EXPECT_EQ(agent->HistoryLengthToFetch, 5);
}

// Another player logging in on the same game gets a session of their own.
TEST(ChatConnection, ANewPlayersListEndsThePreviousPlayersSession) {
    online_test::HubChat chat;
    OnlinePlayer game(chat.Maker());
    game.SetLoggedIn(42, "ann");
    {
        auto s = game.Scope();
        // Connect is not called in this test: receiving the challenge list, even an empty one, is
        // what opens the session.
        game.agent->GetComponent<online::FriendsManager>()->OnChallengesReceived({});
    }
    ASSERT_TRUE(Pump({&game}, [&] { return game.agent->chatConnected; }));
    EXPECT_EQ(game.agent->chatClient->userId(), "sail42");
    game.SetLoggedIn(43, "carl");
    {
        auto s = game.Scope();
        game.agent->GetComponent<online::FriendsManager>()->OnChallengesReceived({});
    }
    // Waits for the user id and not just for chatConnected, which may still be true from the
    // session of sail42.
    ASSERT_TRUE(Pump({&game}, [&] { return game.agent->ConnectedAs("sail43"); }));
}

}  // namespace
