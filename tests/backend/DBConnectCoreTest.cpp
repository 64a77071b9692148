// The client object: start with and without a stored login, the request pattern's outcomes,
// logout, the raisers and the single instance. All on the scripted transport.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendFixture.h"

using backend_test::BackendTest;
using backend_test::FieldValue;
using backend_test::LoginAnswer;

namespace {

// The English toast for a request that gave no usable answer: a failed transfer, an HTTP error
// status, an empty or unreadable body, or a body without a numeric code. A refusal with a numeric
// code shows its own msg instead. The wording depends on the "lang" preference; with "ita" another
// text is expected.
const char* const kNetworkError = "network error";

}  // namespace

// Without a stored login the start runs the logout, which clears preferences and loads the home
// scene without sending a request. The subscriber counts that follow pin the handlers the client
// adds once, after that logout.
TEST_F(BackendTest, FirstStartWithoutStoredLoginLogsOutAndAddsItsHandlers) {
    prefs().SetString("lang", "eng");
    // The key has to exist before the step; otherwise its absence afterwards would not show that
    // the logout removed it.
    ASSERT_TRUE(prefs().HasKey("difficultyLevel"));  // stored by Globals a moment earlier
    int logoutsSeen = 0;
    db().OnLogout.Add([&] { ++logoutsSeen; });  // added before the client starts

    tg.Step();

    EXPECT_EQ(logoutsSeen, 1);
    EXPECT_FALSE(prefs().HasKey("difficultyLevel"));
    EXPECT_FALSE(prefs().HasKey("lang"));
    EXPECT_EQ(homeLoads, 1);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(Logged("LinuxPlayer 1.0"));
    // The client's own handler of OnLogout was added after the logout ran.
    EXPECT_FALSE(Logged("loggedOut"));

    auto& d = db();
    // One is the counter added above, the other the client's own handler. The client's came too
    // late for this logout, which is why "loggedOut" is not in the log although the handler is now
    // present.
    EXPECT_EQ(d.OnLogout.size(), 2u);
    const std::size_t own[] = {d.OnLanguageSelected.size(),
                               d.OnLogin.size(),
                               d.OnChallengesReceived.size(),
                               d.OnExistingChallengFired.size(),
                               d.OnTournamentsReceived.size(),
                               d.OnRankReceived.size(),
                               d.OnEnroll.size(),
                               d.OnCarbonSailBought.size(),
                               d.OnLightHullBought.size(),
                               d.OnGlassesBought.size(),
                               d.OnCleanHullBought.size(),
                               d.OnNewSailBought.size(),
                               d.OnShopListServicesReady.size(),
                               d.OnTrainingCreate.size(),
                               d.OnChallengeDecline.size()};
    // Exactly one: a handler registered twice would run twice for each raise.
    for (std::size_t n : own) EXPECT_EQ(n, 1u);
    // The race's link follows these four as well.
    const std::size_t ownAndRace[] = {d.OnRegattaStarted.size(), d.OnChallengeEnded.size(),
                                      d.OnRegattaEnded.size(), d.OnTrainingEnded.size()};
    for (std::size_t n : ownAndRace) EXPECT_EQ(n, 2u);
    const std::size_t none[] = {d.OnSignup.size(),        d.OnPasswordRecoveryMailSent.size(),
                                d.OnUsersReceived.size(), d.OnTournamentChallengesReceived.size(),
                                d.OnUserUpdate.size(),    d.OnNewUserOnTournament.size(),
                                d.OnAccountRemoved.size()};
    // The client leaves these events to other listeners, so a test that counts their raises sees
    // no handler but its own.
    for (std::size_t n : none) EXPECT_EQ(n, 0u);
}

