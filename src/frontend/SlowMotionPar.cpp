/*
 * Sets the clock's time scale once, at Start, to speed plus 0.2 for each difficulty level: speed
 * 1.0 at level 2 gives 1.4. Without globals the level counts as 0.
 */
#include "frontend/SlowMotionPar.h"

#include "platform/engine/core/Game.h"
#include "shared/Globals.h"

namespace frontend {

void SlowMotionPar::Start() {
    auto* g = shared::Globals::Instance();
    const float level = g ? static_cast<float>(g->difficultyLevel) : 0.0f;
    game().clock().SetTimeScale(speed + 0.2f * level);
}

}  // namespace frontend
