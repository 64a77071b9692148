// The behaviour every chat client must show, run against the in-process hub and against a
// private Redis server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <thread>

#include "ChatRecorder.h"
#include "platform/chat/ChatClient.h"
#include "platform/chat/ChatNames.h"
#include "platform/chat/LocalChatHub.h"
#include "platform/chat/RedisChatClient.h"
#include "support/RedisServer.h"

namespace {

using chat::ChatState;
using chat::ChatUserStatus::Offline;
using chat::ChatUserStatus::Online;
using chattest::ChatRecorder;
using Private = ChatRecorder::Private;
using Status = ChatRecorder::Status;

// Clients meet because they come from the same hub. The fixture makes a new backend for each test,
// so nothing said in one test reaches the next.
struct LocalBackend {
    static bool Available() { return true; }
    std::shared_ptr<chat::LocalChatHub> hub = chat::LocalChatHub::Create();
    std::unique_ptr<chat::ChatClient> Make(chat::ChatListener& l) { return hub->CreateClient(l); }
};

// The server belongs to the backend, so each test talks to its own, and every client made here
// gets that server's host and port.
struct RedisBackend {
    static bool Available() { return support::RedisServer::Available(); }
    support::RedisServer server;
    std::unique_ptr<chat::ChatClient> Make(chat::ChatListener& l) {
        chat::RedisChatClient::Options o;
        o.host = server.host();
        o.port = server.port();
        return std::make_unique<chat::RedisChatClient>(l, o);
    }
};

// The client is given rec by reference, so rec is declared first and outlives it: members are
// destroyed in reverse order. A Peer must also stay at one address while its client lives.
struct Peer {
    ChatRecorder rec;
    std::unique_ptr<chat::ChatClient> client;
    chat::ChatClient* operator->() { return client.get(); }
};

template <class Backend>
class ChatContractTest : public ::testing::Test {
  protected:
    // The check comes before the backend is made, because making a RedisBackend also constructs
    // its server. On a skip backend_ stays null, and the test body does not run.
    void SetUp() override {
        if (!Backend::Available()) {
            GTEST_SKIP() << "redis-server not installed at " << support::RedisServer::kProgram
                         << " (scripts/setup.sh installs it)";
        }
        backend_ = std::make_unique<Backend>();
    }

