// What a player's broker user may and may not do, on a real redis-server with access control
// on and the users the stand-in backend issues at login.
#include <gtest/gtest.h>
#include <hiredis/hiredis.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/redis/RedisCommand.h"
#include "support/BrokerWithUsers.h"

namespace {

using support::BrokerWithUsers;

// Lets unique_ptr close the connection when a Context leaves scope. The table loops below rely on
// this: each attempt's connection, with any subscription it made, is gone before the next one
// opens.
struct ContextDeleter {
    void operator()(redisContext* c) const { redisFree(c); }
};
using Context = std::unique_ptr<redisContext, ContextDeleter>;

// One answer of the broker, as text: "ERR..." style errors keep their first word.
struct Answer {
    // Starts as a failure, so an answer that nothing has filled in cannot pass for a granted
    // command.
    bool error = true;
    std::string text;
};

// The two seconds bound the connect and then, once connected, each later read and write. A context
// that failed to connect is returned as it is, with err set, and has no such timeout.
Context Open(int port) {
    timeval tv{2, 0};
    Context c(redisConnectWithTimeout("127.0.0.1", port, tv));
    if (c && !c->err) redisSetTimeout(c.get(), tv);
    return c;
}

// Folds two kinds of failure into one: an error reply, and no reply at all because the connection
// was closed or timed out. The logout test counts on the second. Only replies with a string have a
// text; for an integer or an array it is empty, so a caller can learn from those only that they
// were not errors.
Answer Ask(redisContext* c, const std::vector<std::string>& args) {
    redisReply* r = redis::Command(c, args);
    if (!r) return {true, "no answer"};
    Answer a{r->type == REDIS_REPLY_ERROR, r->str ? std::string(r->str, r->len) : ""};
    freeReplyObject(r);
    return a;
}

// gtest builds a new fixture for each test, so each one has its own environment and three new
// logins. A test may therefore end users or fill the broker without disturbing the next.
class BrokerAccessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come first: where the test is skipped, env_ stays null, and gtest does not run the
        // body that would use it.
        REDIS_SERVER_OR_SKIP();
        env_ = std::make_unique<BrokerWithUsers>();
        a_ = env_->Login("alice");
        b_ = env_->Login("bruno");
        c_ = env_->Login("carla");
    }

    // A fresh connection as the player (a subscription changes what a connection may do).
    Context As(const BrokerWithUsers::Player& p) {
        Context c = Open(env_->redis().port());
        // An ASSERT cannot stand in a function that returns a value, so a failed login is recorded
        // and the connection is still returned. Its commands then answer NOAUTH, which the check
        // for NOPERM or "can't" does not take for a proper refusal.
        EXPECT_FALSE(Ask(c.get(), {"AUTH", p.serviceId, p.secret}).error) << p.serviceId;
        return c;
    }

    std::unique_ptr<BrokerWithUsers> env_;
    BrokerWithUsers::Player a_, b_, c_;
};

TEST_F(BrokerAccessTest, LoginAnswerCarriesAFreshSecretPerLogin) {
    EXPECT_EQ(a_.secret.size(), 64u);
    EXPECT_NE(a_.secret, b_.secret);
    // A second login replaces the secret instead of adding one. Both are tried on a single
    // connection, as a failed AUTH leaves it open: first the old secret, which must fail, then the
    // new one.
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
        // One connection serves all four commands: each is refused, so none of them, the
        // subscription included, changes its state.
        Answer r = Ask(c.get(), cmd);
        EXPECT_TRUE(r.error) << cmd[0];
        // rfind with position 0 can match only at the start, so this is a "starts with" test. The
        // prefix shows that the command failed for want of a login, not for a missing right on the
        // key or channel.
        EXPECT_EQ(r.text.rfind("NOAUTH", 0), 0u) << r.text;
    }
    // The default user's password is not a player's: it opens nothing with a player's name.
    EXPECT_TRUE(Ask(c.get(), {"AUTH", a_.serviceId, env_->redis().defaultPassword()}).error);
}

