// The stand-in against a client that is logged in, or guessing: what a logout ends, how many
// fields a form may hold, and how many secrets one may guess.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/backend/RawConnection.h"
#include "app/backend/StandInApi.h"
#include "support/StandInBackend.h"

namespace {

using standin_test::Api;
using standin_test::FormPost;
using standin_test::Json;
using standin_test::RawConnection;
using standin_test::Reply;

class StandInGuardsTest : public ::testing::Test {
  protected:
    // A form POST from a client at another loopback address; the envelope of its answer.
    Json PostFrom(const char* address, const std::string& path, const std::string& body,
                  const std::string& token = "") {
        RawConnection raw(backend.port(), address);
        EXPECT_TRUE(raw.connected());
        raw.Send(FormPost(path, body, token));
        const std::string answer = raw.Answer();
        const auto start = answer.find("\r\n\r\n");
        if (start == std::string::npos) return nullptr;
        return Json::parse(answer.substr(start + 4), nullptr, false);
    }

    support::StandInBackend backend;
    Api api{backend};
};

}  // namespace

TEST_F(StandInGuardsTest, LogoutRevokesTheTokenItWasSentWith) {
    auto ann = api.Join("ann");
    Reply again = api.Post("user/login", {{"email", "ann@example.org"}, {"password", "pw-ann"}});
    const std::string other = again.data().value("access_token", "");
    ASSERT_FALSE(other.empty());

    ASSERT_EQ(api.Post("user/logout", {}, ann.token).code(), 200);
    EXPECT_EQ(api.Get("game/getrank?frompos=0&topos=0", ann.token).http, 401);
    EXPECT_EQ(api.Post("user/logout", {}, ann.token).http, 401);
    // The player's other login (another device) stands.
    EXPECT_EQ(api.Get("game/getrank?frompos=0&topos=0", other).code(), 200);
}

TEST_F(StandInGuardsTest, AFormHoldsAtMost64Fields) {
    auto ann = api.Join("ann");
    auto fields = [](int count) {
        std::string body = "email=ann%40example.org";
        for (int i = 1; i < count; ++i) body += "&a=";
        return body;
    };
    std::string flood;
    while (flood.size() + 3 <= (std::size_t{4} << 20)) flood += "a=&";
    struct Case {
        const char* name;
        std::string body;
        int code;
    };
    const Case cases[] = {
        {"64 fields", fields(64), 200},
        {"65 fields", fields(65), 422},
        {"empty pairs are no fields", fields(64) + std::string(1000, '&'), 200},
        {"the body's bound of empty fields", flood, 422},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json answer = PostFrom("127.0.0.1", "user/recoverypassword", c.body);
        EXPECT_EQ(answer.value("code", 0), c.code) << answer.dump();
    }
    std::string query = "game/getrank?frompos=0&topos=0";
    for (int i = 2; i < 64; ++i) query += "&a=";
    EXPECT_EQ(api.Get(query, ann.token).code(), 200);
    EXPECT_EQ(api.Get(query + "&a=", ann.token).code(), 422);
}

// A guess at a password or an access code is refused unheard after a few failures: per account
// from one address, and per address over every account.
TEST_F(StandInGuardsTest, GuessesAreLimitedPerAccountAndAddress) {
    api.Join("ann");
    api.Join("bob");
    auto login = [&](const char* from, const std::string& nick, const std::string& password) {
        return PostFrom(from, "user/login",
                        "email=" + nick + "%40example.org&password=" + password);
    };
    for (int i = 0; i < 5; ++i) EXPECT_EQ(login("127.0.0.2", "ann", "guess").value("code", 0), 401);
    Json locked = login("127.0.0.2", "ann", "pw-ann");
    EXPECT_EQ(locked.value("code", 0), 429);
    EXPECT_FALSE(locked.value("msg", "").empty());
    // The owner elsewhere, and another account from that address, are not locked out.
    EXPECT_EQ(login("127.0.0.3", "ann", "pw-ann").value("code", 0), 200);
    EXPECT_EQ(login("127.0.0.2", "bob", "pw-bob").value("code", 0), 200);

    // Twenty failures from one address, over many e-mails, lock that address out.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(login("127.0.0.4", "nobody" + std::to_string(i), "guess").value("code", 0), 401);
    }
    EXPECT_EQ(login("127.0.0.4", "bob", "pw-bob").value("code", 0), 429);

    // The access code of a tournament: a player guessing it is stopped, another is not.
    auto carla = api.Join("carla");
    auto dave = api.Join("dave");
    const std::string code = support::StandInBackend::kTournamentCode;
    auto signup = [&](const std::string& token, const std::string& guess) {
        return PostFrom("127.0.0.5", "tournament/signup", "idTournaments=2&codeAccess=" + guess,
                        token)["data"];
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(signup(carla.token, "guess").value("msg", ""), "Wrong access code");
    }
    Json refused = signup(carla.token, code);
    EXPECT_EQ(refused.value("status", true), false);
    EXPECT_NE(refused.value("msg", ""), "Wrong access code");
    EXPECT_EQ(signup(dave.token, code).value("status", false), true);
}
