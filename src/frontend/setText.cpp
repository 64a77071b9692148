/*
 * Puts the title of the level chosen by levelNumber on the TextMesh beside it.
 */
#include "frontend/setText.h"

#include "platform/engine/ui/TextMesh.h"
#include "shared/Globals.h"

namespace frontend {

void setText::Start() {
    auto* g = shared::Globals::Instance();
    auto* t = GetComponent<engine::TextMesh>();
    if (!g || !t || levelNumber < 1 || levelNumber > static_cast<int>(g->levelName.size())) return;
    // Level numbers count from 1 and the list from 0.
    t->text =
        shared::Globals::newLineReplace(g->levelName[static_cast<std::size_t>(levelNumber - 1)]);
}

}  // namespace frontend