// A third player's attempts on the two others' inboxes, presence, rooms and the broker.
TEST_F(BrokerAccessTest, ThirdPlayerIsRefusedEverythingOfTheOthers) {
    // A and B are the two others, C the player who makes the attempts. An inbox channel is named
    // receiver first, then sender, and its message starts with the sender: a line from B to A goes
    // to "inbox:A:B" as "B\nA\nhi". C publishing exactly that is the forgery tried below.
    const std::string A = a_.serviceId, B = b_.serviceId, C = c_.serviceId;
    // A room is named by its two players joined with a dash. C's id is not in this one, so a rule
    // that grants C the rooms bearing its name does not reach it.
    const std::string room = A + "-" + B;
    const std::string rt = "rt:regatta:", chat = "chat:regatta:";
    const struct {
        // Printed when a check fails, since the command alone does not tell which right was being
        // tried.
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
         {"FCALL", "regatta_v1_rt_room", "7", rt + "room:" + room + ":players",
          rt + "room:" + room + ":info", rt + "room:" + room + ":objects",
          rt + "room:" + room + ":actors", rt + "room:" + room + ":events",
          rt + "room:" + room + ":meta", rt + "actor:" + C + ":" + room, "join",
          rt + "room:" + room, "10000", "60000", "2", "{}"}},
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
        {"a function that forges presence",
         {"FCALL", "regatta_v1_chat_presence", "1", chat + "presence:" + A, "0\n", "5000",
          "publish"}},
        {"a function that sends as another",
         {"FCALL", "regatta_v1_chat_private", "0", chat + "inbox:" + A + ":" + B, "",
          B + "\n" + A + "\nhi"}},
        {"a function that speaks as another",
         {"FCALL", "regatta_v1_chat_line", "0", chat + "submit:" + A, "regatta", "x"}},
        {"the backend's own function",
         {"FCALL", "regatta_v1_chat_archive", "3", chat + "seq:regatta",
          chat + "history:regatta:" + A, chat + "writers:regatta", chat + "channel:regatta:" + A, A,
          "x"}},
        {"end other connections", {"CLIENT", "KILL", "USER", A}},
        {"monitor", {"MONITOR"}},
    };
    for (const auto& attempt : attempts) {
        Context c = As(c_);
        Answer r = Ask(c.get(), attempt.command);
        EXPECT_TRUE(r.error) << attempt.what << ": " << r.text;
        // Refused for its rights (NOPERM, or a function's "can't"), not for its form.
        EXPECT_TRUE(r.text.find("NOPERM") != std::string::npos ||
                    r.text.find("can't") != std::string::npos)
            << attempt.what << ": " << r.text;
    }
}

