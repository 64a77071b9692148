#include "frontend/TournamentBackButton.h"

#include "frontend/GoToScene.h"
#include "frontend/OnClickLoadSomething.h"
#include "shared/Globals.h"

namespace frontend {

void TournamentBackButton::Start() {
    auto* g = shared::Globals::Instance();
    if (!g) return;
    const char* target = g->currentTournament.id != 0 ? "Tournaments" : "PlayMenu";
    if (auto* nav = GetComponent<OnClickLoadSomething>()) nav->ResourceToLoad = target;
    // The menus' plain back control takes the same target.
    if (auto* back = GetComponent<GoToScene>()) back->sceneName = target;
}

}  // namespace frontend