    // Peers are held by pointer, so the reference returned here stays valid when later calls add
    // more peers, and the recorder its client refers to does not move.
    Peer& NewPeer() {
        auto& p = *peers_.emplace_back(std::make_unique<Peer>());
        p.client = backend_->Make(p.rec);
        return p;
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
    // connection the test therefore goes on with an unconnected peer, and the failure is already
    // recorded.
    Peer& Connected(const std::string& user, const std::string& app = "regatta") {
        Peer& p = NewPeer();
        EXPECT_TRUE(p->Connect(app, "1.0", user));
        EXPECT_TRUE(Pump([&] { return p.rec.connected == 1; })) << user << " did not connect";
        return p;
    }
    void Subscribed(Peer& p, const std::vector<std::string>& channels, int history = 0) {
        // Counting from what was reported before lets a test subscribe the same peer more than
        // once: with 1 earlier report and 2 channels, the wait is for exactly 3. A report too many
        // in one round would overshoot and end in a timeout.
        const int before = p.rec.subscribedCount();
        ASSERT_TRUE(p->Subscribe(channels, history));
        ASSERT_TRUE(Pump(
            [&] { return p.rec.subscribedCount() == before + static_cast<int>(channels.size()); }));
    }

    // Services every client until done holds; a bounded wait for the network, never a
    // timing the test relies on.
    bool Pump(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (true) {
            // Every peer is serviced before done is asked, so the condition sees what this round
            // delivered. A peer whose client a test has destroyed is passed over, while its
            // recorder can still be read.
            for (auto& p : peers_) {
                if (p->client) p->client->Service();
            }
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Services only these clients (the others let their queue fill).
    bool PumpOnly(std::initializer_list<Peer*> only, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (true) {
            // Unlike Pump, this does not check for a destroyed client, so the peers named must
            // still have theirs.
            for (auto* p : only) p->client->Service();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Declared before peers_ so that it is destroyed after them: the clients go while their hub or
    // server still exists.
    std::unique_ptr<Backend> backend_;
    std::deque<std::unique_ptr<Peer>> peers_;
};

using Backends = ::testing::Types<LocalBackend, RedisBackend>;
class BackendNames {
  public:
    // GoogleTest calls this for each type in Backends to name its suite. Any type other than
    // LocalBackend is called Redis, so a third backend needs a branch of its own.
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, LocalBackend> ? "Local" : "Redis";
    }
};
TYPED_TEST_SUITE(ChatContractTest, Backends, BackendNames);

TYPED_TEST(ChatContractTest, ConnectIsReportedOnALaterServiceAndRefusesBadIds) {
    Peer& a = this->NewPeer();
    ASSERT_TRUE(a->Connect("regatta", "1.0", "sail1"));
    EXPECT_EQ(a->state(), ChatState::Connecting);
    EXPECT_EQ(a.rec.connected, 0);  // never inside the call
    // A second Connect while the first is pending is refused and must not disturb it: the states
    // below still hold one Connecting and one Connected.
    EXPECT_FALSE(a->Connect("regatta", "1.0", "sail1"));
    ASSERT_TRUE(this->Pump([&] { return a.rec.connected == 1; }));
    EXPECT_TRUE(a->CanChat());
    EXPECT_EQ(a->userId(), "sail1");
    EXPECT_EQ(a.rec.states, (std::vector<ChatState>{ChatState::Connecting, ChatState::Connected}));

    const struct {
        const char* app;
        std::string user;
    } refused[] = {
        {"regatta", ""},        {"regatta", "sail:1"},  // ":" splits private channel names
        {"regatta", "sail\n1"}, {"regatta", std::string(chat::ChatNames::kMaxNameBytes + 1, 'x')},
        {"reg\tatta", "sail1"},
    };
    // Each bad id gets a fresh peer, so nothing carries over from the one before. The Service call
    // gives a wrongly queued report its chance to come out before the state list is checked.
    for (const auto& r : refused) {
        Peer& p = this->NewPeer();
        EXPECT_FALSE(p->Connect(r.app, "1.0", r.user)) << r.user;
        p->Service();
        EXPECT_EQ(p->state(), ChatState::Disconnected);
        EXPECT_TRUE(p.rec.states.empty());
    }
}

TYPED_TEST(ChatContractTest, PrivateMessageReachesReceiverAndACopyGoesBackToSender) {
    Peer& a = this->Connected("sail1");
    Peer& b = this->Connected("sail2");
    // The texts cover JSON with quotes, a line break, separators and wildcards, and an empty
    // message. All must arrive unchanged, since the payload is not a name and none of its
    // characters are special.
    const std::vector<std::string> sent = {R"({"text":"hi","time":"now","senderId":1,"type":0})",
                                           "two\nlines", "a:b * ? [c]", ""};
    for (const auto& m : sent) ASSERT_TRUE(a->SendPrivateMessage("sail2", m));
    ASSERT_TRUE(
        this->Pump([&] { return a.rec.privates.size() == 4 && b.rec.privates.size() == 4; }));
    ASSERT_TRUE(b->SendPrivateMessage("sail1", "back"));
    ASSERT_TRUE(
        this->Pump([&] { return a.rec.privates.size() == 5 && b.rec.privates.size() == 5; }));

    // Both sides record the same sender and text, but each names the channel with its own id
    // first: sail1 files the talk under sail1:sail2 and sail2 under sail2:sail1. The reply keeps
    // those names and changes the sender alone.
    std::vector<Private> atA, atB;
    for (const auto& m : sent) {
        atA.push_back({"sail1", m, "sail1:sail2"});
        atB.push_back({"sail1", m, "sail2:sail1"});
    }
    atA.push_back({"sail2", "back", "sail1:sail2"});
    atB.push_back({"sail2", "back", "sail2:sail1"});
    EXPECT_EQ(a.rec.privates, atA);
    EXPECT_EQ(b.rec.privates, atB);
    const auto* channel = b->FindChannel("sail2:sail1");
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->isPrivate());
    EXPECT_EQ(channel->messages().back(), "back");
    EXPECT_EQ(channel->senders().front(), "sail1");

    // To oneself: delivered once. A later message fences the wait.
    ASSERT_TRUE(a->SendPrivateMessage("sail1", "me"));
    ASSERT_TRUE(a->SendPrivateMessage("sail2", "fence"));
    ASSERT_TRUE(this->Pump([&] { return a.rec.HasPrivate("fence"); }));
    // Five messages came before, so the one to oneself is at index 5 and the fence at 6. A size of
    // 7 shows that no second copy arrived ahead of the fence.
    EXPECT_EQ(a.rec.privates[5], (Private{"sail1", "me", "sail1:sail1"}));
    EXPECT_EQ(a.rec.privates.size(), 7u);
}

TYPED_TEST(ChatContractTest, ChannelLinesReachEverySubscriberInOrderAndHistoryOnJoining) {
    Peer& a = this->Connected("sail1");
    Peer& b = this->Connected("sail2");
    Peer& c = this->Connected("sail3");
    this->Subscribed(a, {"lobby"});
    this->Subscribed(b, {"lobby", "it"});
    this->Subscribed(c, {"other"});

    for (const char* m : {"1", "2", "3"}) ASSERT_TRUE(a->PublishMessage("lobby", m));
    // Both have the first three lines before sail2 publishes the fourth. Without this wait, lines
    // from two senders could arrive in either order and the exact comparison below would be
    // unreliable.
    ASSERT_TRUE(this->Pump([&] { return b.rec.lines.size() == 3 && a.rec.lines.size() == 3; }));
    ASSERT_TRUE(b->PublishMessage("lobby", "4"));
    const std::vector<std::string> expected = {"lobby sail1: 1", "lobby sail1: 2", "lobby sail1: 3",
                                               "lobby sail2: 4"};
    ASSERT_TRUE(this->Pump([&] { return a.rec.lines.size() == 4 && b.rec.lines.size() == 4; }));
    EXPECT_EQ(a.rec.lines, expected);
    EXPECT_EQ(b.rec.lines, expected);
    EXPECT_EQ(a->FindChannel("lobby")->messages(), (std::vector<std::string>{"1", "2", "3", "4"}));

    // Not a subscriber: nothing, by the time its own later line comes back.
    ASSERT_TRUE(c->PublishMessage("other", "fence"));
    ASSERT_TRUE(this->Pump([&] { return c.rec.HasLine("other sail3: fence"); }));
    EXPECT_EQ(c.rec.lines, (std::vector<std::string>{"other sail3: fence"}));

    // A late subscriber gets the last lines asked for, right after the subscription.
    Peer& d = this->Connected("sail4");
    // Four lines have been published and two are asked for, so 3 and 4 are expected. The log keeps
    // events of different kinds in one sequence, which lets the test see that the subscription is
    // reported before its history.
    this->Subscribed(d, {"lobby"}, 2);
    ASSERT_TRUE(this->Pump([&] { return d.rec.lines.size() == 2; }));
    EXPECT_EQ(d.rec.log, (std::vector<std::string>{"subscribed lobby", "line lobby sail1: 3",
                                                   "line lobby sail2: 4"}));
    EXPECT_EQ(d->FindChannel("lobby")->senders(), (std::vector<std::string>{"sail1", "sail2"}));

    // Leaving stops the lines of that channel only.
    ASSERT_TRUE(b->Unsubscribe({"lobby"}));
    ASSERT_TRUE(this->Pump([&] { return b.rec.log.back() == "unsubscribed lobby"; }));
    EXPECT_EQ(b->FindChannel("lobby"), nullptr);
    ASSERT_TRUE(a->PublishMessage("lobby", "5"));
    ASSERT_TRUE(a->PublishMessage("it", "ciao"));
    ASSERT_TRUE(this->Pump([&] { return b.rec.HasLine("it sail1: ciao"); }));
    EXPECT_FALSE(b.rec.HasLine("lobby sail1: 5"));
}

TYPED_TEST(ChatContractTest, FriendsSeeOnlineCustomStatusAndOffline) {
    Peer& c = this->Connected("sail3");  // online before being followed
    Peer& a = this->Connected("sail1");
    ASSERT_TRUE(a->AddFriends({"sail2", "sail3"}));
    // Two friends are added but one status is expected: sail3 is already online, while sail2 has
    // not connected yet and an absent friend is not reported.
    ASSERT_TRUE(this->Pump([&] { return a.rec.statuses.size() == 1; }));
    EXPECT_EQ(a.rec.statuses[0], (Status{"sail3", Online, ""}));

    // Each change is waited for before the next is made. The changes come from different clients,
    // so the order of the list compared below would not be certain otherwise.
    Peer& b = this->Connected("sail2");
    ASSERT_TRUE(this->Pump([&] { return a.rec.statuses.size() == 2; }));
    ASSERT_TRUE(b->SetOnlineStatus(7, "racing"));
    ASSERT_TRUE(this->Pump([&] { return a.rec.statuses.size() == 3; }));
    b->Disconnect();
    ASSERT_TRUE(this->Pump([&] { return a.rec.statuses.size() == 4; }));
    // Destroying the client must still lead to an Offline for its followers. From here on Pump
    // skips this peer.
    c.client.reset();  // gone without Disconnect
    ASSERT_TRUE(this->Pump([&] { return a.rec.statuses.size() == 5; }));
    const std::vector<Status> expected = {{"sail3", Online, ""},
                                          {"sail2", Online, ""},
                                          {"sail2", 7, "racing"},
                                          {"sail2", Offline, ""},
                                          {"sail3", Offline, ""}};
    EXPECT_EQ(a.rec.statuses, expected);

    // No longer followed: its coming back is not reported (its later message fences).
    ASSERT_TRUE(a->RemoveFriends({"sail2"}));
    ASSERT_TRUE(b->Connect("regatta", "1.0", "sail2"));
    // The same recorder is used again, so this second connection brings its count to 2.
    ASSERT_TRUE(this->Pump([&] { return b.rec.connected == 2; }));
    ASSERT_TRUE(b->SetOnlineStatus(5, "away"));
    // Sent after both the connection and the status change, so if either were still reported to
    // sail1, it should be there by the time this message is.
    ASSERT_TRUE(b->SendPrivateMessage("sail1", "fence"));
    ASSERT_TRUE(this->Pump([&] { return a.rec.HasPrivate("fence"); }));
    EXPECT_EQ(a.rec.statuses, expected);
}

TYPED_TEST(ChatContractTest, SendsFailClearlyWhenNotConnectedOrRefused) {
    using Call = std::function<bool(chat::ChatClient&)>;
    // Each call has valid arguments, so a false result can come from the connection state alone.
    // The same table is run on a client that never connected and on one still connecting.
    const Call calls[] = {
        [](auto& c) { return c.Subscribe({"lobby"}, 5); },
        [](auto& c) { return c.Unsubscribe({"lobby"}); },
        [](auto& c) { return c.PublishMessage("lobby", "hi"); },
        [](auto& c) { return c.SendPrivateMessage("sail2", "hi"); },
        [](auto& c) { return c.AddFriends({"sail2"}); },
        [](auto& c) { return c.RemoveFriends({"sail2"}); },
        [](auto& c) { return c.SetOnlineStatus(Online, ""); },
    };
    Peer& idle = this->NewPeer();
    for (const auto& call : calls) EXPECT_FALSE(call(*idle.client));
    idle->Disconnect();  // harmless
    idle->Service();
    // Neither the refused calls nor a Disconnect without a connection may produce a state change.
    EXPECT_TRUE(idle.rec.states.empty());

    Peer& connecting = this->NewPeer();
    ASSERT_TRUE(connecting->Connect("regatta", "1.0", "sail9"));
    // No Service runs between Connect and these calls, and a connection is reported from Service,
    // so the client is still Connecting for all of them.
    for (const auto& call : calls) EXPECT_FALSE(call(*connecting.client));

    Peer& a = this->Connected("sail1");
    const std::string tooLong(chat::ChatNames::kMaxMessageBytes + 1, 'x');
    // This client is connected, so here the arguments are at fault. In the two lists that mix a
    // good name with a bad one, the single bad entry is enough to refuse the whole call.
    const Call refused[] = {
        [](auto& c) { return c.Subscribe({}, 0); },
        [](auto& c) {
            return c.Subscribe({"lobby", ""}, 0);
        },
        [](auto& c) { return c.PublishMessage("lob\nby", "hi"); },
        [&](auto& c) { return c.PublishMessage("lobby", tooLong); },
        [](auto& c) { return c.SendPrivateMessage("sail:2", "hi"); },
        [&](auto& c) { return c.SendPrivateMessage("sail2", tooLong); },
        [](auto& c) {
            return c.AddFriends({"sail2", "bad:id"});
        },
    };
    for (const auto& call : refused) EXPECT_FALSE(call(*a.client));
    // Pins the limit from the accepted side: exactly kMaxMessageBytes passes, while tooLong, one
    // byte more, was refused above.
    EXPECT_TRUE(
        a->SendPrivateMessage("sail2", std::string(chat::ChatNames::kMaxMessageBytes, 'x')));
}

TYPED_TEST(ChatContractTest, DisconnectStopsDeliveriesAndConnectStartsAgain) {
    Peer& a = this->Connected("sail1");
    Peer& b = this->Connected("sail2");
    this->Subscribed(a, {"lobby"});
    this->Subscribed(b, {"lobby"});

    a->Disconnect();
    // The state changes inside the call and sends are refused from then on, but the recorder hears
    // of the end later, from Service.
    EXPECT_EQ(a->state(), ChatState::Disconnecting);
    EXPECT_FALSE(a->PublishMessage("lobby", "late"));
    ASSERT_TRUE(b->PublishMessage("lobby", "after"));
    ASSERT_TRUE(b->SendPrivateMessage("sail1", "after"));
    // sail2 gets its own line and the copy of its private message back, which shows that both were
    // really sent after sail1 left. Without that, the empty lists below would prove nothing.
    ASSERT_TRUE(this->Pump([&] {
        return a.rec.disconnected == 1 && b.rec.HasLine("lobby sail2: after") &&
               b.rec.HasPrivate("after");
    }));
    // Further services give a late delivery or a second disconnect report the chance to appear
    // before the counts are checked.
    for (int i = 0; i < 3; ++i) a->Service();
    EXPECT_EQ(a->state(), ChatState::Disconnected);
    EXPECT_EQ(a->disconnectedCause(), chat::DisconnectCause::ClientDisconnected);
    EXPECT_EQ(a.rec.disconnected, 1);
    EXPECT_TRUE(a.rec.lines.empty());
    EXPECT_TRUE(a.rec.privates.empty());
    EXPECT_EQ(a.rec.states.back(), ChatState::Disconnected);

    ASSERT_TRUE(a->Connect("regatta", "1.0", "sail1"));
    ASSERT_TRUE(this->Pump([&] { return a.rec.connected == 2; }));
    // Run on a client that has been disconnected, this shows that subscribing works again. The
    // helper counts from the report already recorded in the first session.
    this->Subscribed(a, {"lobby"});
    ASSERT_TRUE(b->SendPrivateMessage("sail1", "again"));
    ASSERT_TRUE(this->Pump([&] { return a.rec.HasPrivate("again"); }));
}

// What piles up while a game is busy comes out a few lines per Service, in order, and the
// channels keep only their newest lines.
TYPED_TEST(ChatContractTest, AFloodIsHandedOverAFewLinesPerServiceInOrder) {
    Peer& a = this->Connected("sail1");
    Peer& b = this->Connected("sail2");
    this->Subscribed(a, {"lobby"});
    this->Subscribed(b, {"lobby"});
    constexpr int kLines = 150, kPrivates = 40;
    for (int i = 0; i < kLines; ++i) ASSERT_TRUE(a->PublishMessage("lobby", std::to_string(i)));
    for (int i = 0; i < kPrivates; ++i)
        ASSERT_TRUE(a->SendPrivateMessage("sail2", "p" + std::to_string(i)));
    // The sender has everything back, so the receiver has it queued.
    ASSERT_TRUE(this->PumpOnly(
        {&a}, [&] { return a.rec.lines.size() == kLines && a.rec.privates.size() == kPrivates; }));
    std::size_t most = 0;
    // PumpOnly services sail2 once before it calls this condition, which then services it again.
    // Only the second call is measured, as the growth between two counts, so most holds the
    // largest batch of a single Service.
    ASSERT_TRUE(this->PumpOnly({&b}, [&] {
        const std::size_t before = b.rec.lines.size() + b.rec.privates.size();
        b->Service();
        most = std::max(most, b.rec.lines.size() + b.rec.privates.size() - before);
        return b.rec.lines.size() == kLines && b.rec.privates.size() == kPrivates;
    }));
    EXPECT_LE(most, chat::ChatClient::kLinesPerService);
    // Keeps the upper bound from passing on nothing: at least one measured Service must have
    // handed something over.
    EXPECT_GT(most, 0u);
    for (int i = 0; i < kLines; ++i) EXPECT_EQ(b.rec.lines[i], "lobby sail1: " + std::to_string(i));
    for (int i = 0; i < kPrivates; ++i)
        EXPECT_EQ(b.rec.privates[i].message, "p" + std::to_string(i));
    const auto* lobby = b->FindChannel("lobby");
    ASSERT_NE(lobby, nullptr);
    // All 150 lines reached the listener, but the channel keeps no more than its limit. Its last
    // message is 149, so it is the oldest that were let go. The private channel has a smaller
    // limit of its own and ends with p39.
    EXPECT_EQ(lobby->messageCount(), static_cast<std::size_t>(chat::ChatNames::kHistoryLimit));
    EXPECT_EQ(lobby->messages().back(), std::to_string(kLines - 1));
    const auto* inbox = b->FindChannel("sail2:sail1");
    ASSERT_NE(inbox, nullptr);
    EXPECT_EQ(inbox->messageCount(), chat::ChatClient::kPrivateLines);
    EXPECT_EQ(inbox->messages().back(), "p" + std::to_string(kPrivates - 1));
}

// A receiver that does not keep up holds a bounded queue: what comes while it is full is
// dropped with a warning, and once it is served messages come through again.
TYPED_TEST(ChatContractTest, TheQueueOfAGameThatDoesNotKeepUpIsBounded) {
    Peer& a = this->Connected("sail1");
    Peer& b = this->Connected("sail2");
    const std::string big(60 * 1024, 'x');
    constexpr std::size_t kSent = 200;
    for (std::size_t i = 0; i < kSent; ++i) {
        ASSERT_TRUE(a->SendPrivateMessage("sail2", big));
        a->Service();  // the sender keeps up with its own copies
    }
    // The count expected to get in, where the last message is the one that takes the queue past
    // the limit. With a limit of 100 and messages of 30, 100 / 30 + 1 = 4: three make 90, and the
    // fourth still enters.
    const std::size_t room = chat::ChatClient::kMaxQueuedBytes / big.size() + 1;
    // Every message reached the receiver's client: queued, or dropped once the queue was full.
    ASSERT_TRUE(this->PumpOnly({&a}, [&] { return b->queued() + b->droppedOnArrival() >= kSent; }));
    // Sail2 is serviced for the first time since the flood. Once its queue is empty, the messages
    // it recorded are the ones that had found room.
    ASSERT_TRUE(this->PumpOnly({&b}, [&] { return b->queued() == 0; }));
    EXPECT_EQ(b.rec.privates.size(), room);
    ASSERT_FALSE(b.rec.debug.empty());
    EXPECT_NE(b.rec.debug.front().find("dropped on arrival"), std::string::npos);
    ASSERT_TRUE(a->SendPrivateMessage("sail2", "after"));
    ASSERT_TRUE(this->PumpOnly({&a, &b}, [&] { return b.rec.HasPrivate("after"); }));
}

// Names with separators or wildcards are plain names: they reach neither another
// application's channels nor other channels of their own.
TYPED_TEST(ChatContractTest, ApplicationsAndNamesStayApart) {
    // The names are chosen to collide if they were simply joined with colons: g with channel:x and
    // g:channel with x both give g:channel:x. The user u1 exists in two applications, so an inbox
    // found by user name alone would mix them up.
    Peer& p = this->Connected("u1", "g");
    Peer& q = this->Connected("u2", "g:channel");
    Peer& r = this->Connected("u1", "g:inbox");
    this->Subscribed(p, {"channel:x", "lobby*"});
    this->Subscribed(q, {"x"});

    ASSERT_TRUE(q->PublishMessage("x", "from q"));
    ASSERT_TRUE(q->SendPrivateMessage("u1", "to u1 of g:channel"));
    ASSERT_TRUE(r->SendPrivateMessage("u1", "to u1 of g:inbox"));
    ASSERT_TRUE(this->Pump([&] {
        return q.rec.HasLine("x u2: from q") && q.rec.HasPrivate("to u1 of g:channel") &&
               r.rec.HasPrivate("to u1 of g:inbox");
    }));
    // The subscription to lobby* must not act as a pattern, so this line should reach nobody here.
    // It is sent before the message to myself, which fences the check.
    ASSERT_TRUE(p->PublishMessage("lobby1", "not subscribed"));
    ASSERT_TRUE(p->PublishMessage("channel:x", "from p"));
    ASSERT_TRUE(p->SendPrivateMessage("u1", "to myself"));
    ASSERT_TRUE(this->Pump([&] { return p.rec.HasPrivate("to myself"); }));
    // Holds both halves of the rule: the line from q, published to x in the other application, is
    // absent, and so is the one sent to lobby1.
    EXPECT_EQ(p.rec.lines, (std::vector<std::string>{"channel:x u1: from p"}));
    EXPECT_EQ(p.rec.privates, (std::vector<Private>{{"u1", "to myself", "u1:u1"}}));
    EXPECT_EQ(q.rec.lines, (std::vector<std::string>{"x u2: from q"}));
    // The u1 of g:inbox has its own message and not the one sent to the u1 of g:channel.
    EXPECT_EQ(r.rec.privates.size(), 1u);
}

}  // namespace