// The same kinds of command on the player's own names pass: the refusals above are the rules
// at work, not a user that may do nothing.
TEST_F(BrokerAccessTest, PlayerMayUseItsOwnNames) {
    const std::string A = a_.serviceId, C = c_.serviceId;
    // The player may stand on either side of the dash: C comes first here, and the list also
    // subscribes to the room "A-C".
    const std::string room = C + "-" + A;
    const std::string rt = "rt:regatta:", chat = "chat:regatta:";
    // The connections are new for each command but the broker is the same, so the commands run in
    // this order on shared keys: the room is joined before something is streamed in it, and the
    // player's presence is set before the last call, which passes an empty value and "0".
    const std::vector<std::vector<std::string>> allowed = {
        {"PSUBSCRIBE", chat + "inbox:" + C + ":*"},
        {"PUBLISH", chat + "inbox:" + A + ":" + C, C + "\n" + A + "\nhi"},
        {"FCALL", "regatta_v1_chat_private", "0", chat + "inbox:" + A + ":" + C,
         chat + "inbox:" + C + ":" + C, C + "\n" + A + "\nhi"},
        {"FCALL", "regatta_v1_chat_presence", "1", chat + "presence:" + C, "0\n", "1000",
         "publish"},
        {"MGET", chat + "presence:" + A, rt + "presence:" + A},
        {"SUBSCRIBE", chat + "status:" + A},
        {"PSUBSCRIBE", chat + "channel:*"},
        {"FCALL", "regatta_v1_chat_line", "0", chat + "submit:" + C, "regatta", "hello"},
        {"LRANGE", chat + "history:regatta:" + A, "0", "-1"},
        {"ZREVRANGE", chat + "writers:regatta", "0", "9"},
        {"FCALL", "regatta_v1_rt_presence", "1", rt + "presence:" + C, "", "5"},
        {"SUBSCRIBE", rt + "room:" + room},
        {"SUBSCRIBE", rt + "room:" + A + "-" + C},
        {"FCALL", "regatta_v1_rt_room", "7", rt + "room:" + room + ":players",
         rt + "room:" + room + ":info", rt + "room:" + room + ":objects",
         rt + "room:" + room + ":actors", rt + "room:" + room + ":events",
         rt + "room:" + room + ":meta", rt + "actor:" + C + ":" + room, "join", rt + "room:" + room,
         "10000", "60000", "2", "{}"},
        {"FCALL", "regatta_v1_rt_stream", "0", rt + "room:" + room, "0|{}"},
        {"FCALL", "regatta_v1_chat_presence", "1", chat + "presence:" + C, "", "0", "publish"},
    };
    for (const auto& command : allowed) {
        Context c = As(c_);
        Answer r = Ask(c.get(), command);
        // Only an error counts against a command; what a function returns is not compared. The
        // message prints command[1], so an entry needs at least two words.
        EXPECT_FALSE(r.error) << command[0] << " " << command[1] << ": " << r.text;
    }
}

TEST_F(BrokerAccessTest, LogoutAndRemovalEndThePlayersUser) {
    // Opened before the logout, to see that a session already logged in ends too, and not just
    // that the next login fails. The PING beforehand proves that it worked until then.
    Context open = As(a_);
    ASSERT_FALSE(Ask(open.get(), {"PING"}).error);
    ASSERT_TRUE(env_->Logout(a_));
    EXPECT_TRUE(Ask(open.get(), {"PING"}).error) << "the open connection is closed";
    Context again = Open(env_->redis().port());
    // The secret was good a moment ago, so a refusal on a new connection shows that the user
    // itself no longer lets anyone in.
    EXPECT_TRUE(Ask(again.get(), {"AUTH", a_.serviceId, a_.secret}).error);

    // The same two checks for a removed account. This needs a player who is still logged in, hence
    // b_ and not a_, whose user has already ended.
    Context other = As(b_);
    ASSERT_TRUE(env_->RemoveAccount(b_));
    EXPECT_TRUE(Ask(other.get(), {"PING"}).error);
    Context late = Open(env_->redis().port());
    EXPECT_TRUE(Ask(late.get(), {"AUTH", b_.serviceId, b_.secret}).error);
}

}  // namespace

// What the broker says of itself, as the admin.
long long UsedMemory(int port, const std::string& adminPassword) {
    Context c = Open(port);
    // The answer is not looked at: if the login fails, INFO is refused as well, its text lacks the
    // field, and the result is -1.
    Ask(c.get(), {"AUTH", support::RedisServer::kAdminUser, adminPassword});
    const std::string info = Ask(c.get(), {"INFO", "memory"}).text;
    // The colon belongs to the search: it keeps "used_memory_human:" and similar fields from
    // matching.
    const auto at = info.find("used_memory:");
    // 12 is the length of "used_memory:". stoll stops at the first character that is not a digit,
    // so "used_memory:1048576\r\n..." gives 1048576.
    return at == std::string::npos ? -1 : std::stoll(info.substr(at + 12));
}

