// What an answer may change: the player's user record only when the answer carries one of its
// own, and nothing at all once the login that sent the request has ended. Scripted transport.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/BackendFixture.h"

using backend_test::BackendTest;
using backend_test::LoginAnswer;

namespace {

std::string Ok(const std::string& data) {
    return R"({"status":"success","code":200,"msg":"","data":)" + data + "}";
}

std::string ShopOk(const std::string& data) {
    return R"({"status":true,"code":200,"msg":"","data":)" + data + "}";
}

}  // namespace

TEST_F(BackendTest, AnswersWithoutTheirUserRecordKeepThePlayersRecord) {
    struct Case {
        const char* name;
        const char* path;
        std::string body;
        std::function<void(backend::DBConnect&)> call;
        bool replaced;  // the answer's record (name "new") replaces the player's
    };
    const std::string own = R"({"id":42,"name":"new","total_point":7})";
    const std::string regatta = R"({"id":500,"winner_id":0,"wind_schema":{},)";
    auto save = [](backend::DBConnect& d) { d.saveRegatta(500, 80.0f, "{}"); };
    auto train = [](backend::DBConnect& d) { d.saveTraining(600, 80.0f, "{}", 0); };
    auto points = [](backend::DBConnect& d) { d.addPoints(0); };
    auto buy = [](backend::DBConnect& d) {
        shared::ShoppableData glasses;
        glasses.id = 1;
        d.purchaseService(glasses);
    };
    auto enroll = [](backend::DBConnect& d) {
        shared::TournamentData cup;
        cup.id = 3;
        d.enroll(cup, "");
    };
    const std::vector<Case> cases = {
        {"save without user", "/api/v1/challenge/regatta/save", Ok(R"({"id":500,"winner_id":0})"),
         save, false},
        {"save with user null", "/api/v1/challenge/regatta/save", Ok(regatta + R"("user":null})"),
         save, false},
        {"save with user as text", "/api/v1/challenge/regatta/save",
         Ok(regatta + R"("user":"ann"})"), save, false},
        {"save with a user without id", "/api/v1/challenge/regatta/save",
         Ok(regatta + R"("user":{"name":"new"}})"), save, false},
        {"save with another player's user", "/api/v1/challenge/regatta/save",
         Ok(regatta + R"("user":{"id":7,"name":"new"}})"), save, false},
        {"save with the player's user", "/api/v1/challenge/regatta/save",
         Ok(regatta + R"("user":)" + own + "}"), save, true},
        {"training without user", "/api/v1/training/save", Ok(R"({"id":600})"), train, false},
        {"training with the player's user", "/api/v1/training/save",
         Ok(R"({"id":600,"user":)" + own + "}"), train, true},
        {"points with data null", "/api/v1/user/addpoint", Ok("null"), points, false},
        {"points with an empty record", "/api/v1/user/addpoint", Ok("{}"), points, false},
        {"points with the player's record", "/api/v1/user/addpoint", Ok(own), points, true},
        {"purchase with data null", "/api/v1/shop/purchaseservice", ShopOk("null"), buy, false},
        {"purchase with the player's record", "/api/v1/shop/purchaseservice", ShopOk(own), buy,
         true},
        {"enrolment without user", "/api/v1/tournament/signup", Ok(R"({"status":true})"), enroll,
         false},
        {"enrolment with the player's user", "/api/v1/tournament/signup",
         Ok(R"({"status":true,"user":)" + own + "}"), enroll, true},
    };
    tg.Step();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLoggedIn("tok", 42);
        globals().userData.user.name = "ann";
        globals().userData.user.total_point = 30;
        transport->QueueResponseFor(c.path, 200, c.body);
        c.call(db());
        tg.Step(2);

        const auto& user = globals().userData.user;
        EXPECT_EQ(user.id, 42);
        EXPECT_EQ(user.name, c.replaced ? "new" : "ann");
        EXPECT_EQ(user.total_point, c.replaced ? 7 : 30);
        EXPECT_EQ(transport->queuedReplies(), 0u);
    }
}

