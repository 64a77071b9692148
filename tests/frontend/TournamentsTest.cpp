// The tournaments screen: rows, sign-up state, enrolment with cost and access code, the
// resumed enrolment, and the small tournament components around it.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "frontend/CurrentTournamentButton.h"
#include "frontend/DisplayPrice.h"
#include "frontend/FrontendFixture.h"
#include "frontend/OnClickLoadSomething.h"
#include "frontend/SetTournamentName.h"
#include "frontend/ShowIfTournament.h"
#include "frontend/TournamentBackButton.h"
#include "frontend/TournamentItem.h"
#include "frontend/TournamentsList.h"
#include "frontend/openInAppPage.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/UIRect.h"
#include "shared/Lang.h"

namespace {

using frontend::TournamentItem;
using frontend::TournamentsList;
using shared::TournamentData;
// Drives the tournaments screen with canned backend answers and checks what appears, what is sent
// and what stays in the globals. The fixture opens a screen from a list of records, and its
// helpers find live rows and collect the enrolments sent. Enrolment runs from a row, through a
// confirmation panel when there is a cost, to a request whose answer either opens the lobby or
// leaves the attempt pending. The pending tournament and its typed code live in globals(), so they
// outlast a screen and can be resumed by the next one. The last tests cover the small components
// that react to the listed or current tournament.
constexpr const char* kList = "/api/v1/tournament/getlist";
constexpr const char* kEnroll = "/api/v1/tournament/signup";

// Today's local date moved by some days, as the backend writes dates.
std::string Day(int offset) {
    // Shifts by whole days of 86400 seconds. The format then fixes the time at 23:59:59, so Day(0)
    // is still ahead for the whole of today and Day(-1) has passed.
    std::time_t t = std::time(nullptr) + offset * 86400;
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d 23:59:59", &local);
    return buffer;
}

// Defaults describe a visible, free tournament without a code whose sign-up stays open for three
// more days, so a test states just what differs. Start and end are constants because one test
// compares their formatted text, while the sign-up deadline has to follow the clock.
TournamentData Tournament(int id, int cost = 0, const std::string& code = "") {
    TournamentData t;
    t.id = id;
    t.tournaments_name = "T" + std::to_string(id);
    t.tournaments_descr = "one line";
    t.access_code = code;
    t.cost = cost;
    t.date_start = "2025-03-01 00:00:00";
    t.date_end = "2025-04-15 00:00:00";
    t.date_end_signing = Day(3);
    t.visible = 1;
    return t;
}

// A row as the scene's template builds it.
void Row(engine::GameObject& o) {
    auto& game = o.game();
    auto child = [&](const char* name) -> engine::GameObject& {
        return game.CreateObject(name, &o.transform());
    };
    auto& item = o.AddComponent<TournamentItem>();
    // The rect sits on the row object itself. The height test reads the row's computed size from
    // it.
    item.rect = &o.AddComponent<engine::UIRect>();
    item.tName = &child("name").AddComponent<engine::Text>();
    auto& description = child("description");
    item.description = &description.AddComponent<engine::Text>();
    description.AddComponent<engine::UIRect>().size = {400, 40};
    item.winner = &child("winner").AddComponent<engine::Text>();
    // The winner label and the enter button are kept as plain objects, so tests ask them for
    // activeSelf() directly. The other parts are components and are reached through gameObject().
    item.winnerLabel = &child("winnerLabel");
    item.dates = &child("dates").AddComponent<engine::Text>();
    item.cost = &child("cost").AddComponent<engine::Text>();
    auto& enroll = child("enroll");
    item.enrollButton = &enroll.AddComponent<engine::Button>();
    // The sign-up colour is read from this image, which shares the object with the button.
    enroll.AddComponent<engine::Image>();
    item.accessCode = &child("code").AddComponent<engine::InputField>();
    item.enterButton = &child("enter");
}

// Each test gets a logged-in player and a stub lobby scene, then calls OpenScreen with its own
// records. Tests that depend on globals() at opening time, such as the resumed enrolment, must set
// them before that call.
class TournamentsTest : public frontend_test::FrontendTest {
  protected:
    void SetUp() override {
        FrontendTest::SetUp();
        // A stub that counts its loads stands in for the lobby, so a successful enrolment can be
        // seen as lobbyLoads going from 0 to 1.
        tg->sceneManager().Register("Challenges", [this](engine::Game&) { ++lobbyLoads; });
        tg.Step();
        SetLoggedIn();
    }
    // The tournaments screen, its list answered with these records.
    void OpenScreen(const std::vector<TournamentData>& records) {
        // All references are wired before the first Step. The list is answered after that Step,
        // and three more steps let the answer arrive and the rows be built. Calling this again
        // points list and content at the new screen.
        auto& root = Object("Tournaments");
        list = &root.AddComponent<TournamentsList>();
        list->item = Row;
        content = &Object("Content", &root);
        // The starting height of 10 is a placeholder that the screen replaces with the sum of its
        // rows, so a height left at 10 would show that no layout took place.
        content->AddComponent<engine::UIRect>().size = {500, 10};
        list->scrollListMembers = content;
        list->noTournamentsYet = &Object("NoTournaments", &root);
        // Both panels have the same shape: hidden at first, with a price label that DisplayPrice
        // fills for the tournament product. That lets PanelPrice read either of them.
        auto panel = [&](const char* name) {
            auto& p = Hidden(name, &root);
            auto& label = Object("price", &p);
            label.AddComponent<engine::Text>();
            label.AddComponent<frontend::DisplayPrice>().product =
                frontend::InternalShop::Shoppable::tournament;
            return &p;
        };
        list->confirmPurchasePanel = panel("Confirm");
        list->insufficientCreditsPanel = panel("Insufficient");
        tg.Step();
        Answer(kList, ListAnswer(records));
        tg.Step(3);
    }
    static std::string ListAnswer(const std::vector<TournamentData>& records) {
        // The records are spliced in as the data member of the backend's usual envelope, so the
        // closing brace has to be added after them.
        return R"({"status":"success","code":200,"msg":"ok","data":)" + shared::WriteJson(records) +
               "}";
    }
    std::vector<TournamentItem*> Rows() const {
        std::vector<TournamentItem*> out;
        for (auto* c : content->transform().children()) {
            // Children can still include objects already marked as destroyed. Counting them would
            // make cleared rows look alive.
            if (c->gameObject().destroyed()) continue;
            if (auto* r = c->gameObject().GetComponent<TournamentItem>()) out.push_back(r);
        }
        return out;
    }
    // Looks a row up by tournament id instead of position, so tests don't depend on the order of
    // rows. A missing row throws, which fails the test at once instead of handing back a null row.
    TournamentItem& RowOf(int id) {
        for (auto* r : Rows()) {
            if (r->tournamentData.id == id) return *r;
        }
        throw std::runtime_error("no row");
    }
    std::string PanelPrice(engine::GameObject* panel) {
        return panel->GetComponentInChildren<engine::Text>(true)->text;
    }
    // Writes each sign-up request as "id:code", in sending order; a request without a code ends in
    // the colon, as in "2:". The list is cumulative, so tests with several passes compare its size
    // with one taken earlier.
    std::vector<std::string> EnrolmentsSent() const {
        std::vector<std::string> out;
        for (const auto& r : sent()) {
            if (web::UrlPath(r.url) == kEnroll) {
                out.push_back(backend_test::FieldValue(r, "idTournaments") + ":" +
                              backend_test::FieldValue(r, "codeAccess"));
            }
        }
        return out;
    }