// The room function on the player's own room "<player>-x", with `operands` operands "1".
std::vector<std::string> RoomCall(const std::string& player, const std::string& op, int operands) {
    // The prefix of six keys and also, unchanged, the argument after the operation. For the player
    // "sail1" the first key is "rt:regatta:room:sail1-x:players" and the seventh
    // "rt:regatta:actor:sail1:sail1-x". The "7" in the call must equal the number of keys before
    // the operation, or the broker splits keys and arguments at the wrong place.
    const std::string room = "rt:regatta:room:" + player + "-x";
    std::vector<std::string> call = {"FCALL",
                                     "regatta_v1_rt_room",
                                     "7",
                                     room + ":players",
                                     room + ":info",
                                     room + ":objects",
                                     room + ":actors",
                                     room + ":events",
                                     room + ":meta",
                                     "rt:regatta:actor:" + player + ":" + player + "-x",
                                     op,
                                     room,
                                     "10000",
                                     "60000"};
    // Appends that many copies of "1" to the 14 fixed words: 100,000 operands make a call of
    // 100,014 words.
    call.insert(call.end(), static_cast<std::size_t>(operands), "1");
    return call;
}

// A player's rights on its own names: no code of its own, and every write bounded in size;
// memory as a whole bounded by the broker's maxmemory.
TEST_F(BrokerAccessTest, APlayersOwnWritesAreBounded) {
    const std::string C = c_.serviceId;
    const std::string chat = "chat:regatta:", rt = "rt:regatta:";
    // A well-formed library, so that a refusal is about the right to load code and not about its
    // syntax. Were it accepted, calling "busy" would keep the broker in an endless loop.
    const std::string busy =
        "#!lua name=busy\nredis.register_function('busy', function() while true do end end)";
    // The two large sizes would show up in the memory reading below if they stayed. The 100 kB one
    // (102,400 bytes) requires that the functions' own limits lie below that size.
    const std::string big(50 * 1024 * 1024, 'x');
    const std::string tenMegabytes(10 * 1024 * 1024, 'x');
    const std::string tooLong(100 * 1024, 'x');
    // Read after the three logins, so what the broker already holds for its users and functions is
    // not counted as growth. The large strings above live in the test's process, not in the
    // broker's.
    const long long before = UsedMemory(env_->redis().port(), env_->redis().adminPassword());
    // The order matters for "busy": the call comes after the attempt to load it, so it also shows
    // that the load left nothing behind. The size attempts use functions and names that the player
    // may use with small values, as the test of its own names shows, so what is refused there is
    // the size.
    const struct {
        const char* what;
        std::vector<std::string> command;
    } attempts[] = {
        {"an endless script", {"EVAL", "while true do end", "0"}},
        {"a stored script", {"EVALSHA", "4a2267357833227dd98abdedb8cf24b15a986445", "0"}},
        {"storing a script", {"SCRIPT", "LOAD", "while true do end"}},
        {"loading a function", {"FUNCTION", "LOAD", busy}},
        {"removing the backend's functions", {"FUNCTION", "DELETE", "regatta_v1"}},
        {"flushing the functions", {"FUNCTION", "FLUSH"}},
        {"calling a function nobody loaded", {"FCALL", "busy", "0"}},
        {"a 50 MB presence through its function",
         {"FCALL", "regatta_v1_chat_presence", "1", chat + "presence:" + C, big, "5000", ""}},
        {"a 50 MB presence by hand", {"SET", chat + "presence:" + C, big}},
        {"a 100 kB presence",
         {"FCALL", "regatta_v1_chat_presence", "1", chat + "presence:" + C, tooLong, "5000", ""}},
        {"a 10 MB private message",
         {"FCALL", "regatta_v1_chat_private", "0", chat + "inbox:" + C + ":" + C, "",
          tenMegabytes}},
        {"a 10 MB message by hand", {"PUBLISH", chat + "inbox:" + C + ":" + C, tenMegabytes}},
        {"a 100 kB private message",
         {"FCALL", "regatta_v1_chat_private", "0", chat + "inbox:" + C + ":" + C, "", tooLong}},
        {"a 100 kB public line",
         {"FCALL", "regatta_v1_chat_line", "0", chat + "submit:" + C, "regatta", tooLong}},
        {"emptying a channel's index", {"ZREMRANGEBYRANK", chat + "writers:regatta", "0", "-1"}},
        {"a writer in a channel's index", {"ZADD", chat + "writers:regatta", "1e18", C}},
        {"breaking a channel's counter", {"RPUSH", chat + "seq:regatta", "x"}},
        {"numbering a channel's lines", {"INCR", chat + "seq:regatta"}},
        {"its own past lines by hand", {"RPUSH", chat + "history:regatta:" + C, "9\nx"}},
        {"a line by hand with a number of its own",
         {"PUBLISH", chat + "channel:regatta:" + C, "9000000000000000000\nx"}},
        {"a line through the backend's own function",
         {"FCALL", "regatta_v1_chat_archive", "3", chat + "seq:regatta",
          chat + "history:regatta:" + C, chat + "writers:regatta", chat + "channel:regatta:" + C, C,
          "x"}},
        {"a room call of 100,000 operands", RoomCall(C, "destroy", 100000)},
        {"a 100 kB room record",
         {"FCALL", "regatta_v1_rt_stream", "0", rt + "room:" + C + "-x", tooLong}},
    };
    for (const auto& attempt : attempts) {
        Context c = As(c_);
        Answer r = Ask(c.get(), attempt.command);
        // Any error will do here, even a connection that ends without an answer, because some
        // attempts fail for their rights and others for their size. The text is cut to 200
        // characters to keep a long answer out of the log.
        EXPECT_TRUE(r.error) << attempt.what << ": " << r.text.substr(0, 200);
    }
    // Nothing of it stayed: not the values, not the code.
    const long long after = UsedMemory(env_->redis().port(), env_->redis().adminPassword());
    // 1 MiB leaves room for small changes in the broker's own use, yet any one of the 10 MB or 50
    // MB values, had it been kept, would exceed it.
    EXPECT_LT(after - before, 1024 * 1024) << before << " -> " << after;
    Context c = As(c_);
    EXPECT_TRUE(Ask(c.get(), {"FCALL", "busy", "0"}).error);
    EXPECT_EQ(Ask(c.get(), {"MGET", chat + "presence:" + C}).text, "");
}

