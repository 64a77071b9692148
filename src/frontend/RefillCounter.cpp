#include "frontend/RefillCounter.h"

#include <string>

#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"

namespace frontend {

void RefillCounter::Update() {
    auto* g = shared::Globals::Instance();
    auto* t = GetComponent<engine::Text>();
    // Written when it changes: a steady frame builds no text.
    if (!g || !t || g->points == shown_) return;
    shown_ = g->points;
    t->text = std::to_string(shown_);
}

}  // namespace frontend