// Each request belongs to the login in which it started: its answer, arriving after a
// logout, changes nothing, whatever its kind, and the requests of the new login go on.
TEST_F(BackendTest, AnswersArrivingAfterALogoutActForNobody) {
    struct Case {
        const char* name;
        const char* path;
        std::string body;
        std::function<void(backend::DBConnect&)> call;
    };
    const std::vector<Case> cases = {
        {"login", "/api/v1/user/login", LoginAnswer("tok-late", 42, "ann@example.com"),
         [](auto& d) { d.login("ann@example.com", "pw"); }},
        {"challenge list", "/api/v1/challenge/getlist", Ok(R"([{"id":5,"challenger_id":9}])"),
         [](auto& d) { d.challengesList(); }},
        {"points", "/api/v1/user/addpoint", Ok(R"({"id":42,"name":"late"})"),
         [](auto& d) { d.addPoints(0); }},
        {"refused login", "/api/v1/user/login",
         R"({"status":"error","code":401,"msg":"late refusal","data":null})",
         [](auto& d) { d.login("ann@example.com", "pw"); }},
        {"account removal", "/api/v1/user/unregister", "", [](auto& d) { d.RemoveAccount(); }},
    };
    tg.Step();
    int events = 0;
    db().OnLogin.Add([&] { ++events; });
    db().OnChallengesReceived.Add([&](const auto&) { ++events; });
    db().OnUserUpdate.Add([&] { ++events; });
    db().OnAccountRemoved.Add([&] { ++events; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetLoggedIn("tok", 42);
        c.call(db());
        tg.Step();  // sent; the answer is not there yet
        db().logout();
        tg.Step();
        shared::MessageManager::Instance()->showMessage("-");
        const int homeLoadsBefore = homeLoads;
        logLines.clear();
        events = 0;

        transport->QueueResponseFor(c.path, 200, c.body);
        tg.Step(2);

        EXPECT_EQ(events, 0);
        EXPECT_FALSE(globals().logged);
        EXPECT_TRUE(globals().userData.access_token.empty());
        EXPECT_EQ(globals().userData.user.id, 0);
        EXPECT_FALSE(prefs().HasKey("userdata"));
        EXPECT_EQ(toast(), "-");
        EXPECT_EQ(homeLoads, homeLoadsBefore);
        EXPECT_FALSE(waitShown());
        EXPECT_TRUE(Logged("answer of an ended login session dropped"));
    }

    // The next login is a session of its own and is answered as usual.
    transport->QueueResponseFor("/api/v1/user/login", 200,
                                LoginAnswer("tok-new", 43, "bob@example.com"));
    db().login("bob@example.com", "pw");
    tg.Step(2);
    EXPECT_TRUE(globals().logged);
    EXPECT_EQ(globals().userData.access_token, "tok-new");
}

// A second login without a logout ends the first one's session: what the first player still
// had in flight is dropped, and the new player's own requests are answered as usual.
TEST_F(BackendTest, ALoginOverALoginDropsTheFirstLoginsAnswers) {
    tg.Step();
    std::vector<int> listsFor;
    db().OnChallengesReceived.Add(
        [&](const auto&) { listsFor.push_back(globals().userData.user.id); });
    SetLoggedIn("tok-ann", 42);
    db().challengesList();
    db().addPoints(0);
    tg.Step();  // sent as Ann; not answered yet

    db().login("bob@example.com", "pw");
    tg.Step();
    transport->QueueResponseFor("/api/v1/challenge/getlist", 200,
                                Ok(R"([{"id":5,"challenger_id":42}])"));
    transport->QueueResponseFor("/api/v1/user/addpoint", 200, Ok(R"({"id":42,"name":"ann"})"));
    transport->QueueResponseFor("/api/v1/user/login", 200,
                                LoginAnswer("tok-bob", 43, "bob@example.com"));
    tg.Step(2);
    EXPECT_TRUE(Logged("answer of an ended login session dropped"));
    EXPECT_EQ(globals().userData.access_token, "tok-bob");
    EXPECT_EQ(globals().userData.user.id, 43);
    EXPECT_EQ(globals().userData.user.name, "nick");

    // Bob's login asks for his challenge list: that answer is his.
    transport->QueueResponseFor("/api/v1/challenge/getlist", 200,
                                Ok(R"([{"id":6,"challenger_id":43}])"));
    tg.Step(2);
    EXPECT_EQ(listsFor, std::vector<int>{43});
}
