/*
 * Copies each title, so levelName keeps its "^", and counts keys from 1: levelName[0] is stored as
 * "Level1Name".
 */
#include "frontend/Const.h"

#include "platform/engine/core/Game.h"

namespace frontend {

void Const::Awake() {
    for (std::size_t i = 0; i < levelName.size(); ++i) {
        std::string name = levelName[i];
        for (auto& c : name) {
            if (c == '^') c = '\n';
        }
        game().prefs().SetString("Level" + std::to_string(i + 1) + "Name", name);
    }
}

}  // namespace frontend
