#include "frontend/CurrentTournamentButton.h"

#include "backend/DBConnect.h"
#include "frontend/openInAppPage.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Text.h"

namespace frontend {

void CurrentTournamentButton::Start() {
    auto* db = backend::DBConnect::Instance();
    if (!db) return;
    db->tournamentsList();
    received_ = db->OnTournamentsReceived.Connect(
        [this](const std::vector<shared::TournamentData>& t) { OnTournamentsReceived(t); });
}

void CurrentTournamentButton::OnDestroy() {
    received_.Disconnect();
}

void CurrentTournamentButton::OnTournamentsReceived(
    const std::vector<shared::TournamentData>& tournaments) {
    if (tournaments.empty()) {
        gameObject().SetActive(false);
        return;
    }
    const auto& first = tournaments.front();
    const bool italian = game().prefs().GetString("lang", "") == "ita";
    if (text) text->text = italian ? first.tournaments_descr : first.tournaments_descr_eng;
    if (openInAppPage) {
        openInAppPage->url =
            italian ? first.tournaments_page_url : first.tournaments_page_url + "#eng";
    }
}

}  // namespace frontend
