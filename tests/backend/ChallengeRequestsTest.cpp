// The challenge and regatta requests: answers scripted, then over real HTTP against the
// stand-in backend on loopback, with two players' games in one process.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendFixture.h"
#include "race/PathData.h"
#include "race/RaceLink.h"
#include "shared/CryptoHelper.h"
#include "shared/Lang.h"
#include "support/StandInBackend.h"

namespace {

using backend::SystemMessageType;
using backend_test::FieldNames;
using backend_test::FieldValue;
using Names = std::vector<std::string>;

// Checks how the client's challenge and regatta calls become requests, and how the answers become
// shared globals, system messages, events and follow-up requests. ChallengeTest drives one game
// whose answers are queued beforehand and delivered by stepping it. Player wraps a complete game
// on a real transport, and Settle steps one or two of them against a StandInBackend until their
// transfers are done. Both kinds of game put a RecordingLink in the place of chat and real-time,
// so a test can read what would have been sent. They also share this key phrase, so a track
// encrypted in one player's game can be decrypted in the other's.
constexpr const char* kKeyPhrase = "k3yPhr4";

// Records the system messages and presence calls, and answers the real-time questions.
struct RecordingLink : backend_test::FakeOnlineLink {
    struct Message {
        int type;
        int receiver;
        std::string text;
        std::size_t requestsBefore;  // requests sent when the message went out
    };
    std::vector<Message> messages;
    std::vector<std::string> followed;
    std::vector<int> networkRegattas;
    std::vector<std::string> friendsOnline;
    // A test sets these before it calls saveRegatta, because the winner claim is already fixed in
    // the request which that call sends.
    bool realTime = false, retired = false, concluded = false;
    // Counts nothing until a test supplies a counter. ChallengeTest plugs in the number of
    // scripted requests, while a Player keeps the default, so requestsBefore stays 0 in the tests
    // over real HTTP.
    std::function<std::size_t()> requestCount = [] { return std::size_t{0}; };

    void SendSystemMessage(int type, int receiverId, const std::string& text) override {
        // The counter is read at the moment of sending, which lets a test prove that a message
        // went out before a later request and not just that both happened.
        messages.push_back({type, receiverId, text, requestCount()});
    }
    void ReceiveStatusUpdatesFor(const std::string& peerId) override { followed.push_back(peerId); }
    // Peer ids are texts made of "sail" and the user id, such as "sail7" for user 7. With an empty
    // list the opponent counts as offline, and an accepted challenge goes the deferred way.
    bool IsFriendOnline(const std::string& peerId) const override {
        return std::find(friendsOnline.begin(), friendsOnline.end(), peerId) != friendsOnline.end();
    }
    bool InSimoultaneousMatch() const override { return realTime; }
    bool OtherRetired() const override { return retired; }
    bool OtherConcluded() const override { return concluded; }
    // Keeps the id and starts nothing, so a real-time start shows up here and not as a load of the
    // race scene.
    void StartNetworkRegatta(const shared::ChallengeData& c) override {
        networkRegattas.push_back(c.id);
    }
    std::vector<int> types() const {
        std::vector<int> out;
        for (const auto& m : messages) out.push_back(m.type);
        return out;
    }
};

std::string Word(shared::Lang::words w) {
    return shared::Lang::Translate(w);
}

// The second point has no rotation on purpose or not, but the text is compared character for
// character after decryption, so the client has to send a track exactly as it was handed over.
const char* const kTrack =
    R"({"pathPoints":[{"t":0,"p":{"x":1,"y":2},"r":{"y":90}},{"t":1,"p":{"x":3,"y":4}}]})";

// Scripted answers; own id 42 ("ann"), the opponent 7, challenge 31.
class ChallengeTest : public backend_test::BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        tg->settings().Set(shared::CryptoHelper::keyPhraseSetting, kKeyPhrase);
        backend::OnlineLink::Register(tg.game(), &rec);
        rec.requestCount = [this] { return sent().size(); };
        tg->sceneManager().Register("Dove 2025", [this](engine::Game&) { ++raceLoads; });
        tg.Step();  // the client starts (logs out: no stored login)
        // Has to follow the step above: the client's start logs out, which would wipe a login set
        // earlier. The name set next turns up in the message texts, as in "ann won regatta".
        SetLoggedIn();
        globals().userData.user.name = "ann";
        db().OnRegattaEnded.Add([this] { raised.push_back("RegattaEnded"); });
        db().OnChallengeEnded.Add([this] { raised.push_back("ChallengeEnded"); });
    }
    void TearDown() override {
        // rec belongs to this derived class and is destroyed before the game in the base class, so
        // the game must let go of it here. The base then takes out its own link, the reverse of
        // the order in SetUp.
        backend::OnlineLink::Unregister(tg.game(), &rec);
        BackendTest::TearDown();
    }
    // The current challenge 31 with the player on the given side.
    void SetChallenge(bool challenged) {
        shared::ChallengeData c;
        c.id = 31;
        // Whichever side the player takes, the opponent is 7: with challenged true the pair is 7
        // against 42, otherwise 42 against 7. That is why the tests can expect receiver 7
        // throughout.
        c.challenger_id = challenged ? 7 : 42;
        c.challenged_id = challenged ? 42 : 7;
        globals().currentChallenge = c;
        globals().isChallenged = challenged;
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const auto& r : sent()) {
            out.push_back(r.url.substr(std::string(kSite).size()));
        }
        return out;
    }

    RecordingLink rec;
    int raceLoads = 0;
    std::vector<std::string> raised;
};

// The two sides get different times, 91.5 for the challenger and 83.25 for the challenged player,
// so the text of an otherConcluded message reveals whose time the client picked. The 33 points
// differ from what the game held before and show that the user in the answer was stored.
std::string RegattaAnswer(int winner) {
    return R"({"status":"success","code":200,"msg":"","data":{"id":500,"challenger_time":"91.5",)"
           R"("challenged_time":"83.25","winner_id":)" +
           std::to_string(winner) + R"(,"user":{"id":42,"name":"ann","total_point":33}}})";
}

}  // namespace