TEST_F(BackendTest, StartWithStoredLoginLogsInAndAsksForTheChallenges) {
    StoreLogin("ann@example.com", "s3cret");
    // The answer is queued before the first step because that step already sends the login.
    transport->QueueResponseFor("/api/v1/user/login", 200,
                                LoginAnswer("fresh-token", 42, "ann@example.com"));
    int logins = 0;

    tg.Step();  // Start sends the login
    // Adding the counter between the two steps is early enough: the login has been sent, but its
    // answer is not handled until the next step.
    db().OnLogin.Add([&] { ++logins; });
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].url, std::string(kSite) + "/api/v1/user/login");
    EXPECT_EQ(FieldValue(sent()[0], "email"), "ann@example.com");
    EXPECT_EQ(FieldValue(sent()[0], "password"), "s3cret");
    // Sending the login does not count as being logged in; the flag changes only with the accepted
    // answer.
    EXPECT_FALSE(globals().logged);

    tg.Step();  // the answer
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(globals().logged);
    EXPECT_EQ(globals().userData.access_token, "fresh-token");
    // The peer id is "sail" followed by the user id, so user 42 becomes "sail42".
    EXPECT_EQ(globals().peerUserId, "sail42");
    EXPECT_EQ(link.offlineMode, false);
    EXPECT_EQ(homeLoads, 0);
    // The challenge list is requested while the login's answer is being handled, within the same
    // step, so it must already carry the token that has just arrived.
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(sent()[1].url, std::string(kSite) + "/api/v1/challenge/getlist?type=all");
    ASSERT_NE(sent()[1].header("Authorization"), nullptr);
    EXPECT_EQ(*sent()[1].header("Authorization"), "Bearer fresh-token");
    // The stored login was rewritten, in the protected store only.
    EXPECT_NE(prefs().GetString("userdata").find("fresh-token"), std::string::npos);
    EXPECT_TRUE(prefs().IsProtected("userdata"));
    EXPECT_TRUE(prefs().IsProtected("password"));
    auto plain = engine::Files::ReadText(prefs().plainFile()).value_or("");
    EXPECT_EQ(plain.find("fresh-token"), std::string::npos);
    EXPECT_EQ(plain.find("s3cret"), std::string::npos);
    EXPECT_NE(engine::Files::ReadText(prefs().protectedFile()).value_or("").find("s3cret"),
              std::string::npos);
}

// A login that does not get a readable refusal keeps the stored login for the next start.
TEST_F(BackendTest, FailedAutomaticLoginKeepsTheStoredLoginForTheNextStart) {
    // When fail is true the transfer itself fails, and status and body are not used.
    struct Case {
        const char* name;
        bool fail;
        int status;
        const char* body;
        const char* toast;
    };
    // The last two cases show that code 200 alone is not enough. The data must hold both a user
    // record and a non-empty token; if either is missing, the answer is treated like a network
    // error and the stored login stays.
    const Case cases[] = {
        {"unreachable", true, 0, "", kNetworkError},
        {"HTTP 500 with an envelope", false, 500, R"({"code":500,"msg":"down"})", kNetworkError},
        {"empty body", false, 200, "", kNetworkError},
        {"unreadable body", false, 200, "<html>", kNetworkError},
        // Bodies that are JSON objects but no envelope: a proxy's page, a code written as text.
        {"no code", false, 200, R"({"message":"Server Error"})", kNetworkError},
        {"code as text", false, 200, R"({"status":"error","code":"401","msg":"no"})",
         kNetworkError},
        // Accepted, but with nothing to log in with.
        {"no user record", false, 200,
         R"({"status":"success","code":200,"msg":"","data":{"access_token":"t","token_type":"Bearer"}})",
         kNetworkError},
        {"no token", false, 200,
         R"({"status":"success","code":200,"msg":"","data":{"access_token":"","user":{"id":4}}})",
         kNetworkError},
    };
    StoreLogin("ann@example.com", "s3cret");
    prefs().SetString("lang", "eng");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();  // each start finds what the failure before it kept
        if (c.fail) {
            transport->QueueFailureFor("/api/v1/user/login", "Couldn't connect to server");
        } else {
            transport->QueueResponseFor("/api/v1/user/login", c.status, c.body);
        }
        // The first step sends the login and the second delivers its answer.
        tg.Step(2);

        ASSERT_EQ(sent().size(), 1u);
        EXPECT_EQ(FieldValue(sent()[0], "email"), "ann@example.com");
        EXPECT_EQ(FieldValue(sent()[0], "password"), "s3cret");
        EXPECT_EQ(toast(), c.toast);
        EXPECT_FALSE(waitShown());
        EXPECT_FALSE(globals().logged);
        EXPECT_EQ(homeLoads, 0);
        EXPECT_EQ(prefs().GetString("password"), "s3cret");
        EXPECT_TRUE(prefs().HasKey("userdata"));
        // A logout deletes "lang" too, so its survival is a further sign that no logout ran.
        EXPECT_TRUE(prefs().HasKey("lang"));
    }
}