// The line's number is the channel's counter, given by the backend, whatever the writer adds
// to its call.
TEST_F(BrokerAccessTest, ALineCarriesTheNumberTheBackendGives) {
    const std::string C = c_.serviceId, chat = "chat:regatta:";
    Context c = As(c_);
    // The last operand is one more than the call needs: a number that the writer would like its
    // line to have. The call must still succeed, with the number having no effect on what is kept.
    EXPECT_FALSE(Ask(c.get(), {"FCALL", "regatta_v1_chat_line", "0", chat + "submit:" + C,
                               "regatta", "hello", "9000000000000000000"})
                     .error);
    std::string kept;
    // The call only submits the line. The backend numbers and stores it afterwards, so the history
    // is polled, for at most ten seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (kept.empty() && std::chrono::steady_clock::now() < deadline) {
        redisReply* r =
            redis::Command(c.get(), {"LRANGE", chat + "history:regatta:" + C, "0", "-1"});
        // Until the line is stored, LRANGE answers with an empty array and the loop goes on. The
        // text is copied because the reply is freed right after.
        if (r && r->type == REDIS_REPLY_ARRAY && r->elements == 1)
            kept.assign(r->element[0]->str, r->element[0]->len);
        if (r) freeReplyObject(r);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The number, a newline, then the text. It is the first line on this new broker's channel, so
    // the counter gives 1. After a timeout kept is still empty and the comparison fails.
    EXPECT_EQ(kept, "1\nhello");
}

