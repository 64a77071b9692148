// Two players' games in one process, on the stand-in backend over real HTTP: the road of a
// challenge with the notices it sends, typed lines, presence, forged messages and the stored
// conversations across a restart; once on the in-process hub, once on a real redis-server.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OnlinePlayer.h"
#include "platform/engine/ui/InputField.h"
#include "support/StandInBackend.h"

namespace {

using online::MessageData;
using online::msgType;
using online_test::OnlinePlayer;
using online_test::Pump;

bool Idle(std::initializer_list<OnlinePlayer*> players) {
    for (auto* p : players) {
        if (p->curl->inFlight() > 0) return false;
    }
    return true;
}

template <class Chat>
class ChallengeRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Chat::Available()) GTEST_SKIP() << "redis-server not installed";
        chat = std::make_unique<Chat>();
        annGame = std::make_unique<OnlinePlayer>(chat->Maker(), server.baseUrl());
        bobGame = std::make_unique<OnlinePlayer>(chat->Maker(), server.baseUrl());
    }
    // Calls f in p's game, then steps both games until no request is in flight.
    void Request(OnlinePlayer& p, const std::function<void()>& f) {
        {
            auto s = p.Scope();
            f();
        }
        ASSERT_TRUE(Pump({annGame.get(), bobGame.get()}, [&] {
            return Idle({annGame.get(), bobGame.get()});
        }));
    }
    void Until(const std::function<bool()>& done) {
        ASSERT_TRUE(Pump({annGame.get(), bobGame.get()}, done));
    }
    void SignUpAndLogIn(OnlinePlayer& p, const std::string& nick) {
        Request(p, [&] { p.db->signup(nick, nick + "@example.com", nick + "-pass"); });
        Request(p, [&] { p.db->login(nick + "@example.com", nick + "-pass"); });
        ASSERT_TRUE(p.globals->logged) << p.toast();
        // The first challenge list connects the chat.
        Until([&] { return p.agent->chatConnected; });
    }
    // The challenge as the lobby picks it: current challenge, side and last regatta.
    void Pick(OnlinePlayer& p) {
        ASSERT_FALSE(p.lastList.empty());
        const auto& c = p.lastList.back();
        p.globals->currentChallenge = c;
        p.globals->isChallenged = c.challenged_id == p.id();
        p.globals->currentRegatta = c.regattas.empty() ? shared::RegattaData{} : c.regattas.back();
    }
    void Race(OnlinePlayer& p, float time) {
        const int regatta = p.globals->currentRegatta->id;
        Request(p, [&] { p.db->startRegatta(regatta, 0); });
        Request(p, [&] { p.db->saveRegatta(regatta, time, R"({"pathPoints":[]})"); });
    }
    void Type(OnlinePlayer& p, const std::string& line) {
        auto s = p.Scope();
        p.agent->chatGui->InputFieldChat->SetText(line);
        p.agent->chatGui->OnClickSend();
    }
    std::vector<std::string> Stored(OnlinePlayer& p, const std::string& key) {
        std::vector<std::string> out;
        auto s = p.Scope();
        if (auto list = online::MessagesData::Read(p.tg->prefs().GetString(key))) {
            for (const auto& m : list->messages) out.push_back(m.text);
        }
        return out;
    }

    support::StandInBackend server;
    std::unique_ptr<Chat> chat;
    std::unique_ptr<OnlinePlayer> annGame, bobGame;
};

using Chats = ::testing::Types<online_test::HubChat, online_test::RedisChat>;
TYPED_TEST_SUITE(ChallengeRoadTest, Chats);