TEST_F(BackendTest, DamagedStoredLoginCountsAsNoneAndLogsOut) {
    StoreLogin("ann@example.com", "s3cret");
    // The key exists but its JSON breaks off after the colon, so this start has a password and a
    // record that cannot be parsed. It must end like a start with no login: nothing sent, the
    // password removed, the home scene loaded.
    prefs().SetString("userdata", "{\"access_token\":");
    tg.Step();
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(prefs().HasKey("password"));
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(db().OnLogin.size(), 1u);  // the start went on
}

// The HTTP status is 200 and the refusal sits in the body's code, 410. Because the server gave a
// readable refusal, the stored login is deleted, unlike after the failures in the test before.
TEST_F(BackendTest, RefusedLoginShowsMsgAndLogsOut) {
    StoreLogin("ann@example.com", "old");
    transport->QueueResponseFor(
        "/api/v1/user/login", 200,
        R"({"status":"error","code":410,"msg":"wrong password","data":null})");
    tg.Step(2);

    EXPECT_EQ(toast(), "wrong password");
    EXPECT_FALSE(prefs().HasKey("userdata"));
    EXPECT_FALSE(prefs().HasKey("password"));
    EXPECT_EQ(homeLoads, 1);
    EXPECT_FALSE(globals().logged);
}

// Another's wrong guesses can pause an account; the player's own stored login is not at fault.
TEST_F(BackendTest, ALoginPausedForTooManyAttemptsKeepsTheStoredLogin) {
    StoreLogin("ann@example.com", "s3cret");
    transport->QueueResponseFor(
        "/api/v1/user/login", 200,
        R"({"status":"error","code":429,"msg":"Too many failed attempts","data":null})");
    tg.Step(2);

    EXPECT_EQ(toast(), "Too many failed attempts");
    EXPECT_EQ(prefs().GetString("password"), "s3cret");
    EXPECT_TRUE(prefs().HasKey("userdata"));
    EXPECT_EQ(homeLoads, 0);
    EXPECT_FALSE(globals().logged);
}

TEST_F(BackendTest, LogoutClearsTheLoginAndDisconnects) {
    // This start finds no stored login and so logs out by itself. That is why the login is set up
    // after it, and why the recorded link calls and the home count are reset before the logout
    // under test.
    tg.Step();
    SetLoggedIn();
    globals().peerUserId = "sail42";
    globals().friendsIds = {"sail7", "sail8"};
    globals().currentChallenge->id = 99;
    prefs().SetString("userdata", "{}");
    prefs().SetString("sysAlert", "x");
    link.calls.clear();
    homeLoads = 0;
    // Starts as true so that the check below also fails if the event is never raised.
    bool loggedDuringEvent = true;
    db().OnLogout.Add([&] { loggedDuringEvent = globals().logged; });

    db().logout();
    tg.Step();

    // The vector comparison pins the order of the calls as well as their presence.
    EXPECT_EQ(link.calls,
              (std::vector<std::string>{"DisconnectChat", "DisconnectRealtime", "HideChatButton"}));
    // The flag is cleared before the event is raised, so listeners already see the logged-out
    // state.
    EXPECT_FALSE(loggedDuringEvent);
    EXPECT_FALSE(globals().logged);
    EXPECT_TRUE(globals().friendsIds.empty());
    EXPECT_TRUE(globals().userData.access_token.empty());
    EXPECT_EQ(globals().userData.user.id, 0);
    EXPECT_EQ(globals().currentChallenge->id, 99);  // the game's records stay
    EXPECT_FALSE(prefs().HasKey("userdata"));
    EXPECT_FALSE(prefs().HasKey("sysAlert"));
    EXPECT_TRUE(Logged("loggedOut"));
    EXPECT_EQ(homeLoads, 1);
    // The backend hears of it with the login's own token (it retires the broker user).
    ASSERT_NE(transport->lastRequest(), nullptr);
    EXPECT_EQ(web::UrlPath(transport->lastRequest()->url), "/api/v1/user/logout");
    EXPECT_EQ(transport->lastRequest()->method, web::Method::Post);
    ASSERT_NE(transport->lastRequest()->header("Authorization"), nullptr);
    // The token in the user data is empty by now, yet the request carries it. The header therefore
    // has to be built before the user data is cleared.
    EXPECT_EQ(*transport->lastRequest()->header("Authorization"), "Bearer tok123");

    // This local hides the fixture's sent() for the rest of the test, so the count is read from
    // the transport directly.
    const auto sent = transport->requests().size();
    db().logout();  // again while logged out: every step again, with nobody to announce
    tg.Step();
    EXPECT_EQ(homeLoads, 2);
    EXPECT_EQ(transport->requests().size(), sent);
}

