#pragma once

namespace engine {
class Game;
}

namespace scenes {

// "PlayMenu": a training (no login needed), the challenges and the tournaments (behind the
// login gate), and back to "Home".
void BuildPlayMenu(engine::Game& game);

}  // namespace scenes
