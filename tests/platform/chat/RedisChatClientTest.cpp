#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "ChatRecorder.h"
#include "platform/chat/ChatNames.h"
#include "platform/chat/RedisChatClient.h"
#include "platform/chat/RedisKeyspace.h"
#include "platform/engine/io/Settings.h"
#include "platform/redis/RedisCommand.h"
#include "support/RedisServer.h"

namespace {

using chat::RedisChatClient;
using chattest::ChatRecorder;

// A bound for the network: generous, as a loaded machine may take seconds.
bool Pump(chat::ChatClient& client, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (true) {
        client.Service();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

RedisChatClient::Options OptionsFor(const support::RedisServer& server) {
    RedisChatClient::Options o;
    o.host = server.host();
    o.port = server.port();
    return o;
}

// Runs one command on the test's own connection; returns the integer or string answer.
std::string Redis(const support::RedisServer& server, std::vector<std::string> args) {
    redisContext* c = redisConnect(server.host().c_str(), server.port());
    auto* r = redis::Command(c, args);
    std::string out;
    if (r && r->type == REDIS_REPLY_INTEGER) out = std::to_string(r->integer);
    if (r && r->str) out.assign(r->str, r->len);
    if (r) freeReplyObject(r);
    redisFree(c);
    return out;
}

TEST(RedisChatClientTest, UnreachableServerEndsInDisconnected) {
    ChatRecorder rec;
    RedisChatClient::Options o;
    o.port = support::FreeLoopbackPort();  // nothing listens there
    RedisChatClient client(rec, o);
    ASSERT_TRUE(client.Connect("regatta", "1.0", "sail1"));
    ASSERT_TRUE(Pump(client, [&] { return rec.disconnected == 1; }));
    EXPECT_EQ(rec.connected, 0);
    EXPECT_EQ(client.disconnectedCause(), chat::DisconnectCause::ServerUnreachable);
    ASSERT_FALSE(rec.debug.empty());
    EXPECT_NE(rec.debug[0].find("cannot connect to redis at 127.0.0.1:"), std::string::npos);
    EXPECT_FALSE(client.PublishMessage("lobby", "hi"));
}

TEST(RedisChatClientTest, LosingTheServerEndsInDisconnected) {
    REDIS_SERVER_OR_SKIP();
    support::RedisServer server;
    ChatRecorder rec;
    RedisChatClient client(rec, OptionsFor(server));
    ASSERT_TRUE(client.Connect("regatta", "1.0", "sail1"));
    ASSERT_TRUE(Pump(client, [&] { return rec.connected == 1; }));
    server.Stop();
    ASSERT_TRUE(Pump(client, [&] { return rec.disconnected == 1; }));
    EXPECT_EQ(client.disconnectedCause(), chat::DisconnectCause::ConnectionLost);
    EXPECT_FALSE(client.SendPrivateMessage("sail2", "hi"));
}

TEST(RedisChatClientTest, PresenceExpiresSoADeadClientIsSeenOffline) {
    REDIS_SERVER_OR_SKIP();
    support::RedisServer server;
    const chat::RedisKeyspace keys("regatta");
    // Short, so a friend's end is soon seen; long enough that a loaded machine's stall of the
    // client's thread does not let its own key lapse.
    auto o = OptionsFor(server);
    o.presenceTtlMs = 1500;
    ChatRecorder rec;
    RedisChatClient client(rec, o);
    ASSERT_TRUE(client.Connect("regatta", "1.0", "sail1"));
    ASSERT_TRUE(Pump(client, [&] { return rec.connected == 1; }));

    // Its own key lives only as long as it is refreshed, and goes with the session.
    const int ttl = std::stoi(Redis(server, {"PTTL", keys.Presence("sail1")}));
    EXPECT_GT(ttl, 0);
    EXPECT_LE(ttl, 1500);

    // What a client that died leaves behind: its presence, seen, then nobody to refresh it.
    Redis(server, {"SET", keys.Presence("sail2"), "1\n"});
    ASSERT_TRUE(client.AddFriends({"sail2"}));
    ASSERT_TRUE(Pump(client, [&] { return rec.statuses.size() == 1; }));
    Redis(server, {"PEXPIRE", keys.Presence("sail2"), "100"});
    ASSERT_TRUE(Pump(client, [&] { return rec.statuses.size() == 2; }));
    EXPECT_EQ(rec.statuses[0], (ChatRecorder::Status{"sail2", chat::ChatUserStatus::Online, ""}));
    EXPECT_EQ(rec.statuses[1], (ChatRecorder::Status{"sail2", chat::ChatUserStatus::Offline, ""}));

    client.StopThread();
    EXPECT_EQ(Redis(server, {"EXISTS", keys.Presence("sail1")}), "0");
    ASSERT_TRUE(Pump(client, [&] { return rec.disconnected == 1; }));
}

// The sender of a private message or a public line is the one its channel names; a body that
// names another sender or receiver, or a channel that names more than one sender, is dropped.
TEST(RedisChatClientTest, SenderIsTheOneTheChannelNames) {
    REDIS_SERVER_OR_SKIP();
    support::RedisServer server;
    ChatRecorder rec;
    RedisChatClient client(rec, OptionsFor(server));
    ASSERT_TRUE(client.Connect("regatta", "1.0", "sail1"));
    ASSERT_TRUE(Pump(client, [&] { return rec.connected == 1; }));
    ASSERT_TRUE(client.Subscribe({"lobby"}));
    ASSERT_TRUE(Pump(client, [&] { return rec.subscribedCount() == 1; }));

    const std::string inbox = "chat:regatta:inbox:sail1:";
    const struct {
        std::string channel, body;
    } dropped[] = {
        {inbox + "sail2", "sail3\nsail1\nforged sender"},
        {inbox + "sail2", "sail2\nsail9\nanother receiver"},
        {inbox + "sail2:sail3", "sail2:sail3\nsail1\ntwo names"},
        {inbox + "sail2", "sail2\nsail1"},
    };
    for (const auto& d : dropped) Redis(server, {"PUBLISH", d.channel, d.body});
    Redis(server, {"PUBLISH", "chat:regatta:channel:lobby:sail2:sail3", "7\ntwo names"});
    Redis(server, {"PUBLISH", "chat:regatta:channel:other:sail2", "8\nnot joined"});
    // What passes, sent last: once it is in, everything before was read.
    Redis(server, {"PUBLISH", "chat:regatta:channel:lobby:sail2", "9\nhello"});
    Redis(server, {"PUBLISH", inbox + "sail2", "sail2\nsail1\nhi"});
    ASSERT_TRUE(Pump(client, [&] { return !rec.privates.empty(); }));
    ASSERT_EQ(rec.privates.size(), 1u);
    EXPECT_EQ(rec.privates[0].sender, "sail2");
    EXPECT_EQ(rec.privates[0].message, "hi");
    EXPECT_EQ(rec.lines, (std::vector<std::string>{"lobby sail2: hello"}));
}

// A modified client can publish more than any client sends: too long a private message, line
// or status message is dropped on arrival with a warning, and what follows comes through.
TEST(RedisChatClientTest, WhatIsLongerThanAnyClientSendsIsDroppedOnArrival) {
    REDIS_SERVER_OR_SKIP();
    support::RedisServer server;
    ChatRecorder rec;
    RedisChatClient client(rec, OptionsFor(server));
    ASSERT_TRUE(client.Connect("regatta", "1.0", "sail1"));
    ASSERT_TRUE(Pump(client, [&] { return rec.connected == 1; }));
    ASSERT_TRUE(client.Subscribe({"lobby"}));
    ASSERT_TRUE(Pump(client, [&] { return rec.subscribedCount() == 1; }));
    const std::string tooLong(chat::ChatNames::kMaxMessageBytes + 1, 'x');
    const std::string longest(chat::ChatNames::kMaxMessageBytes, 'y');
    const std::string huge(1 << 20, 'z');
    const std::string inbox = "chat:regatta:inbox:sail1:sail9";
    int number = 5;
    for (const auto* body : {&tooLong, &huge}) {
        Redis(server, {"PUBLISH", inbox, "sail9\nsail1\n" + *body});
        Redis(server, {"PUBLISH", "chat:regatta:channel:lobby:sail9",
                       std::to_string(number++) + "\n" + *body});
    }
    Redis(server, {"PUBLISH", inbox, "sail9\nsail1\n" + longest});
    Redis(server, {"PUBLISH", "chat:regatta:channel:lobby:sail9", "9\nafter"});
    ASSERT_TRUE(Pump(client, [&] { return rec.lines.size() == 1 && rec.privates.size() == 1; }));
    EXPECT_EQ(rec.privates[0].message.size(), longest.size());
    EXPECT_EQ(rec.lines[0], "lobby sail9: after");
    EXPECT_EQ(client.droppedOnArrival(), 4u);
    // Reported as they are dropped, a count at a time.
    std::size_t reported = 0;
    for (const auto& line : rec.debug) {
        const auto at = line.find(" lines or messages of other users dropped on arrival");
        if (at != std::string::npos) reported += std::stoul(line.substr(6, at - 6));
    }
    EXPECT_EQ(reported, 4u);
}

// A writer's number orders only that writer's lines: whatever number a modified client puts
// on its own lines (a broker without access control lets it publish them by hand), the
// others' lines still come, live and in the history after a reconnection; a number far ahead
// of the channel's counter is refused.
TEST(RedisChatClientTest, OneWritersLineNumbersHideNoOtherWritersLines) {
    REDIS_SERVER_OR_SKIP();
    support::RedisServer server;
    const std::string forger = "chat:regatta:channel:lobby:sail9";
    const struct {
        const char* what;
        std::string number;
        bool shown;  // the forged line itself
    } cases[] = {
        {"far ahead of the counter", "9000000000000000000", false},
        {"ahead, within reach", "999999", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Redis(server, {"FLUSHALL"});
        ChatRecorder rec, writerRec;
        RedisChatClient client(rec, OptionsFor(server));
        RedisChatClient writer(writerRec, OptionsFor(server));
        ASSERT_TRUE(client.Connect("regatta", "1.0", "sail1"));
        ASSERT_TRUE(writer.Connect("regatta", "1.0", "sail2"));
        ASSERT_TRUE(Pump(client, [&] { return rec.connected == 1; }));
        ASSERT_TRUE(Pump(writer, [&] { return writerRec.connected == 1; }));
        ASSERT_TRUE(client.Subscribe({"lobby"}, 10));
        ASSERT_TRUE(Pump(client, [&] { return rec.subscribedCount() == 1; }));

        ASSERT_TRUE(writer.PublishMessage("lobby", "before"));
        ASSERT_TRUE(Pump(client, [&] { return rec.lines.size() == 1; }));
        Redis(server, {"PUBLISH", forger, c.number + "\nforged"});
        // Written into the forger's past lines and the channel's index too.
        Redis(server, {"RPUSH", "chat:regatta:history:lobby:sail9", c.number + "\nforged"});
        Redis(server, {"ZADD", "chat:regatta:writers:lobby", c.number, "sail9"});
        ASSERT_TRUE(writer.PublishMessage("lobby", "after"));
        ASSERT_TRUE(Pump(client, [&] { return rec.HasLine("lobby sail2: after"); }));
        std::vector<std::string> live = {"lobby sail2: before"};
        if (c.shown) live.push_back("lobby sail9: forged");
        live.push_back("lobby sail2: after");
        EXPECT_EQ(rec.lines, live);

        // A game joining now reads the history: the writer's lines, all of them.
        ChatRecorder lateRec;
        RedisChatClient late(lateRec, OptionsFor(server));
        ASSERT_TRUE(late.Connect("regatta", "1.0", "sail3"));
        ASSERT_TRUE(Pump(late, [&] { return lateRec.connected == 1; }));
        ASSERT_TRUE(late.Subscribe({"lobby"}, 10));
        ASSERT_TRUE(Pump(late, [&] { return lateRec.subscribedCount() == 1; }));
        ASSERT_TRUE(writer.PublishMessage("lobby", "later"));
        ASSERT_TRUE(Pump(late, [&] { return lateRec.HasLine("lobby sail2: later"); }));
        EXPECT_TRUE(lateRec.HasLine("lobby sail2: before"));
        EXPECT_TRUE(lateRec.HasLine("lobby sail2: after"));
        EXPECT_EQ(lateRec.HasLine("lobby sail9: forged"), c.shown);
    }
}

TEST(RedisChatClientTest, OptionsComeFromSettings) {
    const RedisChatClient::Options defaults;
    EXPECT_EQ(defaults.host, "127.0.0.1");
    EXPECT_EQ(defaults.port, 6379);
    engine::Settings settings;
    settings.Set("services.redis_host", "10.0.0.5");
    settings.Set("services.redis_port", "6390");
    settings.Set("chat.presence_ttl_ms", "2000");
    auto o = RedisChatClient::Options::FromSettings(settings);
    EXPECT_EQ(o.host, "10.0.0.5");
    EXPECT_EQ(o.port, 6390);
    EXPECT_EQ(o.presenceTtlMs, 2000);
    settings.Set("services.redis_port", "63x");
    EXPECT_EQ(RedisChatClient::Options::FromSettings(settings).port, 6379);
}

TEST(RedisKeyspaceTest, NamesAreEscapedOneToOne) {
    EXPECT_EQ(chat::RedisKeyspace::Escape("sail42"), "sail42");
    EXPECT_EQ(chat::RedisKeyspace::Escape("a:b*c?[d] e%"), "a%3Ab%2Ac%3F%5Bd%5D%20e%25");
    EXPECT_EQ(chat::RedisKeyspace("g").Channel("channel:x"), "chat:g:channel:channel%3Ax");
    EXPECT_NE(chat::RedisKeyspace("g").Channel("channel:x"),
              chat::RedisKeyspace("g:channel").Channel("x"));
    EXPECT_NE(chat::RedisKeyspace("").Inbox("a", "b"), chat::RedisKeyspace("a").Inbox("", "b"));
    EXPECT_EQ(chat::RedisKeyspace("g").Inbox("to", "a:b"), "chat:g:inbox:to:a%3Ab");
}

// The sender read back from a channel name: exactly one escaped name after the head.
TEST(RedisKeyspaceTest, NamedAfterReadsOneEscapedName) {
    const std::string head = "chat:g:inbox:me:";
    const struct {
        std::string channel;
        std::optional<std::string> sender;
    } cases[] = {
        {head + "sail42", "sail42"},
        {head + "a%3Ab", "a:b"},
        {head + "sail1:sail2", std::nullopt},  // a longer name the pattern also matches
        {head + "a%3ab", std::nullopt},        // not as the escape writes it
        {head + "a%41", std::nullopt},         // an escaped plain byte
        {head + "a%4", std::nullopt},
        {head, std::nullopt},
        {"chat:g:inbox:other:sail42", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chat::RedisKeyspace::NamedAfter(c.channel, head), c.sender) << c.channel;
    }
}

}  // namespace