// The request pattern, on a request that carries the token and raises an event.
TEST_F(BackendTest, RequestPatternOutcomes) {
    struct Case {
        const char* name;
        bool fail;
        int status;
        const char* body;
        const char* toast;  // nullptr: no toast
        bool raised;
        const char* logLine;
    };
    // The HTTP status is judged before the body: the 404 case has a readable msg, "nope", but the
    // toast is the network error. The code written as "200" in text is rejected too, even though
    // its data would be a valid list, and no event is raised.
    const Case cases[] = {
        {"connection refused", true, 0, "", kNetworkError, false, "no answer"},
        {"404", false, 404, R"({"code":404,"msg":"nope"})", kNetworkError, false, "404"},
        {"500", false, 500, "", kNetworkError, false, "500"},
        {"empty body", false, 200, "", kNetworkError, false, "empty answer"},
        {"malformed JSON", false, 200, "{\"code\":200,", kNetworkError, false, "unreadable answer"},
        {"not an object", false, 200, "[1,2]", kNetworkError, false, "unreadable answer"},
        {"no code", false, 200, R"({"message":"Server Error"})", kNetworkError, false,
         "no numeric code"},
        {"code as text", false, 200, R"({"code":"200","data":[{"id":5,"regattas":[]}]})",
         kNetworkError, false, "no numeric code"},
        {"refusal with null data", false, 200,
         R"({"status":"error","code":401,"msg":"Unauthenticated.","data":null})",
         "Unauthenticated.", false, nullptr},
        {"code 200", false, 200,
         R"({"status":"success","code":200,"msg":"","data":[{"id":5,"regattas":[]}]})", nullptr,
         true, "challenges received"},
    };
    tg.Step();
    SetLoggedIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A known toast text lets a case that expects none be told apart from one that still shows
        // the previous case's message.
        shared::MessageManager::Instance()->showMessage("-");
        logLines.clear();
        int raised = 0;
        // The handler refers to a counter that lives for one iteration only, so its id is kept and
        // it is removed at the end of the loop body. Left in place, it would run in later cases
        // with a dangling reference.
        auto id = db().OnChallengesReceived.Add([&](const auto& list) {
            ++raised;
            EXPECT_EQ(list.size(), 1u);
            EXPECT_EQ(list[0].id, 5);
        });
        if (c.fail) {
            transport->QueueFailure("Couldn't connect to server");
        } else {
            transport->QueueResponse(c.status, c.body);
        }

        db().challengesList();
        EXPECT_TRUE(waitShown());
        EXPECT_EQ(raised, 0);  // nothing completes in the call that sent it
        tg.Step();

        EXPECT_FALSE(waitShown());
        EXPECT_EQ(raised, c.raised ? 1 : 0);
        EXPECT_EQ(toast(), c.toast ? c.toast : "-");
        if (c.logLine) {
            EXPECT_TRUE(Logged(c.logLine));
        }
        db().OnChallengesReceived.Remove(id);
    }
    EXPECT_EQ(transport->inFlight(), 0u);
}

