// Real-time games on a broker with access control, each as the broker user its login issued:
// two players meet in the room named by both, neither can act for the other's actor, and a
// third player cannot enter.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/realtime/RealtimeTestKit.h"
#include "platform/realtime/RedisKeys.h"
#include "platform/realtime/RedisLink.h"
#include "platform/realtime/RedisRealtimeClient.h"
#include "platform/redis/RedisCommand.h"
#include "platform/redis/RedisFunctions.h"
#include "support/BrokerWithUsers.h"

namespace {

using support::BrokerWithUsers;

class RedisRealtimeAccessTest : public ::testing::Test {
  protected:
    struct Side {
        support::TestGame game;
        std::unique_ptr<realtime::RealtimeClient> client;
        std::unique_ptr<rt_test::Recorder> rec;
        std::shared_ptr<rt_test::StreamLog> stream = std::make_shared<rt_test::StreamLog>();
    };

    void SetUp() override {
        REDIS_SERVER_OR_SKIP();
        env = std::make_unique<BrokerWithUsers>();
        a = env->Login("alice");
        b = env->Login("bruno");
        c = env->Login("carla");
        room = a.serviceId + "-" + b.serviceId;
    }
    void TearDown() override { sides.clear(); }

    Side& NewSide(const BrokerWithUsers::Player& p) {
        auto side = std::make_unique<Side>();
        auto& s = side->game->settings();
        s.Set("services.redis_host", env->redis().host());
        s.Set("services.redis_port", std::to_string(env->redis().port()));
        s.Set("realtime.app_id", BrokerWithUsers::kAppId);
        side->client = std::make_unique<realtime::RedisRealtimeClient>(side->game.game());
        side->client->SetCredential(p.secret);
        side->client->RegisterPrefab("NetworkBoat", rt_test::CounterBoat(side->stream));
        side->rec = std::make_unique<rt_test::Recorder>(side->game.game());
        side->client->AddListener(*side->rec);
        sides.push_back(std::move(side));
        Side& out = *sides.back();
        EXPECT_TRUE(out.client->Connect(p.serviceId));
        EXPECT_TRUE(PumpUntil([&] { return out.rec->Has("regions"); }));
        EXPECT_TRUE(out.client->ConnectToRegion(out.rec->regions.at(0).code));
        EXPECT_TRUE(PumpUntil([&] { return out.rec->Has("master"); }));
        return out;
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

    // One command as the player's broker user; the answer's text ("" for an array).
    std::string As(const BrokerWithUsers::Player& p, const std::vector<std::string>& args,
                   bool* refused = nullptr) {
        timeval tv{2, 0};
        redisContext* ctx = redisConnectWithTimeout("127.0.0.1", env->redis().port(), tv);
        std::string out;
        if (auto* auth = redis::Command(ctx, {"AUTH", p.serviceId, p.secret}))
            freeReplyObject(auth);
        auto* r = redis::Command(ctx, args);
        if (refused) *refused = r && r->type == REDIS_REPLY_ERROR;
        if (r && r->str) out.assign(r->str, r->len);
        if (r && r->type == REDIS_REPLY_INTEGER) out = std::to_string(r->integer);
        if (r) freeReplyObject(r);
        redisFree(ctx);
        return out;
    }

    // The room function as the player would call it by hand, with `actorKeyOf`'s actor record.
    std::vector<std::string> RoomCall(const std::string& op, const std::string& actorKeyOf,
                                      const std::string& actor) {
        realtime::RedisKeys keys(BrokerWithUsers::kAppId);
        return {"FCALL",
                redis::RedisFunctions::kRealtimeRoom,
                "7",
                keys.Room(room, "players"),
                keys.Room(room, "info"),
                keys.Room(room, "objects"),
                keys.Room(room, "actors"),
                keys.Room(room, "events"),
                keys.Room(room, "meta"),
                keys.Actor(actorKeyOf, room),
                op,
                keys.RoomChannel(room),
                "10000",
                "60000",
                actor};
    }

    std::unique_ptr<BrokerWithUsers> env;
    BrokerWithUsers::Player a, b, c;
    std::string room;
    std::vector<std::unique_ptr<Side>> sides;
};

TEST_F(RedisRealtimeAccessTest, TheOpponentCannotMakeAPlayerLeave) {
    auto& sa = NewSide(a);
    sa.client->JoinOrCreateRoom(room);
    ASSERT_TRUE(PumpUntil([&] { return sa.rec->Has("joined"); })) << sa.rec->lines.back();
    auto& sb = NewSide(b);
    sb.client->JoinOrCreateRoom(room);
    ASSERT_TRUE(PumpUntil([&] { return sb.rec->Has("joined") && sa.client->playerCount() == 2; }));
    const std::string aliceActor = "1";  // the first to arrive

    // Through the function with bruno's own record: it is not alice's actor, nothing happens.
    EXPECT_EQ(As(b, RoomCall("leave", b.serviceId, aliceActor)), "1");
    // With alice's record: bruno may not even name it.
    bool refused = false;
    As(b, RoomCall("leave", a.serviceId, aliceActor), &refused);
    EXPECT_TRUE(refused);
    // By hand on the shared structures: alice's next heartbeat puts her back.
    realtime::RedisKeys keys(BrokerWithUsers::kAppId);
    EXPECT_EQ(As(b, {"ZREM", keys.Room(room, "players"), aliceActor}), "1");
    ASSERT_TRUE(PumpUntil([&] {
        return !As(b, {"ZSCORE", keys.Room(room, "players"), aliceActor}).empty();
    }));
    // On the room's channel: a leave naming alice's actor is not news alice acts on. Bruno's
    // nick change, sent after it, tells when it has been read.
    EXPECT_EQ(As(b, {"PUBLISH", keys.RoomChannel(room), "999999|{\"t\":\"leave\",\"actor\":1}"}),
              "2");
    sb.client->SetNickName("Bruno the Second");
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& p : sa.client->players()) {
            if (p.nickName == "Bruno the Second") return true;
        }
        return false;
    }));
    EXPECT_FALSE(sa.rec->Has("left"));
    EXPECT_EQ(sa.client->playerCount(), 2);
}

