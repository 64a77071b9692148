#pragma once

#include <string>

namespace engine {
class Game;
class GameObject;
}  // namespace engine
namespace frontend {
class TopBarBindings;
}

namespace scenes {

struct AccountPanels;

// The bar along the top of every menu scene: the player's name and points (shown while logged
// in), the single-player / online switch with its logout panel, the shop, the language
// buttons (a choice reloads the scene, so every text of it comes back in the new language),
// the sound switch, and the account removal.
struct MenuTopBar {
    engine::GameObject* bar = nullptr;
    frontend::TopBarBindings* bindings = nullptr;  // more objects may join its lists
    engine::GameObject* logoutPanel = nullptr;
    engine::GameObject* removeAccountPanel = nullptr;
};
MenuTopBar AddMenuTopBar(engine::Game& game, engine::GameObject& canvas,
                         const AccountPanels& panels, const std::string& sceneName);

}  // namespace scenes