TEST_F(BackendTest, ItalianNetworkErrorAndTwoRequestsShareTheIndicator) {
    tg.Step();
    // Set after the first step because the logout in that start deletes "lang".
    prefs().SetString("lang", "ita");
    // This answer is tied to the path of the challenge list, so the hang queued next goes to
    // addPoints, although addPoints is sent first.
    transport->QueueResponseFor("/api/v1/challenge/getlist", 500, "");
    transport->QueueHang();
    db().addPoints(0);  // hangs (the scripted transport has no stall limit)
    db().challengesList();
    tg.Step();
    EXPECT_EQ(toast(), "errore di connessione");
    // The indicator is a plain on/off state, not a count of open requests, so it can be hidden
    // while the other transfer is still running.
    EXPECT_FALSE(waitShown());  // the first answer hides it for both
    tg.Step(10);
    EXPECT_EQ(transport->inFlight(), 1u);
}

TEST_F(BackendTest, RaisersAndPurchaseHandlers) {
    tg.Step();
    int tournament = 0, declined = 0, languages = 0;
    db().OnNewUserOnTournament.Add([&](int id) { tournament = id; });
    db().OnChallengeDecline.Add([&](int id) { declined = id; });
    db().OnLanguageSelected.Add([&] { ++languages; });
    bool sawCarbon = false;
    // Reads the flag from inside the event. It is already true because the client added its
    // handler during the start and handlers run in the order they were added.
    db().OnCarbonSailBought.Add([&] { sawCarbon = globals().userData.user.carbonsails; });

    db().InvokeNewUserOnTournament(7);
    db().InvokeChallengeDeclined(12);
    db().RaiseOnLanguageSelected();
    db().OnCarbonSailBought.Raise();
    db().OnLightHullBought.Raise();
    db().OnGlassesBought.Raise();
    // The argument false selects the losing branch, seen below as the log line "looser".
    db().OnTrainingEnded.Raise(false);
    shared::TournamentData cup;
    cup.tournaments_name = "Spring Cup";
    db().OnEnroll.Raise(cup);

    EXPECT_EQ(tournament, 7);
    EXPECT_EQ(declined, 12);
    EXPECT_EQ(languages, 1);
    EXPECT_TRUE(sawCarbon);  // the client's handler ran first
    EXPECT_TRUE(globals().userData.user.lighthull);
    EXPECT_TRUE(globals().userData.user.sunglasses);
    EXPECT_TRUE(Logged("challengeDeclined 12"));
    EXPECT_TRUE(Logged("looser"));
    EXPECT_TRUE(Logged("enrolled on tournament Spring Cup"));
    EXPECT_TRUE(sent().empty());
}

TEST_F(BackendTest, RegattaEndCreatesTheNextRegattaAheadAndRefreshesTheUser) {
    tg.Step();
    SetLoggedIn();
    globals().currentChallenge->id = 31;
    globals().currentRegatta->winner_id = 42;
    globals().currentRegatta->id = 500;
    transport->QueueResponseFor(
        "/api/v1/challenge/regatta/create", 200,
        R"({"code":200,"data":{"id":501,"wind_schema":{"schema_name":"w1"}}})");
    transport->QueueResponseFor("/api/v1/user/addpoint", 200,
                                R"({"code":200,"data":{"id":42,"total_point":17}})");
    int updates = 0, raceLoads = 0;
    db().OnUserUpdate.Add([&] { ++updates; });
    // Registering the race scene with a counter makes an unwanted load visible; the count must
    // stay at 0.
    tg->sceneManager().Register("Dove 2025", [&](engine::Game&) { ++raceLoads; });

    // Both requests go out during the raise, the new regatta first and then the points, so they
    // can be checked before any step.
    db().OnRegattaEnded.Raise();
    ASSERT_EQ(sent().size(), 2u);
    EXPECT_EQ(FieldValue(sent()[0], "idChallenge"), "31");
    EXPECT_EQ(FieldValue(sent()[1], "id_user"), "42");
    // Adding 0 points leaves the score alone and serves to fetch the user record; the answer's
    // total_point of 17 is then stored and OnUserUpdate raised once.
    EXPECT_EQ(FieldValue(sent()[1], "point"), "0");
    EXPECT_TRUE(Logged("creating regatta: winnerId =42 otherConcluded =false"));
    EXPECT_TRUE(Logged("RegattaEnd"));
    tg.Step();

    EXPECT_FALSE(globals().endingRegatta);
    // The answer carries regatta 501, but the current one keeps id 500.
    EXPECT_EQ(globals().currentRegatta->id, 500);  // the answer ahead is ignored
    EXPECT_EQ(raceLoads, 0);
    EXPECT_EQ(globals().userData.user.total_point, 17);
    EXPECT_EQ(updates, 1);
}

