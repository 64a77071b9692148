// The stand-in's relay of public lines on a real redis-server with access control: what it
// drops, how much one writer may send, and its return after a lost connection.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/backend/BrokerLineRelay.h"
#include "platform/redis/RedisCommand.h"
#include "support/RedisServer.h"

namespace {

using support::RedisServer;

class BrokerLineRelayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REDIS_SERVER_OR_SKIP();
        // With access control on, the fixture leaves the relaying to the stand-in: here, to
        // the relay under test.
        server_ = std::make_unique<RedisServer>(RedisServer::Options{true});
        timeval tv{2, 0};
        admin_ = redisConnectWithTimeout(server_->host().c_str(), server_->port(), tv);
        ASSERT_TRUE(admin_ && !admin_->err);
        ASSERT_EQ(Run({"AUTH", RedisServer::kAdminUser, server_->adminPassword()}), "OK");
        relay_ = std::make_unique<standin::BrokerLineRelay>(standin::BrokerLineRelay::Options{
            {server_->host(), server_->port(), RedisServer::kAdminUser, server_->adminPassword(),
             2000},
            "regatta"});
        std::string error;
        ASSERT_TRUE(relay_->Start(error)) << error;
    }
    void TearDown() override {
        relay_.reset();
        if (admin_) redisFree(admin_);
    }

    // One command as the admin; the answer's text, its integer, or its elements joined by "|".
    std::string Run(const std::vector<std::string>& args) {
        redisReply* r = redis::Command(admin_, args);
        std::string out;
        if (r && r->type == REDIS_REPLY_INTEGER) out = std::to_string(r->integer);
        if (r && r->str) out.assign(r->str, r->len);
        if (r && r->type == REDIS_REPLY_ARRAY) {
            for (std::size_t i = 0; i < r->elements; ++i) {
                if (i) out += "|";
                if (r->element[i]->str) out.append(r->element[i]->str, r->element[i]->len);
            }
        }
        if (r) freeReplyObject(r);
        return out;
    }
    void Submit(const std::string& channel, const std::string& payload) {
        Run({"PUBLISH", channel, payload});
    }
    bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::unique_ptr<RedisServer> server_;
    redisContext* admin_ = nullptr;
    std::unique_ptr<standin::BrokerLineRelay> relay_;
};

TEST_F(BrokerLineRelayTest, WhatNoGameSendsIsDropped) {
    const std::string submit = "chat:regatta:submit:";
    const struct {
        const char* what;
        std::string channel, payload;
    } dropped[] = {
        {"a writer of two names", submit + "sail1:sail2", "lobby\nx"},
        {"a writer not escaped", submit + "sail%zz", "lobby\nx"},
        {"a writer with a control character", submit + "sail%0A1", "lobby\nx"},
        {"no channel", submit + "sail1", "no separator"},
        {"an empty channel", submit + "sail1", "\nx"},
        {"a channel not escaped", submit + "sail1", "lob:by\nx"},
        {"a channel longer than a game names one", submit + "sail1", std::string(129, 'c') + "\nx"},
        {"a line longer than a game sends", submit + "sail1",
         "lobby\n" + std::string(64 * 1024 + 1, 'x')},
    };
    for (const auto& d : dropped) Submit(d.channel, d.payload);
    Submit(submit + "sail1", "lobby\nfence");
    ASSERT_TRUE(WaitFor([&] { return relay_->relayed() == 1; }));
    EXPECT_EQ(relay_->dropped(), std::size(dropped));
    EXPECT_EQ(Run({"LRANGE", "chat:regatta:history:lobby:sail1", "0", "-1"}), "1\nfence");
    EXPECT_EQ(Run({"ZRANGE", "chat:regatta:writers:lobby", "0", "-1"}), "sail1");
    EXPECT_EQ(Run({"EXISTS", "chat:regatta:history:lob%3Aby:sail1"}), "0");
}

// A writer's flood is cut at its burst; another writer meanwhile is not.
TEST_F(BrokerLineRelayTest, OneWritersFloodIsBoundedAndNoOneElses) {
    constexpr int kFlood = 300;
    for (int i = 0; i < kFlood; ++i)
        Submit("chat:regatta:submit:sail1", "lobby\n" + std::to_string(i));
    Submit("chat:regatta:submit:sail2", "lobby\nstill here");
    ASSERT_TRUE(WaitFor([&] { return relay_->relayed() + relay_->dropped() == kFlood + 1; }));
    // The burst, and what the rate gave back while the flood was read.
    EXPECT_GE(relay_->dropped(), 50u);
    EXPECT_GE(relay_->relayed(), static_cast<std::uint64_t>(standin::BrokerLineRelay::kBurst) + 1);
    EXPECT_EQ(Run({"LRANGE", "chat:regatta:history:lobby:sail2", "0", "-1"}),
              Run({"GET", "chat:regatta:seq:lobby"}) + "\nstill here");
    EXPECT_EQ(Run({"LLEN", "chat:regatta:history:lobby:sail1"}), "100");
}

// A broker that lost its functions (restarted without its data) and the relay's connection:
// the relay loads them again and relays as before.
TEST_F(BrokerLineRelayTest, ALostConnectionIsOpenedAgainWithTheFunctions) {
    Submit("chat:regatta:submit:sail1", "lobby\nbefore");
    ASSERT_TRUE(WaitFor([&] { return relay_->relayed() == 1; }));
    ASSERT_EQ(Run({"FUNCTION", "DELETE", "regatta_v1"}), "OK");
    ASSERT_NE(Run({"CLIENT", "KILL", "TYPE", "pubsub"}), "0");
    const std::vector<std::string> call = {"FCALL", "regatta_v1_chat_private", "0", "x", "", "y"};
    ASSERT_TRUE(WaitFor([&] { return Run(call) == "1"; }));
    // Listening again follows the load: what is submitted from then on is relayed.
    ASSERT_TRUE(WaitFor([&] {
        Submit("chat:regatta:submit:sail1", "lobby\nafter");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return relay_->relayed() >= 2;
    }));
    EXPECT_EQ(Run({"LINDEX", "chat:regatta:history:lobby:sail1", "1"}).substr(1), "\nafter");
}

}  // namespace
