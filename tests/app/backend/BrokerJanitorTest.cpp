// The stand-in's janitor on a real redis-server: what a player may write by hand without an
// expiry gets one; nothing else is touched.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/backend/BrokerJanitor.h"
#include "platform/redis/RedisCommand.h"
#include "support/RedisServer.h"

namespace {

using support::RedisServer;

// Returns -100 for a missing or non-integer answer, so that a failed query cannot be mistaken for
// PTTL's own -1 (no expiry) or -2 (no such key).
long long Integer(redisContext* c, const std::vector<std::string>& args) {
    redisReply* r = redis::Command(c, args);
    const long long v = r && r->type == REDIS_REPLY_INTEGER ? r->integer : -100;
    if (r) freeReplyObject(r);
    return v;
}

TEST(BrokerJanitorTest, KeysAPlayerWroteByHandExpireAndNoOthers) {
    REDIS_SERVER_OR_SKIP();
    RedisServer server(RedisServer::Options{true});
    timeval tv{2, 0};
    redisContext* admin = redisConnectWithTimeout(server.host().c_str(), server.port(), tv);
    ASSERT_TRUE(admin && !admin->err);
    freeReplyObject(
        redis::Command(admin, {"AUTH", RedisServer::kAdminUser, server.adminPassword()}));
    const struct {
        const char* what;
        std::string key;
        // Whether the janitor must give the key an expiry. The two false ones are a key outside
        // the "regatta" names and a channel's history, which a player may not write by hand.
        bool swept;
    } keys[] = {
        {"a room's structure", "rt:regatta:room:sail1-x9:objects", true},
        {"an actor record", "rt:regatta:actor:sail1:sail1-x9", true},
        {"a chat presence", "chat:regatta:presence:sail1", true},
        {"a real-time presence", "rt:regatta:presence:sail1", true},
        {"another application's key", "otherapp:room:1", false},
        {"a channel's past lines", "chat:regatta:history:lobby:sail1", false},
    };
    // Many of them, so a walk takes several steps.
    for (int i = 0; i < 3000; ++i) {
        freeReplyObject(redis::Command(
            admin, {"HSET", "rt:regatta:room:sail1-x" + std::to_string(i) + ":info", "1", "{}"}));
    }
    // All are written as hashes, whatever is usually kept under such a name, since an expiry does
    // not depend on the type. HSET sets none, so each key starts at -1.
    for (const auto& k : keys) freeReplyObject(redis::Command(admin, {"HSET", k.key, "f", "v"}));

    standin::BrokerJanitor::Options o;
    o.broker = {server.host(), server.port(), RedisServer::kAdminUser, server.adminPassword()};
    o.round = std::chrono::milliseconds(50);
    o.pause = std::chrono::milliseconds(1);
    // With 3,006 keys, steps of about 100 make some thirty of them.
    o.keysPerStep = 100;
    // Declared after the server and so destroyed before it: the janitor does not outlive its
    // broker.
    standin::BrokerJanitor janitor(o);
    std::string error;
    ASSERT_TRUE(janitor.Start(error)) << error;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool done = false;
    while (!done && std::chrono::steady_clock::now() < deadline) {
        done = Integer(admin, {"PTTL", "rt:regatta:room:sail1-x2999:info"}) > 0;
        // One pass must find an expiry on every swept key. After the first miss, done is false and
        // the remaining queries are skipped.
        for (const auto& k : keys) done = done && (!k.swept || Integer(admin, {"PTTL", k.key}) > 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(done);
    for (const auto& k : keys) {
        const long long ttl = Integer(admin, {"PTTL", k.key});
        if (k.swept) {
            EXPECT_GT(ttl, 0) << k.what;
            EXPECT_LE(ttl, 600000) << k.what;
        } else {
            // -1 means present without an expiry; a key that had been deleted would give -2 and
            // fail too.
            EXPECT_EQ(ttl, -1) << k.what;
        }
    }
    // A key that has a life of its own keeps it.
    freeReplyObject(redis::Command(admin, {"SET", "rt:regatta:presence:sail2", "", "PX", "3000"}));
    // Four times the 50 ms round, to give the janitor time to come past the new key.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // An expiry replaced by the janitor's own, which may be up to 600000, would show here as more
    // than the 3000 ms set above.
    EXPECT_LE(Integer(admin, {"PTTL", "rt:regatta:presence:sail2"}), 3000);
    redisFree(admin);
}

}  // namespace