TEST_F(BackendTest, SecondClientRemovesItself) {
    tg.Step();
    auto* first = &db();
    AddClient();
    tg.Step();
    EXPECT_EQ(&db(), first);
    EXPECT_EQ(tg->FindObjectsOfType<backend::DBConnect>().size(), 1u);
    // A duplicate that had started would have added its own handlers and made this 2.
    EXPECT_EQ(db().OnLogin.size(), 1u);
    EXPECT_EQ(homeLoads, 1);  // the duplicate did not start
}

TEST_F(BackendTest, ARequestEndsWithItsClient) {
    tg.Step();
    SetLoggedIn();
    transport->QueueHang();
    db().challengesList();
    tg.Step();
    EXPECT_EQ(transport->inFlight(), 1u);
    // The request is still hanging here, so only the end of the client can close it.
    tg->Destroy(db().gameObject());
    tg.Step(2);
    EXPECT_EQ(backend::DBConnect::Instance(), nullptr);
    EXPECT_EQ(transport->inFlight(), 0u);  // the hung transfer was released
}

// SaveWindSchema is called without a client, so a bare test game is enough. An unusable name is
// logged and skipped but still returns true, because a failed save must not stop the request it
// belongs to.
TEST(SaveWindSchema, WritesNamedFilesInsideTheFolderOnly) {
    support::TestGame tg;
    const auto folder = tg.dataFolder() / "WindSchemas";
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    auto sink = tg->log().logMessageReceived.Connect(
        [&](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    using Line = std::pair<engine::LogLevel, std::string>;
    const Line skipped{engine::LogLevel::Error,
                       "schema_name non valido, impossibile salvare il file."};
    shared::WindSchema schema;
    schema.start_intensity = 12;
    for (const char* bad : {"", "..", "../escaped", "sub/inner"}) {
        schema.schema_name = bad;
        EXPECT_TRUE(backend::DBConnect::SaveWindSchema(schema));  // skipped, the request goes on
    }
    // From the WindSchemas folder, "../escaped" would land one level up in the data folder, and
    // "sub/inner" would need a subfolder. Neither may exist.
    EXPECT_FALSE(std::filesystem::exists(tg.dataFolder() / "escaped.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "sub"));
    // One error line for each of the four names, and nothing else logged.
    EXPECT_EQ(lines, std::vector<Line>(4, skipped));

    schema.schema_name = "w1";
    lines.clear();
    EXPECT_TRUE(backend::DBConnect::SaveWindSchema(schema));
    const Line written{engine::LogLevel::Info,
                       "WindSchema salvato in: " + (folder / "w1.json").string()};
    EXPECT_EQ(lines, std::vector<Line>{written});
    schema.start_intensity = 14;
    // Saving under the same name replaces the file: 12 was written first, and 14 is read back.
    EXPECT_TRUE(backend::DBConnect::SaveWindSchema(schema));  // the later one stays
    auto text = engine::Files::ReadText(folder / "w1.json");
    ASSERT_TRUE(text);
    EXPECT_EQ(shared::ReadJson<shared::WindSchema>(*text)->start_intensity, 14);
    EXPECT_NE(text->find('\n'), std::string::npos);  // indented
}