TEST_F(RedisRealtimeAccessTest, AThirdPlayerCannotEnterTheRoom) {
    auto& sa = NewSide(a);
    sa.client->JoinOrCreateRoom(room);
    ASSERT_TRUE(PumpUntil([&] { return sa.rec->Has("joined"); }));
    auto& sc = NewSide(c);
    sc.client->JoinOrCreateRoom(room);
    ASSERT_TRUE(PumpUntil([&] { return !sc.rec->joinFailures.empty(); }));
    EXPECT_FALSE(sc.rec->Has("joined"));
    EXPECT_EQ(sa.client->playerCount(), 1);
    // Its own room with alice it may make.
    sc.client->JoinOrCreateRoom(c.serviceId + "-" + a.serviceId);
    ASSERT_TRUE(PumpUntil([&] { return sc.rec->Has("joined"); }));
}

// The opponent's modified client speaks on the room's channel by hand, and writes the room's
// structures by hand where its rights reach: what the room function did not write, or the room
// does not hold, changes nothing in the other game, and what it holds brings at most a few
// objects of that player.
TEST_F(RedisRealtimeAccessTest, RoomEventsCountOnlyAsTheRoomHoldsThem) {
    auto& sa = NewSide(a);
    sa.client->JoinOrCreateRoom(room);
    ASSERT_TRUE(PumpUntil([&] { return sa.rec->Has("joined"); }));
    auto& sb = NewSide(b);
    sb.client->JoinOrCreateRoom(room);
    ASSERT_TRUE(PumpUntil([&] { return sb.rec->Has("joined") && sa.client->playerCount() == 2; }));
    ASSERT_NE(sb.client->Instantiate("NetworkBoat", {}, {1, 0, 0, 0}), nullptr);
    ASSERT_TRUE(PumpUntil([&] { return rt_test::Views(sa.game.game()).size() == 1; }));
    const std::string brunoActor = "2";  // the second to arrive

    realtime::RedisKeys keys(BrokerWithUsers::kAppId);
    const std::string channel = keys.RoomChannel(room);
    const auto create = [&](int view) {
        return "{\"t\":\"create\",\"view\":" + std::to_string(view) + ",\"owner\":" + brunoActor +
               ",\"template\":\"NetworkBoat\",\"group\":0,\"pos\":[0,0,0],\"rot\":[1,0,0,0]}";
    };
    const struct {
        const char* what;
        std::string message;
    } forged[] = {
        {"a create without a number", "0|" + create(2002)},
        {"a numbered create the room does not hold", "999999|" + create(2003)},
        {"a leave while still in the room", "999999|{\"t\":\"leave\",\"actor\":2}"},
        {"another player's join", "999999|{\"t\":\"join\",\"actor\":9,\"player\":{\"userId\":\"" +
                                      c.serviceId + "\",\"nick\":\"carla\"}}"},
        {"a nick the room does not hold", "999999|{\"t\":\"nick\",\"actor\":2,\"nick\":\"x\"}"},
    };
    for (const auto& f : forged) {
        bool refused = true;
        As(b, {"PUBLISH", channel, f.message}, &refused);
        EXPECT_FALSE(refused) << f.what << ": the broker lets the room's members publish";
    }
    // 990 boats written into the room by hand (every view id left to Bruno), each announced.
    {
        timeval tv{2, 0};
        redisContext* ctx = redisConnectWithTimeout("127.0.0.1", env->redis().port(), tv);
        ASSERT_TRUE(ctx && !ctx->err);
        if (auto* auth = redis::Command(ctx, {"AUTH", b.serviceId, b.secret}))
            freeReplyObject(auth);
        constexpr int kBoats = 990;
        for (int i = 0; i < kBoats; ++i) {
            const int view = 2010 + i;
            redis::AppendCommand(ctx, {"HSET", keys.Room(room, "objects"),
                                       brunoActor + ":" + std::to_string(view), create(view)});
            redis::AppendCommand(ctx, {"PUBLISH", channel, "999999|" + create(view)});
        }
        for (int i = 0; i < 2 * kBoats; ++i) {
            void* reply = nullptr;
            ASSERT_EQ(redisGetReply(ctx, &reply), REDIS_OK);
            freeReplyObject(reply);
        }
        redisFree(ctx);
    }
    // Bruno's nick change through his game tells when all of it has been read (or Bruno was
    // taken for gone).
    sb.client->SetNickName("Bruno the Second");
    ASSERT_TRUE(PumpUntil([&] {
        for (const auto& p : sa.client->players()) {
            if (p.nickName == "Bruno the Second") return true;
        }
        return sa.client->playerCount() != 2;
    }));
    EXPECT_FALSE(sa.rec->Has("left"));
    EXPECT_EQ(sa.client->playerCount(), 2);
    EXPECT_LE(rt_test::Views(sa.game.game()).size(), realtime::RedisLink::kMaxObjectsPerMember);
    for (const auto* view : rt_test::Views(sa.game.game())) {
        EXPECT_NE(view->viewId(), 2002);
        EXPECT_NE(view->viewId(), 2003);
    }
    // Bruno's real boat still streams to Alice.
    const std::size_t read = sa.stream->read.size();
    ASSERT_TRUE(PumpUntil([&] { return sa.stream->read.size() > read + 2; }));
}

}  // namespace
