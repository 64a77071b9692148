/*
 * Writes the score in Globals to its own object's text, or nothing if either is missing.
 */
#include "frontend/DisplayScore.h"

#include <string>

#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"

namespace frontend {

void DisplayScore::Display() {
    auto* t = GetComponent<engine::Text>();
    auto* g = shared::Globals::Instance();
    if (t && g) t->text = std::to_string(g->score);
}

}  // namespace frontend
