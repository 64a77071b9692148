// What a player's broker user may and may not do, on a real redis-server with access control
// on and the users the stand-in backend issues at login.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/redis/RedisCommand.h"
#include "support/BrokerWithUsers.h"

namespace {

using support::BrokerWithUsers;

struct ContextDeleter {
    void operator()(redisContext* c) const { redisFree(c); }
};
using Context = std::unique_ptr<redisContext, ContextDeleter>;

// One answer of the broker, as text: "ERR..." style errors keep their first word.
struct Answer {
    bool error = true;
    std::string text;
};

Context Open(int port) {
    timeval tv{2, 0};
    Context c(redisConnectWithTimeout("127.0.0.1", port, tv));
    if (c && !c->err) redisSetTimeout(c.get(), tv);
    return c;
}

Answer Ask(redisContext* c, const std::vector<std::string>& args) {
    redisReply* r = redis::Command(c, args);
    if (!r) return {true, "no answer"};
    Answer a{r->type == REDIS_REPLY_ERROR, r->str ? std::string(r->str, r->len) : ""};
    freeReplyObject(r);
    return a;
}

class BrokerAccessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        REDIS_SERVER_OR_SKIP();
        env_ = std::make_unique<BrokerWithUsers>();
        a_ = env_->Login("alice");
        b_ = env_->Login("bruno");
        c_ = env_->Login("carla");
    }

    // A fresh connection as the player (a subscription changes what a connection may do).
    Context As(const BrokerWithUsers::Player& p) {
        Context c = Open(env_->redis().port());
        EXPECT_FALSE(Ask(c.get(), {"AUTH", p.serviceId, p.secret}).error) << p.serviceId;
        return c;
    }

    std::unique_ptr<BrokerWithUsers> env_;
    BrokerWithUsers::Player a_, b_, c_;
};

TEST_F(BrokerAccessTest, LoginAnswerCarriesAFreshSecretPerLogin) {
    EXPECT_EQ(a_.secret.size(), 64u);
    EXPECT_NE(a_.secret, b_.secret);
    auto again = env_->Login("alice");
    EXPECT_NE(again.secret, a_.secret);
    Context c = Open(env_->redis().port());
    EXPECT_TRUE(Ask(c.get(), {"AUTH", a_.serviceId, a_.secret}).error) << "old secret";
    EXPECT_FALSE(Ask(c.get(), {"AUTH", again.serviceId, again.secret}).error);
}

TEST_F(BrokerAccessTest, AnonymousConnectionIsRefused) {
    Context c = Open(env_->redis().port());
    for (const std::vector<std::string>& cmd :
         {std::vector<std::string>{"PING"},
          {"PSUBSCRIBE", "chat:regatta:inbox:*"},
          {"PUBLISH", "chat:regatta:inbox:" + a_.serviceId + ":" + b_.serviceId, "x"},
          {"GET", "chat:regatta:presence:" + a_.serviceId}}) {
        Answer r = Ask(c.get(), cmd);
        EXPECT_TRUE(r.error) << cmd[0];
        EXPECT_EQ(r.text.rfind("NOAUTH", 0), 0u) << r.text;
    }
    // The default user's password is not a player's: it opens nothing with a player's name.
    EXPECT_TRUE(Ask(c.get(), {"AUTH", a_.serviceId, env_->redis().defaultPassword()}).error);
}

