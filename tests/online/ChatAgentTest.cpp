// The chat agent between two games on the in-process hub, the backend answers scripted: the
// dispatcher, its sender checks, notices, counters, stores, presence and public lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "OnlinePlayer.h"
#include "online/FriendsManager.h"
#include "platform/engine/ui/InputField.h"
#include "race/RaceControlManager.h"
#include "shared/Lang.h"

namespace {

using online::ChatAgent;
using online::MessageData;
using online::msgType;
using online_test::OnlinePlayer;
using online_test::Pump;

// Runs the chat agents of two games against each other in one process, once per chat kind in the
// typed suite. The fixture connects both, waits until the channel has settled and lists one shared
// challenge, so a test begins with nothing pending. A test acts on one game while that game's
// Scope() object lives, then lets Pump step both games until a counter, store or event of the
// other shows the result. A refused message leaves nothing to wait for, so Flush sends a counted
// notice behind it and waits for that instead.
std::string Word(shared::Lang::words w) {
    return shared::Lang::Translate(w);
}

// Ann (42) and Bob (7), both logged in and connected to one chat service.
template <class Chat>
class ChatAgentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skip comes before anything is built, and gtest then leaves out the test body, so no
        // test meets the null game pointers.
        if (!Chat::Available()) GTEST_SKIP() << "redis-server not installed";
        chat = std::make_unique<Chat>();
        annGame = std::make_unique<OnlinePlayer>(chat->Maker());
        bobGame = std::make_unique<OnlinePlayer>(chat->Maker());
        auto& ann = *annGame;
        auto& bob = *bobGame;
        // The ids 42 and 7 appear as literals in the tests: they form the peer ids sail42 and
        // sail7 and preference keys such as unreadFrom42 and user7chat.
        ann.SetLoggedIn(42, "ann");
        bob.SetLoggedIn(7, "bob");
        for (auto* p : {&ann, &bob}) {
            // The scope ends with each turn of the loop, so one game's scope is closed before the
            // other's opens and before Pump steps them both.
            auto s = p->Scope();
            p->agent->Connect();
        }
        ASSERT_TRUE(Pump({&ann, &bob},
                         [&] { return ann.agent->chatConnected && bob.agent->chatConnected; }));
        // Both have joined the channel and heard both "online" lines: nothing of the start is
        // still on its way when a test begins.
        ASSERT_TRUE(Pump({&ann, &bob}, [&] {
            for (auto* p : {&ann, &bob}) {
                const auto* channel = p->agent->chatClient->FindChannel("regatta");
                // The channel is null until the client has joined it, which counts as not ready
                // yet, the same as too few lines.
                if (!channel || channel->messageCount() < 2) return false;
            }
            return true;
        }));
        // Their challenge is listed in both games: each takes the other's notices.
        shared::ChallengeData c;
        // Tests that need more challenges use the ids 31 and 33, which do not clash with this one;
        // 32 stays unlisted on purpose.
        c.id = 30;
        c.challenger_id = 7;
        c.challenged_id = 42;
        for (auto* p : {&ann, &bob}) {
            auto s = p->Scope();
            p->agent->RememberChallenges({c});
        }
    }

    // A message as the from game's client sends it (its body as given).
    void SendRaw(OnlinePlayer& from, int to, const std::string& body) {
        auto s = from.Scope();
        // Goes straight to the chat client and past the agent, so the body can claim any sender or
        // be no message at all, while the connection it travels on is still the from game's own.
        from.agent->chatClient->SendPrivateMessage(shared::Globals::GetPeerIdFrom(to), body);
    }
    // The regular way out: the agent itself builds the message, so the sender named in it is the
    // from player.
    void Send(OnlinePlayer& from, msgType type, int to, const std::string& text) {
        auto s = from.Scope();
        from.agent->SendSystemMessage(type, to, text);
    }
    // Nick and receiver are fixed to Bob writing to Ann; just the sender id varies. Body(99, ...)
    // sent by Bob therefore differs from an honest message in nothing but the id it claims.
    MessageData Body(int senderId, msgType type, const std::string& text = "") {
        MessageData m;
        m.senderId = senderId;
        m.senderNick = "bob";
        m.receiverId = 42;
        m.type = type;
        m.text = text;
        return m;
    }
    // Frames until both games have handled everything sent so far: a notice sent last by
    // Bob to Ann has arrived (the hub keeps each sender's order).
    void Flush() {
        auto& ann = *annGame;
        auto& bob = *bobGame;
        // The count is read before sending, so the wait is for one more notice than Ann had,
        // whatever earlier steps of the test left there.
        const int before = ann.pref("unreadFromSys");
        Send(bob, msgType::challengeYourTurn, 42, "flush");
        ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.pref("unreadFromSys") == before + 1; }));
    }
    // Reads the preference string itself and not what the panel shows. A key with nothing readable
    // gives an empty list, so callers that use back() must know that something was stored.
    std::vector<std::string> StoredTexts(OnlinePlayer& p, const std::string& key) {
        std::vector<std::string> out;
        auto s = p.Scope();
        auto list = online::MessagesData::Read(p.tg->prefs().GetString(key));
        if (list) {
            for (const auto& m : list->messages) out.push_back(m.text);
        }
        return out;
    }
    // Takes the player's path through the input field and the send button. The line names no
    // receiver, so SetReceiver has to be called on that game first.
    void Type(OnlinePlayer& p, const std::string& line) {
        auto s = p.Scope();
        p.agent->chatGui->InputFieldChat->SetText(line);
        p.agent->chatGui->OnClickSend();
    }

    // Declared before the games because members are destroyed in reverse order: the games, which
    // were built from this chat's Maker(), go first.
    std::unique_ptr<Chat> chat;
    std::unique_ptr<OnlinePlayer> annGame, bobGame;
};

