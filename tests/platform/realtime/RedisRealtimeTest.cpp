// What only the Redis client has: names escaped into keys, applications kept apart on one
// broker, and a room channel that anyone on the broker can write to.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/RealtimeClientBase.h"
#include "platform/realtime/RealtimeTestKit.h"
#include "platform/realtime/RedisKeys.h"
#include "platform/realtime/RedisRealtimeClient.h"
#include "platform/redis/RedisCommand.h"
#include "support/RedisServer.h"

namespace {

TEST(RedisKeysTest, NamesAreEscapedSoNoneReachesAnotherKey) {
    struct Case {
        std::string name, escaped;
    };
    const Case cases[] = {
        {"sail12-sail34", "sail12-sail34"},
        {"a:b", "a%3Ab"},
        {"50%", "50%25"},
        {"*?[x]", "%2A%3F%5Bx%5D"},
        {"sp ace", "sp%20ace"},
        {"\xC3\xA8", "%C3%A8"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(realtime::RedisKeys::Escape(c.name), c.escaped) << c.name;
    // "a:b" and "a%3Ab" must not meet.
    EXPECT_NE(realtime::RedisKeys::Escape("a:b"), realtime::RedisKeys::Escape("a%3Ab"));

    realtime::RedisKeys keys("my:app");
    EXPECT_EQ(keys.Presence("sail:7"), "rt:my%3Aapp:presence:sail%3A7");
    EXPECT_EQ(keys.Room("x:presence:sail7", "players"),
              "rt:my%3Aapp:room:x%3Apresence%3Asail7:players");
}

class RedisRealtimeTest : public ::testing::Test {
  protected:
    struct Side {
        support::TestGame game{Options()};
        std::unique_ptr<realtime::RealtimeClient> client;
        std::unique_ptr<rt_test::Recorder> rec;
        std::shared_ptr<rt_test::StreamLog> stream = std::make_shared<rt_test::StreamLog>();
        static support::TestGame::Options Options() {
            support::TestGame::Options o;
            o.frameDelta = 0.05f;
            return o;
        }
    };

    void SetUp() override {
        REDIS_SERVER_OR_SKIP();
        server = std::make_unique<support::RedisServer>();
    }
    void TearDown() override {
        while (!sides.empty()) sides.pop_back();
    }

    Side& NewSide(const std::string& appId) {
        auto side = std::make_unique<Side>();
        auto& s = side->game->settings();
        s.Set("services.redis_host", server->host());
        s.Set("services.redis_port", std::to_string(server->port()));
        s.Set("realtime.app_id", appId);
        side->client = std::make_unique<realtime::RedisRealtimeClient>(side->game.game());
        side->rec = std::make_unique<rt_test::Recorder>(side->game.game());
        side->client->AddListener(*side->rec);
        side->client->RegisterPrefab("NetworkBoat", rt_test::CounterBoat(side->stream));
        sides.push_back(std::move(side));
        return *sides.back();
    }

    template <class P>
    bool PumpUntil(P&& pred) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!pred()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            for (auto& s : sides) s->game.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

    void ToRoom(Side& s, const std::string& user, const std::string& room) {
        ASSERT_TRUE(s.client->Connect(user));
        ASSERT_TRUE(PumpUntil([&] { return s.rec->Has("regions"); }));
        ASSERT_TRUE(s.client->ConnectToRegion(s.rec->regions.at(0).code));
        ASSERT_TRUE(PumpUntil([&] { return s.rec->Has("master"); }));
        s.client->JoinOrCreateRoom(room);
        ASSERT_TRUE(PumpUntil([&] { return s.rec->Has("joined"); }));
    }

    // A plain connection to the broker, as anyone who can reach it has.
    std::vector<std::string> Raw(const std::vector<std::string>& args) {
        timeval tv{2, 0};
        redisContext* c = redisConnectWithTimeout(server->host().c_str(), server->port(), tv);
        std::vector<std::string> out;
        if (!c || c->err) {
            if (c) redisFree(c);
            ADD_FAILURE() << "no raw connection";
            return out;
        }
        auto* r = redis::Command(c, args);
        if (r && r->type == REDIS_REPLY_ARRAY) {
            for (size_t i = 0; i < r->elements; ++i)
                out.emplace_back(r->element[i]->str, r->element[i]->len);
        }
        if (r) freeReplyObject(r);
        redisFree(c);
        return out;
    }

    std::unique_ptr<support::RedisServer> server;
    std::vector<std::unique_ptr<Side>> sides;
};

TEST_F(RedisRealtimeTest, ApplicationsOnOneBrokerNeverMeetAndKeepToTheirKeys) {
    auto& one = NewSide("one");
    auto& two = NewSide("two:*");
    // Room and user names shaped like other keys stay inside their own.
    ToRoom(one, "alice", "x:presence:bob");
    ToRoom(two, "bob", "x:presence:bob");
    EXPECT_TRUE(one.rec->Has("created"));
    EXPECT_TRUE(two.rec->Has("created"));  // same name, another application: another room
    EXPECT_EQ(one.client->playerCount(), 1);

    one.client->FindFriends({"bob"});
    ASSERT_TRUE(PumpUntil([&] { return one.rec->friendAnswers == 1; }));
    EXPECT_FALSE(one.rec->friends.at(0).isOnline);

    const std::regex allowed(
        "rt:(one|two%3A%2A):(presence:[A-Za-z0-9%._-]+|"
        "room:[A-Za-z0-9%._-]+:(players|info|objects|actors|events|meta)|"
        "actor:[A-Za-z0-9%._-]+:[A-Za-z0-9%._-]+)");
    auto keys = Raw({"KEYS", "*"});
    EXPECT_FALSE(keys.empty());
    for (const auto& k : keys) EXPECT_TRUE(std::regex_match(k, allowed)) << k;
    for (const auto& ch : Raw({"PUBSUB", "CHANNELS"})) {
        EXPECT_TRUE(std::regex_match(ch, std::regex("rt:(one|two%3A%2A):room:[A-Za-z0-9%._-]+")))
            << ch;
    }
}

TEST_F(RedisRealtimeTest, JunkOnTheRoomChannelIsIgnored) {
    auto& a = NewSide("junk");
    auto& b = NewSide("junk");
    ToRoom(a, "sailA", "duel");
    ToRoom(b, "sailB", "duel");
    ASSERT_NE(a.client->Instantiate("NetworkBoat", {}, {1, 0, 0, 0}), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return b.stream->read.size() >= 2; }));

    const std::string channel = realtime::RedisKeys("junk").RoomChannel("duel");
    for (const std::string& junk :
         {std::string(), std::string("nonsense"), std::string("7|{"), std::string("x|{}"),
          std::string("99|{\"t\":\"create\",\"view\":2001}"),
          std::string("0|{\"t\":\"stream\",\"view\":1001,\"owner\":1,\"v\":[\"text\"]}"),
          std::string("0|{\"t\":\"stream\",\"view\":1001,\"owner\":1,\"v\":[99999999999]}"),
          std::string("99|{\"t\":\"leave\",\"actor\":\"1\"}")}) {
        Raw({"PUBLISH", channel, junk});
    }
    std::size_t read = b.stream->read.size();
    ASSERT_TRUE(PumpUntil([&] { return b.stream->read.size() >= read + 5; }));
    EXPECT_EQ(b.stream->badReads, 0);
    EXPECT_EQ(rt_test::Views(b.game.game()).size(), 1u);
    EXPECT_EQ(b.client->playerCount(), 2);
}

TEST_F(RedisRealtimeTest, PresenceOutlivesAGoneGameByLessThanTenSeconds) {
    auto& a = NewSide("presence");
    ToRoom(a, "sailA", "duel");
    auto pttl = Raw({"EVAL", "return {tostring(redis.call('PTTL', KEYS[1]))}", "1",
                     realtime::RedisKeys("presence").Presence("sailA")});
    ASSERT_EQ(pttl.size(), 1u);
    const int ms = std::stoi(pttl[0]);
    EXPECT_GT(ms, 0);
    EXPECT_LE(ms, 10000);
}

TEST_F(RedisRealtimeTest, AGameHearsNoneOfItsOwnRecords) {
    auto& a = NewSide("echo");
    auto& b = NewSide("echo");
    ToRoom(a, "sailA", "duel");
    ToRoom(b, "sailB", "duel");
    ASSERT_TRUE(PumpUntil([&] { return a.client->playerCount() == 2; }));
    ASSERT_NE(a.client->Instantiate("NetworkBoat", {}, {1, 0, 0, 0}), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return b.stream->read.size() >= 5; }));
    // What reaches a's queue between its frames would be its own records coming back.
    auto* client = dynamic_cast<realtime::RealtimeClientBase*>(a.client.get());
    ASSERT_NE(client, nullptr);
    for (int i = 0; i < 5; ++i) {
        a.game.Step(2);  // one network tick
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(client->queuedEvents(), 0u);
    }
}

TEST_F(RedisRealtimeTest, DestroyingAClientNeverWaitsForAHungBroker) {
    // A broker that takes the connection and never answers.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(fd, 8), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);

    support::TestGame game;
    game->settings().Set("services.redis_host", "127.0.0.1");
    game->settings().Set("services.redis_port", std::to_string(ntohs(addr.sin_port)));
    auto client = std::make_unique<realtime::RedisRealtimeClient>(game.game());
    ASSERT_TRUE(client->Connect("sailA"));
    game.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the thread waits on PING
    auto start = std::chrono::steady_clock::now();
    client.reset();
    auto took = std::chrono::steady_clock::now() - start;
    // The broker call's own stall limit is 2 s; destruction does not wait for it (the bound
    // leaves a loaded machine room, and is still well short of the stall).
    EXPECT_LT(took, std::chrono::milliseconds(1500));
    close(fd);
}

}  // namespace
