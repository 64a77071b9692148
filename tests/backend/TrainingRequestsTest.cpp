// The training requests: answers scripted, then a training opened and saved by the race
// through its link against the stand-in backend on loopback.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/BackendFixture.h"
#include "race/PathData.h"
#include "race/RaceLink.h"
#include "race/RaceRig.h"
#include "shared/CryptoHelper.h"
#include "shared/Lang.h"
#include "shared/RaceTimeText.h"
#include "support/StandInBackend.h"

namespace {

using backend_test::BackendTest;
using backend_test::FieldNames;
using backend_test::FieldValue;
using Names = std::vector<std::string>;

// Stored under CryptoHelper's own setting name before the client starts, since the tests call
// Decrypt without passing a phrase.
constexpr const char* kKeyPhrase = "tr41n1n";
const char* const kTrack = R"({"pathPoints":[{"t":0,"p":{"x":4,"y":2}}]})";

// Fixture for scripted answers: a test queues an answer for a path, calls the request on db(), and
// the answer takes effect at the next tg.Step(). Between the call and the step the sent request
// and the wait sign can be inspected.
class TrainingTest : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        tg->settings().Set(shared::CryptoHelper::keyPhraseSetting, kKeyPhrase);
        tg.Step();  // the client starts
        SetLoggedIn();
    }
};

}  // namespace

TEST_F(TrainingTest, CreateStoresTheTrainingAndItsWindSchemaOnlyOnSuccess) {
    int created = 0;
    db().OnTrainingCreate.Add([&] { ++created; });
    // Stands for a record from an earlier training: 9 must survive both failures and give way to
    // 11 once an answer succeeds.
    globals().currentTraining.id = 9;
    const auto schemaFile = tg.dataFolder() / "WindSchemas" / "calm.json";
    struct Case {
        const char* what;
        int status;
        const char* body;
        const char* toast;
    };
    // Kept in a named string because the table below stores only its c_str(), which would dangle
    // if taken from a temporary.
    const std::string networkError = shared::Lang::Translate(shared::Lang::words::networkError);
    // Two ways to fail: an HTTP 500 shows the translated network text, while an HTTP 200 whose
    // body carries code 403 shows the body's msg. So the HTTP status alone does not decide
    // success.
    const Case failures[] = {
        {"HTTP 500", 500, "", networkError.c_str()},
        {"refused", 200, R"({"code":403,"msg":"no trainings today","data":null})",
         "no trainings today"},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.what);
        transport->QueueResponseFor("/api/v1/training/create", c.status, c.body);
        db().createTraining();
        tg.Step();
        EXPECT_EQ(toast(), c.toast);
        EXPECT_FALSE(waitShown());
        EXPECT_EQ(globals().currentTraining.id, 9);  // the race goes on with the old record
        EXPECT_FALSE(std::filesystem::exists(schemaFile));
        EXPECT_EQ(created, 0);
    }

    const char* answer =
        R"({"code":200,"data":{"id":11,"wind_schema":{"schema_name":"calm","start_intensity":9}}})";
    transport->QueueResponseFor("/api/v1/training/create", 200, answer);
    // Emptied so that the two log checks at the end can only match lines written by this
    // successful call.
    logLines.clear();
    db().createTraining();
    // The wait sign is up from the call until the answer is handled, so it is checked on both
    // sides of the step.
    EXPECT_TRUE(waitShown());
    const auto& request = sent().back();
    EXPECT_EQ(request.method, web::Method::Post);
    EXPECT_TRUE(request.form.empty());
    ASSERT_NE(request.header("Authorization"), nullptr);
    EXPECT_EQ(*request.header("Authorization"), "Bearer tok123");
    tg.Step();
    EXPECT_FALSE(waitShown());
    EXPECT_EQ(globals().currentTraining.id, 11);
    EXPECT_EQ(globals().currentTraining.wind_schema.start_intensity, 9);
    EXPECT_TRUE(std::filesystem::exists(schemaFile));
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(Logged(answer));
    EXPECT_TRUE(Logged("onTrainingCreate"));
}

// The outcome raised is the one sent, whatever the answer's winner says.
TEST_F(TrainingTest, SaveReportsTheOutcomeItSent) {
    // winnerSent goes out in the form and answerWinner comes back in the reply. The rows make them
    // disagree: sending 42 and getting 0 back must count as won, sending 0 and getting 42 back as
    // lost.
    struct Case {
        int winnerSent;
        int answerWinner;
        bool won;
    };
    const Case cases[] = {{42, 0, true}, {0, 42, false}};
    std::vector<bool> outcomes;
    db().OnTrainingEnded.Add([&](bool won) { outcomes.push_back(won); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winnerSent);
        outcomes.clear();
        transport->QueueResponseFor(
            "/api/v1/training/save", 200,
            R"({"code":200,"data":{"id":11,"challenger_time":"61.12","winner_id":)" +
                std::to_string(c.answerWinner) + R"(,"user":{"id":42,"total_point":3}}})");
        db().saveTraining(11, 61.125f, kTrack, c.winnerSent);
        const auto& request = sent().back();
        EXPECT_EQ(FieldNames(request), (Names{"idRegatta", "time", "path", "winner_id"}));
        EXPECT_EQ(FieldValue(request, "idRegatta"), "11");
        // 61.125 has an exact float value, so it is a true tie between 61.12 and 61.13, and the
        // even last digit decides.
        EXPECT_EQ(FieldValue(request, "time"), "61.12");  // an exact half goes to even
        EXPECT_EQ(FieldValue(request, "winner_id"), std::to_string(c.winnerSent));
        EXPECT_EQ(shared::CryptoHelper::Decrypt(FieldValue(request, "path")).value_or(""), kTrack);
        tg.Step();
        EXPECT_EQ(outcomes, std::vector<bool>{c.won});
        EXPECT_EQ(globals().currentTraining.challenger_time, "61.12");
        EXPECT_EQ(globals().userData.user.total_point, 3);
        // Back to 0 so that the next pass has to take its 3 points from its own answer, and the
        // refused save below can show that it adds none.
        globals().userData.user.total_point = 0;
    }

    // A refused save must raise no outcome at all, neither won nor lost, which is why the list is
    // emptied first and expected to stay empty.
    outcomes.clear();
    transport->QueueResponseFor("/api/v1/training/save", 200,
                                R"({"code":409,"msg":"already saved","data":null})");
    db().saveTraining(11, 61.0f, kTrack, 42);
    tg.Step();
    EXPECT_EQ(toast(), "already saved");
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(globals().userData.user.total_point, 0);
}