using Chats = ::testing::Types<online_test::HubChat, online_test::RedisChat>;
TYPED_TEST_SUITE(ChatAgentTest, Chats);

TYPED_TEST(ChatAgentTest, TypedLinesBothWaysWithTheSendersCopyCountersAndBadge) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    {
        auto s = ann.Scope();
        ann.agent->SetReceiver("bob", 7);
    }
    this->Type(ann, "hello bob");
    EXPECT_EQ(ann.agent->chatGui->InputFieldChat->text(), "");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return bob.pref("unreadMessages") == 1; }));
    // Bob's panel is hidden: stored, counted, badge, toast, and shown in the hidden view.
    EXPECT_EQ(this->StoredTexts(bob, "user42chat"), (std::vector<std::string>{"hello bob"}));
    EXPECT_EQ(bob.pref("unreadFrom42"), 1);
    // Each entry pairs the sender's id with that sender's unread count, here one line from 42.
    EXPECT_EQ(bob.newFrom, (std::vector<std::pair<int, int>>{{42, 1}}));
    EXPECT_EQ(bob.badge(), "1");
    EXPECT_TRUE(bob.buttonShown());
    // The expected text is put together from translated words, so the check does not depend on the
    // language in use.
    EXPECT_EQ(bob.toast(), Word(shared::Lang::words::youhave) + " 1 " +
                               Word(shared::Lang::words::unreadMessages));
    EXPECT_EQ(bob.shownItems(), 1u);
    // Ann's own copy: stored with the receiver, shown, nothing counted.
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.shownItems() == 1; }));
    // A conversation is stored under the other player's id: the same line lies under user7chat in
    // Ann's game and under user42chat in Bob's.
    EXPECT_EQ(this->StoredTexts(ann, "user7chat"), (std::vector<std::string>{"hello bob"}));
    EXPECT_EQ(ann.pref("unreadMessages"), 0);
    EXPECT_TRUE(ann.newFrom.empty());
    {
        auto s = ann.Scope();
        // StoredTexts keeps just the texts, so the stored message is read whole here to check whom
        // it names as sender and receiver.
        auto stored = online::MessagesData::Read(ann.tg->prefs().GetString("user7chat"));
        EXPECT_EQ(stored->messages[0].receiverNick, "bob");
        EXPECT_EQ(stored->messages[0].senderId, 42);
    }

    // Bob opens that conversation and answers; Ann's panel is hidden.
    {
        auto s = bob.Scope();
        // The panel must be active and set to Ann's conversation for the last part of this test:
        // that is what keeps her second line from being counted.
        bob.agent->chatPanel->SetActive(true);
        bob.agent->SetReceiver("ann", 42);
        // Takes Ann's count off the total as well: 1 - 1 leaves 0 in both counters.
        bob.agent->MarkConversationRead(42);
    }
    EXPECT_EQ(bob.pref("unreadMessages"), 0);
    EXPECT_EQ(bob.pref("unreadFrom42"), 0);
    bob.tg.Step();                    // the cleared bubbles go at the end of the frame
    EXPECT_EQ(bob.shownItems(), 1u);  // the stored line
    this->Type(bob, "hi ann");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.pref("unreadFrom7") == 1; }));
    // Ann writes again while Bob's panel shows her conversation: nothing counted there.
    this->Type(ann, "second");
    // No counter moves for a line that is read on arrival, so the store is the thing to wait for:
    // Ann's first line, Bob's own copy of his answer, then her second line.
    ASSERT_TRUE(
        Pump({&ann, &bob}, [&] { return this->StoredTexts(bob, "user42chat").size() == 3; }));
    EXPECT_EQ(bob.pref("unreadMessages"), 0);
    EXPECT_EQ(bob.pref("unreadFrom42"), 0);
    // Still the single entry from the first line: a message into the open conversation raises no
    // new-message event.
    EXPECT_EQ(bob.newFrom.size(), 1u);
    EXPECT_EQ(this->StoredTexts(bob, "user42chat"),
              (std::vector<std::string>{"hello bob", "hi ann", "second"}));
}

