// What other players send a game through a real redis-server: a stranger's flood, handed over
// a few lines per frame and kept within its bounds; a stranger's notices, which change nothing
// (a new challenge's waits for a list that shows it); the refreshes they ask for, coalesced;
// and the public channel, read from the chat button.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "OnlinePlayer.h"
#include "RedisStranger.h"
#include "platform/chat/ChatClient.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UIRect.h"
#include "shared/Envelopes.h"

namespace {

using online::ChatAgent;
using online::msgType;
using online_test::OnlinePlayer;
using online_test::Pump;
using online_test::RedisStranger;

class ChatFloodTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REDIS_SERVER_OR_SKIP();
        chat = std::make_unique<online_test::RedisChat>();
        ann = std::make_unique<OnlinePlayer>(chat->Maker());
        bob = std::make_unique<OnlinePlayer>(chat->Maker());
        ann->SetLoggedIn(42, "ann");
        bob->SetLoggedIn(7, "bob");
        for (auto* p : {ann.get(), bob.get()}) {
            auto s = p->Scope();
            p->agent->Connect();
        }
        ASSERT_TRUE(Pump({ann.get(), bob.get()}, [&] {
            return ann->agent->chatConnected && bob->agent->chatConnected &&
                   ann->agent->chatSubscribed;
        }));
        stranger = std::make_unique<RedisStranger>(chat->server.host(), chat->server.port(), 99);
        ASSERT_TRUE(stranger->connected());
    }

    // Waits, without a frame of Ann's game, until its client holds n callbacks.
    bool Queued(std::size_t n) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (ann->agent->chatClient->queued() < n) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Ann's challenge with Bob is listed in her game.
    void ListBob() {
        auto s = ann->Scope();
        ann->agent->RememberChallenges({Challenge(30, 7, 42)});
    }
    static shared::ChallengeData Challenge(int id, int challenger, int challenged) {
        shared::ChallengeData c;
        c.id = id;
        c.challenger_id = challenger;
        c.challenged_id = challenged;
        return c;
    }
    // The backend's answer to the next list request of that path.
    void AnswerList(const std::string& path, std::vector<shared::ChallengeData> list) {
        shared::ChallengeListResponse answer;
        answer.code = 200;
        answer.data = std::move(list);
        ann->transport->QueueResponseFor(path, 200, shared::WriteJson(answer));
    }
    // Bob's notice, sent last, has arrived: everything the stranger sent before was read.
    void Fence() {
        const int before = ann->pref("unreadFromSys");
        {
            auto s = bob->Scope();
            bob->agent->SendSystemMessage(msgType::challengeYourTurn, 42, "fence");
        }
        ASSERT_TRUE(
            Pump({ann.get(), bob.get()}, [&] { return ann->pref("unreadFromSys") == before + 1; }));
    }
    std::size_t Requests(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : ann->transport->requests()) n += r.url.find(path) != std::string::npos;
        return n;
    }

    static constexpr const char* kList = "/api/v1/challenge/getlist";
    static constexpr const char* kTournamentList = "/api/v1/tournament/getlistchallenge";

    std::unique_ptr<online_test::RedisChat> chat;
    std::unique_ptr<OnlinePlayer> ann, bob;
    std::unique_ptr<RedisStranger> stranger;
};