// A third player's attempts on the two others' inboxes, presence, rooms and the broker.
TEST_F(BrokerAccessTest, ThirdPlayerIsRefusedEverythingOfTheOthers) {
    const std::string A = a_.serviceId, B = b_.serviceId, C = c_.serviceId;
    const std::string room = A + "-" + B;
    const std::string rt = "rt:regatta:", chat = "chat:regatta:";
    const struct {
        const char* what;
        std::vector<std::string> command;
    } attempts[] = {
        {"read another's inbox", {"PSUBSCRIBE", chat + "inbox:" + A + ":*"}},
        {"read every inbox", {"PSUBSCRIBE", chat + "inbox:*"}},
        {"read one conversation", {"SUBSCRIBE", chat + "inbox:" + A + ":" + B}},
        {"send as another", {"PUBLISH", chat + "inbox:" + A + ":" + B, B + "\n" + A + "\nhi"}},
        {"forge chat presence", {"SET", chat + "presence:" + A, "0\n"}},
        {"remove chat presence", {"DEL", chat + "presence:" + A}},
        {"forge a status change", {"PUBLISH", chat + "status:" + A, "0\n"}},
        {"forge real-time presence", {"SET", rt + "presence:" + A, room}},
        {"speak on a public channel as another",
         {"PUBLISH", chat + "channel:regatta:" + A, "1\nx"}},
        {"write another's past lines", {"RPUSH", chat + "history:regatta:" + A, "1\nx"}},
        {"listen to a room of two others", {"SUBSCRIBE", rt + "room:" + room}},
        {"stream in a room of two others", {"PUBLISH", rt + "room:" + room, "0|{}"}},
        {"join a room of two others",
         {"EVAL", "return 1", "2", rt + "room:" + room + ":players",
          rt + "actor:" + C + ":" + room}},
        {"fill a room of two others", {"ZADD", rt + "room:" + room + ":players", "1", "9"}},
        {"make another leave", {"ZREM", rt + "room:" + room + ":players", "1"}},
        {"take another's actor", {"HSET", rt + "actor:" + A + ":" + room, "actor", "1"}},
        {"another application's keys", {"SET", "otherapp:key", "x"}},
        {"another application's keys, read", {"GET", "otherapp:key"}},
        {"another application's channels", {"PUBLISH", "otherapp:channel", "x"}},
        {"list keys", {"KEYS", "*"}},
        {"scan keys", {"SCAN", "0"}},
        {"flush", {"FLUSHALL"}},
        {"configure", {"CONFIG", "SET", "requirepass", ""}},
        {"read the configuration", {"CONFIG", "GET", "*"}},
        {"change users", {"ACL", "SETUSER", C, "+@all", "~*", "&*"}},
        {"list users", {"ACL", "LIST"}},
        {"a script that flushes", {"EVAL", "return redis.call('FLUSHALL')", "0"}},
        {"a script that forges presence",
         {"EVAL", "return redis.call('SET', KEYS[1], '0')", "1", chat + "presence:" + A}},
        {"a script that sends as another",
         {"EVAL", "return redis.call('PUBLISH', ARGV[1], 'x')", "0",
          chat + "inbox:" + A + ":" + B}},
        {"end other connections", {"CLIENT", "KILL", "USER", A}},
        {"monitor", {"MONITOR"}},
    };
    for (const auto& attempt : attempts) {
        Context c = As(c_);
        Answer r = Ask(c.get(), attempt.command);
        EXPECT_TRUE(r.error) << attempt.what << ": " << r.text;
        // Refused for its rights (NOPERM, or a script's "can't"), not for its form.
        EXPECT_TRUE(r.text.find("NOPERM") != std::string::npos ||
                    r.text.find("can't") != std::string::npos)
            << attempt.what << ": " << r.text;
    }
}

// The same kinds of command on the player's own names pass: the refusals above are the rules
// at work, not a user that may do nothing.
TEST_F(BrokerAccessTest, PlayerMayUseItsOwnNames) {
    const std::string A = a_.serviceId, C = c_.serviceId;
    const std::string room = C + "-" + A;
    const std::string rt = "rt:regatta:", chat = "chat:regatta:";
    const std::vector<std::vector<std::string>> allowed = {
        {"PSUBSCRIBE", chat + "inbox:" + C + ":*"},
        {"PUBLISH", chat + "inbox:" + A + ":" + C, C + "\n" + A + "\nhi"},
        {"SET", chat + "presence:" + C, "0\n", "PX", "1000"},
        {"MGET", chat + "presence:" + A, rt + "presence:" + A},
        {"PUBLISH", chat + "status:" + C, "2\n"},
        {"SUBSCRIBE", chat + "status:" + A},
        {"PSUBSCRIBE", chat + "channel:*"},
        {"PUBLISH", chat + "channel:regatta:" + C, "1\nhello"},
        {"LRANGE", chat + "history:regatta:" + A, "0", "-1"},
        {"SET", rt + "presence:" + C, "", "EX", "5"},
        {"SUBSCRIBE", rt + "room:" + room},
        {"SUBSCRIBE", rt + "room:" + A + "-" + C},
        {"PUBLISH", rt + "room:" + room, "0|{}"},
        {"EVAL", "return redis.call('ZCARD', KEYS[1])", "2", rt + "room:" + room + ":players",
         rt + "actor:" + C + ":" + room},
        {"HSET", rt + "actor:" + C + ":" + room, "actor", "1"},
    };
    for (const auto& command : allowed) {
        Context c = As(c_);
        Answer r = Ask(c.get(), command);
        EXPECT_FALSE(r.error) << command[0] << " " << command[1] << ": " << r.text;
    }
}

TEST_F(BrokerAccessTest, LogoutAndRemovalEndThePlayersUser) {
    Context open = As(a_);
    ASSERT_FALSE(Ask(open.get(), {"PING"}).error);
    ASSERT_TRUE(env_->Logout(a_));
    EXPECT_TRUE(Ask(open.get(), {"PING"}).error) << "the open connection is closed";
    Context again = Open(env_->redis().port());
    EXPECT_TRUE(Ask(again.get(), {"AUTH", a_.serviceId, a_.secret}).error);

    Context other = As(b_);
    ASSERT_TRUE(env_->RemoveAccount(b_));
    EXPECT_TRUE(Ask(other.get(), {"PING"}).error);
    Context late = Open(env_->redis().port());
    EXPECT_TRUE(Ask(late.get(), {"AUTH", b_.serviceId, b_.secret}).error);
}

}  // namespace