    // Both pointers are null until OpenScreen runs, so Rows() and RowOf() must not be called
    // before it.
    TournamentsList* list = nullptr;
    engine::GameObject* content = nullptr;
    int lobbyLoads = 0;
};

// Three records give two rows, because the one with visible set to 0 is left out.
TEST_F(TournamentsTest, RowsOfTheListedTournamentsWithTheirHeights) {
    auto hidden = Tournament(2);
    hidden.visible = 0;
    auto tall = Tournament(3);
    // Two line breaks make three lines of text. The row grows from 86 to 112 to hold them.
    tall.tournaments_descr = "first\nsecond\nthird";
    OpenScreen({Tournament(1), hidden, tall});
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->rect->size.y, 86.0f);
    EXPECT_EQ(rows[1]->rect->size.y, 112.0f);
    // Each row adds its height and a gap of 5, the last one included: 86 + 5 + 112 + 5 = 208.
    EXPECT_EQ(content->GetComponent<engine::UIRect>()->size.y, 86.0f + 5 + 112 + 5);
    EXPECT_FALSE(list->noTournamentsYet->activeSelf());
    EXPECT_EQ(rows[0]->dates->text, "01/03/2025 - 15/04/2025");

    // An empty list changes nothing.
    db().tournamentsList();
    // Answers a second list request with no records. The two rows from the first answer must
    // survive it.
    Answer(kList, ListAnswer({}));
    tg.Step(3);
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(TournamentsTest, SignUpStateOfARow) {
    // The three flags after the code say which controls are visible; red tells which colour the
    // sign-up button has when it is shown.
    struct Case {
        const char* name;
        std::string endSigning;
        bool registered;
        std::string code;
        bool enroll, codeInput, enter;
        bool red;
    };
    // The deadline counts to the end of its day, so today is still open and yesterday is closed.
    // Being enrolled replaces sign-up with the enter button even though the deadline is three days
    // off. A date that can't be read closes sign-up. A code adds the input and turns the button
    // red.
    const Case cases[] = {
        {"last day of sign-up today", Day(0), false, "", true, false, false, false},
        {"sign-up closed yesterday", Day(-1), false, "", false, false, false, false},
        {"enrolled", Day(3), true, "", false, false, true, false},
        {"needs a code", Day(3), false, "********", true, true, false, true},
        {"unreadable date", "soon", false, "", false, false, false, false},
    };
    std::vector<TournamentData> records;
    for (int i = 0; i < 5; ++i) {
        // Ids run from 1, so case i is found again as RowOf(i + 1).
        auto t = Tournament(i + 1, 0, cases[i].code);
        t.date_end_signing = cases[i].endSigning;
        t.registered = cases[i].registered;
        records.push_back(t);
    }
    OpenScreen(records);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(cases[i].name);
        auto& row = RowOf(i + 1);
        EXPECT_EQ(row.enrollButton->gameObject().activeSelf(), cases[i].enroll);
        EXPECT_EQ(row.accessCode->gameObject().activeSelf(), cases[i].codeInput);
        EXPECT_EQ(row.enterButton->activeSelf(), cases[i].enter);
        // Colour is compared just for visible buttons, since a hidden one has no expected colour
        // here.
        if (cases[i].enroll) {
            EXPECT_EQ(row.enrollButton->GetComponent<engine::Image>()->color,
                      cases[i].red ? globals().red : globals().green);
        }
    }
}

