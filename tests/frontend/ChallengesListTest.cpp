// The challenges lobby: whose turn, the row's state and dots, starting a regatta deferred or
// in real time, declining, the refused duplicate, the chat and logout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/BackendFixture.h"
#include "frontend/ChallengeItem.h"
#include "frontend/ChallengesList.h"
#include "online/OnlinePlayer.h"
#include "platform/engine/ui/Image.h"
#include "shared/Lang.h"

namespace {

using frontend::ChallengeItem;
using frontend::ChallengesList;
using shared::ChallengeData;
using shared::Lang;
// The logged-in user is 1 and the opponent 2. The opponent's number returns below in the
// "unreadFrom2" key and the friend name "sail2".
constexpr int kMe = 1;
constexpr int kOther = 2;
constexpr const char* kList = "/api/v1/challenge/getlist";

// A regatta with the fixed id 50, which the start test looks for. A winner of 0 means undecided,
// and an empty or "0" challenged time means that the challenged side has not raced yet.
shared::RegattaData Regatta(const std::string& challengedTime, int winner = 0) {
    shared::RegattaData r;
    r.id = 50;
    r.challenged_time = challengedTime;
    r.winner_id = winner;
    return r;
}

// A challenge of kMe against kOther; challenged says which side kMe is.
ChallengeData Challenge(int id, bool challenged, bool accepted = false,
                        std::vector<shared::RegattaData> regattas = {}, int winner = 0) {
    ChallengeData c;
    c.id = id;
    c.challenged_id = challenged ? kMe : kOther;
    c.challenger_id = challenged ? kOther : kMe;
    c.challenged_nick = challenged ? "me" : "ann";
    c.challenger_nick = challenged ? "ann" : "me";
    // Acceptance is carried by the date alone: an empty text means the challenge is still waiting
    // to be accepted.
    c.date_accepts = accepted ? "2027-01-01 10:00:00" : "";
    c.points_assigned = 10;
    c.regattas = std::move(regattas);
    c.winner_id = winner;
    return c;
}

// Builds one list row by hand with the objects that ChallengeItem points to, standing in for a row
// template. The pointers must be filled before the item is given its challenge, as showing one
// writes to these texts and images.
void Row(engine::GameObject& o) {
    auto& game = o.game();
    auto child = [&](const char* name) -> engine::GameObject& {
        return game.CreateObject(name, &o.transform());
    };
    auto& item = o.AddComponent<ChallengeItem>();
    item.nickTxt = &child("nick").AddComponent<engine::Text>();
    item.statusTxt = &child("status").AddComponent<engine::Text>();
    item.pointsTxt = &child("points").AddComponent<engine::Text>();
    item.unreadMessages = &child("unread").AddComponent<engine::Text>();
    item.startButton = &child("start");
    item.wait = &child("wait");
    item.trash = &child("trash");
    item.isOnlineFlag = &child("online");
    item.background = &child("background");
    item.background->AddComponent<engine::Image>();
    // Three dots, one for each regatta of a challenge, in playing order. They may share a name
    // because the row reaches them through regattasStatus.
    for (int i = 0; i < 3; ++i) {
        auto& dot = child("dot");
        dot.AddComponent<engine::Image>();
        item.regattasStatus.push_back(&dot);
    }
}

// Fixture with one logged-in player and the lobby list. OpenList builds the list and answers its
// first request; Deliver then asks again and answers with the challenges a test needs, after which
// RowOf and Order inspect the rows.
class ChallengesListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        p.SetLoggedIn(kMe, "me");
        OpenList();
    }
    // The lobby's list (again after a race scene load took the previous one).
    void OpenList() {
        auto s = p.Scope();
        // An earlier lobby is destroyed and a step taken before the new one is made, so that two
        // lists never answer the same events.
        if (auto* old = p.tg->Find("Lobby")) {
            p.tg->Destroy(*old);
            p.tg.Step();
        }
        auto& root = p.tg->CreateObject("Lobby");
        list = &root.AddComponent<ChallengesList>();
        // The row builder and the two objects below are assigned before the step, because the list
        // starts in that step and sends its request.
        list->listItem = Row;
        list->scrollListMembers = &p.tg->CreateObject("Content", &root.transform());
        list->noChallengesYet = &p.tg->CreateObject("NoChallenges", &root.transform());
        p.tg.Step();
        // Left unanswered, this first request would take the answer that a later Deliver queues
        // for its own.
        Answer({});  // the list's own request
    }
    // Issues the request first and queues the answer afterwards; the steps inside Answer then
    // bring it to the list.
    void Deliver(const std::vector<ChallengeData>& challenges) {
        auto s = p.Scope();
        p.db->challengesList();
        Answer(challenges);
    }
    void Answer(const std::vector<ChallengeData>& challenges) {
        auto s = p.Scope();
        p.transport->QueueResponseFor(kList, 200,
                                      R"({"status":"success","code":200,"msg":"ok","data":)" +
                                          shared::WriteJson(challenges) + "}");
        p.tg.Step(3);
    }
    ChallengeItem& RowOf(int id) {
        for (auto* r : list->rows()) {
            if (r->challengeData.id == id) return *r;
        }
        // The exception fails the test by itself, so callers can use the returned row without
        // checking it.
        throw std::runtime_error("no row");
    }
    static engine::Color ColourOf(engine::GameObject* o) {
        return o->GetComponent<engine::Image>()->color;
    }
    std::size_t Count(const std::string& path) const {
        std::size_t n = 0;
        // Adds 1 for each request whose path matches. The sum covers the whole test, so a loop has
        // to compare it with a count taken earlier.
        for (const auto& r : p.transport->requests()) n += web::UrlPath(r.url) == path;
        return n;
    }
    std::vector<int> Order() const {
        std::vector<int> out;
        for (auto* r : list->rows()) out.push_back(r->challengeData.id);
        return out;
    }

    // Declared before the player, whose constructor takes chat.Maker(); members are built in this
    // order and destroyed in reverse, so the chat outlives the player.
    online_test::HubChat chat;
    online_test::OnlinePlayer p{chat.Maker()};
    ChallengesList* list = nullptr;
};

