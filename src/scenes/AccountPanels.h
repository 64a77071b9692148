#pragma once

namespace engine {
class Game;
class GameObject;
}  // namespace engine

namespace scenes {

// The account panels of a menu scene, all hidden at first: login (with the Google and Apple
// buttons), registration and password recovery.
struct AccountPanels {
    engine::GameObject* login = nullptr;
    engine::GameObject* signup = nullptr;
    engine::GameObject* recovery = nullptr;
};
AccountPanels AddAccountPanels(engine::Game& game, engine::GameObject& canvas);
// Puts the panels above everything else of the canvas built so far, so a shown panel covers
// the screen's controls and the top bar.
void RaisePanels(const AccountPanels& panels);

// The confirmation panel of the account removal, hidden; its confirm control removes the
// account.
engine::GameObject& AddRemoveAccountPanel(engine::Game& game, engine::GameObject& canvas);

}  // namespace scenes