TEST_F(TournamentsTest, CostOrWinnerOfARow) {
    // This record has both a cost and a winner. The winner takes precedence: the nick and its
    // label show, and the cost of 10 stays hidden.
    auto won = Tournament(1, 10);
    won.winner_nick = "ann";
    OpenScreen({won, Tournament(2, 0), Tournament(3, 10)});
    auto& a = RowOf(1);
    EXPECT_TRUE(a.winner->gameObject().activeSelf());
    EXPECT_EQ(a.winner->text, "ann");
    EXPECT_TRUE(a.winnerLabel->activeSelf());
    EXPECT_FALSE(a.cost->gameObject().activeSelf());
    // A cost of 0 hides the cost field altogether instead of printing a zero.
    auto& free = RowOf(2);
    EXPECT_FALSE(free.winner->gameObject().activeSelf());
    EXPECT_FALSE(free.cost->gameObject().activeSelf());
    auto& paid = RowOf(3);
    EXPECT_TRUE(paid.cost->gameObject().activeSelf());
    using shared::Lang;
    // The expected text is built with the same translation table, so the check doesn't depend on
    // the language in use.
    EXPECT_EQ(paid.cost->text,
              Lang::Translate(Lang::words::cost) + ": 10 " + Lang::Translate(Lang::words::score));
}

// Enrolment branches on cost against 20 points. Cost 0 sends the request straight away, 20 is just
// affordable and asks for confirmation first, and 21 opens the panel for missing points. Neither
// paid case sends anything at this stage.
TEST_F(TournamentsTest, EnrolmentByCost) {
    struct Case {
        const char* name;
        int cost;
        bool request, confirm, insufficient;
    };
    const Case cases[] = {
        {"free", 0, true, false, false},
        {"cost equal to the points", 20, false, true, false},
        {"one point short", 21, false, false, true},
    };
    OpenScreen({Tournament(1, 0), Tournament(2, 20), Tournament(3, 21)});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        // The passes share one screen, so the points, the pending enrolment and both panels are
        // reset. Otherwise a panel opened by one case would still be active in the next.
        globals().userData.user.total_point = 20;
        globals().enrollingTournament.id = 0;
        list->confirmPurchasePanel->SetActive(false);
        list->insufficientCreditsPanel->SetActive(false);
        // Earlier passes have left requests in the list, so the difference is what counts.
        const auto before = EnrolmentsSent().size();
        RowOf(i + 1).Enroll();
        tg.Step();
        EXPECT_EQ(EnrolmentsSent().size() - before, cases[i].request ? 1u : 0u);
        EXPECT_EQ(list->confirmPurchasePanel->activeSelf(), cases[i].confirm);
        EXPECT_EQ(list->insufficientCreditsPanel->activeSelf(), cases[i].insufficient);
        if (cases[i].confirm) {
            // The price shown is that of the tournament just chosen, which ties the panel to the
            // row that was pressed.
            EXPECT_EQ(PanelPrice(list->confirmPurchasePanel), "COST: 20 points");
        }
        if (cases[i].insufficient) {
            EXPECT_EQ(PanelPrice(list->insufficientCreditsPanel), "COST: 21 points");
        }
    }
}

