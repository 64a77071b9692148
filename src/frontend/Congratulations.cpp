/*
 * Destroys the whole popup object instead of hiding it for reuse.
 */
#include "frontend/Congratulations.h"

#include "platform/engine/core/Game.h"

namespace frontend {

void Congratulations::close() {
    game().Destroy(gameObject());
}

}  // namespace frontend
