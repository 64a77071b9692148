#include "scenes/TournamentsScene.h"

#include "platform/engine/core/Game.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"
#include "scenes/TournamentsPanel.h"

namespace scenes {

void BuildTournaments(engine::Game& game) {
    MenuScreen screen =
        AddMenuScreen(game, kTournamentsScene, "Tournaments", "Tornei", kPlayMenuScene);
    AddTournamentsPanel(game, *screen.content);
}

}  // namespace scenes
