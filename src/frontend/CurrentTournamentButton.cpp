/*
 * Requests the tournaments list and shows its first entry. Start asks at once if an access token
 * is present, and each OnLogin asks again; the list comes back through an event to
 * OnTournamentsReceived, which fills the text and the link. Start and OnDestroy bracket both
 * connections.
 */
#include "frontend/CurrentTournamentButton.h"

#include "backend/DBConnect.h"
#include "frontend/openInAppPage.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"

namespace frontend {

void CurrentTournamentButton::Start() {
    auto* db = backend::DBConnect::Instance();
    if (!db) return;
    // Only a logged-in player may read the list: asked for now, or once the login comes.
    if (LoggedIn()) db->tournamentsList();
    received_ = db->OnTournamentsReceived.Connect(
        [this](const std::vector<shared::TournamentData>& t) { OnTournamentsReceived(t); });
    login_ = db->OnLogin.Connect([db] { db->tournamentsList(); });
}

bool CurrentTournamentButton::LoggedIn() {
    auto* g = shared::Globals::Instance();
    return g && !g->userData.access_token.empty();
}

void CurrentTournamentButton::OnDestroy() {
    received_.Disconnect();
    login_.Disconnect();
}

void CurrentTournamentButton::OnTournamentsReceived(
    const std::vector<shared::TournamentData>& tournaments) {
    if (tournaments.empty()) {
        // Nothing in this class activates the object again, and the connections last until
        // OnDestroy.
        gameObject().SetActive(false);
        return;
    }
    const auto& first = tournaments.front();
    // Only "ita" selects Italian; a missing preference reads as "" and gets the English text and
    // the "#eng" link.
    const bool italian = game().prefs().GetString("lang", "") == "ita";
    if (text) text->text = italian ? first.tournaments_descr : first.tournaments_descr_eng;
    if (openInAppPage) {
        openInAppPage->url =
            italian ? first.tournaments_page_url : first.tournaments_page_url + "#eng";
    }
}

}  // namespace frontend
