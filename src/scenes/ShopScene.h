#pragma once

namespace engine {
class Game;
}

namespace scenes {

// "myshop": the points shop. Its screen frame; the screen's own components fill "Content".
void BuildShop(engine::Game& game);

}  // namespace scenes
