#include "scenes/TournamentsScene.h"

#include "platform/engine/core/Game.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"

namespace scenes {

void BuildTournaments(engine::Game& game) {
    AddMenuScreen(game, kTournamentsScene, "Tournaments", "Tornei", kPlayMenuScene);
}

}  // namespace scenes
