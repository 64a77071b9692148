/*
 * Checks what a player sees once a regatta or a challenge has been decided: the time texts, one
 * row per decided regatta, the row colours and the headline. ResultsScene builds the controller
 * and the list around fake links. A test calls Start, fills the globals through ReadBack and then
 * raises an ending event on the fake backend, in that order, because the list reads the globals
 * when the event arrives. Rows then gives the rows that are still alive for comparison with the
 * expected texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RaceRig.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "race/RaceControlManager.h"
#include "race/RaceLink.h"
#include "race/RegattaItem.h"
#include "race/RegattaList.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "support/TestGame.h"

namespace {

using shared::Lang;

// The two ids must differ from each other and from 0, since a winner id of 0 marks a regatta or
// challenge as undecided.
constexpr int kChallenger = 7;
constexpr int kChallenged = 9;
// Serves both as the race length of the scene and as the limit passed to TimeText, so a time of
// 300 counts as no race time in either place.
constexpr int kLimit = 300;

// Halves go to the even second: 95.5 becomes 96, shown as 01:36, while 94.5 becomes 94, shown as
// 01:34. The limit applies before rounding, which is why 299.5 may show 05:00 although 300 itself
// shows a dash. Blanks around a number are accepted, a decimal comma is not.
TEST(RegattaItemTime, RoundsHalfToEvenAndHidesWhatIsNoRaceTime) {
    const struct {
        const char* time;
        const char* shown;
    } cases[] = {
        {"95.5", "01:36"},  {"94.5", "01:34"}, {"61", "01:01"}, {" 61.25 ", "01:01"},
        {"299.5", "05:00"}, {"300", "-"},      {"300.00", "-"}, {"1e3", "-"},
        {"", "-"},          {"abc", "-"},      {"12,5", "-"},   {"-3", "-"},
    };
    // The input is quoted in the message so that its blanks stay visible.
    for (const auto& c : cases)
        EXPECT_EQ(race::RegattaItem::TimeText(c.time, kLimit), c.shown) << '"' << c.time << '"';
}

// The race controller of a deferred regatta and the results list, as the race scene holds
// them, with the list's rows built by a plain template.
struct ResultsScene {
    racetest::FakeBackend backend;  // outlive the game, which reads them to the end
    racetest::FakeOnline online;
    support::TestGame t;
    shared::Globals* globals = nullptr;
    race::RaceControlManager* control = nullptr;
    race::RegattaList* list = nullptr;
    engine::GameObject* content = nullptr;

    ResultsScene() {
        // The links are set before the controller and the list exist, and a test may still replace
        // them before it calls Start.
        t->Service<race::RaceLinks>().backend = &backend;
        t->Service<race::RaceLinks>().online = &online;
        globals = &t->CreateObject("Globals").AddComponent<shared::Globals>();
        globals->isTraining = false;
        // The scope opens after Globals has been created and lasts to the end of the constructor,
        // so the panel, texts and row template are all assigned before the controller and the list
        // wake.
        engine::Game::BuildScope build(t.game());
        control = &t->CreateObject("RaceControl").AddComponent<race::RaceControlManager>();
        control->maxSeconds = kLimit;
        control->regattaResultsPanel = &racetest::Panel(t.game(), "RegattaResultsPanel");
        list = &t->CreateObject("RegattaResults").AddComponent<race::RegattaList>();
        list->regattaResult = &racetest::TextObject(t.game(), "RegattaResult");
        list->challengerNickTxt = &racetest::TextObject(t.game(), "ChallengerNick");
        list->challengedNickTxt = &racetest::TextObject(t.game(), "ChallengedNick");
        content = &t->CreateObject("Content");
        list->scrollListMembers = &content->transform();
        // Stands in for a row prefab: the list hands in an empty object and this adds the item
        // with its image and three texts. It captures nothing from the scene, so it may be called
        // at any time.
        list->listItem = [](engine::GameObject& row) {
            auto& item = row.AddComponent<race::RegattaItem>();
            item.background = &row.AddComponent<engine::Image>();
            auto text = [&row](const char* name) {
                return &row.game()
                            .CreateObject(name, &row.transform())
                            .AddComponent<engine::Text>();
            };
            item.challengerTimeTxt = text("ChallengerTime");
            item.challengedTimeTxt = text("ChallengedTime");
            item.winnerTxt = text("Winner");
            row.SetActive(false);  // a hidden template
        };
    }

    // Kept apart from the constructor so that a test can change links or flags before the first
    // frame.
    void Start() { t.Step(); }

    // The state the backend client leaves when it raises its ending events: the challenge
    // read back and the regatta just saved (the last decided one).
    void ReadBack(int ownId, const std::vector<shared::RegattaData>& regattas,
                  int challengeWinner) {
        globals->userData.user.id = ownId;
        shared::ChallengeData challenge;
        challenge.id = 3;
        challenge.challenger_id = kChallenger;
        challenge.challenger_nick = "ann";
        challenge.challenged_id = kChallenged;
        challenge.challenged_nick = "bob";
        challenge.winner_id = challengeWinner;
        challenge.regattas = regattas;
        globals->currentChallenge = challenge;
        // Emptied first, so that it stays empty when no regatta is decided. Otherwise the loop
        // overwrites it until the last decided one remains: with winners 9, 0, 7 it ends on the
        // third.
        globals->currentRegatta.reset();
        for (const auto& r : regattas) {
            if (r.winner_id != 0) globals->currentRegatta = r;
        }
    }

    std::vector<race::RegattaItem*> Rows() const {
        std::vector<race::RegattaItem*> rows;
        for (engine::Transform* child : content->transform().children()) {
            // Two events may be raised without a frame between them, so rows from the earlier
            // rebuild can still hang under the content while already marked destroyed. They must
            // not be counted.
            if (child->gameObject().destroyed()) continue;
            // A child without the item component yields null here, which the callers that read the
            // rows have to rule out.
            rows.push_back(child->gameObject().GetComponent<race::RegattaItem>());
        }
        return rows;
    }
};

// Times are passed as text, the form in which the list receives them; the challenger's comes
// first.
shared::RegattaData Regatta(int winner, const char* challengerTime, const char* challengedTime) {
    shared::RegattaData r;
    r.winner_id = winner;
    r.challenger_time = challengerTime;
    r.challenged_time = challengedTime;
    return r;
}

// The texts expected in one row, already formatted.
struct Row {
    const char* winner;  // the winner's nickname
    const char* challengerTime;
    const char* challengedTime;
};

// Holds fewer rows than regattas whenever an undecided regatta is among them.
struct ChallengeCase {
    const char* what;
    std::vector<shared::RegattaData> regattas;
    std::vector<Row> rows;
};

// Every decided regatta gets a row, in order; an undecided one (the next, created ahead)
// gets none.
const ChallengeCase kChallenges[] = {
    {"one decided",
     {Regatta(kChallenged, "95.5", "94.5"), Regatta(0, "", "80")},
     {{"bob", "01:36", "01:34"}}},
    {"two decided",
     {Regatta(kChallenged, "95.5", "94.5"), Regatta(kChallenger, "120.4", "300"),
      Regatta(0, "", "")},
     {{"bob", "01:36", "01:34"}, {"ann", "02:00", "-"}}},
    {"three decided, the undecided one between",
     {Regatta(kChallenged, "95.5", "94.5"), Regatta(0, "", "70"),
      Regatta(kChallenger, "120.4", "300"), Regatta(kChallenger, "", "61")},
     {{"bob", "01:36", "01:34"}, {"ann", "02:00", "-"}, {"ann", "-", "01:01"}}},
};

TEST(RegattaList, OneRowPerDecidedRegattaFromEitherSide) {
    const std::string winner = Lang::Translate(Lang::words::winner) + " ";
    for (const ChallengeCase& c : kChallenges) {
        // Rows and times must be the same for both players; only the colours and the headline
        // depend on who is looking.
        for (int own : {kChallenger, kChallenged}) {
            SCOPED_TRACE(std::string(c.what) +
                         (own == kChallenger ? ", challenger" : ", challenged"));
            ResultsScene s;
            s.Start();
            // Rows left from an earlier rebuild go.
            s.ReadBack(own, {Regatta(kChallenger, "1", "2")}, 0);
            s.backend.OnRegattaEnded.Raise();
            // The challenge itself stays undecided, so the headline must speak of the regatta.
            s.ReadBack(own, c.regattas, 0);
            s.backend.OnRegattaEnded.Raise();

            EXPECT_EQ(s.list->challengerNickTxt->text, "ann");
            EXPECT_EQ(s.list->challengedNickTxt->text, "bob");
            auto rows = s.Rows();
            // Stops the test on a mismatch, because the loop indexes both vectors by the same i.
            ASSERT_EQ(rows.size(), c.rows.size());
            for (std::size_t i = 0; i < rows.size(); ++i) {
                ASSERT_NE(rows[i], nullptr);
                // The template leaves its object hidden, so the list has to have shown the row.
                EXPECT_TRUE(rows[i]->gameObject().activeSelf()) << i;
                EXPECT_EQ(rows[i]->winnerTxt->text, winner + c.rows[i].winner) << i;
                EXPECT_EQ(rows[i]->challengerTimeTxt->text, c.rows[i].challengerTime) << i;
                EXPECT_EQ(rows[i]->challengedTimeTxt->text, c.rows[i].challengedTime) << i;
                // A row is green for the player who won it and red for the other, hence the
                // comparison with the viewer's own nickname.
                const bool ownRow =
                    std::string(c.rows[i].winner) == (own == kChallenger ? "ann" : "bob");
                EXPECT_EQ(rows[i]->background->color, ownRow ? s.globals->green : s.globals->red)
                    << i;
            }
            // The headline follows the regatta just saved, the last decided one.
            const bool wonLast =
                std::string(c.rows.back().winner) == (own == kChallenger ? "ann" : "bob");
            EXPECT_EQ(s.list->regattaResult->text,
                      Lang::Translate(wonLast ? Lang::words::youWonRegatta
                                              : Lang::words::youLostRegatta));
        }
    }
}

TEST(RegattaList, ADecidedChallengeHeadsTheRowsThatKeepTheirColours) {
    // ann wins 2-1 after losing the first regatta.
    const std::vector<shared::RegattaData> regattas = {Regatta(kChallenged, "95.5", "94.5"),
                                                       Regatta(kChallenger, "90", "99"),
                                                       Regatta(kChallenger, "88", "101")};
    const struct {
        int own;
        Lang::words headline;
    } sides[] = {{kChallenger, Lang::words::youWonChallenge},
                 {kChallenged, Lang::words::youLostChallenge}};
    for (const auto& side : sides) {
        ResultsScene s;
        s.Start();
        s.ReadBack(side.own, regattas, kChallenger);
        // Only the challenge event is raised here, so it must build the rows by itself and not
        // rely on an earlier regatta event.
        s.backend.OnChallengeEnded.Raise();
        EXPECT_EQ(s.list->regattaResult->text, Lang::Translate(side.headline)) << side.own;
        auto rows = s.Rows();
        ASSERT_EQ(rows.size(), 3u);
        const bool challenger = side.own == kChallenger;
        // The first regatta went to bob and the last to ann, so the two rows differ in colour and
        // swap when the viewer changes. Winning the challenge must not repaint the lost row.
        EXPECT_EQ(rows[0]->background->color, challenger ? s.globals->red : s.globals->green);
        EXPECT_EQ(rows[2]->background->color, challenger ? s.globals->green : s.globals->red);
    }
}

TEST(RegattaList, TheRaceOpensThePanelWhenTheRegattaIsDecidedAndTheMatchFlagsReset) {
    for (bool challengeDecided : {false, true}) {
        ResultsScene s;
        // Set up front, so that finding them cleared at the end proves a reset took place.
        s.online.retired = s.online.concluded = true;
        s.Start();
        EXPECT_FALSE(s.control->regattaResultsPanel->activeSelf());
        // The viewer is the challenged player and wins in both rounds; only the challenge winner,
        // and with it the event and the headline, changes.
        s.ReadBack(kChallenged, {Regatta(kChallenged, "95.5", "94.5")},
                   challengeDecided ? kChallenged : 0);
        if (challengeDecided) {
            s.backend.OnChallengeEnded.Raise();
        } else {
            s.backend.OnRegattaEnded.Raise();
        }
        EXPECT_TRUE(s.control->regattaResultsPanel->activeSelf()) << challengeDecided;
        EXPECT_EQ(s.Rows().size(), 1u) << challengeDecided;
        EXPECT_EQ(s.list->regattaResult->text,
                  Lang::Translate(challengeDecided ? Lang::words::youWonChallenge
                                                   : Lang::words::youWonRegatta));
        EXPECT_FALSE(s.online.retired || s.online.concluded) << challengeDecided;
    }
}

TEST(RegattaList, WithoutTheBackendClientOrAChallengeNothingIsBuilt) {
    ResultsScene s;
    // Has to come before Start, as the constructor has already put the fake in place. The event
    // raised further down then finds nobody who builds rows.
    s.t->Service<race::RaceLinks>().backend = nullptr;
    s.Start();
    s.ReadBack(kChallenger, {Regatta(kChallenger, "95", "96")}, 0);
    s.backend.OnRegattaEnded.Raise();
    EXPECT_TRUE(s.Rows().empty());

    ResultsScene late;
    late.Start();
    // Here the client is present and the event arrives, but there is no challenge to read.
    late.globals->currentChallenge.reset();
    late.backend.OnRegattaEnded.Raise();
    EXPECT_TRUE(late.Rows().empty());
    EXPECT_EQ(late.list->regattaResult->text, "");
}

}  // namespace