TEST_F(ChatFloodTest, AStrangersTypedLinesComeAFewPerFrameAndAreKeptWithinTheirBounds) {
    constexpr int kLines = 300;
    const std::string pad(1000, '.');
    for (int i = 0; i < kLines; ++i) stranger->Send(42, msgType::text, pad + std::to_string(i));
    // Longer than the chat input lets anyone type, and longer than any message a game sends.
    for (int i = 0; i < 3; ++i) stranger->Send(42, msgType::text, std::string(60 * 1024, 'x'));
    stranger->SendRaw(42, std::string(1 << 20, '{'));
    ASSERT_TRUE(stranger->Flush());
    ASSERT_TRUE(Queued(kLines));
    {
        auto s = bob->Scope();
        online::MessageData m;
        m.senderId = 7;
        m.senderNick = "bob";
        m.receiverId = 42;
        m.text = "from bob";
        bob->agent->SendPrivateMessage(m.ToJson());
    }
    int most = 0;
    ASSERT_TRUE(Pump({ann.get(), bob.get()}, [&] {
        const int before = ann->pref("unreadFrom99");
        ann->tg.Step();
        most = std::max(most, ann->pref("unreadFrom99") - before);
        return ann->pref("unreadFrom7") == 1;
    }));
    EXPECT_LE(most, static_cast<int>(chat::ChatClient::kLinesPerService));
    EXPECT_EQ(ann->pref("unreadFrom99"), kLines);
    EXPECT_TRUE(ann->Logged("longer than a line can be"));
    EXPECT_TRUE(ann->Logged("dropped on arrival"));

    auto s = ann->Scope();
    ann->tg.Step();  // the bubbles past the bound go at the end of a frame
    EXPECT_EQ(ann->shownItems(), ChatAgent::kMaxStoredMessages);
    auto stored = ann->agent->LoadPrevChats(99);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->messages.size(), ChatAgent::kMaxStoredMessages);
    EXPECT_EQ(stored->messages.back().text, pad + std::to_string(kLines - 1));
    EXPECT_EQ(stored->messages.front().text,
              pad + std::to_string(kLines - static_cast<int>(ChatAgent::kMaxStoredMessages)));
    EXPECT_EQ(ann->tg->prefs().GetString("user99chat"), stored->ToJson());
}

TEST_F(ChatFloodTest, AStrangersPublicLinesKeepTheUnreadListAndTheBadgeBounded) {
    constexpr int kLines = 1000;
    for (int i = 0; i < kLines; ++i) {
        const std::string line = std::to_string(5000 + i) + "#t#line " + std::to_string(i);
        stranger->Publish("regatta", line);
        stranger->Publish("regatta", line);  // the same again: listed once
    }
    ASSERT_TRUE(stranger->Flush());
    const std::string last = "<color=red>sail99</color>: line " + std::to_string(kLines - 1);
    ASSERT_TRUE(Pump({ann.get()}, [&] {
        const auto& unread = ann->agent->unReadMessages;
        return !unread.empty() && unread.back() == last;
    }));
    const auto& unread = ann->agent->unReadMessages;
    EXPECT_EQ(unread.size(), ChatAgent::kMaxUnreadLines);
    EXPECT_EQ(std::set<std::string>(unread.begin(), unread.end()).size(), unread.size());
    EXPECT_EQ(ann->badge(), std::to_string(ChatAgent::kMaxUnreadLines));
    EXPECT_EQ(ann->agent->chatClient->FindChannel("regatta")->messageCount(),
              static_cast<std::size_t>(chat::ChatNames::kHistoryLimit));
}

