// Every wait of a real-time match has an end: the inviter's wait for an answer, the invited
// player's invitation, the room's wait for the opponent; and leaving the screen of a wait ends
// it in both games. On the in-process hubs and on a redis-server.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OnlinePlayer.h"
#include "online/ImmediateMatchManager.h"
#include "online/SystemAlerts.h"
#include "platform/realtime/LocalRealtimeHub.h"
#include "platform/realtime/RedisRealtimeClient.h"
#include "shared/Lang.h"

namespace {

using online::NetworkManager;
using online_test::OnlinePlayer;
using online_test::Pump;
using shared::Lang;

struct HubServices {
    static bool Available() { return true; }
    online_test::HubChat chat;
    std::shared_ptr<realtime::LocalRealtimeHub> hub =
        std::make_shared<realtime::LocalRealtimeHub>();
    chat::ChatService::Maker Chat() { return chat.Maker(); }
    OnlinePlayer::RealtimeMaker Realtime() {
        return [hub = hub](engine::Game& g) {
            return std::unique_ptr<realtime::RealtimeClient>(hub->CreateClient(g));
        };
    }
};

struct RedisServices {
    static bool Available() { return support::RedisServer::Available(); }
    online_test::RedisChat chat;
    chat::ChatService::Maker Chat() { return chat.Maker(); }
    OnlinePlayer::RealtimeMaker Realtime() { return online_test::RedisRealtime(chat); }
};

// Ann (12), the challenged player of challenge 5, invites Bruno (34); both in a menu scene
// with its alerts.
template <class Services>
class RealtimeWaitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Services::Available()) GTEST_SKIP() << "redis-server not installed";
        services = std::make_unique<Services>();
        annGame = std::make_unique<OnlinePlayer>(services->Chat(), OnlinePlayer::kSite,
                                                 services->Realtime());
        brunoGame = std::make_unique<OnlinePlayer>(services->Chat(), OnlinePlayer::kSite,
                                                   services->Realtime());
        annGame->SetLoggedIn(12, "Ann");
        brunoGame->SetLoggedIn(34, "Bruno");
        for (auto* p : {annGame.get(), brunoGame.get()}) {
            auto s = p->Scope();
            p->tg->sceneManager().Register("Challenges", [](engine::Game& g) { Alerts(g); });
            p->tg->LoadSceneNow("Challenges");
            p->agent->Connect();
            p->network->enablePeer();
        }
        ASSERT_TRUE(Pump({annGame.get(), brunoGame.get()}, [&] {
            return annGame->agent->chatConnected && brunoGame->agent->chatConnected &&
                   annGame->network->client()->IsConnectedAndReady() &&
                   brunoGame->network->client()->IsConnectedAndReady();
        }));
        challenge.id = 5;
        challenge.challenged_id = 12;
        challenge.challenger_id = 34;
        challenge.challenged_nick = "Ann";
        challenge.challenger_nick = "Bruno";
        challenge.regattas = {shared::RegattaData{}};
        annGame->globals->currentChallenge = challenge;
        annGame->globals->isChallenged = true;
    }

    // A menu scene's alerts: the wait panel and the invitation panel with its manager.
    static void Alerts(engine::Game& game) {
        auto& root = game.CreateObject("SystemAlerts");
        auto& alerts = root.AddComponent<online::SystemAlerts>();
        auto& wait = game.CreateObject("OpponentWait", &root.transform());
        wait.SetActive(false);
        alerts.opponentWaitPanel = &wait;
        auto& invitation = game.CreateObject("ImmediateMatch", &root.transform());
        invitation.AddComponent<online::ImmediateMatchManager>();
        invitation.SetActive(false);
        alerts.immediateMatchPanel = &invitation;
    }
    static online::SystemAlerts& AlertsOf(OnlinePlayer& p) {
        return *p.tg->FindObjectOfType<online::SystemAlerts>();
    }
    static bool WaitShown(OnlinePlayer& p) { return AlertsOf(p).opponentWaitPanel->activeSelf(); }
    static bool InvitationShown(OnlinePlayer& p) {
        return AlertsOf(p).immediateMatchPanel->activeSelf();
    }
    void Invite() {
        auto s = annGame->Scope();
        annGame->network->StartNetworkRegatta(challenge);
    }
    void Accept(OnlinePlayer& p) {
        auto s = p.Scope();
        AlertsOf(p)
            .immediateMatchPanel->GetComponent<online::ImmediateMatchManager>()
            ->AcceptImmediateChallenge();
    }
    // Both games on, for about that many seconds of their clocks.
    void Wait(float seconds) {
        const float until = annGame->tg->clock().unscaledTime() + seconds;
        while (annGame->tg->clock().unscaledTime() < until) {
            annGame->tg.Step();
            brunoGame->tg.Step();
        }
    }

    std::unique_ptr<Services> services;
    std::unique_ptr<OnlinePlayer> annGame, brunoGame;
    shared::ChallengeData challenge;
};

using Services = ::testing::Types<HubServices, RedisServices>;
TYPED_TEST_SUITE(RealtimeWaitsTest, Services);

