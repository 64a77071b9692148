/*
 * Puts the title of the active scene's level on the Text beside it, once, at start.
 */
#include "frontend/setLevelName.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"

namespace frontend {

void setLevelName::Start() {
    levelNumber = game().sceneManager().activeSceneBuildIndex();
    auto* g = shared::Globals::Instance();
    auto* t = GetComponent<engine::Text>();
    // A scene before the first level has no title.
    if (!g || !t || levelNumber < 1 || levelNumber > static_cast<int>(g->levelName.size())) return;
    // Build index 1 takes levelName[0], so the bounds test above has to let the last index equal
    // the list's size.
    t->text =
        shared::Globals::newLineReplace(g->levelName[static_cast<std::size_t>(levelNumber - 1)]);
}

}  // namespace frontend