TEST_F(TournamentsTest, TheAccessCodeTravelsAsTypedAndSuccessOpensTheLobby) {
    OpenScreen({Tournament(1, 10, "********")});
    globals().userData.user.total_point = 50;
    auto& row = RowOf(1);
    // Mixed case and a space show that the typed text is sent unchanged, and that it is this text
    // and not the record's access_code that travels.
    row.accessCode->SetText("Sesame 7");
    // With 50 points and a cost of 10 this opens the confirmation panel and sends nothing yet.
    // EnrollOnDB is the confirming step that sends the request.
    row.Enroll();
    list->EnrollOnDB();
    tg.Step();
    EXPECT_EQ(EnrolmentsSent(), std::vector<std::string>{"1:Sesame 7"});
    Answer(
        kEnroll,
        R"({"status":"success","code":200,"msg":"ok","data":{"status":true,"user":{"id":42,"total_point":40}}})");
    // After the screen's own handler: the panel as the screen left it, before the lobby loads.
    bool panelShown = true;
    db().OnEnroll.Add([&](const shared::TournamentData&) {
        panelShown = list->confirmPurchasePanel->activeSelf();
    });
    tg.Step(3);
    // Success makes the tournament the current one and raises newEnroll before the lobby is loaded
    // once.
    EXPECT_EQ(globals().currentTournament.id, 1);
    EXPECT_TRUE(globals().newEnroll);
    EXPECT_EQ(lobbyLoads, 1);
    EXPECT_FALSE(panelShown);
}

TEST_F(TournamentsTest, ARefusedEnrolmentKeepsThePanelAndThePendingEnrolment) {
    OpenScreen({Tournament(1, 10, "********")});
    globals().userData.user.total_point = 50;
    RowOf(1).accessCode->SetText("wrong");
    RowOf(1).Enroll();
    list->EnrollOnDB();
    // The envelope still reports success with code 200; the refusal is the false status inside
    // data. A check of the envelope alone would take this for an enrolment.
    Answer(kEnroll,
           R"({"status":"success","code":200,"msg":"Wrong access code","data":{"status":false}})");
    tg.Step(3);
    EXPECT_EQ(toast(), "Wrong access code");
    EXPECT_TRUE(list->confirmPurchasePanel->activeSelf());
    // The id and the typed code stay in globals(), and the panel stays open, so the attempt
    // remains pending after the refusal.
    EXPECT_EQ(globals().enrollingTournament.id, 1);
    EXPECT_EQ(globals().enrollingTournamentPassword, "wrong");
    EXPECT_EQ(lobbyLoads, 0);
}

TEST_F(TournamentsTest, AnotherRowReplacesThePendingEnrolment) {
    OpenScreen({Tournament(1, 15, "********"), Tournament(2, 0)});
    globals().userData.user.total_point = 50;
    RowOf(1).accessCode->SetText("code-of-1");
    RowOf(1).Enroll();  // the panel is closed without confirming
    list->confirmPurchasePanel->SetActive(false);
    // Row 2 is free, so it enrols at once. The expected "2:" has an empty code, which proves that
    // "code-of-1" was not carried over from the abandoned attempt.
    RowOf(2).Enroll();
    tg.Step();
    EXPECT_EQ(EnrolmentsSent(), std::vector<std::string>{"2:"});
    EXPECT_EQ(globals().enrollingTournament.id, 2);
}