// Each of these, sent to Ann, must change nothing in her game.
TYPED_TEST(ChatAgentTest, ForgedMisplacedAndUnreadableMessagesChangeNothing) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    {
        auto s = ann.Scope();
        // Challenge 31 is real and has Bob in it, so the forged decline of 31 can fail on its
        // sender alone, and the decline of 32 on its unknown id.
        ann.agent->RememberChallenges({[] {
            shared::ChallengeData c;
            c.id = 31;
            c.challenger_id = 42;
            c.challenged_id = 7;
            return c;
        }()});
    }
    struct Case {
        const char* what;
        std::string body;
        // Null where the row expects no particular log line; the other checks still apply to it.
        const char* logged;  // why it was refused
    };
    const char* const dropped = "dropped";
    const char* const ignored = "not expected now: ignored";
    const Case cases[] = {
        {"another player's senderId", this->Body(99, msgType::challengeRequest, "x").ToJson(),
         "claims sender 99: dropped"},
        {"Ann's own id from Bob", this->Body(42, msgType::challengeRequest, "x").ToJson(),
         "claims sender 42: dropped"},
        {"forged decline", this->Body(99, msgType::challengeDeclined, "31").ToJson(), dropped},
        {"not JSON", "test", dropped},
        {"an array", "[1,2]", dropped},
        {"a text id", R"({"senderId":"7","type":1})", dropped},
        {"acceptImmediate not awaited", this->Body(7, msgType::acceptImmediate).ToJson(), ignored},
        {"refuseImmediate not awaited", this->Body(7, msgType::refuseImmediate).ToJson(), ignored},
        {"cancelImmediate without an invitation", this->Body(7, msgType::cancelImmediate).ToJson(),
         ignored},
        {"otherConcluded outside a match", this->Body(7, msgType::otherConcluded, "83.5").ToJson(),
         ignored},
        {"startCountDown from a player who is not the opponent",
         this->Body(7, msgType::startCountDown).ToJson(), ignored},
        {"decline of an unknown challenge",
         this->Body(7, msgType::challengeDeclined, "32").ToJson(), ignored},
        {"decline that is not a number", this->Body(7, msgType::challengeDeclined, "3x").ToJson(),
         ignored},
        {"joinedTournament without an id", this->Body(7, msgType::joinedTournament, "x").ToJson(),
         ignored},
        {"wentOffline", this->Body(7, msgType::wentOffline).ToJson(), nullptr},
        {"a type outside the table", R"({"senderId":7,"type":25})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each row, because the flush notice of each row before it has already
        // raised the count by one.
        const int unread = ann.pref("unreadMessages");
        const auto declined = ann.declined.size();
        const auto tournaments = ann.newTournamentUser.size();
        const auto friends = ann.globals->friendsIds.size();
        // Cleared so that a refusal logged for an earlier row cannot satisfy this one.
        ann.logLines.clear();
        this->SendRaw(bob, 42, c.body);
        // Has to follow the message under test: both come from Bob and arrive in the order sent,
        // so once the flush is counted the row's message has been handled too.
        this->Flush();
        if (c.logged) {
            EXPECT_TRUE(ann.Logged(c.logged));
        }
        EXPECT_EQ(ann.pref("unreadMessages"), unread + 1);  // the flush notice only
        // The first flush's list, unanswered: the later ones wait for it.
        EXPECT_EQ(ann.listRequests(), 1u);
        EXPECT_EQ(ann.declined.size(), declined);
        EXPECT_EQ(ann.newTournamentUser.size(), tournaments);
        EXPECT_EQ(ann.globals->friendsIds.size(), friends);
        EXPECT_TRUE(ann.invitations.empty());
        // Catches a row whose message was stored as a notice: its count alone could end the wait
        // in Flush early, but then the last stored text would not be "flush".
        EXPECT_EQ(this->StoredTexts(ann, "sysAlert").back(), "flush");
    }
    // Expected, the same messages are heard: the handshake waits for Bob, the decline is his.
    ann.network->awaitedOpponentId = 7;
    ann.logLines.clear();
    this->SendRaw(bob, 42, this->Body(7, msgType::refuseImmediate).ToJson());
    this->SendRaw(bob, 42, this->Body(7, msgType::challengeDeclined, "31").ToJson());
    // The decline was sent last, so its event also means that the refusal before it has been
    // handled.
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return !ann.declined.empty(); }));
    EXPECT_TRUE(ann.Logged("refuseImmediate"));
    // The check above shows that the message arrived, this one that it was not turned away;
    // without the first, a message that never came would pass here.
    EXPECT_FALSE(ann.Logged("refuseImmediate from sail7 not expected now"));
    EXPECT_EQ(ann.declined, (std::vector<int>{31}));
}

