// Presses on the built screens as a player makes them: a quick second tap on a control whose
// request is still in flight sends nothing, and the tournaments' way to the shop.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "ScreenControls.h"
#include "frontend/FrontendFixture.h"
#include "frontend/UserItem.h"
#include "platform/engine/ui/Button.h"
#include "scenes/ChallengesScene.h"
#include "scenes/MenuScreen.h"
#include "scenes/ShopScene.h"
#include "scenes/TournamentsScene.h"
#include "shared/JsonHelper.h"

namespace {

using shared::TournamentData;
constexpr const char* kTournaments = "/api/v1/tournament/getlist";
constexpr const char* kEnroll = "/api/v1/tournament/signup";
constexpr const char* kRanking = "/api/v1/game/getrank";
constexpr const char* kCreateChallenge = "/api/v1/challenge/create";
constexpr const char* kChallenges = "/api/v1/challenge/getlist";

// Takes the day three days ahead in local time and fixes the clock at the last second of it: a run
// on Monday at 09:00 gives Thursday 23:59:59. The sign-up date is therefore still ahead whenever
// the test runs, and the text of 19 characters fits the buffer with its terminator.
std::string InThreeDays() {
    std::time_t t = std::time(nullptr) + 3 * 86400;
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d 23:59:59", &local);
    return buffer;
}

// The data is spliced in as it is, so it must already be JSON text, such as an array; a bare word
// would break the whole envelope.
std::string Envelope(const std::string& data) {
    return R"({"status":"success","code":200,"msg":"ok","data":)" + data + "}";
}

class ScreenPressesTest : public frontend_test::FrontendTest {
  protected:
    // The scenes are registered here because the tests load them by name, and the login is set
    // before any screen is built.
    void SetUp() override {
        FrontendTest::SetUp();
        tg.Step();
        SetLoggedIn();
        prefs().SetString("lang", "eng");
        auto& scenes = tg->sceneManager();
        scenes.Register(scenes::kTournamentsScene, scenes::BuildTournaments);
        scenes.Register(scenes::kChallengesScene, scenes::BuildChallenges);
        scenes.Register(scenes::kShopScene, scenes::BuildShop);
    }
    // The tournaments screen listing one open tournament of this cost.
    void OpenTournaments(int cost) {
        TournamentData t;
        t.id = 7;
        t.tournaments_name = "Spring Cup";
        t.tournaments_descr = "A cup";
        t.cost = cost;
        t.date_end_signing = InThreeDays();
        t.visible = 1;
        Answer(kTournaments, Envelope(shared::WriteJson(std::vector<TournamentData>{t})));
        tg->LoadSceneNow(scenes::kTournamentsScene);
        tg.Step(4);
        ASSERT_NE(tg->Find("Enrol"), nullptr);
    }
    void Tap(const std::string& name) { frontend_test::TapControl(tg, name); }
    // The taps fall on successive frames, as each Tap steps one. Each also looks the control up
    // anew, so a control that went inactive after the first tap makes the second throw instead of
    // passing unnoticed.
    void DoubleTap(const std::string& name) {
        Tap(name);
        Tap(name);
    }
};

TEST_F(ScreenPressesTest, ASecondTapWhileTheRequestIsInFlightSendsNothing) {
    struct Case {
        const char* name;
        int cost;  // of the tournament: a paid one asks for a confirmation first
        const char* control;
    };
    for (const Case& c : {Case{"free enrolment", 0, "Enrol"},
                          Case{"confirmed paid enrolment", 10, "EnrolConfirm"}}) {
        SCOPED_TRACE(c.name);
        // 50 points cover the cost of 10, so the paid case reaches its confirmation and not the
        // panel for too few points.
        globals().userData.user.total_point = 50;
        globals().enrollingTournament.id = 0;
        OpenTournaments(c.cost);
        if (c.cost > 0) Tap("Enrol");
        // The checks use the difference from this count, so the enrolments sent by the first case
        // do not count in the second.
        const auto before = CountSent(kEnroll);
        DoubleTap(c.control);
        // Three more frames give a wrongly accepted second tap time to show up as a request.
        tg.Step(3);
        EXPECT_EQ(CountSent(kEnroll) - before, 1u);
        // Once it is answered a press sends again.
        Answer(kEnroll, Refusal(409, "You are already enrolled"));
        tg.Step(2);
        Tap(c.control);
        EXPECT_EQ(CountSent(kEnroll) - before, 2u);
        // This answers the request of the last tap, so none is in flight when the next case opens
        // the screen.
        Answer(kEnroll, Refusal(409, "You are already enrolled"));
        tg.Step(2);
    }
}

TEST_F(ScreenPressesTest, ASecondTapOnChallengeSendsOneCreation) {
    Answer(kRanking,
           Envelope(R"([{"id":42,"name":"me","position":1},{"id":9,"name":"bob","position":2}])"));
    tg->LoadSceneNow(scenes::kChallengesScene);
    tg.Step(4);
    engine::GameObject* bobChallenge = nullptr;
    // The control is reached through the row whose nickname is "bob", since a name alone would not
    // tell which player's row it belongs to.
    for (auto* row : tg->FindObjectsOfType<frontend::UserItem>()) {
        if (row->nickTxt && row->nickTxt->text == "bob")
            bobChallenge = &row->challenge->gameObject();
    }
    ASSERT_NE(bobChallenge, nullptr);
    auto tapBob = [&] {
        tg->Service<engine::EventSystem>().Tap(
            bobChallenge->GetComponent<engine::UIRect>()->screenPosition());
        tg.Step();
    };
    tapBob();
    tapBob();
    tg.Step(3);
    EXPECT_EQ(CountSent(kCreateChallenge), 1u);
}

TEST_F(ScreenPressesTest, ASecondTapOnAChallengeRowsAcceptOrDeclineSendsNothing) {
    struct Case {
        const char* control;
        const char* path;
    };
    for (const Case& c : {Case{"StartRegatta", "/api/v1/challenge/accept"},
                          Case{"Decline", "/api/v1/challenge/decline"}}) {
        SCOPED_TRACE(c.control);
        // A challenge from player 9, not accepted yet: the player's turn.
        Answer(kChallenges,
               Envelope(R"([{"id":31,"challenger_id":9,"challenged_id":42,"challenger_name":"bob",)"
                        R"("regattas":[]}])"));
        tg->LoadSceneNow(scenes::kChallengesScene);
        tg.Step(4);
        ASSERT_NE(tg->Find(c.control), nullptr);
        const auto before = CountSent(c.path);
        DoubleTap(c.control);
        tg.Step(3);
        EXPECT_EQ(CountSent(c.path) - before, 1u);
        // The refusal ends the request before the next case loads the scene again with the same
        // challenge.
        Answer(c.path, Refusal(500, "busy"));
        tg.Step(2);
    }
}

TEST_F(ScreenPressesTest, TheShopButtonOfThePanelForTooFewPointsOpensTheShop) {
    // Two points against a cost of 10 make "Enrol" open the panel and not the confirmation.
    globals().userData.user.total_point = 2;
    OpenTournaments(10);
    Tap("Enrol");
    ASSERT_NE(tg->Find("InsufficientPanel"), nullptr);
    Tap("BuyPointsButton");
    tg.Step(2);
    EXPECT_EQ(tg->sceneManager().activeSceneName(), scenes::kShopScene);
}

}  // namespace