// 300 messages of 1 MB: dropped as they come, before anything is parsed or kept, and a message
// of a player sent right after them arrives. (The flood waits for the game's client to read
// what it sent so far: how far ahead of a reader the broker lets a writer run is the broker's
// setting.)
TEST_F(ChatFloodTest, MessagesOfAMegabyteAreDroppedAndTheNextMessageArrives) {
    const std::string huge(1 << 20, 'm');
    chat::ChatClient& client = *ann->agent->chatClient;
    for (std::size_t i = 1; i <= 300; ++i) {
        stranger->Send(42, msgType::challengeWon, huge);
        if (i % 8 != 0) continue;
        ASSERT_TRUE(stranger->Flush());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (client.droppedOnArrival() + 8 < i) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ASSERT_TRUE(stranger->Flush());
    {
        auto s = bob->Scope();
        online::MessageData m;
        m.senderId = 7;
        m.senderNick = "bob";
        m.receiverId = 42;
        m.text = "still there";
        bob->agent->SendPrivateMessage(m.ToJson());
    }
    ASSERT_TRUE(Pump({ann.get(), bob.get()}, [&] { return ann->pref("unreadFrom7") == 1; }));
    EXPECT_TRUE(ann->agent->chatConnected);
    EXPECT_EQ(ann->pref("unreadFromSys"), 0);
    EXPECT_EQ(ann->agent->chatClient->droppedOnArrival(), 300u);
}

// The notices of the challenge road come from the other player of a listed challenge only: a
// stranger's are neither toasted, counted, stored nor refreshing anything.
TEST_F(ChatFloodTest, AStrangersNoticesChangeNothing) {
    ListBob();
    ann->globals->currentTournament.id = 12;
    const struct {
        msgType type;
        const char* text;
    } cases[] = {
        {msgType::challengeAccept, "mallory accepted"},
        {msgType::challengeYourTurn, "your turn"},
        {msgType::regattaWon, "mallory lost the regatta"},
        {msgType::regattaLost, "mallory won the regatta"},
        {msgType::challengeWon, "mallory lost the challenge"},
        {msgType::challengeLost, "mallory won the challenge"},
        {msgType::joinedTournament, "13"},  // not the tournament open here
        {msgType::tournamentChallengeRequest, "new challenge from mallory|13"},
    };
    for (const auto& c : cases) stranger->Send(42, c.type, c.text);
    ASSERT_TRUE(stranger->Flush());
    Fence();
    EXPECT_EQ(ann->pref("unreadFromSys"), 1);  // the fence
    EXPECT_EQ(ann->pref("unreadMessages"), 1);
    EXPECT_EQ(ann->toast(), "fence");
    EXPECT_EQ(ann->agent->LoadPrevSysAlerts()->messages.size(), 1u);
    EXPECT_TRUE(ann->newTournamentUser.empty());
    EXPECT_EQ(Requests(kTournamentList), 0u);
    EXPECT_EQ(ann->globals->friendsIds, std::vector<std::string>{});
    EXPECT_TRUE(ann->Logged("challengeWon from sail99 not expected now: ignored"));

    // The same from Bob, the other player of the listed challenge, is heard.
    for (const auto& c : cases) {
        auto s = bob->Scope();
        bob->agent->SendSystemMessage(c.type, 42,
                                      c.type == msgType::joinedTournament ? "12" : c.text);
    }
    ASSERT_TRUE(Pump({ann.get(), bob.get()}, [&] { return ann->pref("unreadFromSys") == 8; }));
    ASSERT_TRUE(Pump({ann.get(), bob.get()}, [&] { return !ann->newTournamentUser.empty(); }));
    EXPECT_EQ(ann->newTournamentUser, std::vector<int>{12});
}

// A new challenge's notice from a stranger waits for a list that shows the challenge, and a
// flood of them costs two list requests.
TEST_F(ChatFloodTest, AStrangersChallengeRequestWaitsForTheListAndAFloodAsksTwoLists) {
    ListBob();
    for (int i = 0; i < 300; ++i) {
        stranger->Send(42, msgType::challengeRequest, "new challenge from mallory");
    }
    ASSERT_TRUE(stranger->Flush());
    Fence();  // Bob's notice asks for a list too
    EXPECT_EQ(Requests(kList), 1u);
    EXPECT_EQ(ann->pref("unreadFromSys"), 1);
    EXPECT_TRUE(ann->Logged("held until a challenge list shows it"));
    // The list in flight does not show the stranger's challenge: the one queued is asked.
    AnswerList(kList, {Challenge(30, 7, 42)});
    ASSERT_TRUE(Pump({ann.get()}, [&] { return Requests(kList) == 2; }));
    ann->tg.Step(20);
    EXPECT_EQ(Requests(kList), 2u);
    EXPECT_EQ(ann->pref("unreadFromSys"), 1);
    // The next list shows it: one notice for the 300 messages.
    AnswerList(kList, {Challenge(30, 7, 42), Challenge(31, 99, 42)});
    ASSERT_TRUE(Pump({ann.get()}, [&] { return ann->pref("unreadFromSys") == 2; }));
    EXPECT_EQ(ann->toast(), "new challenge from mallory");
    ann->tg.Step(20);
    EXPECT_EQ(ann->pref("unreadFromSys"), 2);
    EXPECT_EQ(Requests(kList), 2u);

    // Another stranger's that no list shows is forgotten after its wait.
    RedisStranger other(chat->server.host(), chat->server.port(), 98);
    other.Send(42, msgType::challengeRequest, "new challenge from trudy");
    ASSERT_TRUE(other.Flush());
    ASSERT_TRUE(Pump({ann.get()}, [&] { return Requests(kList) == 3; }));
    ann->tg.StepSeconds(static_cast<float>(ChatAgent::kHeldSeconds) + 1.0f);
    EXPECT_TRUE(ann->Logged("no list showed its challenge, ignored"));
    AnswerList(kList, {Challenge(30, 7, 42), Challenge(32, 98, 42)});
    ann->tg.Step(20);
    EXPECT_EQ(ann->pref("unreadFromSys"), 2);
}

// A list request that is never answered (a failed request raises nothing) holds the queued
// refresh only for its wait.
TEST_F(ChatFloodTest, AnUnansweredListFreesTheQueuedRefreshAfterItsWait) {
    ListBob();
    Fence();
    Fence();
    EXPECT_EQ(Requests(kList), 1u);
    ann->tg.StepSeconds(static_cast<float>(online::CoalescedRequest::kAnswerWaitSeconds) - 1.0f);
    EXPECT_EQ(Requests(kList), 1u);
    ann->tg.StepSeconds(2.0f);
    EXPECT_EQ(Requests(kList), 2u);
}

// A tournament challenge from a stranger while that tournament is open: held until the
// tournament's list shows it.
TEST_F(ChatFloodTest, AStrangersTournamentChallengeWaitsForTheTournamentsList) {
    ListBob();
    ann->globals->currentTournament.id = 12;
    stranger->Send(42, msgType::tournamentChallengeRequest, "new challenge from mallory|12");
    ASSERT_TRUE(stranger->Flush());
    ASSERT_TRUE(Pump({ann.get()}, [&] { return Requests(kTournamentList) == 1; }));
    EXPECT_EQ(ann->pref("unreadFromSys"), 0);
    AnswerList(kTournamentList, {Challenge(40, 99, 42)});
    ASSERT_TRUE(Pump({ann.get()}, [&] { return ann->pref("unreadFromSys") == 1; }));
    EXPECT_EQ(ann->toast(), "new challenge from mallory");
    EXPECT_EQ(Requests(kTournamentList), 1u);
}

// A public line lights the badge; a press on the chat button shows the channel, which reads
// it: the badge clears, the time is stored, and the line stays read when the history brings
// it again.
TEST_F(ChatFloodTest, ReadingTheChannelClearsTheBadgeForGood) {
    {
        auto s = bob->Scope();
        ASSERT_TRUE(bob->agent->chatClient->PublishMessage("regatta", "1000#t#hello"));
    }
    ASSERT_TRUE(
        Pump({ann.get(), bob.get()}, [&] { return ann->agent->unReadMessages.size() == 1; }));
    EXPECT_EQ(ann->badge(), "1");
    ASSERT_TRUE(ann->buttonShown());
    {
        auto s = ann->Scope();
        auto* rect = ann->agent->chatButton->GetComponent<engine::UIRect>();
        auto& events = ann->tg->Service<engine::EventSystem>();
        events.Tap(rect->screenPosition());
        ann->tg.Step(2);
    }
    EXPECT_TRUE(ann->agent->chatPanel->activeSelf());
    EXPECT_EQ(ann->agent->chatGui->selectedChannelName, "regatta");
    EXPECT_EQ(ann->shownItems(), 1u);
    EXPECT_TRUE(ann->agent->unReadMessages.empty());
    EXPECT_EQ(ann->badge(), "0");
    EXPECT_FALSE(ann->buttonShown());
    EXPECT_GT(ann->tg->prefs().GetFloat("lastChatRead", 0.0f), 1000.0f);

    // A new session fetches the line again with the channel's history: read already.
    {
        auto s = ann->Scope();
        ann->agent->Disconnect();
    }
    ASSERT_TRUE(Pump({ann.get()}, [&] { return !ann->agent->chatConnected; }));
    {
        auto s = ann->Scope();
        ann->agent->Connect();
    }
    ASSERT_TRUE(Pump({ann.get()}, [&] {
        const auto* channel = ann->agent->chatClient->FindChannel("regatta");
        return ann->agent->chatSubscribed && channel && channel->messageCount() > 0;
    }));
    ann->tg.Step(5);
    EXPECT_TRUE(ann->agent->unReadMessages.empty());
    EXPECT_FALSE(ann->buttonShown());
}

}  // namespace