// The challenged side goes first and may start while its time is missing. The challenger has to
// wait for the acceptance, and within a regatta for the challenged side's time: with "" row 5
// waits, with "61.20" row 6 may start.
TEST_F(ChallengesListTest, WhoseTurnItIs) {
    struct Case {
        const char* name;
        ChallengeData challenge;
        bool start;
    };
    const Case cases[] = {
        {"no regatta, challenged", Challenge(1, true), true},
        {"no regatta, challenger before the acceptance", Challenge(2, false), false},
        {"no regatta, challenger once accepted", Challenge(3, false, true), true},
        {"challenged time 0 counts as not raced", Challenge(4, true, true, {Regatta("0")}), true},
        {"challenger before the first run", Challenge(5, false, true, {Regatta("")}), false},
        {"challenger after the first run", Challenge(6, false, true, {Regatta("61.20")}), true},
        {"challenged after its run", Challenge(7, true, true, {Regatta("61.20")}), false},
    };
    std::vector<ChallengeData> all;
    for (const auto& c : cases) all.push_back(c.challenge);
    Deliver(all);
    // The rows keep the order of the answer when no opponent is online.
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(list->noChallengesYet->activeSelf());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& row = RowOf(c.challenge.id);
        EXPECT_EQ(row.startButton->activeSelf(), c.start);
        // Start and wait exclude each other: an undecided row shows exactly one of them.
        EXPECT_EQ(row.wait->activeSelf(), !c.start);
        EXPECT_TRUE(row.trash->activeSelf());
        EXPECT_EQ(ColourOf(row.background), p.globals->blue);
        EXPECT_EQ(row.nickTxt->text, "ann");
        EXPECT_EQ(row.pointsTxt->text, Lang::Translate(Lang::words::score) + " 10");
    }
    // Without a regatta the status stays empty; row 6 holds one regatta and so shows match 1.
    EXPECT_EQ(RowOf(1).statusTxt->text, "");
    EXPECT_EQ(RowOf(6).statusTxt->text, Lang::Translate(Lang::words::match) + " 1");
}