// Every key a player's functions create expires: 10,000 rooms of its own leave no key for good.
// What it writes by hand, outside them, is bounded by the broker's memory: the broker refuses
// writes once full, and still carries messages.
TEST_F(BrokerAccessTest, APlayersKeysExpireAndTheBrokersMemoryIsBounded) {
    const std::string C = c_.serviceId, A = a_.serviceId;
    const std::string chat = "chat:regatta:", rt = "rt:regatta:";
    Context c = As(c_);
    constexpr int kRooms = 10000;
    // AppendCommand only queues a command, so the 10,000 joins do not each wait for a round trip.
    for (int i = 0; i < kRooms; ++i) {
        const std::string room = rt + "room:" + C + "-x" + std::to_string(i);
        // Asks for 3600000 and 86400000 where the other joins pass 10000 and 60000. Both are far
        // above the 600000 ms accepted below, so the check shows a limit of the function and not
        // the caller's own wish.
        ASSERT_EQ(
            redis::AppendCommand(
                c.get(), {"FCALL", "regatta_v1_rt_room", "7", room + ":players", room + ":info",
                          room + ":objects", room + ":actors", room + ":events", room + ":meta",
                          rt + "actor:" + C + ":" + C + "-x" + std::to_string(i), "join", room,
                          "3600000", "86400000", "2", "{}"}),
            REDIS_OK);
    }
    // The first redisGetReply sends what is queued; each call then returns one reply, in the order
    // of the commands. Exactly as many must be taken as were queued, since c is used again below
    // and a leftover reply would be read as the answer to a later command.
    for (int i = 0; i < kRooms; ++i) {
        void* raw = nullptr;
        ASSERT_EQ(redisGetReply(c.get(), &raw), REDIS_OK);
        auto* reply = static_cast<redisReply*>(raw);
        ASSERT_EQ(reply->type, REDIS_REPLY_ARRAY) << i;
        freeReplyObject(reply);
    }
    // Listing keys takes the admin: SCAN is among the commands refused to a player.
    Context admin = Open(env_->redis().port());
    Ask(admin.get(), {"AUTH", support::RedisServer::kAdminUser, env_->redis().adminPassword()});
    // SCAN both starts and ends with cursor "0", hence the do-while. COUNT is only a hint, and a
    // batch may even be empty before the end, so the cursor alone decides when to stop.
    std::string cursor = "0";
    long long keys = 0;
    do {
        redisReply* r = redis::Command(admin.get(), {"SCAN", cursor, "COUNT", "1000"});
        ASSERT_TRUE(r && r->type == REDIS_REPLY_ARRAY && r->elements == 2);
        cursor.assign(r->element[0]->str, r->element[0]->len);
        const redisReply* batch = r->element[1];
        // Queues one PTTL per key of the batch. The next loop reads the answers in the same order,
        // so answer k belongs to key k. The scan has no pattern: every key it finds in the broker
        // must expire, not just the rooms.
        for (std::size_t k = 0; k < batch->elements; ++k) {
            const redisReply* key = batch->element[k];
            redis::AppendCommand(admin.get(), {"PTTL", std::string(key->str, key->len)});
        }
        for (std::size_t k = 0; k < batch->elements; ++k) {
            void* raw = nullptr;
            ASSERT_EQ(redisGetReply(admin.get(), &raw), REDIS_OK);
            auto* ttl = static_cast<redisReply*>(raw);
            // The room's life is the function's own bound, whatever the caller asked for.
            EXPECT_GT(ttl->integer, 0) << batch->element[k]->str;
            // Ten minutes in milliseconds. The check before it catches a key without an expiry,
            // for which PTTL answers -1.
            EXPECT_LE(ttl->integer, 600000) << batch->element[k]->str;
            freeReplyObject(ttl);
            ++keys;
        }
        // Freed only now, because batch and the key names in the messages point into this reply.
        freeReplyObject(r);
    } while (cursor != "0");
    // A lower bound, as a join may create several keys and SCAN may return the same key twice.
    EXPECT_GE(keys, kRooms);

    // By hand, with the commands its room function runs: refused once the broker is full.
    const std::string chunk(900 * 1024, 'x');
    // Starts without an error so that the loop below runs; the first refused write ends it.
    Answer full{false, ""};
    // At most 200 x 900 KiB, about 176 MiB, is written, so the broker's limit has to be below that
    // for the test to reach it. Each write uses a new field: writing the same one again would
    // replace the value and not add to it.
    for (int i = 0; i < 200 && !full.error; ++i) {
        full =
            Ask(c.get(), {"HSET", rt + "room:" + C + "-flood:objects", std::to_string(i), chunk});
    }
    EXPECT_TRUE(full.error);
    // OOM is the broker's answer to a write beyond maxmemory. A missing right would read NOPERM
    // and would prove nothing about memory.
    EXPECT_EQ(full.text.rfind("OOM", 0), 0u) << full.text;
    // The broker checks its limit before it runs a command, so the last accepted chunk may carry
    // it a little beyond. The 2 MiB allow for that.
    EXPECT_LE(UsedMemory(env_->redis().port(), env_->redis().adminPassword()),
              support::RedisServer::kMaxMemoryBytes + 2 * 1024 * 1024);
    // A full broker still carries another player's messages.
    Context other = As(a_);
    EXPECT_FALSE(Ask(other.get(), {"FCALL", "regatta_v1_chat_private", "0",
                                   chat + "inbox:" + C + ":" + A, "", A + "\n" + C + "\nhi"})
                     .error);
}

