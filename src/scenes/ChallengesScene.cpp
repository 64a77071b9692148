#include "scenes/ChallengesScene.h"

#include "platform/engine/core/Game.h"
#include "scenes/LobbyPanel.h"
#include "scenes/MenuScreen.h"
#include "scenes/SceneBuild.h"
#include "scenes/SystemAlertsBuild.h"

namespace scenes {

void BuildChallenges(engine::Game& game) {
    MenuScreen screen =
        AddMenuScreen(game, kChallengesScene, "Challenges", "Sfide", kPlayMenuScene);
    // Where the chat panel sits, beside the lists.
    auto& chat = Child(game, *screen.content, "ChatPlace");
    Rect(chat, {0.85f, 0.5f}, {0, 0}, {360, 500});
    AddLobbyPanel(game, *screen.canvas, *screen.content);
    // Real-time invitations are sent and answered here.
    PlaceSystemAlerts(game);
}

}  // namespace scenes