TYPED_TEST(ChatAgentTest, NoticesOfTheChallengeRoadAndTheSendersOwnCopies) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    const msgType notices[] = {msgType::challengeRequest,  msgType::challengeAccept,
                               msgType::challengeYourTurn, msgType::regattaWon,
                               msgType::regattaLost,       msgType::challengeWon,
                               msgType::challengeLost};
    // Serves as text and as expected count. The counters start at 0 and each type adds one, so the
    // third notice must give "notice 3", badge "3" and a system count of 3.
    int n = 0;
    for (msgType type : notices) {
        SCOPED_TRACE(online::MsgTypeName(type));
        ++n;
        const std::string text = "notice " + std::to_string(n);
        this->Send(bob, type, 42, text);
        // Waiting inside the loop keeps the notices apart; the toast shows one text at a time, and
        // a later notice would replace it.
        ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.pref("unreadFromSys") == n; }));
        EXPECT_EQ(ann.toast(), text);
        EXPECT_EQ(ann.pref("unreadMessages"), n);
        EXPECT_EQ(ann.newFromSys.back(), n);
        EXPECT_EQ(ann.badge(), std::to_string(n));
        EXPECT_TRUE(ann.buttonShown());
        EXPECT_EQ(this->StoredTexts(ann, "sysAlert").back(), text);
        // One list asked; while it is unanswered the next notices only queue one more.
        EXPECT_EQ(ann.listRequests(), 1u);
    }
    // challengeAccept made Ann follow Bob, once.
    EXPECT_EQ(ann.globals->friendsIds, (std::vector<std::string>{"sail7"}));
    // Bob's game heard its own copies and did nothing with them.
    online_test::Settle({&ann, &bob});
    EXPECT_EQ(bob.pref("unreadMessages"), 0);
    EXPECT_EQ(bob.listRequests(), 0u);
    // With no notice ever stored there is no list at all, and the result tests false.
    EXPECT_FALSE(bob.agent->LoadPrevSysAlerts());

    // The notices open in the panel, and showing them zeroes their count.
    {
        auto s = ann.Scope();
        ann.agent->SetSystemAsReceiver();
        // Setting the receiver fills the view; the count is cleared by this separate call, which
        // takes the 7 system notices off the total of 7.
        ann.agent->MarkSystemRead();
    }
    // Lets the frame end, so that bubbles cleared for the new view are gone before the items are
    // counted.
    ann.tg.Step();
    EXPECT_EQ(ann.shownItems(), 7u);
    // The system conversation has no player behind it and uses -1 as its receiver id.
    EXPECT_EQ(ann.agent->receiver, -1);
    EXPECT_EQ(ann.agent->receiverName, "system");
    EXPECT_EQ(ann.pref("unreadFromSys"), 0);
    EXPECT_EQ(ann.pref("unreadMessages"), 0);
}