TEST_F(TournamentsTest, ComingBackResumesThePendingEnrolmentWithItsCode) {
    // Cost 0 resumes by sending the request as soon as the list arrives. Cost 10 resumes at the
    // confirmation panel and sends once EnrollOnDB is called. In both, the code comes from
    // globals(), since nothing is typed into the new row.
    for (int cost : {0, 10}) {
        SCOPED_TRACE(cost);
        globals().userData.user.total_point = 50;
        // The pending state must be in place before the screen opens, because resuming happens
        // while the list is being loaded.
        globals().enrollingTournament = Tournament(4, cost, "********");
        globals().enrollingTournamentPassword = "typed before";
        const auto before = EnrolmentsSent().size();
        OpenScreen({Tournament(3), Tournament(4, cost, "********")});
        if (cost == 0) {
            // Asserted rather than expected, because back() on an empty vector is undefined.
            ASSERT_EQ(EnrolmentsSent().size(), before + 1);
            EXPECT_EQ(EnrolmentsSent().back(), "4:typed before");
        } else {
            EXPECT_EQ(EnrolmentsSent().size(), before);
            EXPECT_TRUE(list->confirmPurchasePanel->activeSelf());
            list->EnrollOnDB();
            tg.Step();
            EXPECT_EQ(EnrolmentsSent().back(), "4:typed before");
        }
        // Removes this screen before the next pass opens its own; two live screens would both
        // react to the next list answer.
        tg->Destroy(list->gameObject());
        tg.Step();
    }
}

TEST_F(TournamentsTest, LogoutClearsTheRowsAndTheCurrentTournament) {
    OpenScreen({Tournament(1)});
    globals().currentTournament = Tournament(1);
    // Raises the logout event directly. The rows go, and the current tournament falls back to id
    // 0, which means none.
    db().OnLogout.Raise();
    tg.Step();
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(globals().currentTournament.id, 0);
}

TEST_F(TournamentsTest, TheHomeWidgetShowsTheFirstTournamentInThePlayersLanguage) {
    auto first = Tournament(1);
    first.tournaments_descr = "Coppa";
    first.tournaments_descr_eng = "Cup";
    first.tournaments_page_url = "https://example.org/cup";
    // The same record is shown twice. Italian uses the plain description and page address; English
    // uses the _eng description and adds "#eng" to the address. The preference is set before the
    // widget is created.
    for (bool italian : {true, false}) {
        SCOPED_TRACE(italian);
        prefs().SetString("lang", italian ? "ita" : "eng");
        auto& o = Object("Widget");
        auto& widget = o.AddComponent<frontend::CurrentTournamentButton>();
        widget.text = &TextObject("text", &o);
        widget.openInAppPage = &o.AddComponent<frontend::openInAppPage>();
        tg.Step();
        Answer(kList, ListAnswer({first, Tournament(2)}));
        tg.Step(3);
        EXPECT_EQ(widget.text->text, italian ? "Coppa" : "Cup");
        EXPECT_EQ(widget.openInAppPage->url,
                  italian ? "https://example.org/cup" : "https://example.org/cup#eng");
        // Destroyed so that just one widget is alive to take the next list answer.
        tg->Destroy(o);
    }
    auto& o = Object("Widget");
    // Text and page are left unset, since with an empty list the widget is expected merely to hide
    // its object.
    o.AddComponent<frontend::CurrentTournamentButton>();
    tg.Step();
    Answer(kList, ListAnswer({}));
    tg.Step(3);
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(TournamentsTest, InsideATournamentTheLobbyShowsItAndGoesBackToIt) {
    // Id 0 stands for being outside a tournament. The name is filled in on both passes, so the
    // results show that the components decide by id and not by name.
    for (int id : {0, 5}) {
        SCOPED_TRACE(id);
        globals().currentTournament = Tournament(id);
        globals().currentTournament.tournaments_name = "Spring Cup";
        auto& back = Object("Back");
        auto& nav = back.AddComponent<frontend::OnClickLoadSomething>();
        back.AddComponent<frontend::TournamentBackButton>();
        auto& name = Object("Name");
        // A text already in place lets the id 0 pass prove that the label is left untouched, and
        // the id 5 pass that it is overwritten.
        name.AddComponent<engine::Text>().text = "as in the scene";
        name.AddComponent<frontend::SetTournamentName>();
        auto& only = Object("OnlyInside");
        only.AddComponent<frontend::ShowIfTournament>();
        tg.Step();
        EXPECT_EQ(nav.ResourceToLoad, id ? "Tournaments" : "PlayMenu");
        EXPECT_EQ(name.GetComponent<engine::Text>()->text, id ? "Spring Cup" : "as in the scene");
        EXPECT_EQ(only.activeSelf(), id != 0);
    }
}

}  // namespace
