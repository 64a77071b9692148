/*
 * Fills one tournament row and carries its enrolment. AssignValues copies the record and decides
 * what the row shows. Enroll puts the tournament and the typed access code into the shared
 * globals, then sends the request if it is free or opens one of the TournamentsList panels if it
 * has a cost. The pending enrolment lives in the globals, so it outlasts a scene change, and Start
 * resumes it in the row with the same id; AssignValues must have filled the row by then.
 */
#include "frontend/TournamentItem.h"

#include <cctype>
#include <cmath>
#include <ctime>
#include <string>

#include "backend/DBConnect.h"
#include "frontend/DisplayPrice.h"
#include "frontend/TournamentsList.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextLayout.h"
#include "platform/engine/ui/UIRect.h"
#include "shared/Globals.h"
#include "shared/Lang.h"

namespace frontend {

namespace {

// "YYYY-MM-DD" at the start of a backend date text, or empty.
std::string DatePart(const std::string& dateTime) {
    // Whatever follows the first ten characters, such as a time, is ignored. Only the shape is
    // tested, digits with dashes at index 4 and 7, not the range of month or day.
    if (dateTime.size() < 10) return {};
    for (int i = 0; i < 10; ++i) {
        const char c = dateTime[static_cast<std::size_t>(i)];
        const bool dash = i == 4 || i == 7;
        // std::isdigit is defined only for unsigned char values and EOF, so a negative char has to
        // be cast first.
        if (dash ? c != '-' : !std::isdigit(static_cast<unsigned char>(c))) return {};
    }
    return dateTime.substr(0, 10);
}

// Gives today in the same form as DatePart, so that SignUpOpen can compare the two as text.
std::string LocalToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local);
    return buffer;
}

void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void SetNormalColour(engine::Button* button, const engine::Color& colour) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->color = colour;
}

// Shows the panel with the tournament's cost on its price label.
void ShowWithPrice(engine::GameObject* panel, int cost) {
    if (!panel) return;
    // The price is set before the panel becomes active, and Write runs afterwards, on the labels
    // of the active panel.
    for (auto* label : panel->GetComponentsInChildren<DisplayPrice>(true)) {
        label->price = static_cast<float>(cost);
    }
    panel->SetActive(true);
    for (auto* label : panel->GetComponentsInChildren<DisplayPrice>()) label->Write();
}

}  // namespace

// Picks the parts by position: "2024-03-09 10:00" becomes "09/03/2024".
std::string TournamentItem::FormatDate(const std::string& dateTime) {
    std::string d = DatePart(dateTime);
    if (d.empty()) return {};
    return d.substr(8, 2) + "/" + d.substr(5, 2) + "/" + d.substr(0, 4);
}

bool TournamentItem::SignUpOpen(const std::string& dateEndSigning, bool registered) {
    const std::string last = DatePart(dateEndSigning);
    // Year-first, zero-padded dates sort as text in date order: "2024-03-09" <= "2024-03-10". An
    // end date that cannot be read keeps sign-up closed.
    return !registered && !last.empty() && LocalToday() <= last;
}

void TournamentItem::Start() {
    auto* g = shared::Globals::Instance();
    // Id 0 means that no enrolment is pending, so it must not match a row.
    if (g && g->enrollingTournament.id != 0 && g->enrollingTournament.id == tournamentData.id) {
        Enroll();  // back from the quiz or the shop: the enrolment goes on
    }
}