TEST_F(ChallengesListTest, DecidedChallengesAndTheRegattaDots) {
    // One regatta won, one lost and one undecided, used for both challenges. The dots must
    // therefore be the same in both rows, while the status and the background follow the
    // challenge's own winner.
    const auto regattas = std::vector<shared::RegattaData>{Regatta("60", kMe),
                                                           Regatta("60", kOther), Regatta("60", 0)};
    Deliver({Challenge(1, true, true, regattas, kMe), Challenge(2, false, true, regattas, kOther)});
    struct Case {
        int id;
        Lang::words status;
        engine::Color background;
    };
    for (const Case& c : {Case{1, Lang::words::won, p.globals->green},
                          Case{2, Lang::words::lost, p.globals->red}}) {
        SCOPED_TRACE(c.id);
        auto& row = RowOf(c.id);
        EXPECT_FALSE(row.startButton->activeSelf());
        EXPECT_FALSE(row.trash->activeSelf());
        EXPECT_EQ(row.statusTxt->text, Lang::Translate(c.status));
        EXPECT_EQ(ColourOf(row.background), c.background);
        // The points at stake are shown only while the challenge is undecided.
        EXPECT_EQ(row.pointsTxt->text, "");
        EXPECT_EQ(ColourOf(row.regattasStatus[0]), p.globals->green);
        EXPECT_EQ(ColourOf(row.regattasStatus[1]), p.globals->red);
        // An undecided regatta gets a yellow dot, unlike the blue used for an undecided row.
        EXPECT_EQ(ColourOf(row.regattasStatus[2]), (engine::Color{1, 235 / 255.0f, 4 / 255.0f, 1}));
    }
}

TEST_F(ChallengesListTest, TheBadgeCountsTheOpponentsMessagesOnEitherSide) {
    auto s = p.Scope();
    p.tg->prefs().SetInt("unreadFrom2", 3);
    // The opponent is the challenger in the first row and the challenged in the second, so both
    // must find the same count under id 2.
    Deliver({Challenge(1, true), Challenge(2, false)});
    EXPECT_EQ(RowOf(1).unreadMessages->text, "3");
    EXPECT_EQ(RowOf(2).unreadMessages->text, "3");
    p.tg->prefs().SetInt("unreadFrom2", 0);
    Deliver({Challenge(1, true)});
    // A count of 0 empties the badge instead of showing "0".
    EXPECT_EQ(RowOf(1).unreadMessages->text, "");
    // An empty list keeps the rows.
    Deliver({});
    EXPECT_EQ(Order(), std::vector<int>{1});
}