// The invitation is lost while the invited game's chat is down: the inviter's wait ends with
// a toast, and an accept after that starts nothing.
TYPED_TEST(RealtimeWaitsTest, AnUnansweredInvitationEndsTheInvitersWait) {
    OnlinePlayer& ann = *this->annGame;
    OnlinePlayer& bruno = *this->brunoGame;
    {
        auto s = bruno.Scope();
        bruno.agent->Disconnect();
    }
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return !bruno.agent->chatConnected; }));
    this->Invite();
    EXPECT_TRUE(this->WaitShown(ann));
    this->Wait(static_cast<float>(NetworkManager::kAnswerWaitSeconds) - 1.0f);
    EXPECT_TRUE(this->WaitShown(ann));
    EXPECT_EQ(ann.network->awaitedOpponentId, 34);
    this->Wait(2.0f);
    EXPECT_FALSE(this->WaitShown(ann));
    EXPECT_EQ(ann.network->awaitedOpponentId, 0);
    EXPECT_EQ(ann.toast(), "no answer to the real-time invitation");

    // The invited game, back on line, accepts late: the inviter does not go to the race.
    {
        auto s = bruno.Scope();
        bruno.agent->Connect();
    }
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return bruno.agent->chatConnected; }));
    {
        auto s = bruno.Scope();
        bruno.agent->SendSystemMessage(online::msgType::acceptImmediate, 12, "");
    }
    online_test::Settle({&ann, &bruno}, 40);
    EXPECT_EQ(ann.raceLoads, 0);
    EXPECT_FALSE(ann.network->inSimoultaneousMatch);
}

// The invitation shown has the same end: the panel goes, and the accept button starts nothing.
TYPED_TEST(RealtimeWaitsTest, AnInvitationLeftUnansweredRunsOut) {
    OnlinePlayer& ann = *this->annGame;
    OnlinePlayer& bruno = *this->brunoGame;
    this->Invite();
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return this->InvitationShown(bruno); }));
    this->Wait(static_cast<float>(NetworkManager::kAnswerWaitSeconds) + 1.0f);
    EXPECT_FALSE(this->InvitationShown(bruno));
    EXPECT_EQ(bruno.network->pendingInviterId, 0);
    this->Accept(bruno);
    EXPECT_EQ(bruno.raceLoads, 0);
    EXPECT_FALSE(bruno.network->inSimoultaneousMatch);
}

// Leaving the screen of a wait ends it in both games: the inviter's leaving cancels (the
// invitation goes), the invited player's leaving refuses (the inviter races deferred).
TYPED_TEST(RealtimeWaitsTest, LeavingTheScreenOfAWaitEndsItInBothGames) {
    OnlinePlayer& ann = *this->annGame;
    OnlinePlayer& bruno = *this->brunoGame;
    this->Invite();
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return this->InvitationShown(bruno); }));
    {
        auto s = ann.Scope();
        ann.tg->LoadSceneNow("Home");
    }
    EXPECT_EQ(ann.network->awaitedOpponentId, 0);
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return !this->InvitationShown(bruno); }));
    EXPECT_EQ(bruno.toast(), "Ann " + Lang::Translate(Lang::words::cancel));
    // An accept that crossed it loads no race in the inviter's game, whatever its scene.
    {
        auto s = bruno.Scope();
        bruno.agent->SendSystemMessage(online::msgType::acceptImmediate, 12, "");
    }
    online_test::Settle({&ann, &bruno}, 40);
    EXPECT_EQ(ann.raceLoads, 0);

    {
        auto s = ann.Scope();
        ann.tg->LoadSceneNow("Challenges");
    }
    this->Invite();
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return this->InvitationShown(bruno); }));
    {
        auto s = bruno.Scope();
        bruno.tg->LoadSceneNow("Home");
    }
    EXPECT_EQ(bruno.network->pendingInviterId, 0);
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return ann.raceLoads == 1; }));
    EXPECT_FALSE(ann.network->inSimoultaneousMatch);
    EXPECT_EQ(ann.network->awaitedOpponentId, 0);
}

// An accept that crossed a lost cancel: the invited player is alone in the room, and goes back
// to the lobby once the opponent has not come within the bound.
TYPED_TEST(RealtimeWaitsTest, AnOpponentWhoNeverComesEndsTheMatchInTheLobby) {
    OnlinePlayer& ann = *this->annGame;
    OnlinePlayer& bruno = *this->brunoGame;
    this->Invite();
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return this->InvitationShown(bruno); }));
    {
        auto s = ann.Scope();
        this->AlertsOf(ann).CancelImmediateMatch();
    }
    this->Accept(bruno);  // before the cancel arrives
    ASSERT_TRUE(bruno.network->inSimoultaneousMatch);
    {
        auto s = bruno.Scope();
        bruno.network->EnterMatchRoom();  // as the race scene's start does
    }
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return bruno.network->client()->InRoom(); }));
    EXPECT_EQ(ann.raceLoads, 0);
    this->Wait(static_cast<float>(NetworkManager::kOpponentWaitSeconds) - 2.0f);
    EXPECT_TRUE(bruno.network->inSimoultaneousMatch);
    this->Wait(3.0f);
    EXPECT_FALSE(bruno.network->inSimoultaneousMatch);
    EXPECT_EQ(bruno.globals->instantRegattaOpponentId, 0);
    EXPECT_EQ(bruno.toast(), "the opponent did not join the regatta");
    EXPECT_EQ(bruno.tg->sceneManager().activeSceneName(), "Challenges");
    ASSERT_TRUE(Pump({&ann, &bruno}, [&] { return !bruno.network->client()->InRoom(); }));
}

}  // namespace
