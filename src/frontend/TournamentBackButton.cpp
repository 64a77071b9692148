#include "frontend/TournamentBackButton.h"

#include "frontend/OnClickLoadSomething.h"
#include "shared/Globals.h"

namespace frontend {

void TournamentBackButton::Start() {
    auto* nav = GetComponent<OnClickLoadSomething>();
    auto* g = shared::Globals::Instance();
    if (!nav || !g) return;
    nav->ResourceToLoad = g->currentTournament.id != 0 ? "Tournaments" : "PlayMenu";
}

}  // namespace frontend
