/*
 * Start requests the tournaments, connects to the backend's events and shows the wait message. The
 * answer arrives in OnTournamentsReceived, which replaces the rows, adds up their heights for the
 * scroll area, stacks them and hides the message. A login requests the list again and a logout
 * empties it. An enrolment is sent from here or from a TournamentItem, both times from the data in
 * the shared globals, and OnEnroll then leads to the lobby.
 */
#include "frontend/TournamentsList.h"

#include "backend/DBConnect.h"
#include "frontend/RowStack.h"
#include "frontend/TournamentItem.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/UIRect.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"

namespace frontend {

void TournamentsList::Start() {
    auto* db = backend::DBConnect::Instance();
    if (!db) return;
    db->tournamentsList();
    received_ = db->OnTournamentsReceived.Connect(
        [this](const std::vector<shared::TournamentData>& t) { OnTournamentsReceived(t); });
    plain_.push_back(db->OnLogin.Connect([this] { OnLogin(); }));
    plain_.push_back(db->OnLogout.Connect([this] { OnLogout(); }));
    enrolled_ = db->OnEnroll.Connect([this](const shared::TournamentData& t) { OnEnroll(t); });
    if (auto* m = shared::MessageManager::Instance()) m->showWait();
}

// The callbacks capture this, so the connections must not outlive the component.
void TournamentsList::OnDestroy() {
    received_.Disconnect();
    plain_.clear();
    enrolled_.Disconnect();
}

void TournamentsList::OnTournamentsReceived(
    const std::vector<shared::TournamentData>& tournaments) {
    if (tournaments.empty() || !scrollListMembers) return;
    if (noTournamentsYet) noTournamentsYet->SetActive(false);
    // The old rows go first, so that a repeated answer, for instance after a login, replaces the
    // list instead of adding to it.
    for (auto* child : scrollListMembers->transform().children()) {
        game().Destroy(child->gameObject());
    }
    float height = 0.0f;
    for (const auto& record : tournaments) {
        auto& row = game().Instantiate(item, engine::Vec3(0), engine::Quat(1, 0, 0, 0),
                                       &scrollListMembers->transform(), "Tournament");
        row.SetActive(true);
        auto* tournamentItem = row.GetComponent<TournamentItem>();
        if (!tournamentItem) continue;
        tournamentItem->AssignValues(record);
        // AssignValues destroys the row of a tournament that is not visible; such a row must add
        // no height.
        if (row.destroyed()) continue;  // not listed
        // AssignValues has already set the height from the description, so it must run before
        // this. Each row adds a gap of 5: heights 112 and 86 give 208.
        if (tournamentItem->rect) height += tournamentItem->rect->size.y + 5.0f;
        row.transform().localScale = engine::Vec3(1.0f);
    }
    if (auto* content = scrollListMembers->GetComponent<engine::UIRect>()) {
        content->size.y = height;
    }
    StackRows(*scrollListMembers);
    if (auto* m = shared::MessageManager::Instance()) m->hideWait();
}

void TournamentsList::OnLogin() {
    if (auto* db = backend::DBConnect::Instance()) db->tournamentsList();
}

void TournamentsList::OnLogout() {
    if (scrollListMembers) {
        for (auto* child : scrollListMembers->transform().children()) {
            game().Destroy(child->gameObject());
        }
    }
    ResetCurrentTournament();
}

void TournamentsList::ResetCurrentTournament() {
    // Only the id is cleared, since 0 is what marks that no tournament is current; the other
    // fields keep their values.
    if (auto* g = shared::Globals::Instance()) g->currentTournament.id = 0;
}

// Sends the enrolment that a row stored in the globals before it opened one of this list's panels.
// The enrolment_ guard here is separate from the one each row has.
void TournamentsList::EnrollOnDB() {
    auto* g = shared::Globals::Instance();
    auto* db = backend::DBConnect::Instance();
    if (!g || !db || g->enrollingTournament.id == 0 || !enrolment_.Begin()) return;
    db->enroll(g->enrollingTournament, g->enrollingTournamentPassword);
}

void TournamentsList::OnEnroll(const shared::TournamentData& tournament) {
    // A free enrolment gets here without any panel, so the confirmation may not be open.
    if (confirmPurchasePanel && confirmPurchasePanel->activeSelf()) {
        confirmPurchasePanel->SetActive(false);
    }
    // The lobby works on the current tournament, so it is set before the scene loads.
    if (auto* g = shared::Globals::Instance()) {
        g->currentTournament = tournament;
        g->newEnroll = true;
    }
    game().sceneManager().LoadScene(kLobbyScene);
}

// The pending enrolment stays in the globals during the visit, as it does for BuyPoints, so the
// matching row can resume it when the list is built again.
void TournamentsList::EnterQuizPage() {
    game().sceneManager().LoadScene("quiz");
}

void TournamentsList::BuyPoints() {
    game().sceneManager().LoadScene("myshop");
}

}  // namespace frontend
