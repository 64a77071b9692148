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

// A nickname is shown to other players: it must read as what it is.
TEST_F(StandInGuardsTest, NicknamesArePlainToReadAndUniqueByTheirCaseFolds) {
    struct Case {
        const char* name;
        std::string nickname;
        int code;
    };
    const Case cases[] = {
        {"accented letters", "Zoë", 200},
        {"right-to-left letters", "\xD8\xB3\xD8\xA7\xD8\xB1\xD8\xA9", 200},
        {"a blank inside", "Anna Maria", 200},
        {"a NUL", std::string("nul\0x", 5), 422},
        {"a line break", "eve\nerror: forged", 422},
        {"a tab", "tab\tbed", 422},
        {"a C1 control", "next\xC2\x85line", 422},
        {"a line separator", "line\xE2\x80\xA8sep", 422},
        {"a right-to-left override", "\xE2\x80\xAEreversed", 422},
        {"a right-to-left isolate", "\xE2\x81\xA7isolated", 422},
        {"a right-to-left mark", "mark\xE2\x80\x8F", 422},
        {"only a zero-width space", "\xE2\x80\x8B", 422},
        {"only invisible ones", "\xE2\x80\x8B\xE2\x81\xA0\xEF\xBB\xBF", 422},
        {"only an ideographic space", "\xE3\x80\x80", 422},
        // Case folds beyond ASCII: each is taken by one above or below.
        {"Straße",
         "Stra\xC3\x9F"
         "e",
         200},
        {"STRASSE", "STRASSE", 409},
        {"ZOË", "ZO\xC3\x8B", 409},
        {"zoë", "zo\xC3\xAB", 409},
        {"ANNA MARIA", "ANNA MARIA", 409},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reply r = api.Post("user/register", {{"nickname", c.nickname},
                                             {"email", "n" + std::to_string(++n) + "@example.org"},
                                             {"password", "pw"}});
        EXPECT_EQ(r.code(), c.code) << r.body.dump();
    }
    // A sign-in service's unreadable name gives way to the e-mail's.
    Reply google = api.Post("user/login-google", {{"email", "rtl@example.org"},
                                                  {"name",
                                                   "\xE2\x80\xAE"
                                                   "evil"},
                                                  {"sub", "g-7"}});
    ASSERT_EQ(google.code(), 200) << google.body.dump();
    EXPECT_EQ(google.data()["user"]["name"], "rtl");
}

// A database file of an older build, without the columns added since, is brought up to date
// at the start: nothing in it is lost, and the rules of the new columns hold for its rows.
TEST_F(StandInGuardsTest, AnOlderDatabaseFileIsBroughtUpToDate) {
    api.Join("Élodie");
    backend.Execute(
        "DROP INDEX users_by_name_key; ALTER TABLE users DROP COLUMN name_key; "
        "ALTER TABLE regattas DROP COLUMN challenger_start_ms; "
        "ALTER TABLE regattas DROP COLUMN challenged_start_ms;");
    backend.Restart();
    Api again(backend);
    Reply login =
        again.Post("user/login", {{"email", "Élodie@example.org"}, {"password", "pw-Élodie"}});
    ASSERT_EQ(login.code(), 200) << login.body.dump();
    // The older name has its case fold now.
    Reply taken =
        again.Post("user/register",
                   {{"nickname", "éLODIE"}, {"email", "other@example.org"}, {"password", "pw"}});
    EXPECT_EQ(taken.code(), 409) << taken.body.dump();
    // And a regatta's start is timed again.
    auto bob = again.Join("bob");
    const std::string token = login.data().value("access_token", "");
    const int challenge =
        again.Post("challenge/create", {{"idChallenged", std::to_string(bob.id)}}, token)
            .data()["id"];
    again.Post("challenge/accept", {{"idChallenge", std::to_string(challenge)}}, bob.token);
    const int regatta = again
                            .Post("challenge/regatta/create",
                                  {{"idChallenge", std::to_string(challenge)}}, bob.token)
                            .data()["id"];
    EXPECT_EQ(
        again
            .Post("challenge/regatta/start",
                  {{"idRegatta", std::to_string(regatta)}, {"isSimoultaneous", "0"}}, bob.token)
            .code(),
        200);
    EXPECT_EQ(again
                  .Post("challenge/regatta/save",
                        {{"idRegatta", std::to_string(regatta)},
                         {"time", "80"},
                         {"path", "p"},
                         {"winner_id", "0"}},
                        bob.token)
                  .code(),
              200);
}
