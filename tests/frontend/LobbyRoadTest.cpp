// Two players' lobbies in one process, on the stand-in backend over real HTTP and the
// in-process chat hub: a challenge from the users list, the other's lobby showing it, the
// start that accepts it and invites to a real-time regatta, and a decline that clears both.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "frontend/ChallengeItem.h"
#include "frontend/ChallengesList.h"
#include "frontend/UserItem.h"
#include "frontend/UsersList.h"
#include "online/OnlinePlayer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "support/StandInBackend.h"

namespace {

using online_test::OnlinePlayer;

void ChallengeRow(engine::GameObject& o) {
    auto& g = o.game();
    auto& item = o.AddComponent<frontend::ChallengeItem>();
    item.nickTxt = &g.CreateObject("nick", &o.transform()).AddComponent<engine::Text>();
    item.startButton = &g.CreateObject("start", &o.transform());
    item.wait = &g.CreateObject("wait", &o.transform());
    item.trash = &g.CreateObject("trash", &o.transform());
    item.isOnlineFlag = &g.CreateObject("online", &o.transform());
}

void UserRow(engine::GameObject& o) {
    auto& g = o.game();
    auto& item = o.AddComponent<frontend::UserItem>();
    item.nickTxt = &g.CreateObject("nick", &o.transform()).AddComponent<engine::Text>();
    item.isOnlineFlag = &g.CreateObject("online", &o.transform());
    item.challenge = &g.CreateObject("challenge", &o.transform()).AddComponent<engine::Button>();
}

// One player's lobby: the challenges and the users list.
struct Lobby {
    frontend::ChallengesList* challenges = nullptr;
    frontend::UsersList* users = nullptr;

    explicit Lobby(OnlinePlayer& p) {
        auto s = p.Scope();
        auto& root = p.tg->CreateObject("Lobby");
        challenges = &root.AddComponent<frontend::ChallengesList>();
        challenges->listItem = ChallengeRow;
        challenges->scrollListMembers = &p.tg->CreateObject("Challenges", &root.transform());
        users = &root.AddComponent<frontend::UsersList>();
        users->item = UserRow;
        users->scrollListMembers = &p.tg->CreateObject("Users", &root.transform());
    }
    frontend::UserItem* UserRowOf(const std::string& nick) const {
        for (auto* r : users->rows()) {
            if (r->nickTxt->text == nick) return r;
        }
        return nullptr;
    }
    frontend::ChallengeItem* OnlyChallenge() const {
        auto rows = challenges->rows();
        return rows.size() == 1 ? rows[0] : nullptr;
    }
};

class LobbyRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ann = std::make_unique<OnlinePlayer>(chat.Maker(), server.baseUrl());
        bob = std::make_unique<OnlinePlayer>(chat.Maker(), server.baseUrl());
        SignUpAndLogIn(*ann, "ann");
        SignUpAndLogIn(*bob, "bob");
    }
    void Until(const std::function<bool()>& done, const char* what = "") {
        ASSERT_TRUE(online_test::Pump({ann.get(), bob.get()}, done)) << what;
    }
    bool Idle() const { return ann->curl->inFlight() == 0 && bob->curl->inFlight() == 0; }
    void Do(OnlinePlayer& p, const std::function<void()>& f) {
        {
            auto s = p.Scope();
            f();
        }
        Until([&] { return Idle(); }, "idle");
    }
    void SignUpAndLogIn(OnlinePlayer& p, const std::string& nick) {
        Do(p, [&] { p.db->signup(nick, nick + "@example.com", nick + "-pass"); });
        Do(p, [&] { p.db->login(nick + "@example.com", nick + "-pass"); });
        ASSERT_TRUE(p.globals->logged) << p.toast();
        Until([&] { return p.agent->chatConnected; }, "chat connected");
    }

    support::StandInBackend server;
    online_test::HubChat chat;
    std::unique_ptr<OnlinePlayer> ann, bob;
};

TEST_F(LobbyRoadTest, AChallengeFromTheUsersListAcceptedAndDeclinedThroughBothLobbies) {
    Lobby annLobby(*ann);
    Lobby bobLobby(*bob);
    Until([&] { return annLobby.UserRowOf("bob") && bobLobby.UserRowOf("ann"); }, "rankings");

    // Ann challenges Bob from her ranking.
    {
        auto s = ann->Scope();
        ASSERT_TRUE(annLobby.UserRowOf("bob")->challenge->interactable);
        annLobby.UserRowOf("bob")->Challenge();
    }
    Until([&] { return bobLobby.OnlyChallenge() && annLobby.OnlyChallenge(); }, "challenge rows");
    auto* bobsRow = bobLobby.OnlyChallenge();
    EXPECT_EQ(bobsRow->nickTxt->text, "ann");
    EXPECT_TRUE(bobsRow->startButton->activeSelf());  // the challenged races first
    auto* annsRow = annLobby.OnlyChallenge();
    EXPECT_EQ(annsRow->nickTxt->text, "bob");
    EXPECT_TRUE(annsRow->wait->activeSelf());
    EXPECT_FALSE(annsRow->startButton->activeSelf());
    // Each now follows the other, seen online.
    Until(
        [&] {
            auto* r = annLobby.UserRowOf("bob");
            return r && r->isOnlineFlag->activeSelf() && bobLobby.OnlyChallenge() &&
                   bobLobby.OnlyChallenge()->isOnlineFlag->activeSelf();
        },
        "online marks");

    // Bob starts it: accepted, its regatta created, and, Ann being online, a real-time
    // invitation instead of a deferred race.
    Do(*bob, [&] { bobLobby.OnlyChallenge()->StartRegatta(); });
    Until([&] { return !bob->network->roomToJoin.empty(); }, "invitation");
    EXPECT_EQ(bob->raceLoads, 0);
    EXPECT_TRUE(bob->globals->isChallenged);
    ASSERT_TRUE(bob->globals->currentChallenge);
    EXPECT_FALSE(bob->globals->currentChallenge->date_accepts.empty());

    // Bob declines it: his row goes, and Ann's with the message that reaches her.
    Do(*bob, [&] { bobLobby.OnlyChallenge()->DeclineRegatta(); });
    Until(
        [&] { return annLobby.challenges->rows().empty() && bobLobby.challenges->rows().empty(); },
        "declined in both lobbies");
}

}  // namespace