void TournamentItem::AssignValues(const shared::TournamentData& data) {
    tournamentData = data;
    // Only a record with visible equal to 1 gets a row. TournamentsList tests destroyed() after
    // this call, so it can skip the others.
    if (data.visible != 1) {
        game().Destroy(gameObject());
        return;
    }
    auto* g = shared::Globals::Instance();
    const bool open = SignUpOpen(data.date_end_signing, data.registered);
    if (enrollButton) enrollButton->gameObject().SetActive(open);
    // Green means that no access code is needed, red that the tournament has one.
    if (open && g) SetNormalColour(enrollButton, data.access_code.empty() ? g->green : g->red);
    if (accessCode) accessCode->gameObject().SetActive(open && !data.access_code.empty());

    if (tName) tName->text = data.tournaments_name;
    if (description) description->text = data.tournaments_descr;

    // The row's height follows the wrapped description, 13 for each line plus a fixed 73: 3 lines
    // give 112. The text must already be set, as it is what gets measured; a description without a
    // rectangle is measured at width 400. TournamentsList adds these heights up.
    if (description && rect) {
        auto* area = description->GetComponent<engine::UIRect>();
        const int lines = game().Service<engine::TextLayout>().LineCount(
            description->text, area ? area->size.x : 400.0f, description->fontSize);
        engine::Debug::Log("line count " + std::to_string(lines));
        rect->size.y = static_cast<float>(13 * lines + 73);
    }
    if (dates) dates->text = FormatDate(data.date_start) + " - " + FormatDate(data.date_end);

    using shared::Lang;
    // Cost and winner exclude each other: the cost shows only while there is no winner, and then
    // only if it is above 0.
    if (data.winner_nick.empty()) {
        Show(winnerLabel, false);
        if (winner) winner->gameObject().SetActive(false);
        if (cost) {
            cost->text = Lang::Translate(Lang::words::cost) + ": " + std::to_string(data.cost) +
                         " " + Lang::Translate(Lang::words::score);
            cost->gameObject().SetActive(data.cost > 0);
        }
    } else {
        if (winner) {
            winner->text = data.winner_nick;
            winner->gameObject().SetActive(true);
        }
        Show(winnerLabel, true);
        if (cost) cost->gameObject().SetActive(false);
    }
    Show(enterButton, data.registered);
}

void TournamentItem::Enroll() {
    auto* g = shared::Globals::Instance();
    if (!g) return;
    // Another row's pending enrolment gives way to the row pressed; this row's own (resumed)
    // keeps the access code typed before.
    if (g->enrollingTournament.id != tournamentData.id) SetEnrollingTournamentData();
    if (tournamentData.cost <= 0) {
        EnrollOnDB();
        return;
    }
    // The panels belong to the list, so without one an enrolment with a cost stops here, still
    // pending in the globals.
    auto* list = game().FindObjectOfType<TournamentsList>();
    if (!list) return;
    // Having exactly the cost is enough: for a cost of 50, 50 points open the confirmation and 49
    // the insufficient-credits panel.
    const bool shortOfPoints = tournamentData.cost > g->userData.user.total_point;
    ShowWithPrice(shortOfPoints ? list->insufficientCreditsPanel : list->confirmPurchasePanel,
                  tournamentData.cost);
}

void TournamentItem::SetEnrollingTournamentData() {
    auto* g = shared::Globals::Instance();
    if (!g) return;
    g->enrollingTournament = tournamentData;
    // The input's text counts only while its object is active. AssignValues hides it when no code
    // is needed or sign-up is closed, and the code is then stored as empty.
    g->enrollingTournamentPassword =
        accessCode && accessCode->gameObject().activeSelf() ? accessCode->text() : std::string();
}

void TournamentItem::EnrollOnDB() {
    auto* g = shared::Globals::Instance();
    auto* db = backend::DBConnect::Instance();
    // Begin() is tested last, so it is called only when there is an enrolment to send; if it
    // returns false, nothing is sent. The data comes from the globals, not from this row's record.
    if (!g || !db || g->enrollingTournament.id == 0 || !enrolment_.Begin()) return;
    db->enroll(g->enrollingTournament, g->enrollingTournamentPassword);
}

void TournamentItem::ChangeEnrollButton() {
    auto* g = shared::Globals::Instance();
    if (!g || !accessCode) return;
    SetNormalColour(enrollButton, accessCode->text().empty() ? g->green : g->red);
}

void TournamentItem::OpenTournament() {
    // Must be set before the scene loads: the lobby's back button picks its target from
    // currentTournament in its Start.
    if (auto* g = shared::Globals::Instance()) g->currentTournament = tournamentData;
    game().sceneManager().LoadScene(TournamentsList::kLobbyScene);
}

void TournamentItem::GetChallenges() {
    // Only starts the request; this class does not handle the answer.
    if (auto* db = backend::DBConnect::Instance()) db->tournamentsChallengesList(tournamentData.id);
}

}  // namespace frontend