// A real-time race needs all three: accepted, opponent online, and the user on the challenged
// side. If one of the last two is missing, the regatta is raced deferred; if the acceptance is
// missing, starting sends the acceptance first, whether or not the opponent is online.
TEST_F(ChallengesListTest, StartingARegatta) {
    struct Case {
        const char* name;
        ChallengeData challenge;
        bool online;
        const char* outcome;  // "realtime", "deferred" or "accept"
    };
    const Case cases[] = {
        {"accepted, online, challenged", Challenge(1, true, true, {Regatta("")}), true, "realtime"},
        {"accepted, online, challenger", Challenge(2, false, true, {Regatta("61")}), true,
         "deferred"},
        {"accepted, offline, challenged", Challenge(3, true, true, {Regatta("")}), false,
         "deferred"},
        {"unaccepted, online, challenged", Challenge(4, true), true, "accept"},
        {"unaccepted, offline, challenged", Challenge(5, true), false, "accept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = p.Scope();
        OpenList();
        p.network->friendsOnline =
            c.online ? std::vector<std::string>{"sail2"} : std::vector<std::string>{};
        // Room and regatta are cleared so that a value left by the previous case cannot pass for
        // this one's outcome.
        p.network->roomToJoin.clear();
        p.globals->currentRegatta.reset();
        Deliver({c.challenge});
        // Loads and accept requests add up over the loop, so each case is measured by the
        // difference from here.
        const int raceLoads = p.raceLoads;
        const auto accepts = Count("/api/v1/challenge/accept");
        RowOf(c.challenge.id).StartRegatta();
        p.tg.Step();
        const std::string outcome = c.outcome;
        EXPECT_EQ(p.globals->currentChallenge->id, c.challenge.id);
        EXPECT_EQ(p.globals->isChallenged, c.challenge.challenged_id == kMe);
        // The three checks together show that one outcome happened and the other two did not: a
        // room to join, a race scene load, or an accept request.
        EXPECT_EQ(!p.network->roomToJoin.empty(), outcome == "realtime");
        EXPECT_EQ(p.raceLoads - raceLoads, outcome == "deferred" ? 1 : 0);
        EXPECT_EQ(Count("/api/v1/challenge/accept") - accepts, outcome == "accept" ? 1u : 0u);
        if (outcome == "deferred") {
            ASSERT_TRUE(p.globals->currentRegatta);
            EXPECT_EQ(p.globals->currentRegatta->id, 50);
        }
    }
}

TEST_F(ChallengesListTest, OnlineRowsMoveUpOnlyWhenUndecided) {
    auto s = p.Scope();
    p.network->friendsOnline = {"sail2"};
    // All three rows have the same online opponent, but the first is already won and must not be
    // moved.
    Deliver({Challenge(1, true, false, {}, kMe), Challenge(2, true), Challenge(3, false)});
    EXPECT_EQ(Order(), (std::vector<int>{1, 2, 3}));  // marked while built, not moved
    EXPECT_TRUE(RowOf(3).isOnlineFlag->activeSelf());
    list->OnUpdatedOnlineFriends();
    // Matches moving each undecided row to the front in turn: 1 2 3 becomes 2 1 3, then 3 2 1. The
    // decided row ends up last.
    EXPECT_EQ(Order(), (std::vector<int>{3, 2, 1}));
}

TEST_F(ChallengesListTest, ARefusedDuplicateHighlightsOnlyUndecidedRowsOfThatOpponent) {
    auto s = p.Scope();
    Deliver({Challenge(1, true, false, {}, kMe), Challenge(2, true)});
    // Raised directly with the opponent's id, as if a new challenge to the same opponent had been
    // refused.
    p.db->OnExistingChallengFired.Raise(kOther);
    EXPECT_EQ(ColourOf(RowOf(2).background), engine::Color::White());
    EXPECT_EQ(ColourOf(RowOf(1).background), p.globals->green);
    // The highlighted row also moves to the top, ahead of the decided one.
    EXPECT_EQ(Order(), (std::vector<int>{2, 1}));
    // The highlight is temporary: a quarter of a second later the row has its undecided blue
    // again.
    p.tg.StepSeconds(0.25f);
    EXPECT_EQ(ColourOf(RowOf(2).background), p.globals->blue);
}

TEST_F(ChallengesListTest, ADeclinedChallengeLeavesTheList) {
    auto s = p.Scope();
    Deliver({Challenge(1, true), Challenge(2, true)});
    RowOf(1).DeclineRegatta();
    p.tg.Step();
    ASSERT_EQ(Count("/api/v1/challenge/decline"), 1u);
    // The answer is queued only after the decline request has been counted; the row is expected to
    // be gone once it has been handled.
    p.transport->QueueResponseFor(
        "/api/v1/challenge/decline", 200,
        R"({"status":"success","code":200,"msg":"ok","data":["Challenge declined"]})");
    p.tg.Step(3);
    EXPECT_EQ(Order(), std::vector<int>{2});
}

TEST_F(ChallengesListTest, TheChatOpensTheConversationAndCountsDown) {
    auto s = p.Scope();
    p.tg->prefs().SetInt("unreadFrom2", 3);
    // The total includes the 3 from this opponent. Opening the conversation marks those as read,
    // so 5 - 3 = 2 remain in the total and on the chat button, while the row's own badge is
    // emptied.
    p.tg->prefs().SetInt("unreadMessages", 5);
    Deliver({Challenge(1, true)});
    RowOf(1).Chat();
    EXPECT_TRUE(p.agent->chatPanel->activeSelf());
    EXPECT_EQ(p.agent->receiver, kOther);
    EXPECT_EQ(p.pref("unreadFrom2"), 0);
    EXPECT_EQ(p.pref("unreadMessages"), 2);
    EXPECT_TRUE(p.buttonShown());
    EXPECT_EQ(p.badge(), "2");
    EXPECT_EQ(RowOf(1).unreadMessages->text, "");
}

TEST_F(ChallengesListTest, LogoutEmptiesTheListAndDropsThePendingEnrolment) {
    auto s = p.Scope();
    Deliver({Challenge(1, true)});
    // A tournament enrolment left pending must not carry over to the next user, so both its id and
    // its password have to be reset.
    p.globals->enrollingTournament.id = 4;
    p.globals->enrollingTournamentPassword = "code";
    // Raises the event itself instead of calling logout(), so the result depends only on what
    // listens to it.
    p.db->OnLogout.Raise();
    p.tg.Step();
    EXPECT_TRUE(list->rows().empty());
    EXPECT_EQ(p.globals->enrollingTournament.id, 0);
    EXPECT_EQ(p.globals->enrollingTournamentPassword, "");
}

}  // namespace