TYPED_TEST(ChatAgentTest, TournamentChallengeSplitsAtTheLastBar) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    // The part after the last bar is the tournament id and is cut from the notice. "a|b|12" gives
    // the notice "a|b" and id 12, which matches the current tournament, so its list is asked. With
    // 13 or 0 as current id the notice is the same but no list is asked; "x12" is cut too but is
    // no id; without a bar the text stays whole.
    struct Case {
        const char* text;
        int currentTournament;
        const char* notice;
        bool asksTournamentList;
    };
    const Case cases[] = {
        {"new challenge from a|b|12", 12, "new challenge from a|b", true},
        {"new challenge from ann|12", 13, "new challenge from ann", false},
        {"new challenge from ann|12", 0, "new challenge from ann", false},
        {"new challenge from ann|x12", 12, "new challenge from ann", false},
        {"new challenge from ann", 12, "new challenge from ann", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ann.globals->currentTournament.id = c.currentTournament;
        const auto before = ann.transport->requests().size();
        const int unread = ann.pref("unreadFromSys");
        this->Send(bob, msgType::tournamentChallengeRequest, 42, c.text);
        ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.pref("unreadFromSys") == unread + 1; }));
        EXPECT_EQ(ann.toast(), c.notice);
        EXPECT_EQ(this->StoredTexts(ann, "sysAlert").back(), c.notice);
        const auto& sent = ann.transport->requests();
        // Size alone would accept some other request, and the address alone one left from an
        // earlier row, so both are needed. Testing the size first also keeps back() off an empty
        // list.
        const bool asked =
            sent.size() > before &&
            sent.back().url.find("/tournament/getlistchallenge") != std::string::npos;
        EXPECT_EQ(asked, c.asksTournamentList);
    }
}

TYPED_TEST(ChatAgentTest, JoinedTournamentAndDeclineReachTheBackendClientsEvents) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    // The same id as in Bob's message, so what he joins is the tournament Ann has open.
    ann.globals->currentTournament.id = 12;
    this->Send(bob, msgType::joinedTournament, 42, "12");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return !ann.newTournamentUser.empty(); }));
    EXPECT_EQ(ann.newTournamentUser, (std::vector<int>{12}));
    EXPECT_EQ(ann.pref("unreadMessages"), 0);  // no notice

    {
        auto s = ann.Scope();
        shared::ChallengeData c;
        c.id = 31;
        c.challenger_id = 42;
        c.challenged_id = 7;
        shared::ChallengeData fromBob;  // the challenger may decline too
        fromBob.id = 33;
        fromBob.challenger_id = 7;
        fromBob.challenged_id = 42;
        // Bob sends both declines below: of 31 as the challenged player, of 33 as the challenger.
        ann.agent->RememberChallenges({c, fromBob});
    }
    const auto lists = ann.listRequests();
    this->Send(bob, msgType::challengeDeclined, 42, "31");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return !ann.declined.empty(); }));
    EXPECT_EQ(ann.declined, (std::vector<int>{31}));
    EXPECT_EQ(ann.toast(), "bob " + Word(shared::Lang::words::refuse));
    EXPECT_EQ(ann.pref("unreadFromSys"), 1);
    // The store keeps the message text as sent, here the challenge id, while the toast is worded
    // from the sender's nick.
    EXPECT_EQ(this->StoredTexts(ann, "sysAlert"), (std::vector<std::string>{"31"}));
    // Unlike the other challenge notices, a decline asks for no new list; its id goes out through
    // the event.
    EXPECT_EQ(ann.listRequests(), lists);

    this->Send(bob, msgType::challengeDeclined, 42, "33");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.declined.size() == 2; }));
    EXPECT_EQ(ann.declined, (std::vector<int>{31, 33}));
}

