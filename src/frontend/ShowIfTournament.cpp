/*
 * At Start, activates its object if being inside a tournament equals showInside, and deactivates
 * it otherwise.
 */
#include "frontend/ShowIfTournament.h"

#include "shared/Globals.h"

namespace frontend {

void ShowIfTournament::Start() {
    auto* g = shared::Globals::Instance();
    // Missing globals count as outside, so the object then shows only with showInside false.
    gameObject().SetActive((g && g->InsideTournament()) == showInside);
}

}  // namespace frontend
