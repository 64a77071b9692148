/*
 * Runs the game's flows end to end over HTTP against a backend that each test starts afresh:
 * accounts, tokens, challenges, regattas, points, shop, tournaments and trainings. The helpers
 * AcceptedChallenge, Start and Save bring a regatta to the state a test needs, and the tests then
 * check envelope codes, key lists and winners. Order matters in these flows: a challenge is
 * created, accepted and given a regatta, and a racer starts before saving. Where a race must have
 * lasted for minutes, Execute moves the stored start times back instead of waiting.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/backend/StandInApi.h"
#include "platform/web/CurlTransport.h"
#include "platform/web/FormEncoding.h"
#include "support/StandInBackend.h"

namespace {

using standin_test::Api;
using standin_test::Json;
using standin_test::Reply;

// Json is the ordered variant, which keeps keys as they were parsed, so comparing this list checks
// the order of the fields as well as their names. An empty or null value gives an empty list; a
// non-empty array would throw, because its iterators have no keys.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> out;
    for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
    return out;
}

// Field names in these lists are compared letter by letter. day_ligth_hull in kUserInfoKeys and
// day_light_hull in kUserDataKeys are therefore two different keys, and changing a spelling here
// makes a test fail unless the backend changes with it.
const std::vector<std::string> kEnvelopeKeys = {"status", "code", "msg", "data"};
const std::vector<std::string> kUserInfoKeys = {"id",
                                                "name",
                                                "email",
                                                "email_verified_at",
                                                "activate_code",
                                                "is_active",
                                                "total_point",
                                                "regatta_change_sail",
                                                "regatta_carbon_sail",
                                                "day_make_hull",
                                                "day_ligth_hull",
                                                "day_sunglasses",
                                                "date_make_hull",
                                                "date_purchase_lighthull",
                                                "position_id",
                                                "num_challenges_win",
                                                "num_regattas_win",
                                                "num_tournaments_win",
                                                "sunglasses",
                                                "carbonsails",
                                                "lighthull",
                                                "created_at",
                                                "updated_at"};
const std::vector<std::string> kChallengeKeys = {"id",
                                                 "challenged_id",
                                                 "challenger_id",
                                                 "number_match",
                                                 "tournament_id",
                                                 "points_assigned",
                                                 "updated_at",
                                                 "created_at",
                                                 "challenger_nick",
                                                 "challenged_nick",
                                                 "date_challenge",
                                                 "date_accepts",
                                                 "date_end",
                                                 "challenge_close",
                                                 "winner_id",
                                                 "winner_nick",
                                                 "regattas"};
const std::vector<std::string> kRegattaKeys = {"id",
                                               "challenge_id",
                                               "regatta_opener_id",
                                               "regatta_number",
                                               "challenger_date_regatta",
                                               "updated_at",
                                               "created_at",
                                               "challenger_time",
                                               "challenger_path",
                                               "challenged_time",
                                               "challenged_date_regatta",
                                               "challenged_path",
                                               "winner_id",
                                               "deleted_at",
                                               "wind_schema_id",
                                               "wind_schema",
                                               "user"};
const std::vector<std::string> kUserDataKeys = {"id",
                                                "name",
                                                "email",
                                                "total_point",
                                                "regatta_change_sail",
                                                "day_make_hull",
                                                "date_make_hull",
                                                "position",
                                                "num_challenges_win",
                                                "num_regattas_win",
                                                "num_tournaments_win",
                                                "tournament_challenge_win",
                                                "tournament_regatta_win",
                                                "sunglasses",
                                                "day_sunglaasses",
                                                "date_purchase_sunglasses",
                                                "carbonsails",
                                                "regatta_carbon_sail",
                                                "date_purchase_carbon_sail",
                                                "lighthull",
                                                "date_purchase_lighthull",
                                                "day_light_hull"};
const std::vector<std::string> kTournamentKeys = {"id",
                                                  "tournaments_name",
                                                  "tournaments_descr",
                                                  "tournaments_descr_eng",
                                                  "access_code",
                                                  "make_question",
                                                  "cost",
                                                  "date_start",
                                                  "date_end",
                                                  "date_end_signing",
                                                  "visible",
                                                  "winner_id",
                                                  "winner_nick",
                                                  "updated_at",
                                                  "created_at",
                                                  "registered",
                                                  "tournaments_page_url"};
const std::vector<std::string> kShoppableKeys = {"id",         "slug",      "name",    "price",
                                                 "duration",   "udm",       "upgrade", "updated_at",
                                                 "created_at", "deleted_at"};

// GoogleTest builds a new fixture for each test, so players and recorded requests do not carry
// over and names such as alice can be used again. backend must stay declared before api: members
// are built in that order, and api takes its port from backend.
class StandInBackendTest : public ::testing::Test {
  protected:
    support::StandInBackend backend;
    Api api{backend};
};

// The password holds plus, slash and equals signs, which mean something in a form or a URL, so a
// successful login also shows that they survive encoding and decoding.
TEST_F(StandInBackendTest, RegisterThenLoginGivesABearerTokenAndTheUserRecord) {
    Reply reg = api.Post(
        "user/register",
        {{"nickname", "alice"}, {"email", "alice@example.org"}, {"password", "s3cret+/="}});
    ASSERT_EQ(reg.http, 200);
    EXPECT_EQ(Keys(reg.body), kEnvelopeKeys);
    EXPECT_EQ(reg.code(), 200);

    Reply again =
        api.Post("user/register",
                 {{"nickname", "other"}, {"email", "ALICE@example.org"}, {"password", "x"}});
    // The address differs from the first only in case and the nickname is new, so the refusal
    // shows that emails are matched without regard to case. It travels as HTTP 200 with a
    // different code in the envelope, so http alone does not tell success from refusal.
    EXPECT_EQ(again.http, 200);
    EXPECT_NE(again.code(), 200);
    EXPECT_FALSE(again.body.value("msg", "").empty());

    // A refused login is an envelope, so the game shows its text and logs out.
    Reply wrong = api.Post(
        "user/login",
        {{"email", "alice@example.org"}, {"password", "nope"}, {"ver", "1"}, {"os", "Android"}});
    EXPECT_EQ(wrong.http, 200);
    EXPECT_NE(wrong.code(), 200);
    EXPECT_FALSE(wrong.body.value("msg", "").empty());

    Reply login = api.Post("user/login", {{"email", "alice@example.org"},
                                          {"password", "s3cret+/="},
                                          {"ver", "1"},
                                          {"os", "Android"}});
    ASSERT_EQ(login.code(), 200) << login.body.dump();
    const Json& d = login.data();
    EXPECT_EQ(Keys(d),
              (std::vector<std::string>{"access_token", "token_type", "expires_at", "user"}));
    EXPECT_EQ(d["token_type"], "Bearer");
    EXPECT_GE(d["access_token"].get<std::string>().size(), 32u);
    EXPECT_EQ(Keys(d["user"]), kUserInfoKeys);
    EXPECT_EQ(d["user"]["name"], "alice");

    // The token opens the marked paths.
    Reply shop = api.Get("shop/listservice", d["access_token"]);
    ASSERT_EQ(shop.code(), 200);
    EXPECT_EQ(shop.body["status"], true);  // the shop envelopes carry a boolean status
    ASSERT_EQ(shop.data().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(shop.data()[i]["id"], i + 1);
        EXPECT_EQ(Keys(shop.data()[i]), kShoppableKeys);
    }
}

// Tries each path with no token and with an unknown one. Unlike a refused login, a missing or bad
// token changes the HTTP status itself to 401, while the body keeps the usual envelope.
TEST_F(StandInBackendTest, MarkedPathsNeedAValidToken) {
    auto alice = api.Join("alice");
    struct Case {
        const char* method;
        const char* path;
    } marked[] = {
        {"GET", "game/getrank?frompos=0&topos=0"},
        {"POST", "challenge/create"},
        {"GET", "challenge/getchallenge?idChallenge=1"},
        {"POST", "challenge/regatta/create"},
        {"POST", "challenge/regatta/start"},
        {"POST", "challenge/regatta/save"},
        {"GET", "challenge/getlist?type=all"},
        {"POST", "challenge/accept"},
        {"GET", "tournament/getlist?type=all"},
        {"GET", "tournament/getlistchallenge?type=&idTournament=1"},
        {"POST", "tournament/signup"},
        {"GET", "tournament/getrank?frompos=0&topos=0&idtournament=1"},
        {"POST", "tournament/openchallenge"},
        {"POST", "shop/purchaseservice"},
        {"POST", "user/addpoint"},
        {"GET", "shop/listservice"},
        {"DELETE", "user/unregister"},
        {"POST", "training/create"},
        {"POST", "training/save"},
        {"POST", "challenge/decline"},
    };
    for (const auto& c : marked) {
        // The empty string makes Api leave the Authorization header out; the second value sends a
        // header whose token was not issued.
        for (const std::string& token : {std::string(), std::string("not-a-token")}) {
            std::string m = c.method;
            Reply r = m == "GET"    ? api.Get(c.path, token)
                      : m == "POST" ? api.Post(c.path, {}, token)
                                    : api.Delete(c.path, token);
            EXPECT_EQ(r.http, 401) << c.path << " token '" << token << "'";
            EXPECT_EQ(Keys(r.body), kEnvelopeKeys) << c.path;
        }
    }
    // With the token the same paths get past the check (their own answers then vary).
    EXPECT_EQ(api.Get("challenge/getlist?type=all", alice.token).http, 200);
    // Only the HTTP status is checked, because an empty form names no opponent and the code in the
    // envelope may well be a refusal.
    EXPECT_EQ(api.Post("challenge/create", {}, alice.token).http, 200);

    // The stand-in recorded whether each request carried the header.
    auto seen = backend.requests();
    ASSERT_FALSE(seen.empty());
    // The list is in order of arrival. Join sent the first request, a registration without a
    // token, and the challenge/create just above is the last, so front and back show one request
    // of each kind.
    EXPECT_EQ(seen.front().path, "/api/v1/user/register");
    EXPECT_FALSE(seen.front().authorization);
    EXPECT_TRUE(seen.back().authorization);
    EXPECT_EQ(seen.back().path, "/api/v1/challenge/create");
}

// Plays a whole challenge: bob races first and alice beats him in both rounds, 99.25 against
// 101.5. Two won regattas decide the challenge, which closes it to new regattas and gives alice
// her points.
TEST_F(StandInBackendTest, ChallengeOfTwoRegattasIsWonByTheFasterPlayerTwice) {
    auto alice = api.Join("alice");
    auto bob = api.Join("bob");
    const std::string a = alice.token, b = bob.token;

    Reply created = api.Post("challenge/create", {{"idChallenged", std::to_string(bob.id)}}, a);
    ASSERT_EQ(created.code(), 200) << created.body.dump();
    EXPECT_EQ(Keys(created.data()), kChallengeKeys);
    const int challenge = created.data()["id"];
    EXPECT_EQ(created.data()["date_accepts"], "");
    EXPECT_TRUE(created.data()["regattas"].empty());

    // A second challenge between the two, either way round, is refused with 410.
    EXPECT_EQ(api.Post("challenge/create", {{"idChallenged", std::to_string(alice.id)}}, b).code(),
              410);

    // Only the challenged player accepts.
    EXPECT_NE(api.Post("challenge/accept", {{"idChallenge", std::to_string(challenge)}}, a).code(),
              200);
    Reply accepted = api.Post("challenge/accept", {{"idChallenge", std::to_string(challenge)}}, b);
    ASSERT_EQ(accepted.code(), 200);
    EXPECT_NE(accepted.data()["date_accepts"], "");

    // Starts and saves one race for the given player, returning both replies. isSimoultaneous 0
    // and winner_id 0 mean no real-time mark and no claim, so the result rests on the times. In
    // such a race the time is not held against the wall clock, which is why 101.5 can be saved
    // right after the start.
    auto sail = [&](const std::string& token, int regatta, const std::string& time,
                    const std::string& path) {
        Reply started =
            api.Post("challenge/regatta/start",
                     {{"idRegatta", std::to_string(regatta)}, {"isSimoultaneous", "0"}}, token);
        EXPECT_EQ(started.code(), 200) << started.body.dump();
        Reply saved = api.Post("challenge/regatta/save",
                               {{"idRegatta", std::to_string(regatta)},
                                {"time", time},
                                {"path", path},
                                {"winner_id", "0"}},
                               token);
        EXPECT_EQ(saved.code(), 200) << saved.body.dump();
        return std::make_pair(started, saved);
    };

    for (int round = 1; round <= 2; ++round) {
        // The second racer's game creates the next regatta ahead; the first racer's later
        // request for it gets the same one back.
        Reply r1 = api.Post("challenge/regatta/create",
                            {{"idChallenge", std::to_string(challenge)}}, round == 1 ? b : a);
        ASSERT_EQ(r1.code(), 200) << r1.body.dump();
        Reply r2 =
            api.Post("challenge/regatta/create", {{"idChallenge", std::to_string(challenge)}}, b);
        // Both requests must give one regatta. In round 1 bob asks twice; in round 2 alice asks
        // first and bob gets hers. A duplicate would also break the count of regattas checked at
        // the end of the round.
        const int regatta = r1.data()["id"];
        EXPECT_EQ(r2.data()["id"], regatta);
        EXPECT_EQ(Keys(r1.data()), kRegattaKeys);
        EXPECT_EQ(Keys(r1.data()["wind_schema"]),
                  (std::vector<std::string>{"schema_name", "start_intensity", "change_points"}));
        EXPECT_EQ(Keys(r1.data()["wind_schema"]["change_points"][0]["params"]),
                  (std::vector<std::string>{"interval", "wind_intensity_variation",
                                            "wind_angle_variation", "transition_time"}));

        // The challenged player races first: no winner yet.
        auto [bobStart, bobSave] = sail(b, regatta, "101.5", "ghost-of-bob");
        // One time alone decides nothing, so the winner stays 0 until the opponent saves. The time
        // comes back as the text that was sent.
        EXPECT_EQ(bobSave.data()["winner_id"], 0);
        EXPECT_EQ(bobSave.data()["challenged_time"], "101.5");
        EXPECT_EQ(Keys(bobSave.data()["user"]), kUserInfoKeys);
        // Saving twice is refused.
        EXPECT_NE(api.Post("challenge/regatta/save",
                           {{"idRegatta", std::to_string(regatta)},
                            {"time", "50"},
                            {"path", ""},
                            {"winner_id", "0"}},
                           b)
                      .code(),
                  200);

        // The challenger sails against the first racer's track and is faster.
        auto [aliceStart, aliceSave] = sail(a, regatta, "99.25", "");
        // The track reaches the second racer in the reply to her start, so bob's save has to come
        // before it.
        EXPECT_EQ(aliceStart.data()["challenged_path"], "ghost-of-bob");
        EXPECT_EQ(aliceSave.data()["winner_id"], alice.id);

        Reply read = api.Get("challenge/getchallenge?idChallenge=" + std::to_string(challenge), a);
        ASSERT_EQ(read.code(), 200);
        const Json& c = read.data()[0];
        ASSERT_EQ(c["regattas"].size(), static_cast<std::size_t>(round));
        EXPECT_EQ(c["regattas"].back()["id"], regatta);
        // After round 1 alice has one win and winner_id is still 0; after round 2 she has two and
        // her id appears.
        EXPECT_EQ(c["winner_id"], round == 2 ? alice.id : 0);
    }

    Reply list = api.Get("challenge/getlist?type=all", b);
    ASSERT_EQ(list.code(), 200);
    ASSERT_EQ(list.data().size(), 1u);
    EXPECT_EQ(list.data()[0]["winner_nick"], "alice");
    // The decided challenge takes no more regattas, and a new one may be opened.
    EXPECT_NE(api.Post("challenge/regatta/create", {{"idChallenge", std::to_string(challenge)}}, a)
                  .code(),
              200);
    EXPECT_EQ(api.Post("challenge/create", {{"idChallenged", std::to_string(bob.id)}}, a).code(),
              200);

    Reply ranking = api.Get("game/getrank?frompos=0&topos=0", b);
    ASSERT_EQ(ranking.code(), 200);
    ASSERT_EQ(ranking.data().size(), 2u);
    EXPECT_EQ(Keys(ranking.data()[0]), kUserDataKeys);
    EXPECT_EQ(ranking.data()[0]["name"], "alice");  // 20 start points + 10 for the challenge
    EXPECT_EQ(ranking.data()[0]["total_point"], 30);
    EXPECT_EQ(ranking.data()[0]["num_challenges_win"], 1);
    EXPECT_EQ(ranking.data()[0]["num_regattas_win"], 2);
    EXPECT_EQ(ranking.data()[0]["email"], "");  // other players' addresses are not handed out
    EXPECT_EQ(ranking.data()[1]["email"], "bob@example.org");
}

// A challenge between alice (challenger) and bob (challenged), accepted, with its first
// regatta.
struct Accepted {
    // Their tokens act for the two sides: alice's times land in the challenger fields, bob's in
    // the challenged ones.
    Api::Player alice, bob;
    int challenge = 0;
    int regatta = 0;
};

// Takes the steps in the order the flow needs: alice opens, bob accepts, bob creates the regatta.
// tag is appended to both names, so a test can set up several challenges in one backend without
// repeating an email: tag 2 gives alice2 and bob2. No race has been started when it returns.
Accepted AcceptedChallenge(Api& api, const std::string& tag = "") {
    Accepted a{api.Join("alice" + tag), api.Join("bob" + tag)};
    a.challenge =
        api.Post("challenge/create", {{"idChallenged", std::to_string(a.bob.id)}}, a.alice.token)
            .data()["id"];
    api.Post("challenge/accept", {{"idChallenge", std::to_string(a.challenge)}}, a.bob.token);
    a.regatta = api.Post("challenge/regatta/create", {{"idChallenge", std::to_string(a.challenge)}},
                         a.bob.token)
                    .data()["id"];
    return a;
}

// simultaneous is 1 for the racer marked as joining in real time and 0 otherwise;
// AWinnerClaimCountsOnlyInRealTimeBeforeTheOpponentsTime shows how the two marks combine.
Reply Start(Api& api, const std::string& token, int regatta, int simultaneous) {
    return api.Post(
        "challenge/regatta/start",
        {{"idRegatta", std::to_string(regatta)}, {"isSimoultaneous", std::to_string(simultaneous)}},
        token);
}

// claim is the id of the player whom the saver names as winner, or 0 for none; outside real time
// it has no effect on the result. time stays text so that a test can send malformed numbers
// unchanged.
Reply Save(Api& api, const std::string& token, int regatta, const std::string& time, int claim) {
    return api.Post("challenge/regatta/save",
                    {{"idRegatta", std::to_string(regatta)},
                     {"time", time},
                     {"path", "p"},
                     {"winner_id", std::to_string(claim)}},
                    token);
}

// Two refusals are told apart: 409 when the saver has not started this regatta, 422 when the time
// is not acceptable.
TEST_F(StandInBackendTest, ASaveNeedsItsStartAndASoundTime) {
    auto c = AcceptedChallenge(api);
    EXPECT_EQ(Save(api, c.bob.token, c.regatta, "80", 0).code(), 409);  // not started
    ASSERT_EQ(Start(api, c.bob.token, c.regatta, 0).code(), 200);
    // The opponent's start is not the saver's own.
    EXPECT_EQ(Save(api, c.alice.token, c.regatta, "80", 0).code(), 409);

    // The entries fail by form or by range. Some are not plain decimals, such as 1e2, which would
    // be 100 and in range, or 83. with nothing after the point. Others are well formed but outside
    // 60 to 900, such as 59.99 and 900.01.
    const char* const unsound[] = {"1e-300",
                                   "0",
                                   "0.0",
                                   "-5",
                                   "nan",
                                   "inf",
                                   "1e2",
                                   "83,25",
                                   " 83",
                                   "83.",
                                   ".5",
                                   "900.01",
                                   "",
                                   "0x10",
                                   "0.0001",
                                   "59.99",
                                   "99999999999999999999"};
    for (const char* time : unsound) {
        SCOPED_TRACE(time);
        // A refused save must leave the start standing: bob goes through the whole list and still
        // saves 900 on the same regatta afterwards.
        EXPECT_EQ(Save(api, c.bob.token, c.regatta, time, 0).code(), 422);
    }
    // The time limit itself is a time, as is the shortest race (60 s unless set).
    auto other = AcceptedChallenge(api, "2");
    // A second pair is needed because bob can save only once per regatta, and both ends of the
    // range, 60 and 900, are to be accepted.
    ASSERT_EQ(Start(api, other.bob.token, other.regatta, 0).code(), 200);
    EXPECT_EQ(Save(api, other.bob.token, other.regatta, "60", 0).code(), 200);
    Reply saved = Save(api, c.bob.token, c.regatta, "900", 0);
    EXPECT_EQ(saved.code(), 200) << saved.body.dump();
    EXPECT_EQ(saved.data()["challenged_time"], "900");
}

// Real time needs two starts within a minute, exactly one marked as the racer who did not
// press Play; only then does the first finisher's claim decide.
TEST_F(StandInBackendTest, AWinnerClaimCountsOnlyInRealTimeBeforeTheOpponentsTime) {
    // Each row sets up one race in which bob saves first with 130 and alice follows with 120. She
    // is faster, so bob can win only through his claim, and the final winner shows which rule
    // applied.
    struct Case {
        const char* name;
        int aliceStart;  // isSimoultaneous of alice's start; -1: alice does not start first
        int bobStart;
        int startsApart;  // seconds between the two starts
        bool bobClaims;
        bool decidedByClaim;  // bob's save wins at once
    };
    const Case cases[] = {
        {"deferred: the first racer's claim is no claim", -1, 0, 0, true, false},
        {"deferred: the first racer marked alone", -1, 1, 0, true, false},
        {"real time: the first to finish wins", 0, 1, 0, true, true},
        {"real time, either side marked", 1, 0, 0, true, true},
        {"real time, starts 59 s apart", 0, 1, 59, true, true},
        {"starts more than a minute apart: deferred", 0, 1, 61, true, false},
        {"both started but neither marked: deferred", 0, 0, 0, true, false},
        {"both marked: deferred", 1, 1, 0, true, false},
        {"real time without a claim", 0, 1, 0, false, false},
    };
    int n = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // A new pair for each row, alice1 and bob1 up to alice9 and bob9, keeps one row's regatta
        // from affecting the next.
        auto c = AcceptedChallenge(api, std::to_string(++n));
        // With -1 alice starts only after bob's save, so at that moment there is no second start
        // and his claim cannot count, whatever his own mark.
        if (k.aliceStart >= 0) {
            ASSERT_EQ(Start(api, c.alice.token, c.regatta, k.aliceStart).code(), 200);
        }
        ASSERT_EQ(Start(api, c.bob.token, c.regatta, k.bobStart).code(), 200);
        // Both races have lasted long enough for the times below; Alice started first.
        backend.Execute("UPDATE regattas SET challenger_start_ms = challenger_start_ms - " +
                        std::to_string((200 + k.startsApart) * 1000) +
                        ", challenged_start_ms = challenged_start_ms - 200000 WHERE id = " +
                        std::to_string(c.regatta));
        Reply first = Save(api, c.bob.token, c.regatta, "130", k.bobClaims ? c.bob.id : 0);
        ASSERT_EQ(first.code(), 200) << first.body.dump();
        EXPECT_EQ(first.data()["winner_id"], k.decidedByClaim ? c.bob.id : 0);

        // Alice finishes faster: the times decide unless the claim already did.
        if (k.aliceStart < 0) {
            ASSERT_EQ(Start(api, c.alice.token, c.regatta, 0).code(), 200);
        }
        Reply second = Save(api, c.alice.token, c.regatta, "120", c.alice.id);
        ASSERT_EQ(second.code(), 200) << second.body.dump();
        // In the rows won by claim alice saves a better time and names herself, yet bob stays the
        // winner: a decided regatta is not decided again.
        EXPECT_EQ(second.data()["winner_id"], k.decidedByClaim ? c.bob.id : c.alice.id);
    }
}

// The cheat of a racer who starts as the real-time one while the opponent races and at once
// claims a long time: in real time, no saved time exceeds the race's wall time (times the
// games' clock scale) by more than 30 s.
TEST_F(StandInBackendTest, ARealTimeTimeCannotOutrunTheWallClock) {
    auto c = AcceptedChallenge(api);
    ASSERT_EQ(Start(api, c.bob.token, c.regatta, 0).code(), 200);
    // Bob started unmarked and alice starts marked, moments later, which makes the race real time.
    ASSERT_EQ(Start(api, c.alice.token, c.regatta, 1).code(), 200);
    // Hardly any time has passed, so the limit is little more than 30 s. Even 61 is over it, and
    // as 61 is within the allowed range of 60 to 900, the 422 must come from the wall clock.
    for (const char* time : {"899", "100", "61"}) {
        SCOPED_TRACE(time);
        EXPECT_EQ(Save(api, c.alice.token, c.regatta, time, c.alice.id).code(), 422);
    }
    // After 40 s of racing, 70 s is a time (40 + 30) and 71 s is not.
    backend.Execute(
        "UPDATE regattas SET challenger_start_ms = challenger_start_ms - 40000, "
        "challenged_start_ms = challenged_start_ms - 40000 WHERE id = " +
        std::to_string(c.regatta));
    // The time the test itself takes adds to the 40 s, so 71 is refused only while less than a
    // second has passed since the starts. 71 is tried first because the accepted 70 uses up her
    // one save.
    EXPECT_EQ(Save(api, c.alice.token, c.regatta, "71", c.alice.id).code(), 422);
    Reply saved = Save(api, c.alice.token, c.regatta, "70", c.alice.id);
    ASSERT_EQ(saved.code(), 200) << saved.body.dump();
    EXPECT_EQ(saved.data()["winner_id"], c.alice.id);

    // The games of a duel run their clock faster: --clock-scale scales the wall time.
    support::StandInBackend fast(support::StandInBackend::Options{false, false, 400, 60});
    // A second backend needs its own client, since Api is bound to one port, and its own players,
    // whose tokens come from that backend.
    Api fastApi(fast);
    auto d = AcceptedChallenge(fastApi);
    ASSERT_EQ(Start(fastApi, d.bob.token, d.regatta, 0).code(), 200);
    ASSERT_EQ(Start(fastApi, d.alice.token, d.regatta, 1).code(), 200);
    // Half a second of wall time is 200 game seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // 230 is the most allowed after exactly half a second: 0.5 x 400 = 200, plus 30. sleep_for
    // waits at least as long as asked, so the real limit is no lower. On the unscaled clock the
    // limit would be about 30.5 and the save refused.
    Reply fastSaved = Save(fastApi, d.alice.token, d.regatta, "230", d.alice.id);
    ASSERT_EQ(fastSaved.code(), 200) << fastSaved.body.dump();
    EXPECT_EQ(fastSaved.data()["winner_id"], d.alice.id);
}

// Once a time is saved, decline answers 409; without one it removes the challenge. Alice is tried
// with one time saved, and both players after the regatta is won.
TEST_F(StandInBackendTest, DeclineErasesAChallengeOnlyBeforeItsFirstSavedTime) {
    auto c = AcceptedChallenge(api);
    const std::string id = std::to_string(c.challenge);
    ASSERT_EQ(Start(api, c.bob.token, c.regatta, 0).code(), 200);
    ASSERT_EQ(Save(api, c.bob.token, c.regatta, "100", 0).code(), 200);
    // Alice has seen the time to beat: she races, or loses, but cannot erase it.
    EXPECT_EQ(api.Post("challenge/decline", {{"idChallenge", id}}, c.alice.token).code(), 409);
    ASSERT_EQ(Start(api, c.alice.token, c.regatta, 0).code(), 200);
    ASSERT_EQ(Save(api, c.alice.token, c.regatta, "90", 0).data()["winner_id"], c.alice.id);

    // Bob is behind: he cannot erase Alice's lead, nor can she.
    EXPECT_EQ(api.Post("challenge/decline", {{"idChallenge", id}}, c.bob.token).code(), 409);
    EXPECT_EQ(api.Post("challenge/decline", {{"idChallenge", id}}, c.alice.token).code(), 409);
    Reply kept = api.Get("challenge/getchallenge?idChallenge=" + id, c.bob.token);
    ASSERT_EQ(kept.code(), 200);
    EXPECT_EQ(kept.data()[0]["regattas"][0]["winner_id"], c.alice.id);

    // An accepted challenge without a decided regatta still goes.
    auto other = api.Join("carla");
    // Bob may open this while his challenge with alice is undecided, as the limit of one open
    // challenge holds for a pair of players and not for one player.
    int second =
        api.Post("challenge/create", {{"idChallenged", std::to_string(other.id)}}, c.bob.token)
            .data()["id"];
    api.Post("challenge/accept", {{"idChallenge", std::to_string(second)}}, other.token);
    EXPECT_EQ(api.Post("challenge/decline", {{"idChallenge", std::to_string(second)}}, other.token)
                  .code(),
              200);
    EXPECT_EQ(
        api.Get("challenge/getchallenge?idChallenge=" + std::to_string(second), c.bob.token).code(),
        404);
}

// Follows alice's points through one account: 20 at the start, 70 after the credit, 30 after the
// carbon sails at 40, 20 after the tournament at 10. The steps depend on each other, so an added
// purchase shifts the later numbers.
TEST_F(StandInBackendTest, PointsShopTournamentAndTraining) {
    auto alice = api.Join("alice");
    auto bob = api.Join("bob");
    const std::string t = alice.token;

    // Carbon sails cost more than the start points.
    Reply poor = api.Post("shop/purchaseservice", {{"id_service", "2"}}, t);
    EXPECT_NE(poor.code(), 200);
    EXPECT_EQ(poor.body["status"], false);
    // Points can be credited only to the caller's own account: alice's token with bob's id is
    // refused.
    EXPECT_NE(
        api.Post("user/addpoint", {{"id_user", std::to_string(bob.id)}, {"point", "50"}}, t).code(),
        200);
    Reply credited =
        api.Post("user/addpoint", {{"id_user", std::to_string(alice.id)}, {"point", "50"}}, t);
    ASSERT_EQ(credited.code(), 200);
    EXPECT_EQ(credited.data()["total_point"], 70);
    Reply bought = api.Post("shop/purchaseservice", {{"id_service", "2"}}, t);
    ASSERT_EQ(bought.code(), 200) << bought.body.dump();
    EXPECT_EQ(bought.data()["carbonsails"], true);
    // The sails last for ten regattas; the training at the end uses up one.
    EXPECT_EQ(bought.data()["regatta_carbon_sail"], 10);
    EXPECT_EQ(bought.data()["total_point"], 30);

    // Tournaments: the access code never leaves the server; a wrong one is refused.
    Reply list = api.Get("tournament/getlist?type=all", t);
    ASSERT_EQ(list.code(), 200);
    ASSERT_EQ(list.data().size(), 2u);  // the hidden one is not listed
    const Json& trophy = list.data()[1];
    EXPECT_EQ(Keys(trophy), kTournamentKeys);
    EXPECT_EQ(trophy["tournaments_name"], "Club Trophy");
    EXPECT_NE(trophy["access_code"], "");
    EXPECT_NE(trophy["access_code"], support::StandInBackend::kTournamentCode);
    const std::string id = std::to_string(trophy["id"].get<int>());
    Reply wrong =
        api.Post("tournament/signup", {{"idTournaments", id}, {"codeAccess", "guess"}}, t);
    // A wrong access code is not refused through the envelope: code stays 200 and data.status is
    // false, so a caller has to look at both.
    EXPECT_EQ(wrong.code(), 200);
    EXPECT_EQ(wrong.data()["status"], false);
    EXPECT_FALSE(wrong.body.value("msg", "").empty());
    Reply enrolled = api.Post(
        "tournament/signup",
        {{"idTournaments", id}, {"codeAccess", support::StandInBackend::kTournamentCode}}, t);
    ASSERT_EQ(enrolled.data()["status"], true) << enrolled.body.dump();
    EXPECT_EQ(Keys(enrolled.data()), (std::vector<std::string>{"status", "user", "msg"}));
    EXPECT_EQ(enrolled.data()["user"]["total_point"], 20);  // cost 10
    Reply rank = api.Get("tournament/getrank?frompos=0&topos=0&idtournament=" + id, t);
    ASSERT_EQ(rank.code(), 200);
    // Bob has not signed up, so alice is the only row, and the attempt below to challenge him
    // inside the tournament is refused for the same reason.
    ASSERT_EQ(rank.data().size(), 1u);
    EXPECT_EQ(rank.data()[0]["id"], alice.id);
    // Challenges inside the tournament need both players enrolled.
    EXPECT_NE(api.Post("tournament/openchallenge",
                       {{"idChallenged", std::to_string(bob.id)}, {"idTournament", id}}, t)
                  .code(),
              200);

    // A training: an empty form opens it with a wind schema; the game's outcome is stored.
    Reply training = api.Post("training/create", {}, t);
    // No opponent is named and no start is sent: in contrast to a challenge regatta, this one can
    // be saved straight after it is created.
    ASSERT_EQ(training.code(), 200);
    EXPECT_EQ(Keys(training.data()), kRegattaKeys);
    EXPECT_FALSE(training.data()["wind_schema"]["schema_name"].get<std::string>().empty());
    Reply saved = api.Post("training/save",
                           {{"idRegatta", std::to_string(training.data()["id"].get<int>())},
                            {"time", "88.5"},
                            {"path", ""},
                            {"winner_id", std::to_string(alice.id)}},
                           t);
    ASSERT_EQ(saved.code(), 200) << saved.body.dump();
    EXPECT_EQ(saved.data()["winner_id"], alice.id);
    EXPECT_EQ(saved.data()["user"]["regatta_carbon_sail"], 9);  // one regatta on the carbon sails

    // Removing the account ends its token.
    EXPECT_EQ(api.Delete("user/unregister", t).http, 200);
    EXPECT_EQ(api.Get("challenge/getlist?type=all", t).http, 401);
}

// Sends the form through the web layer's own transport instead of httplib, so encoding and sending
// are both checked against what the backend received.
TEST_F(StandInBackendTest, FormSentByTheWebLayerArrivesIntactAndInOrder) {
    web::CurlTransport transport;
    // Each special character can go wrong in its own way: a bare ampersand would split the value
    // into two fields, a bare plus would be read as a space, and the two bytes C3 A9 are one UTF-8
    // letter that must not be altered.
    const std::string tricky = "p+a/s=s&w\xC3\xA9 rd";
    auto h = transport.Send(web::Request::Post(
        backend.baseUrl() + "/api/v1/user/register",
        {{"nickname", "carla"}, {"email", "carla@example.org"}, {"password", tricky}}));
    // The transfer is driven from this thread by waiting and polling in turn. The bound of 3000
    // rounds keeps a lost answer from looping forever, and the check below then fails.
    for (int i = 0; i < 3000 && !h.Done(); ++i) {
        transport.WaitForActivity(10);
        transport.Poll();
    }
    ASSERT_TRUE(h.response().succeeded());
    EXPECT_EQ(Json::parse(h.response().body)["code"], 200);

    auto seen = backend.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // The names must arrive in the order they were given, which also makes index 2 below the
    // password.
    EXPECT_EQ(seen[0].fieldNames(), (std::vector<std::string>{"nickname", "email", "password"}));
    EXPECT_EQ(seen[0].fields[2].second, tricky);
    backend.ClearRequests();
    EXPECT_TRUE(backend.requests().empty());

    // The password arrived intact: it logs in.
    EXPECT_EQ(
        api.Post("user/login",
                 {{"email", "carla@example.org"}, {"password", tricky}, {"ver", "1"}, {"os", "x"}})
            .code(),
        200);
}

}  // namespace