TYPED_TEST(ChatAgentTest, CountersNeverGoBelowZeroAndStoresKeepTheNewest) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    // Held for the whole test: the agent is called directly and no frame is stepped, so Bob's game
    // never needs its turn.
    auto s = ann.Scope();
    auto& prefs = ann.tg->prefs();
    // Reading a conversation takes its count off the total, then reading the notices takes theirs
    // off what is left, each time stopping at 0. Row one goes 5 - 2 = 3, then 3 - 3 = 0; row two
    // would give 1 - 3 = -2 and must give 0.
    struct Case {
        int total, fromUser, fromSys;
        int totalAfterUser, totalAfterSys;
    };
    const Case cases[] = {
        {5, 2, 3, 3, 0},
        {1, 3, 0, 0, 0},  // the per-user count above the total
        {0, 0, 4, 0, 0},
        {-2, -1, -5, 0, 0},  // damaged values
    };
    for (const auto& c : cases) {
        prefs.SetInt("unreadMessages", c.total);
        prefs.SetInt("unreadFrom7", c.fromUser);
        prefs.SetInt("unreadFromSys", c.fromSys);
        ann.agent->MarkConversationRead(7);
        EXPECT_EQ(prefs.GetInt("unreadMessages"), c.totalAfterUser);
        EXPECT_EQ(prefs.GetInt("unreadFrom7"), 0);
        // Works on the total that MarkConversationRead has just left, so the order of the two
        // calls is part of the expected numbers.
        ann.agent->MarkSystemRead();
        EXPECT_EQ(prefs.GetInt("unreadMessages"), c.totalAfterSys);
        EXPECT_EQ(prefs.GetInt("unreadFromSys"), 0);
    }
    // A negative count is taken as 0 before the new message is added, so the result is 1 and not
    // -3.
    prefs.SetInt("unreadFrom7", -4);
    ann.agent->UpdateMsgCounterFor(7);
    EXPECT_EQ(prefs.GetInt("unreadFrom7"), 1);

    // The stores keep the newest messages only.
    const std::size_t cap = ChatAgent::kMaxStoredMessages;
    // Writes the texts 0 to cap + 4 into both stores. The five oldest, 0 to 4, must drop out,
    // which leaves "5" at the front and exactly cap messages.
    for (std::size_t i = 0; i < cap + 5; ++i) {
        MessageData m;
        m.text = std::to_string(i);
        ann.agent->SaveInConversation(7, m);
        ann.agent->SaveInSystemAlert(m);
    }
    for (const auto& stored : {ann.agent->LoadPrevChats(7), ann.agent->LoadPrevSysAlerts()}) {
        ASSERT_TRUE(stored);
        ASSERT_EQ(stored->messages.size(), cap);
        EXPECT_EQ(stored->messages.front().text, "5");
        EXPECT_EQ(stored->messages.back().text, std::to_string(cap + 4));
    }
}

TYPED_TEST(ChatAgentTest, PresenceOfFollowedFriends) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    {
        auto s = ann.Scope();
        ann.agent->ReceiveStatusUpdatesFor("sail7");
        // Following the same friend again must not add a second entry to either list.
        ann.agent->ReceiveStatusUpdatesFor("sail7");
    }
    EXPECT_EQ(ann.globals->friendsIds, (std::vector<std::string>{"sail7"}));
    EXPECT_EQ(ann.network->friends, (std::vector<std::string>{"sail7"}));
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.network->IsFriendOnline("sail7"); }));
    // Away leaves the online list as it is, so the event count is what shows that the status
    // arrived; it is read after Bob's first online event.
    const int events = ann.friendsEvents;
    {
        auto s = bob.Scope();
        bob.agent->chatClient->SetOnlineStatus(chat::ChatUserStatus::Away);
    }
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.friendsEvents > events; }));
    EXPECT_TRUE(ann.network->IsFriendOnline("sail7"));  // another status changes nothing
    {
        auto s = bob.Scope();
        bob.agent->Disconnect();
    }
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return !ann.network->IsFriendOnline("sail7"); }));
    // Ann's own disconnection empties her online list.
    {
        auto s = bob.Scope();
        // Bob has to be back online first, otherwise Ann's list would already be empty and her own
        // disconnection would prove nothing.
        bob.agent->Connect();
    }
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.network->IsFriendOnline("sail7"); }));
    {
        auto s = ann.Scope();
        ann.agent->Disconnect();
    }
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return !ann.agent->chatConnected; }));
    EXPECT_TRUE(ann.network->friendsOnline.empty());
}

TYPED_TEST(ChatAgentTest, PublicLinesUnreadByTheirTimeMark) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    auto lines = [](std::vector<std::string> l) { return l; };
    {
        auto s = ann.Scope();
        // A line is unread when its leading time is above this mark: 1000 is not, 1001 and 2000
        // are. The repeated 1001 line is listed once, and the line without a time and the two
        // status lines are left out, so two remain of seven.
        ann.tg->prefs().SetFloat("lastChatRead", 1000.0f);
        ann.agent->OnGetMessages("regatta",
                                 {"sail7", "sail7", "sail7", "sail9", "sail7", "sail7", "sail7"},
                                 lines({"1000#t#seen", "1001#t#new", "no mark", "###online!!###",
                                        "1001#t#new", "###in cave###", "2000#t#newer"}));
    }
    EXPECT_EQ(ann.agent->unReadMessages,
              (std::vector<std::string>{"<color=red>sail7</color>: new",
                                        "<color=red>sail7</color>: newer"}));
    EXPECT_EQ(ann.badge(), "2");
    EXPECT_EQ(ann.toast(), "<color=red>sail7</color>: newer");
    // The same history again (a reconnection) lists nothing twice.
    {
        auto s = ann.Scope();
        ann.agent->OnGetMessages("regatta", {"sail7"}, lines({"2000#t#newer"}));
        // Empties the toast, so the text found afterwards must come from the next call. That call
        // brings just a status line, yet the newest unread line is shown again.
        ann.messages->showMessage("");
        ann.agent->OnGetMessages("regatta", {"sail7"}, lines({"###online!!###"}));
    }
    EXPECT_EQ(ann.agent->unReadMessages.size(), 2u);
    EXPECT_EQ(ann.toast(), "<color=red>sail7</color>: newer");  // toasted again
}

