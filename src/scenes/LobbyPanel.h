#pragma once

namespace engine {
class Game;
class GameObject;
}  // namespace engine

namespace scenes {

// The lobby's lists on the "Challenges" screen: the challenges (left) and the users list with
// its search box (middle), beside the chat panel's place; the tournament's name and the back
// button's target inside a tournament.
void AddLobbyPanel(engine::Game& game, engine::GameObject& canvas, engine::GameObject& content);

}  // namespace scenes
