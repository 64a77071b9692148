/*
 * Copies the current tournament's name to the text once, at start; outside a tournament the text
 * keeps what it had.
 */
#include "frontend/SetTournamentName.h"

#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"

namespace frontend {

void SetTournamentName::Start() {
    auto* g = shared::Globals::Instance();
    if (!g || !g->InsideTournament()) return;
    if (auto* t = GetComponent<engine::Text>()) t->text = g->currentTournament.tournaments_name;
}

}  // namespace frontend