// The badge counts the unread public lines with the stored total, when a typed line or a
// notice is counted.
TYPED_TEST(ChatAgentTest, TheBadgeAddsTheUnreadPublicLinesToTheStoredTotal) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    // Both games' status lines are in (lines arriving show their own count on the badge).
    ASSERT_TRUE(Pump({&ann, &bob}, [&] {
        const auto* channel = ann.agent->chatClient->FindChannel("regatta");
        return channel && std::count(channel->messages().begin(), channel->messages().end(),
                                     ChatAgent::kOnlineMarker) == 2;
    }));
    {
        auto s = ann.Scope();
        // No read mark is set in this test, so even times as low as 5 and 6 count as unread.
        ann.agent->OnGetMessages("regatta", {"sail9", "sail9"}, {"5#t#one", "6#t#two"});
    }
    ASSERT_EQ(ann.badge(), "2");
    {
        auto s = bob.Scope();
        MessageData m = this->Body(7, msgType::text, "hi");
        m.senderNick = "bob";
        // Bob has chosen no receiver in this test; the body itself carries receiverId 42.
        bob.agent->SendPrivateMessage(m.ToJson());
    }
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.pref("unreadMessages") == 1; }));
    // Two public lines and one stored message make 3. The flush notice below raises the stored
    // total to 2 and the badge to 4.
    EXPECT_EQ(ann.badge(), "3");
    EXPECT_EQ(ann.toast(), Word(shared::Lang::words::youhave) + " 3 " +
                               Word(shared::Lang::words::unreadMessages));
    this->Flush();  // a notice
    EXPECT_EQ(ann.badge(), "4");
}

TYPED_TEST(ChatAgentTest, RaceSceneArmsTheAutomaticRefusal) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    // Without this, Ann's game would ignore Bob's automatic refusal as unexpected, and the last
    // log check on her side would fail.
    ann.network->awaitedOpponentId = 7;  // Ann invited Bob and waits
    {
        auto s = bob.Scope();
        bob.tg->sceneManager().LoadScene("Dove 2025");
    }
    // The armed state is checked after a frame has run on the newly loaded scene.
    bob.tg.Step();
    EXPECT_TRUE(bob.agent->autorespondImmediateMatch);
    this->Send(ann, msgType::peerRoomToJoin, 7, "payload");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return ann.Logged("refuseImmediate"); }));
    // The refusal goes out by itself, but the invitation is still announced in Bob's game with its
    // payload.
    EXPECT_EQ(bob.invitations.size(), 1u);
    EXPECT_EQ(bob.invitations[0].text, "payload");
    EXPECT_TRUE(bob.Logged("immediateMatch from ann"));
    EXPECT_FALSE(ann.Logged("refuseImmediate from sail7 not expected now"));
    // Home with nothing unread disarms it and leaves the chat button as it was.
    {
        auto s = bob.Scope();
        // Switched on by hand, so that a scene change which hid the button with nothing unread
        // would be noticed.
        bob.agent->chatButton->SetActive(true);
        bob.tg->sceneManager().LoadScene("Home");
    }
    bob.tg.Step();
    EXPECT_FALSE(bob.agent->autorespondImmediateMatch);
    EXPECT_TRUE(bob.buttonShown());
    // An unread notice shows the button outside the race, hides it there.
    this->Send(ann, msgType::challengeRequest, 7, "x");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return bob.pref("unreadMessages") == 1; }));
    {
        auto s = bob.Scope();
        bob.tg->sceneManager().LoadScene("Dove 2025");
    }
    bob.tg.Step();
    EXPECT_FALSE(bob.buttonShown());
    // Hiding the button in the race scene does not lose the count: the badge still holds the
    // unread notice.
    EXPECT_EQ(bob.badge(), "1");
}

