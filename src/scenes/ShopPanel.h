#pragma once

namespace engine {
class Game;
class GameObject;
}  // namespace engine

namespace scenes {

// The points shop's cards and confirmation dialog, and the store's point packs, on the
// "myshop" screen.
void AddShopPanel(engine::Game& game, engine::GameObject& content);

}  // namespace scenes