namespace {

class TrainingWireTest : public BackendTest {
  protected:
    void SetUp() override {
        // The address and the transport are assigned before the base set-up runs; assigned later,
        // they would miss the client's start.
        site = server.baseUrl();
        curl = std::make_shared<web::CurlTransport>();
        BackendTest::SetUp();
        tg->settings().Set(shared::CryptoHelper::keyPhraseSetting, kKeyPhrase);
        Settle();  // the start: no stored login, so a logout
        db().signup("tia", "tia@example.com", "tia-pass");
        Settle();
        db().login("tia@example.com", "tia-pass");
        Settle();
        // A fatal failure here makes gtest skip the test body, so a test never runs without a
        // login; the toast tells why it failed.
        ASSERT_TRUE(globals().logged) << toast();
        // Forgets the start, signup and login requests, so the test can count its own from zero.
        server.ClearRequests();
    }
    // Close the client's kept-alive connections before the server stops.
    void TearDown() override {
        // The transport is shared: the service's hold and the fixture's must both be released
        // before it can be destroyed.
        tg->Service<web::WebService>().Use(std::make_shared<web::ScriptedTransport>());
        curl.reset();
        BackendTest::TearDown();
    }

    support::StandInBackend server;
};

}  // namespace

// The race opens the training on the backend as it starts, sails in the backend's wind and saves
// its time, track and outcome at the finish.
TEST_F(TrainingWireTest, TrainingOpenedAndSavedThroughTheRaceLink) {
    ASSERT_NE(race::RaceLinks::Backend(), nullptr);
    // Set before the rig's controller starts, because the training is requested during that start.
    globals().isTraining = true;
    racetest::RaceRig rig(tg.game(), 1, 300);
    tg.Step();  // the controller starts
    Settle();

    const auto& training = globals().currentTraining;
    ASSERT_NE(training.id, 0) << toast();
    const std::string schema = training.wind_schema.schema_name;
    EXPECT_TRUE(std::filesystem::exists(tg.dataFolder() / "WindSchemas" / (schema + ".json")))
        << schema;
    rig.StartRace(tg.game());
    ASSERT_TRUE(rig.control->raceStarted);
    ASSERT_TRUE(rig.wind->loadedSchema);  // the wind follows the training's schema
    EXPECT_EQ(rig.wind->loadedSchema->schema_name, schema);
    EXPECT_FALSE(rig.wind->loadedSchema->change_points.empty());

    tg.StepSeconds(2.0f);
    // A training records no track of its own: give it one to see the save carry it.
    rig.control->pathPoints = race::PathData::FromJson(kTrack)->pathPoints;
    // The expected text is written from the controller's own points, so the comparison does not
    // rely on ToJson reproducing the literal's exact spelling.
    const std::string track = race::PathData{rig.control->pathPoints}.ToJson();
    rig.control->UpdateRace(*rig.gates[0]);  // the finish
    ASSERT_TRUE(tg.StepUntil([&] { return rig.control->endMenu->activeSelf(); }));
    // The end menu can show before the save has been answered; settling lets the round trip finish
    // before the records are compared.
    Settle();

    EXPECT_EQ(rig.control->trainigResult->text,
              shared::Lang::Translate(shared::Lang::words::youWonRegatta));
    const auto received = server.requests();
    // Exactly one create and one save. Being fatal, it also guards the indexing below.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].path, "/api/v1/training/create");
    EXPECT_TRUE(received[0].fields.empty());
    EXPECT_TRUE(received[0].authorization);
    EXPECT_EQ(received[1].path, "/api/v1/training/save");
    EXPECT_EQ(received[1].fieldNames(), (Names{"idRegatta", "time", "path", "winner_id"}));
    // Positions follow the order of names checked above: 0 is the training's id, 1 the time, 2 the
    // encrypted track and 3 the winner.
    EXPECT_EQ(received[1].fields[0].second, std::to_string(globals().currentTraining.id));
    EXPECT_EQ(received[1].fields[1].second,
              shared::RaceTimeText(shared::RoundRaceTime(rig.control->actualTime)));
    // The user's own id as winner is what goes with the won text shown in the menu.
    EXPECT_EQ(received[1].fields[3].second, std::to_string(globals().userData.user.id));
    EXPECT_TRUE(received[1].authorization);
    // What the backend keeps decrypts back to the track the race handed over.
    EXPECT_EQ(shared::CryptoHelper::Decrypt(received[1].fields[2].second).value_or(""), track);
    EXPECT_EQ(shared::CryptoHelper::Decrypt(globals().currentTraining.challenger_path).value_or(""),
              track);
    EXPECT_EQ(globals().currentTraining.challenger_time, received[1].fields[1].second);
    EXPECT_EQ(globals().userData.user.regatta_change_sail, 19);  // the saved record came back
}
