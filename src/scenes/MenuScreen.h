#pragma once

#include "shared/SceneNames.h"

namespace engine {
class Game;
class GameObject;
}  // namespace engine

namespace frontend {
class TopBarBindings;
}

namespace scenes {

// The menu scenes besides "Home", and the frame of a menu screen they share.
using shared::kChallengesScene;
using shared::kPlayMenuScene;
using shared::kQuizScene;
using shared::kShopScene;
using shared::kTournamentsScene;

// The frame of a menu screen: its canvas, the top bar, the account panels, a title, a back
// control to backScene (none when empty), and an empty "Content" object that the screen's own
// builder fills.
struct MenuScreen {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* loginPanel = nullptr;
    // Objects of the screen shown only while logged in join its displayIfLogged.
    frontend::TopBarBindings* topBar = nullptr;
};
MenuScreen AddMenuScreen(engine::Game& game, const char* sceneName, const char* englishTitle,
                         const char* italianTitle, const char* backScene);

}  // namespace scenes