// The winner claim, what the save's answer stores, and what it sends and reads back.
TEST_F(ChallengeTest, SaveRegattaClaimsAndFollowUps) {
    struct Case {
        const char* what;
        bool realTime, retired, concluded;
        bool challenged;  // the saving player is the challenged side
        int answerWinner;
        int claim;
        std::vector<int> messages;
        const char* messageText;
        bool readsBack;
        bool sceneLeft = false;  // the race scene ended before the answer
    };
    // A deferred save claims 0 and leaves the decision to the server. In real time the player
    // claims the win with the own id 42, unless the opponent has concluded without retiring, as in
    // "opponent finished first", where the claim is 0 again. The read-back depends on the answer
    // instead: it is expected exactly where answerWinner is not 0.
    const Case cases[] = {
        {"deferred, first racer",
         false,
         false,
         false,
         true,
         0,
         0,
         {SystemMessageType::challengeYourTurn},
         "ann finished, it'your turn now",
         false},
        {"deferred, second racer", false, false, false, false, 7, 0, {}, nullptr, true},
        {"deferred, second racer, race scene left before the answer",
         false,
         false,
         false,
         false,
         7,
         0,
         {},
         nullptr,
         true,
         true},
        {"real time, opponent still racing",
         true,
         false,
         false,
         true,
         42,
         42,
         {SystemMessageType::otherConcluded},
         "83.25",
         true},
        {"real time, opponent finished first",
         true,
         false,
         true,
         false,
         7,
         0,
         {SystemMessageType::otherConcluded},
         "91.5",
         true},
        {"real time, opponent retired",
         true,
         true,
         true,
         false,
         42,
         42,
         {SystemMessageType::otherConcluded},
         "91.5",
         true},
        // The opponent is told all the same, so that its time (or time-out) decides.
        {"real time, no winner yet",
         true,
         false,
         false,
         true,
         0,
         42,
         {SystemMessageType::otherConcluded},
         "83.25",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one game whose list of sent requests keeps growing, so each one counts
        // from its own starting point.
        const std::size_t before = sent().size();
        rec.messages.clear();
        raised.clear();
        rec.realTime = c.realTime;
        rec.retired = c.retired;
        rec.concluded = c.concluded;
        SetChallenge(c.challenged);
        transport->QueueResponseFor("/api/v1/challenge/regatta/save", 200,
                                    RegattaAnswer(c.answerWinner));
        // Several cases claim the same winner. Without this, a line logged by an earlier case
        // would satisfy the check for "the winner is 0".
        logLines.clear();

        db().saveRegatta(500, 83.254f, kTrack);
        EXPECT_TRUE(waitShown());
        ASSERT_EQ(sent().size(), before + 1);
        const auto& save = sent().back();
        EXPECT_EQ(FieldNames(save), (Names{"idRegatta", "time", "path", "winner_id"}));
        EXPECT_EQ(FieldValue(save, "idRegatta"), "500");
        // The time is sent with at most two decimals: 83.254 becomes 83.25.
        EXPECT_EQ(FieldValue(save, "time"), "83.25");
        EXPECT_EQ(FieldValue(save, "winner_id"), std::to_string(c.claim));
        EXPECT_EQ(shared::CryptoHelper::Decrypt(FieldValue(save, "path")).value_or(""), kTrack);
        EXPECT_TRUE(Logged("the winner is " + std::to_string(c.claim)));
        // The answer is delivered by the step below, so the globals are emptied between sending
        // and receiving. The client must then restore the regatta from the answer, and it must
        // still know to read back challenge 31 although no current challenge is left to ask.
        if (c.sceneLeft) {
            globals().currentChallenge.reset();
            globals().currentRegatta.reset();
        }
        tg.Step();

        EXPECT_EQ(globals().currentRegatta.value_or(shared::RegattaData{}).id, 500);
        EXPECT_EQ(globals().userData.user.total_point, 33);
        EXPECT_EQ(rec.types(), c.messages);
        // The guard keeps messages[0] from being read in the cases that expect no message.
        if (!rec.messages.empty()) {
            EXPECT_EQ(rec.messages[0].receiver, 7);
            EXPECT_EQ(rec.messages[0].text, c.messageText);
            EXPECT_EQ(rec.messages[0].requestsBefore, before + 1);  // before the read-back
        }
        EXPECT_EQ(sent().size(), before + (c.readsBack ? 2 : 1));
        if (c.readsBack) {
            EXPECT_EQ(sent().back().url,
                      std::string(kSite) + "/api/v1/challenge/getchallenge?idChallenge=31");
        }
        EXPECT_TRUE(raised.empty());  // the save itself raises nothing
        tg.Step();                    // the unanswered read-back stays pending
    }
}

// The read-back after a decided regatta: the result message by the receiver's outcome, then
// OnChallengeEnded alone, or OnRegattaEnded with the next regatta created ahead.
TEST_F(ChallengeTest, GetChallengeSendsTheResultAndEndsTheRegattaOrTheChallenge) {
    struct Case {
        const char* what;
        bool ownIsChallenger;
        int challengeWinner;
        std::optional<int> regattaWinner;  // nullopt: no current regatta
        std::vector<int> messages;
        const char* text;
        const char* event;
    };
    // Type and text look at the result from opposite ends. When 42 wins the challenge, opponent 7
    // receives challengeLost, while the text says "ann won challenge". A challenge winner of 0
    // means that the challenge is still open, and then the regatta's winner selects the message.
    const Case cases[] = {
        {"challenge won",
         true,
         42,
         42,
         {SystemMessageType::challengeLost},
         "ann won challenge",
         "ChallengeEnded"},
        {"challenge lost",
         false,
         7,
         7,
         {SystemMessageType::challengeWon},
         "ann lost challenge",
         "ChallengeEnded"},
        {"regatta won",
         false,
         0,
         42,
         {SystemMessageType::regattaLost},
         "ann won regatta",
         "RegattaEnded"},
        {"regatta lost",
         true,
         0,
         7,
         {SystemMessageType::regattaWon},
         "ann lost regatta",
         "RegattaEnded"},
        {"no current regatta", true, 0, std::nullopt, {}, nullptr, "RegattaEnded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rec.messages.clear();
        raised.clear();
        SetChallenge(false);
        globals().isChallenged = true;  // set anew from the answer
        // The winner is taken from the current regatta and not from the regatta list in the
        // answer, which names 7 in each case. The case "regatta won" shows the difference: it sets
        // 42 here and expects regattaLost for the opponent.
        if (c.regattaWinner) {
            globals().currentRegatta = shared::RegattaData{};
            globals().currentRegatta->winner_id = *c.regattaWinner;
        } else {
            globals().currentRegatta.reset();
        }
        const int challenger = c.ownIsChallenger ? 42 : 7;
        const int challenged = c.ownIsChallenger ? 7 : 42;
        transport->QueueResponseFor(
            "/api/v1/challenge/getchallenge", 200,
            R"({"code":200,"data":[{"id":31,"challenger_id":)" + std::to_string(challenger) +
                R"(,"challenged_id":)" + std::to_string(challenged) + R"(,"winner_id":)" +
                std::to_string(c.challengeWinner) +
                R"(,"regattas":[{"id":500,"challenger_time":"91.5","winner_id":7}]}]})");
        const std::size_t before = sent().size();

        db().getChallenge(31);
        EXPECT_TRUE(waitShown());
        tg.Step();

        EXPECT_EQ(globals().currentChallenge.value_or(shared::ChallengeData{}).winner_id,
                  c.challengeWinner);
        EXPECT_EQ(globals().isChallenged, !c.ownIsChallenger);
        EXPECT_EQ(rec.types(), c.messages);
        if (!rec.messages.empty()) {
            EXPECT_EQ(rec.messages[0].receiver, 7);
            EXPECT_EQ(rec.messages[0].text, c.text);
        }
        EXPECT_EQ(raised, (Names{c.event}));
        // The answer leaves out challenged_time, which is read as an empty text. That is where the
        // two blanks in a row come from.
        EXPECT_TRUE(Logged("regatta 500 challenger_time 91.5 challenged_time  winner_id 7"));
        // A decided challenge creates no regatta and refreshes nothing; an ended regatta
        // refreshes the user, and creates the next regatta ahead when it has a winner.
        Names expected = {"/api/v1/challenge/getchallenge?idChallenge=31"};
        if (std::string(c.event) == "RegattaEnded") {
            if (c.regattaWinner) expected.push_back("/api/v1/challenge/regatta/create");
            expected.push_back("/api/v1/user/addpoint");
        }
        // Kept in a variable because paths() builds a new vector on each call, and the two
        // iterators below must belong to the same one.
        const auto all = paths();
        EXPECT_EQ(Names(all.begin() + static_cast<long>(before), all.end()), expected);
        // Put back by hand so that an ended regatta in one case cannot influence the next.
        globals().endingRegatta = false;
        tg.Step();
    }

    // An answer without a challenge: nothing to send or raise.
    rec.messages.clear();
    raised.clear();
    // The code is 200, so this is a successful answer with an empty list and not a refusal. The
    // client has to check for an entry before it takes the first one.
    transport->QueueResponseFor("/api/v1/challenge/getchallenge", 200, R"({"code":200,"data":[]})");
    db().getChallenge(31);
    tg.Step();
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(Logged("getchallenge: the answer holds no challenge 31"));
}

// Accepting stores the challenge, follows the opponent, tells the challenger and creates the
// first regatta, which starts in real time when the opponent is online, otherwise deferred.
TEST_F(ChallengeTest, ARegattaWhoseWindCannotBeSavedIsNotEnteredAndThePlayerIsTold) {
    SetChallenge(false);
    // The schema's file cannot be written where a folder of that name stands.
    std::filesystem::create_directories(tg.dataFolder() / "WindSchemas" / "gusty.json");
    transport->QueueResponseFor(
        "/api/v1/challenge/regatta/create", 200,
        R"({"code":200,"data":{"id":500,"wind_schema":{"schema_name":"gusty"}}})");
    db().createRegatta(31);
    // The first step delivers the answer, and a scene load that it had asked for would run in the
    // second. With a single step, a count of 0 would prove nothing.
    tg.Step(2);
    EXPECT_EQ(toast(), "The race cannot start: its wind cannot be saved on this device");
    EXPECT_EQ(raceLoads, 0);
    EXPECT_TRUE(rec.networkRegattas.empty());
    EXPECT_FALSE(waitShown());
}

TEST_F(ChallengeTest, AcceptedChallengeStartsItsFirstRegattaRealTimeOrDeferred) {
    for (bool opponentOnline : {false, true}) {
        SCOPED_TRACE(opponentOnline ? "opponent online" : "opponent offline");
        rec.messages.clear();
        rec.followed.clear();
        rec.networkRegattas.clear();
        // The opponent's presence is the one input that differs between the two rounds. It has to
        // be in place before the create answer arrives, since that is when the client chooses
        // between real time and deferred.
        rec.friendsOnline = opponentOnline ? Names{"sail7"} : Names{};
        raceLoads = 0;
        globals().endingRegatta = true;  // left over from an ended regatta: accepting clears it
        transport->QueueResponseFor(
            "/api/v1/challenge/accept", 200,
            R"({"code":200,"data":{"id":31,"challenger_id":7,"challenged_id":42}})");
        transport->QueueResponseFor(
            "/api/v1/challenge/regatta/create", 200,
            R"({"code":200,"data":{"id":500,"wind_schema":{"schema_name":"gusty"}}})");

        db().acceptChallenge(31);
        EXPECT_EQ(FieldNames(sent().back()), (Names{"idChallenge"}));
        EXPECT_EQ(FieldValue(sent().back(), "idChallenge"), "31");
        // Delivers the accept answer, and in the same frame the client sends the create request.
        // The last request sent is therefore the create one when its idChallenge is checked below.
        tg.Step();
        EXPECT_EQ(globals().currentChallenge.value_or(shared::ChallengeData{}).id, 31);
        EXPECT_TRUE(globals().isChallenged);
        EXPECT_EQ(rec.followed, (Names{"sail7"}));
        ASSERT_EQ(rec.types(), (std::vector<int>{SystemMessageType::challengeAccept}));
        EXPECT_EQ(rec.messages[0].receiver, 7);
        EXPECT_EQ(rec.messages[0].text, "ann accepted challenge");
        EXPECT_FALSE(globals().endingRegatta);
        EXPECT_EQ(FieldValue(sent().back(), "idChallenge"), "31");
        tg.Step();

        EXPECT_EQ(globals().currentRegatta.value_or(shared::RegattaData{}).id, 500);
        EXPECT_TRUE(std::filesystem::exists(tg.dataFolder() / "WindSchemas" / "gusty.json"));
        EXPECT_EQ(rec.networkRegattas, opponentOnline ? std::vector<int>{31} : std::vector<int>{});
        // The scene change takes effect a frame after the create answer has asked for it. In the
        // online round the count stays 0, because the regatta was handed to the link instead.
        tg.Step();
        EXPECT_EQ(raceLoads, opponentOnline ? 0 : 1);
        EXPECT_TRUE(
            Logged(opponentOnline ? "starting realtime regatta 1" : "starting deferred regatta 1"));
    }
}

// The race's start goes without the wait indicator; its answer hides one another request shows,
// and the race hears OnRegattaStarted through its link.
TEST_F(ChallengeTest, StartRegattaShowsNoIndicatorAndTheRaceHearsTheStart) {
    auto* raceLink = race::RaceLinks::Backend();
    ASSERT_NE(raceLink, nullptr);
    int raceHeard = 0, started = 0;
    auto heard = raceLink->OnRegattaStarted.Connect([&] { ++raceHeard; });
    db().OnRegattaStarted.Add([&] { ++started; });
    transport->QueueResponseFor("/api/v1/challenge/regatta/start", 200,
                                R"({"code":200,"data":{"id":500,"challenged_path":"abc"}})");

    // Called through the race's link and not on the client, so the test covers the way a race
    // scene takes. The second argument arrives in the form as isSimoultaneous.
    raceLink->startRegatta(500, 1);
    EXPECT_FALSE(waitShown());
    EXPECT_EQ(FieldNames(sent().back()), (Names{"idRegatta", "isSimoultaneous"}));
    EXPECT_EQ(FieldValue(sent().back(), "isSimoultaneous"), "1");
    shared::MessageManager::Instance()->showWait();  // another request's
    tg.Step();
    EXPECT_FALSE(waitShown());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(raceHeard, 1);
    // The path is stored as received: "abc" is no cipher text and still comes through unchanged,
    // so decrypting is left to whoever reads the track.
    EXPECT_EQ(globals().currentRegatta.value_or(shared::RegattaData{}).challenged_path, "abc");
    EXPECT_TRUE(Logged("regatta started"));
}

// A failed or refused answer stores, sends and raises nothing, and starts no follow-up.
TEST_F(ChallengeTest, FailedAnswersChangeNothing) {
    struct Case {
        const char* what;
        const char* path;
        int status;
        const char* body;
        std::function<void()> call;
        const char* toast;
    };
    // The table keeps bare pointers to its texts, so the translated one needs a variable that
    // lives as long as the table.
    const std::string networkError = Word(shared::Lang::words::networkError);
    // Two kinds of failure are told apart by the toast. A refusal arrives with HTTP status 200 and
    // an error code in the body, and its msg is shown as it stands. An HTTP error, a missing
    // answer or an empty body has no message to show, and the general network error takes its
    // place.
    const Case cases[] = {
        {"save, HTTP 500", "/api/v1/challenge/regatta/save", 500, "",
         [&] { db().saveRegatta(500, 80.0f, kTrack); }, networkError.c_str()},
        {"save refused", "/api/v1/challenge/regatta/save", 200,
         R"({"code":409,"msg":"already saved","data":null})",
         [&] { db().saveRegatta(500, 80.0f, kTrack); }, "already saved"},
        {"accept refused", "/api/v1/challenge/accept", 200,
         R"({"code":403,"msg":"not yours","data":null})", [&] { db().acceptChallenge(32); },
         "not yours"},
        {"create refused", "/api/v1/challenge/create", 200,
         R"({"code":404,"msg":"Player not found","data":null})", [&] { db().createChallenge(99); },
         "Player not found"},
        {"start, no answer", "/api/v1/challenge/regatta/start", 0, nullptr,
         [&] { db().startRegatta(500, 0); }, networkError.c_str()},
        {"read-back refused", "/api/v1/challenge/getchallenge", 200,
         R"({"code":404,"msg":"Challenge not found","data":null})", [&] { db().getChallenge(31); },
         "Challenge not found"},
        {"decline, empty body", "/api/v1/challenge/decline", 200, "",
         [&] { db().declineChallenge(31); }, networkError.c_str()},
    };
    // One counter serves four events and is never reset, so it must still be 0 after the last
    // case.
    int events = 0;
    db().OnRegattaStarted.Add([&] { ++events; });
    db().OnChallengeDecline.Add([&](int) { ++events; });
    db().OnExistingChallengFired.Add([&](int) { ++events; });
    db().OnChallengesReceived.Add([&](const auto&) { ++events; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetChallenge(true);
        // Values that can be recognised afterwards: regatta 1, challenger 7 and 5 points. They are
        // set anew for each case, so a change made by one failed answer cannot hide in the next.
        globals().currentRegatta = shared::RegattaData{};
        globals().currentRegatta->id = 1;
        globals().userData.user.total_point = 5;
        rec.messages.clear();
        raised.clear();
        // A null body stands for a transfer that fails without an answer, and the status in such a
        // row is not used.
        if (c.body) {
            transport->QueueResponseFor(c.path, c.status, c.body);
        } else {
            transport->QueueFailureFor(c.path);
        }
        const std::size_t before = sent().size();
        c.call();
        // The second step gives a wrongly started follow-up the chance to be sent before the
        // requests are counted.
        tg.Step(2);
        EXPECT_EQ(toast(), c.toast);
        EXPECT_EQ(sent().size(), before + 1);
        EXPECT_EQ(globals().currentRegatta->id, 1);
        EXPECT_EQ(globals().currentChallenge->challenger_id, 7);
        EXPECT_EQ(globals().userData.user.total_point, 5);
        EXPECT_TRUE(rec.messages.empty());
        EXPECT_TRUE(raised.empty());
        EXPECT_EQ(events, 0);
    }
}

TEST_F(ChallengeTest, DeclineRaisesTheEventAndLogsTheHeadersWithoutTheSession) {
    int declined = 0;
    db().OnChallengeDecline.Add([&](int id) { declined = id; });
    // The data of this answer is a text without an id. The 31 that the event carries must come
    // from the call itself, so the client has to remember which challenge it asked about.
    transport->QueueResponseFor(
        "/api/v1/challenge/decline", 200,
        R"({"status":"success","code":200,"msg":"","data":["Challenge declined"]})",
        {{"Content-Type", "application/json"}, {"Set-Cookie", "session=s3cr3t-cookie"}});
    db().declineChallenge(31);
    EXPECT_EQ(FieldNames(sent().back()), (Names{"idChallenge"}));
    tg.Step();
    EXPECT_EQ(declined, 31);
    EXPECT_TRUE(rec.messages.empty());
    EXPECT_TRUE(Logged("Content-Type: application/json"));
    EXPECT_TRUE(Logged("Challenge declined"));
    // The cookie is part of the same headers whose Content-Type was found in the log above, so its
    // absence means that it was left out and not that the headers went unlogged.
    EXPECT_FALSE(Logged("s3cr3t-cookie"));
}

// Over real HTTP ----------------------------------------------------------------------------

namespace {

// One player's game: the scene-surviving services, the client on a real transport, and a
// recording link to chat and real-time. Calls into it go through Scope().
class Player {
  public:
    Player(const std::string& site, std::string nick) : nick_(std::move(nick)) {
        // Makes this player's game the current one until the constructor ends, which covers the
        // services, the objects and the first step. With two games in one process, work done
        // without it could land in the wrong game.
        auto scope = Scope();
        // One transport per player keeps the in-flight counts apart, which Settle relies on to see
        // who is still busy.
        curl = std::make_shared<web::CurlTransport>();
        tg->Service<web::WebService>().Use(curl);
        tg->settings().Set(shared::Globals::siteSetting, site);
        tg->settings().Set(shared::CryptoHelper::keyPhraseSetting, kKeyPhrase);
        tg->sceneManager().Register("Home", [](engine::Game&) {});
        // Counts the load and runs no race. Race() takes the part of the scene by calling
        // startRegatta and saveRegatta itself.
        tg->sceneManager().Register("Dove 2025", [this](engine::Game&) { ++raceLoads; });
        backend::OnlineLink::Register(tg.game(), &link);
        logSink = tg->log().logMessageReceived.Connect(
            [this](engine::LogLevel, const std::string& line) { logLines.push_back(line); });
        globals = &tg->CreateObject("Globals").AddComponent<shared::Globals>();
        auto& overlay = tg->CreateObject("MessageManager");
        tg->CreateObject("Toast", &overlay.transform()).AddComponent<engine::Text>();
        auto& wait = tg->CreateObject("WaitAlert", &overlay.transform());
        wait.SetActive(false);
        waitAlert = &wait;
        messages = &overlay.AddComponent<shared::MessageManager>();
        messages->waitAlert = &wait;
        db = &tg->CreateObject("DBConnect").AddComponent<backend::DBConnect>();
        db->OnChallengesReceived.Add([this](const auto& list) { lastList = list; });
        db->OnExistingChallengFired.Add([this](int id) { existing.push_back(id); });
        db->OnRegattaStarted.Add([this] { ++started; });
        db->OnChallengeDecline.Add([this](int id) { declined.push_back(id); });
        db->OnUserUpdate.Add([this] { ++userUpdates; });
        tg.Step();  // the client starts
    }
    // link is declared after tg and so is destroyed before it. The game has to forget the link
    // while both still exist.
    ~Player() { backend::OnlineLink::Unregister(tg.game(), &link); }

    // The game is current for as long as the returned object lives, so callers must give it a
    // name. The tests put it in a block of its own, which ends before Settle steps the other
    // player's game.
    engine::GameScope Scope() { return engine::GameScope(tg.game()); }
    std::string toast() const { return messages->toastText()->text; }
    int id() const { return globals->userData.user.id; }
    bool Logged(const std::string& needle) const {
        return std::any_of(logLines.begin(), logLines.end(),
                           [&](const auto& l) { return l.find(needle) != std::string::npos; });
    }
    // The challenge as the lobby picks it: current challenge, side and last regatta.
    void Pick(const shared::ChallengeData& c) {
        globals->currentChallenge = c;
        globals->isChallenged = c.challenged_id == id();
        // The last entry is the regatta created most recently, the one still to be raced. A
        // challenge without regattas gives a default record with id 0, so currentRegatta is set in
        // either case.
        globals->currentRegatta = c.regattas.empty() ? shared::RegattaData{} : c.regattas.back();
    }

    support::TestGame tg;
    std::shared_ptr<web::CurlTransport> curl;
    RecordingLink link;
    // These pointers own nothing: the objects belong to the game in tg and are valid no longer
    // than it is.
    shared::Globals* globals = nullptr;
    shared::MessageManager* messages = nullptr;
    backend::DBConnect* db = nullptr;
    engine::GameObject* waitAlert = nullptr;
    // Holds the latest list and not a history, because each received list replaces the one before.
    std::vector<shared::ChallengeData> lastList;
    std::vector<int> existing, declined;
    int started = 0, userUpdates = 0, raceLoads = 0;
    std::vector<std::string> logLines;
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection logSink;

  private:
    std::string nick_;
};

// Steps both games until neither has a transfer in flight after a frame.
void Settle(std::initializer_list<Player*> players) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Gives up once both limits are used up, 5000 rounds and 30 seconds. Many quick rounds alone
    // do not end it, and neither does a slow machine that needs longer for its first few.
    for (int i = 0; i < 5000 || std::chrono::steady_clock::now() < deadline; ++i) {
        bool busy = false;
        // All the games step before the first count is read, so a request that one of them sends
        // in reaction to an answer in this frame is still seen as busy.
        for (auto* p : players) p->tg.Step();
        for (auto* p : players) busy = busy || p->curl->inFlight() > 0;
        if (!busy) return;
        for (auto* p : players) {
            // Waits for the network instead of spinning, and skips idle players, who have nothing
            // to wait for.
            if (p->curl->inFlight() > 0) p->curl->WaitForActivity(20);
        }
    }
    // FAIL returns from this function alone. The calling test goes on, and its own checks then run
    // on an unfinished state.
    FAIL() << "requests still in flight";
}

void SignUpAndLogIn(Player& p, const std::string& nick) {
    {
        auto s = p.Scope();
        p.db->signup(nick, nick + "@example.com", nick + "-pass");
    }
    // The account has to exist before the login is sent, so the two requests must not overlap.
    Settle({&p});
    {
        auto s = p.Scope();
        p.db->login(nick + "@example.com", nick + "-pass");
    }
    Settle({&p});
    // Ends just this helper when the login fails. The toast is added to the output because it
    // carries the server's or the client's reason.
    ASSERT_TRUE(p.globals->logged) << p.toast();
}

// The player races the current regatta: the start, then the save with time and track.
void Race(Player& p, Player& other, float time, const std::string& track) {
    // The id is copied first because the answers to both requests replace the current regatta. One
    // must be set already, by accepting a challenge or by Pick.
    const int regatta = p.globals->currentRegatta->id;
    const int startedBefore = p.started;
    {
        auto s = p.Scope();
        p.db->startRegatta(regatta, 0);
        EXPECT_FALSE(p.waitAlert->activeSelf());
    }
    // The start has to be answered before the save goes out, as in a race that takes its time.
    // Otherwise both transfers would run at once and the server could see the save first.
    Settle({&p, &other});
    EXPECT_EQ(p.started, startedBefore + 1) << p.toast();
    {
        auto s = p.Scope();
        p.db->saveRegatta(regatta, time, track);
    }
    Settle({&p, &other});
}

std::string Decrypted(Player& p, const std::string& cipher) {
    // The key phrase is a setting of the game, so decryption needs a current game too. The
    // fallback text makes a failed decryption visible in the test output.
    auto s = p.Scope();
    return shared::CryptoHelper::Decrypt(cipher).value_or("<undecryptable>");
}

// The two tracks differ, so a track stored on the wrong side would be noticed.
const char* const kAnnTrack = R"({"pathPoints":[{"t":0,"p":{"x":10,"y":20}}]})";
const char* const kBobTrack = R"({"pathPoints":[{"t":0,"p":{"x":-5,"y":7}}]})";

}  // namespace

// One request of each kind, as the stand-in receives it.
TEST(ChallengeWire, WireFormatOfTheChallengeAndTrainingRequests) {
    // Declared before the player so that it is destroyed after it, and the client does not outlive
    // its server.
    support::StandInBackend server;
    Player ann(server.baseUrl(), "ann");
    SignUpAndLogIn(ann, "ann");
    const std::string track = kAnnTrack;
    struct Wire {
        const char* what;
        std::function<void()> call;
        const char* method;
        const char* path;
        Names fields;
        const char* query = "";
    };
    // Ids such as 777 and 501 refer to nothing on this server. That does no harm here, because the
    // test looks at the shape of the first request and not at its outcome, and the field names are
    // compared in the order in which they were sent.
    const Wire cases[] = {
        {"createChallenge",
         [&] { ann.db->createChallenge(777); },
         "POST",
         "/api/v1/challenge/create",
         {"idChallenged"}},
        {"acceptChallenge",
         [&] { ann.db->acceptChallenge(31); },
         "POST",
         "/api/v1/challenge/accept",
         {"idChallenge"}},
        {"declineChallenge",
         [&] { ann.db->declineChallenge(32); },
         "POST",
         "/api/v1/challenge/decline",
         {"idChallenge"}},
        {"getChallenge",
         [&] { ann.db->getChallenge(33); },
         "GET",
         "/api/v1/challenge/getchallenge",
         {},
         "idChallenge=33"},
        {"startRegatta",
         [&] { ann.db->startRegatta(500, 1); },
         "POST",
         "/api/v1/challenge/regatta/start",
         {"idRegatta", "isSimoultaneous"}},
        {"saveRegatta",
         [&] { ann.db->saveRegatta(501, 83.256f, track); },
         "POST",
         "/api/v1/challenge/regatta/save",
         {"idRegatta", "time", "path", "winner_id"}},
        {"createTraining",
         [&] { ann.db->createTraining(); },
         "POST",
         "/api/v1/training/create",
         {}},
        {"saveTraining",
         [&] { ann.db->saveTraining(502, 61.5f, track, ann.id()); },
         "POST",
         "/api/v1/training/save",
         {"idRegatta", "time", "path", "winner_id"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.ClearRequests();
        {
            auto s = ann.Scope();
            c.call();
        }
        Settle({&ann});
        const auto received = server.requests();
        // Has to stop the test, since the checks below read the first element.
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received[0].method, c.method);
        EXPECT_EQ(received[0].path, c.path);
        EXPECT_EQ(received[0].fieldNames(), c.fields);
        EXPECT_EQ(received[0].query, c.query);
        EXPECT_TRUE(received[0].authorization);
    }
    // The values of the last ones (the saves refer to no regatta here, and are refused).
    server.ClearRequests();
    {
        auto s = ann.Scope();
        ann.db->saveRegatta(501, 83.256f, track);
        ann.db->saveTraining(502, 61.5f, track, ann.id());
    }
    Settle({&ann});
    auto received = server.requests();
    ASSERT_EQ(received.size(), 2u);
    // Both transfers run at once: the server may take either first.
    if (received[0].path != "/api/v1/challenge/regatta/save") std::swap(received[0], received[1]);
    EXPECT_EQ(received[0].path, "/api/v1/challenge/regatta/save");
    EXPECT_EQ(received[1].path, "/api/v1/training/save");
    using Field = std::pair<std::string, std::string>;
    EXPECT_EQ(received[0].fields[0], (Field{"idRegatta", "501"}));
    // Rounded and not cut off: 83.256 is sent as 83.26, while 61.5 further down is not padded to
    // two decimals.
    EXPECT_EQ(received[0].fields[1], (Field{"time", "83.26"}));
    EXPECT_EQ(Decrypted(ann, received[0].fields[2].second), track);
    // The regatta save works out its claim, which is 0 outside real time. The training save sends
    // the id that the caller passes, here Ann's own.
    EXPECT_EQ(received[0].fields[3], (Field{"winner_id", "0"}));
    EXPECT_EQ(received[1].fields[0], (Field{"idRegatta", "502"}));
    EXPECT_EQ(received[1].fields[1], (Field{"time", "61.5"}));
    EXPECT_EQ(Decrypted(ann, received[1].fields[2].second), track);
    EXPECT_EQ(received[1].fields[3], (Field{"winner_id", std::to_string(ann.id())}));
}

// A challenge from its creation to its end, deferred regattas, the challenged player first.
TEST(ChallengeWire, ChallengeRoadBetweenTwoPlayers) {
    support::StandInBackend server;
    Player ann(server.baseUrl(), "ann");  // the challenger
    Player bob(server.baseUrl(), "bob");  // the challenged player
    SignUpAndLogIn(ann, "ann");
    SignUpAndLogIn(bob, "bob");
    const int annId = ann.id(), bobId = bob.id();

    // Ann challenges Bob.
    {
        auto s = ann.Scope();
        ann.db->createChallenge(bobId);
    }
    Settle({&ann});
    EXPECT_EQ(ann.toast(), "challenge launched");
    ASSERT_EQ(ann.link.types(), (std::vector<int>{SystemMessageType::challengeRequest}));
    EXPECT_EQ(ann.link.messages[0].receiver, bobId);
    EXPECT_EQ(ann.link.messages[0].text, "new challenge from ann");
    ASSERT_EQ(ann.lastList.size(), 1u);  // the list was read again
    const int challengeId = ann.lastList[0].id;

    // Again while it is open: refused with 410.
    server.ClearRequests();
    {
        auto s = ann.Scope();
        ann.db->createChallenge(bobId);
    }
    Settle({&ann});
    EXPECT_EQ(ann.toast(), "A challenge with this player is already open");
    // The event carries the id of the challenged player and not that of the open challenge.
    EXPECT_EQ(ann.existing, (std::vector<int>{bobId}));
    EXPECT_EQ(ann.link.messages.size(), 1u);
    EXPECT_EQ(server.requests().size(), 1u);  // no list reload

    // Bob accepts from his list: the first regatta is created, deferred.
    {
        auto s = bob.Scope();
        bob.db->challengesList();
    }
    Settle({&bob});
    ASSERT_EQ(bob.lastList.size(), 1u);
    {
        auto s = bob.Scope();
        bob.db->acceptChallenge(bob.lastList[0].id);
    }
    Settle({&bob});
    ASSERT_TRUE(bob.globals->currentChallenge);
    EXPECT_EQ(bob.globals->currentChallenge->id, challengeId);
    EXPECT_TRUE(bob.globals->isChallenged);
    EXPECT_EQ(bob.link.followed, (Names{"sail" + std::to_string(annId)}));
    ASSERT_EQ(bob.link.types(), (std::vector<int>{SystemMessageType::challengeAccept}));
    EXPECT_EQ(bob.link.messages[0].receiver, annId);
    EXPECT_EQ(bob.link.messages[0].text, "bob accepted challenge");
    ASSERT_TRUE(bob.globals->currentRegatta);
    // A default record has id 0, so a different id shows that the regatta came from the server.
    EXPECT_NE(bob.globals->currentRegatta->id, 0);
    const std::string schema = bob.globals->currentRegatta->wind_schema.schema_name;
    EXPECT_TRUE(std::filesystem::exists(bob.tg.dataFolder() / "WindSchemas" / (schema + ".json")))
        << schema;
    // Bob's link lists nobody as online, so the regatta starts deferred and the race scene is
    // loaded.
    EXPECT_EQ(bob.raceLoads, 1);

    // Ann's race link hears how each regatta ends.
    int raceRegattaEnded = 0, raceChallengeEnded = 0;
    race::RaceBackendLink* annRace = nullptr;
    {
        // The link looked up is the one of the current game, so Ann's scope decides whose events
        // are counted. Afterwards the pointer is used without a scope.
        auto s = ann.Scope();
        annRace = race::RaceLinks::Backend();
    }
    ASSERT_NE(annRace, nullptr);
    auto c1 = annRace->OnRegattaEnded.Connect([&] { ++raceRegattaEnded; });
    auto c2 = annRace->OnChallengeEnded.Connect([&] { ++raceChallengeEnded; });

    // Two regattas, both won by Bob, decide the challenge (the first to win two).
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("regatta " + std::to_string(round));
        ann.link.messages.clear();
        bob.link.messages.clear();
        // In the first round Bob still holds the regatta that accepting created. The second
        // regatta was created by Ann's game, so Bob has to read the list to learn of it, and Pick
        // then takes the last of the two.
        if (round == 2) {
            {
                auto s = bob.Scope();
                bob.db->challengesList();
            }
            Settle({&bob});
            ASSERT_EQ(bob.lastList.size(), 1u);
            ASSERT_EQ(bob.lastList[0].regattas.size(), 2u);  // created ahead by Ann's game
            bob.Pick(bob.lastList[0]);
        }
        // Remembered so that both players can be shown to race the same regatta.
        const int regattaId = bob.globals->currentRegatta->id;

        // Bob races first: no winner yet, his turn message goes to the challenger.
        Race(bob, ann, round == 1 ? 83.254f : 70.0f, kBobTrack);
        const auto& bobRegatta = *bob.globals->currentRegatta;
        EXPECT_EQ(bobRegatta.id, regattaId);
        EXPECT_EQ(bobRegatta.winner_id, 0);
        // 83.254 is stored as 83.25, and 70.0 loses its decimals altogether.
        EXPECT_EQ(bobRegatta.challenged_time, round == 1 ? "83.25" : "70");
        EXPECT_EQ(Decrypted(bob, bobRegatta.challenged_path), kBobTrack);
        // The count starts at 20 and drops by one with each regatta Bob races: 19 after the first
        // round and 18 after the second.
        EXPECT_EQ(bob.globals->userData.user.regatta_change_sail, 20 - round);
        ASSERT_EQ(bob.link.types(), (std::vector<int>{SystemMessageType::challengeYourTurn}));
        EXPECT_EQ(bob.link.messages[0].receiver, annId);
        EXPECT_EQ(bob.link.messages[0].text, "bob finished, it'your turn now");

        // Ann races second, against the first racer's track.
        {
            auto s = ann.Scope();
            ann.db->challengesList();
        }
        Settle({&ann});
        ASSERT_EQ(ann.lastList.size(), 1u);
        ann.Pick(ann.lastList[0]);
        ASSERT_EQ(ann.globals->currentRegatta->id, regattaId);
        EXPECT_EQ(Decrypted(ann, ann.globals->currentRegatta->challenged_path), kBobTrack);
        // Cleared after Ann's list request, so that the paths collected below begin with the start
        // of her race.
        server.ClearRequests();
        const int updatesBefore = ann.userUpdates;
        // Slower than Bob in both rounds, 90.5 against 83.25 and then 70, which makes Bob the
        // winner each time.
        Race(ann, bob, 90.5f, kAnnTrack);

        ASSERT_TRUE(ann.globals->currentRegatta);
        EXPECT_EQ(ann.globals->currentRegatta->id, regattaId);  // the next one is not taken
        EXPECT_EQ(ann.globals->currentRegatta->winner_id, bobId);
        EXPECT_EQ(ann.globals->currentRegatta->challenger_time, "90.5");
        EXPECT_EQ(Decrypted(ann, ann.globals->currentRegatta->challenger_path), kAnnTrack);
        ASSERT_TRUE(ann.globals->currentChallenge);
        EXPECT_FALSE(ann.globals->isChallenged);
        EXPECT_FALSE(ann.globals->endingRegatta);
        Names paths;
        // The first three requests each wait for the answer before them, so their order is fixed
        // and they stay unsorted. Sorting the rest puts regatta/create before user/addpoint, and
        // the size check keeps begin() + 3 inside the vector when fewer requests arrived.
        for (const auto& r : server.requests()) paths.push_back(r.path);
        // The two requests the end of a regatta starts together may arrive in either order.
        if (paths.size() > 3) std::sort(paths.begin() + 3, paths.end());
        if (round == 1) {
            // Bob has one win and needs two, so the challenge stays open, and this round ends with
            // a regatta message and event.
            EXPECT_EQ(ann.globals->currentChallenge->winner_id, 0);
            ASSERT_EQ(ann.link.types(), (std::vector<int>{SystemMessageType::regattaWon}));
            EXPECT_EQ(ann.link.messages[0].text, "ann lost regatta");
            EXPECT_EQ(raceRegattaEnded, 1);
            EXPECT_EQ(raceChallengeEnded, 0);
            // The next regatta is created ahead and the user record refreshed.
            EXPECT_EQ(paths,
                      (Names{"/api/v1/challenge/regatta/start", "/api/v1/challenge/regatta/save",
                             "/api/v1/challenge/getchallenge", "/api/v1/challenge/regatta/create",
                             "/api/v1/user/addpoint"}));
            EXPECT_EQ(ann.userUpdates, updatesBefore + 1);
        } else {
            EXPECT_EQ(ann.globals->currentChallenge->winner_id, bobId);
            ASSERT_EQ(ann.link.types(), (std::vector<int>{SystemMessageType::challengeWon}));
            EXPECT_EQ(ann.link.messages[0].text, "ann lost challenge");
            // The counters run through both rounds. Still 1 here means that the deciding regatta
            // raised the end of the challenge and not the end of a regatta as well.
            EXPECT_EQ(raceRegattaEnded, 1);
            EXPECT_EQ(raceChallengeEnded, 1);
            EXPECT_EQ(paths,
                      (Names{"/api/v1/challenge/regatta/start", "/api/v1/challenge/regatta/save",
                             "/api/v1/challenge/getchallenge"}));
            // No refresh follows a decided challenge, which fits the missing addpoint request
            // above.
            EXPECT_EQ(ann.userUpdates, updatesBefore);
        }
        EXPECT_EQ(ann.link.messages[0].receiver, bobId);
    }

    // A new challenge once the first is decided; Bob declines it.
    {
        auto s = ann.Scope();
        ann.db->createChallenge(bobId);
    }
    Settle({&ann});
    ASSERT_FALSE(ann.lastList.empty());
    // The newest challenge stands first in the list, ahead of the decided one. Comparing the ids
    // below confirms that it is not the old challenge again.
    const int second = ann.lastList[0].id;
    EXPECT_NE(second, challengeId);
    {
        auto s = bob.Scope();
        bob.db->declineChallenge(second);
    }
    Settle({&bob});
    EXPECT_EQ(bob.declined, (std::vector<int>{second}));
    EXPECT_TRUE(bob.Logged("challengeDeclined " + std::to_string(second)));
}

namespace {

// The recorded track of a race sailed to the time limit (900 s) at the recording rate (one
// sample a second, now and then two in a second), with values as wide as a race gives them.
std::string FullLengthTrack(int seed) {
    // Builds the same track for the same seed, so the expected text can be compared with what
    // comes back from the server. The seed shifts positions and angles, which keeps Ann's track
    // different from Bob's.
    race::PathData track;
    for (int i = 0; i <= 960; ++i) {
        race::PathPointData p;
        // Multiplying before the integer division spreads 961 samples over the seconds 0 to 900.
        // The seconds rise by one most of the time, and 60 of them occur twice: samples 0 and 1
        // both fall on 0, and sample 2 falls on 1.
        p.t = i * 900 / 960;
        p.p = {-12000 + i * 27 + seed, 8000 - i * 13 - seed};
        p.i = {-123 + i % 7, 987 - seed, -45, 999 - i % 3};
        // The remainders keep the values within bounds however long the loop runs: a stays between
        // 0 and 359, and d between -180 and 179.
        p.a = (i * 7 + seed) % 360;
        p.d = -180 + (i * 11) % 360;
        p.v = 100 + i % 50;
        track.pathPoints.push_back(p);
    }
    return track.ToJson();
}

}  // namespace

// Both players sail full-length races of one regatta through the real client: both tracks
// are stored whole, the regatta gets its winner, and the results read back.
TEST(ChallengeWire, FullLengthRacesOfBothPlayersAreSavedAndReadBack) {
    support::StandInBackend server;
    Player ann(server.baseUrl(), "ann");  // the challenger
    Player bob(server.baseUrl(), "bob");  // the challenged player
    SignUpAndLogIn(ann, "ann");
    SignUpAndLogIn(bob, "bob");
    const std::string annTrack = FullLengthTrack(1), bobTrack = FullLengthTrack(2);
    {
        // Encrypt needs the scope as much as the request does, because it works with the key
        // phrase of the current game.
        auto s = ann.Scope();
        // Far beyond the form parser's old 8 KiB, as a 15-minute race is.
        ASSERT_GT(shared::CryptoHelper::Encrypt(annTrack).size(), std::size_t{100000});
        ann.db->createChallenge(bob.id());
    }
    Settle({&ann});
    {
        auto s = bob.Scope();
        bob.db->challengesList();
    }
    Settle({&bob});
    ASSERT_EQ(bob.lastList.size(), 1u);
    {
        auto s = bob.Scope();
        bob.db->acceptChallenge(bob.lastList[0].id);
    }
    Settle({&bob});
    ASSERT_TRUE(bob.globals->currentRegatta);
    const int regattaId = bob.globals->currentRegatta->id;

    Race(bob, ann, 899.5f, bobTrack);
    // A refused or failed save would have left its message here, so an empty toast means that the
    // long form was accepted.
    EXPECT_EQ(bob.toast(), "") << "the first racer's save";
    ASSERT_EQ(bob.globals->currentRegatta->id, regattaId);
    EXPECT_EQ(bob.globals->currentRegatta->challenged_time, "899.5");

    {
        auto s = ann.Scope();
        ann.db->challengesList();
    }
    Settle({&ann});
    ASSERT_EQ(ann.lastList.size(), 1u);
    ann.Pick(ann.lastList[0]);
    // The ghost Ann races against is Bob's whole track.
    EXPECT_EQ(Decrypted(ann, ann.globals->currentRegatta->challenged_path), bobTrack);
    // Faster than Bob's 899.5, so Ann wins this regatta although she races second.
    Race(ann, bob, 850.25f, annTrack);
    EXPECT_EQ(ann.globals->currentRegatta->winner_id, ann.id());
    // The save's answer: both tracks as stored.
    EXPECT_EQ(Decrypted(ann, ann.globals->currentRegatta->challenger_path), annTrack);
    EXPECT_EQ(Decrypted(ann, ann.globals->currentRegatta->challenged_path), bobTrack);

    // What the results panel reads: the challenge read back after the decided regatta.
    ASSERT_TRUE(ann.globals->currentChallenge);
    const auto& challenge = *ann.globals->currentChallenge;
    // The challenge was read back before the next regatta was created ahead, so it still lists a
    // single one.
    ASSERT_EQ(challenge.regattas.size(), 1u);
    const auto& regatta = challenge.regattas[0];
    EXPECT_EQ(regatta.id, regattaId);
    EXPECT_EQ(regatta.winner_id, ann.id());
    EXPECT_EQ(regatta.challenger_time, "850.25");
    EXPECT_EQ(regatta.challenged_time, "899.5");
    // Nobody races against a decided regatta: a challenge lists it without its tracks.
    EXPECT_EQ(regatta.challenger_path, "");
    EXPECT_EQ(regatta.challenged_path, "");
    EXPECT_EQ(ann.globals->userData.user.num_regattas_win, 1);
}