TYPED_TEST(ChatAgentTest, ChallengeListRebuildsFriendsAndALateOneConnectsNobody) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    shared::ChallengeData a, b, c;
    a.id = 1, a.challenger_id = 42, a.challenged_id = 7;
    b.id = 2, b.challenger_id = 9, b.challenged_id = 42;
    c.id = 3, c.challenger_id = 42, c.challenged_id = 7;
    {
        auto s = ann.Scope();
        ann.agent->GetComponent<online::FriendsManager>()->OnChallengesReceived({a, b, c});
    }
    // The friend is the other player of each challenge: 7 from the first, 9 as challenger of the
    // second, 7 again from the third. The rebuilt list follows the challenges one to one and keeps
    // the repeat, unlike ReceiveStatusUpdatesFor.
    EXPECT_EQ(ann.globals->friendsIds, (std::vector<std::string>{"sail7", "sail9", "sail7"}));
    EXPECT_EQ(ann.network->friends, ann.globals->friendsIds);

    // After a logout the client is down, the own id gone; a late list changes nothing.
    {
        auto s = ann.Scope();
        ann.db->logout();
    }
    ASSERT_TRUE(Pump({&ann}, [&] { return !ann.agent->chatConnected; }));
    EXPECT_EQ(ann.globals->peerUserId, "");
    EXPECT_TRUE(ann.globals->friendsIds.empty());
    {
        auto s = ann.Scope();
        // A late list, regained focus and the end of a pause are each tried as a reason to connect
        // again; after a logout none of them may do so.
        ann.agent->GetComponent<online::FriendsManager>()->OnChallengesReceived({a});
        ann.tg->SetFocus(true);
        ann.tg->SetPause(false);
    }
    // Gives a wrong reconnection time to show before the state is checked.
    online_test::Settle({&ann}, 200);
    EXPECT_FALSE(ann.agent->chatConnected);
    EXPECT_TRUE(ann.globals->friendsIds.empty());
    EXPECT_EQ(ann.agent->chatClient->state(), chat::ChatState::Disconnected);
}

// The two race messages: accepted from the real-time opponent, enablePlayButton also on the
// sender's own copy; the own copy of startCountDown starts nothing more.
TYPED_TEST(ChatAgentTest, RaceMessagesActOnTheRaceControllerOfTheScene) {
    OnlinePlayer& ann = *this->annGame;
    [[maybe_unused]] OnlinePlayer& bob = *this->bobGame;
    race::RaceControlManager* races[2] = {};
    OnlinePlayer* players[2] = {&ann, &bob};
    for (int i = 0; i < 2; ++i) {
        auto s = players[i]->Scope();
        auto& o = players[i]->tg->CreateObject("RaceControl");
        auto& play = players[i]->tg->CreateObject("Play");
        // Starts hidden, so that finding it active later can be put down to the message.
        play.SetActive(false);
        races[i] = &o.AddComponent<race::RaceControlManager>();
        races[i]->buttonPlay = &play;
    }
    ann.tg.Step();
    bob.tg.Step();
    // Not yet opponents: nothing.
    this->Send(bob, msgType::enablePlayButton, 42, "");
    this->Send(bob, msgType::startCountDown, 42, "");
    // Notices do not depend on a real-time opponent, so the flush still arrives and shows that the
    // two race messages before it were handled.
    this->Flush();
    EXPECT_FALSE(races[0]->buttonPlay->activeSelf());
    EXPECT_FALSE(races[0]->countdownStarted());

    // Each game must name the other: Ann's to accept what Bob sends, Bob's to describe the same
    // match on his side.
    ann.globals->instantRegattaOpponentId = 7;
    bob.globals->instantRegattaOpponentId = 42;
    this->Send(bob, msgType::enablePlayButton, 42, "");
    // Bob sent the message, so his own button can turn active just through the copy that comes
    // back to him.
    ASSERT_TRUE(Pump({&ann, &bob}, [&] {
        return races[0]->buttonPlay->activeSelf() && races[1]->buttonPlay->activeSelf();
    }));
    this->Send(bob, msgType::startCountDown, 42, "");
    ASSERT_TRUE(Pump({&ann, &bob}, [&] { return races[0]->countdownStarted(); }));
    // Runs both games on after Ann's countdown has begun, so that Bob's copy has time to come back
    // before his countdown is checked.
    this->Flush();
    EXPECT_FALSE(races[1]->countdownStarted());
}

}  // namespace
