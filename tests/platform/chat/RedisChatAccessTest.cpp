// Two players' chat clients on a broker with access control, each as the broker user its
// login issued: private messages, their copies, public lines with their history, presence.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ChatRecorder.h"
#include "platform/chat/RedisChatClient.h"
#include "support/BrokerWithUsers.h"

namespace {

using chat::RedisChatClient;
using chattest::ChatRecorder;
using support::BrokerWithUsers;

bool Pump(std::initializer_list<chat::ChatClient*> clients, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (true) {
        for (auto* c : clients) c->Service();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

struct Side {
    Side(BrokerWithUsers& env, const BrokerWithUsers::Player& player, std::string secret)
        : client(rec, Options(env)) {
        client.SetCredential(std::move(secret));
        EXPECT_TRUE(client.Connect(BrokerWithUsers::kAppId, "1.0", player.serviceId));
    }
    static RedisChatClient::Options Options(BrokerWithUsers& env) {
        RedisChatClient::Options o;
        o.host = env.redis().host();
        o.port = env.redis().port();
        return o;
    }
    ChatRecorder rec;
    RedisChatClient client;
};

TEST(RedisChatAccessTest, TwoPlayersChatAsTheirOwnBrokerUsers) {
    REDIS_SERVER_OR_SKIP();
    BrokerWithUsers env;
    auto a = env.Login("alice");
    auto b = env.Login("bruno");
    Side sa(env, a, a.secret);
    ASSERT_TRUE(Pump({&sa.client}, [&] { return sa.rec.connected == 1; })) << sa.rec.debug.at(0);
    ASSERT_TRUE(sa.client.Subscribe({"regatta"}, 10));
    ASSERT_TRUE(Pump({&sa.client}, [&] { return sa.rec.subscribedCount() == 1; }));
    ASSERT_TRUE(sa.client.PublishMessage("regatta", "first"));
    ASSERT_TRUE(Pump({&sa.client}, [&] { return sa.rec.lines.size() == 1; }));

    Side sb(env, b, b.secret);
    ASSERT_TRUE(Pump({&sb.client}, [&] { return sb.rec.connected == 1; }));
    ASSERT_TRUE(sb.client.Subscribe({"regatta"}, 10));
    ASSERT_TRUE(sb.client.AddFriends({a.serviceId}));
    // The history comes from alice's own past lines.
    ASSERT_TRUE(Pump({&sb.client}, [&] { return sb.rec.lines.size() == 1; }));
    EXPECT_EQ(sb.rec.lines[0], "regatta " + a.serviceId + ": first");
    ASSERT_TRUE(Pump({&sb.client}, [&] { return !sb.rec.statuses.empty(); }));
    EXPECT_EQ(sb.rec.statuses[0].user, a.serviceId);
    EXPECT_EQ(sb.rec.statuses[0].status, chat::ChatUserStatus::Online);

    ASSERT_TRUE(sb.client.SendPrivateMessage(a.serviceId, "hello alice"));
    ASSERT_TRUE(sb.client.PublishMessage("regatta", "second"));
    ASSERT_TRUE(Pump({&sa.client, &sb.client}, [&] {
        return sa.rec.privates.size() == 1 && sb.rec.privates.size() == 1 &&
               sa.rec.lines.size() == 2;
    }));
    EXPECT_EQ(sa.rec.privates[0].sender, b.serviceId);
    EXPECT_EQ(sa.rec.privates[0].message, "hello alice");
    EXPECT_EQ(sb.rec.privates[0].sender, b.serviceId) << "the sender's copy";
    EXPECT_EQ(sa.rec.lines[1], "regatta " + b.serviceId + ": second");
    for (const auto& line : sa.rec.debug)
        EXPECT_EQ(line.find("refused"), std::string::npos) << line;

    // A late joiner's history: both writers' own lines, merged in the order they were said.
    auto c = env.Login("carla");
    Side sc(env, c, c.secret);
    ASSERT_TRUE(Pump({&sc.client}, [&] { return sc.rec.connected == 1; }));
    ASSERT_TRUE(sc.client.Subscribe({"regatta"}, 10));
    ASSERT_TRUE(Pump({&sc.client}, [&] { return sc.rec.lines.size() == 2; }));
    EXPECT_EQ(sc.rec.lines, (std::vector<std::string>{"regatta " + a.serviceId + ": first",
                                                      "regatta " + b.serviceId + ": second"}));
}

TEST(RedisChatAccessTest, WithoutTheLoginsSecretTheConnectionIsRefused) {
    REDIS_SERVER_OR_SKIP();
    BrokerWithUsers env;
    auto a = env.Login("alice");
    auto b = env.Login("bruno");
    for (const std::string& secret : {std::string(), b.secret, std::string("0123")}) {
        Side s(env, a, secret);
        ASSERT_TRUE(Pump({&s.client}, [&] { return s.rec.disconnected == 1; }));
        EXPECT_EQ(s.rec.connected, 0);
    }
}

}  // namespace