// Players can write only through the broker's functions, so a stand-in that is given a broker
// but cannot load them there does not start: not with a wrong admin credential, not without a
// broker listening.
TEST(BrokerFunctionsAtStart, TheStandInDoesNotStartWithoutThem) {
    REDIS_SERVER_OR_SKIP();
    support::RedisServer redis(support::RedisServer::Options{true});
    const struct {
        const char* what;
        int port;
        std::string password;
    } cases[] = {
        {"a wrong admin password", redis.port(), "not-the-password"},
        {"no broker listening", support::FreeLoopbackPort(), redis.adminPassword()},
    };
    for (const auto& c : cases) {
        // The cases differ only in port and password, so each start has a single reason to fail.
        std::vector<std::string> environment = {
            "REGATTA_SERVICES_REDIS_HOST=127.0.0.1",
            "REGATTA_SERVICES_REDIS_PORT=" + std::to_string(c.port),
            std::string("REGATTA_SERVICES_REDIS_ADMIN_USER=") + support::RedisServer::kAdminUser,
            "REGATTA_SERVICES_REDIS_ADMIN_PASSWORD=" + c.password,
        };
        // The constructor itself has to throw, and a std::runtime_error: another type of exception
        // fails the check as well.
        EXPECT_THROW(support::StandInBackend(support::StandInBackend::Options{}, environment),
                     std::runtime_error)
            << c.what;
    }
    // With the right credential it starts, and the functions are there (loaded again).
    Context admin = Open(redis.port());
    Ask(admin.get(), {"AUTH", support::RedisServer::kAdminUser, redis.adminPassword()});
    // Removing the library first makes the final check mean something: what is listed later can
    // only have come from the start that follows. The ASSERT also proves that it was there to
    // remove.
    ASSERT_FALSE(Ask(admin.get(), {"FUNCTION", "DELETE", "regatta_v1"}).error);
    support::StandInBackend backend(
        support::StandInBackend::Options{},
        {"REGATTA_SERVICES_REDIS_HOST=127.0.0.1",
         "REGATTA_SERVICES_REDIS_PORT=" + std::to_string(redis.port()),
         std::string("REGATTA_SERVICES_REDIS_ADMIN_USER=") + support::RedisServer::kAdminUser,
         "REGATTA_SERVICES_REDIS_ADMIN_PASSWORD=" + redis.adminPassword()});
    redisReply* r = redis::Command(admin.get(), {"FUNCTION", "LIST", "LIBRARYNAME", "regatta_v1"});
    ASSERT_TRUE(r && r->type == REDIS_REPLY_ARRAY);
    // For an unknown library the answer is an empty array and not an error, so the count is what
    // shows that it was loaded.
    EXPECT_EQ(r->elements, 1u);
    freeReplyObject(r);
}