TYPED_TEST(ChallengeRoadTest, ChallengeNoticesTypedLinesPresenceAndStoredConversations) {
    auto& ann = *this->annGame;
    auto& bob = *this->bobGame;
    this->SignUpAndLogIn(ann, "ann");
    this->SignUpAndLogIn(bob, "bob");
    const int annId = ann.id(), bobId = bob.id();
    const std::string annPeer = "sail" + std::to_string(annId);
    const std::string bobPeer = "sail" + std::to_string(bobId);

    // Ann challenges Bob: his game shows the notice, counts it and reads its list again.
    const int bobLists = bob.lists;
    this->Request(ann, [&] { ann.db->createChallenge(bobId); });
    this->Until([&] { return bob.pref("unreadFromSys") == 1 && bob.lists > bobLists; });
    EXPECT_EQ(bob.toast(), "new challenge from ann");
    EXPECT_EQ(bob.badge(), "1");
    EXPECT_TRUE(bob.buttonShown());
    ASSERT_EQ(bob.lastList.size(), 1u);
    const int challengeId = bob.lastList[0].id;
    // The refreshed list made Bob follow Ann, who is online.
    this->Until([&] { return bob.network->IsFriendOnline(annPeer); });

    // Bob accepts: Ann's game hears it and follows Bob's presence.
    this->Request(bob, [&] { bob.db->acceptChallenge(challengeId); });
    this->Until([&] { return ann.pref("unreadFromSys") == 1; });
    EXPECT_EQ(ann.toast(), "bob accepted challenge");
    EXPECT_EQ(ann.globals->friendsIds, (std::vector<std::string>{bobPeer}));
    this->Until([&] { return ann.network->IsFriendOnline(bobPeer); });

    // A message that carries Ann's id from Bob's game changes nothing in Ann's; Bob's next
    // notice arrives after it and is the only one counted.
    {
        auto s = bob.Scope();
        MessageData forged;
        forged.senderId = annId;
        forged.senderNick = "ann";
        forged.receiverId = annId;
        forged.type = msgType::challengeLost;
        forged.text = "you lost";
        bob.agent->chatClient->SendPrivateMessage(annPeer, forged.ToJson());
    }

    // Bob races first (the regatta his acceptance created): his turn message reaches Ann.
    ASSERT_NE(bob.globals->currentRegatta->id, 0);
    this->Race(bob, 70.0f);
    this->Until([&] { return ann.pref("unreadFromSys") == 2; });
    EXPECT_EQ(ann.toast(), "bob finished, it'your turn now");
    EXPECT_EQ(
        this->Stored(ann, "sysAlert"),
        (std::vector<std::string>{"bob accepted challenge", "bob finished, it'your turn now"}));

    // Typed lines both ways, with each sender's copy.
    {
        auto s = ann.Scope();
        ann.agent->SetReceiver("bob", bobId);
    }
    this->Type(ann, "good luck");
    this->Until([&] { return bob.pref("unreadFrom" + std::to_string(annId)) == 1; });
    EXPECT_EQ(bob.pref("unreadMessages"), 2);
    EXPECT_EQ(bob.badge(), "2");
    {
        auto s = bob.Scope();
        bob.agent->SetReceiver("ann", annId);
    }
    this->Type(bob, "thanks");
    this->Until([&] { return ann.pref("unreadFrom" + std::to_string(bobId)) == 1; });
    this->Until(
        [&] { return this->Stored(ann, "user" + std::to_string(bobId) + "chat").size() == 2; });
    EXPECT_EQ(this->Stored(ann, "user" + std::to_string(bobId) + "chat"),
              (std::vector<std::string>{"good luck", "thanks"}));

    // Ann races second and loses twice: Bob hears each result, then the decided challenge.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("regatta " + std::to_string(round));
        if (round == 2) {
            this->Request(bob, [&] { bob.db->challengesList(); });
            this->Pick(bob);
            this->Race(bob, 70.0f);
            this->Until([&] { return ann.pref("unreadFromSys") == 3; });
        }
        this->Request(ann, [&] { ann.db->challengesList(); });
        this->Pick(ann);
        const int before = bob.pref("unreadFromSys");
        this->Race(ann, 90.5f);
        this->Until([&] { return bob.pref("unreadFromSys") == before + 1; });
        EXPECT_EQ(bob.toast(), round == 1 ? "ann lost regatta" : "ann lost challenge");
    }
    EXPECT_EQ(ann.pref("unreadFromSys"), 3);  // the forged result was never counted
    for (const auto& text : this->Stored(ann, "sysAlert")) EXPECT_NE(text, "you lost");

    // Ann's game is restarted: the stored login brings her back, with her conversation and
    // counters; Bob sees her go and come back.
    ann.Restart();
    this->Until([&] { return !bob.network->IsFriendOnline(annPeer); });
    this->Until([&] { return ann.agent->chatConnected; });
    this->Until([&] { return bob.network->IsFriendOnline(annPeer); });
    EXPECT_EQ(ann.pref("unreadFromSys"), 3);
    EXPECT_EQ(ann.pref("unreadFrom" + std::to_string(bobId)), 1);
    {
        auto s = ann.Scope();
        ann.agent->SetReceiver("bob", bobId);
    }
    EXPECT_EQ(ann.shownItems(), 2u);

    // Bob logs out: Ann sees him offline; his chat does not come back by itself.
    this->Request(bob, [&] { bob.db->logout(); });
    this->Until([&] { return !ann.network->IsFriendOnline(bobPeer); });
    online_test::Settle({&ann, &bob}, 100);
    EXPECT_FALSE(bob.agent->chatConnected);
}

}  // namespace
