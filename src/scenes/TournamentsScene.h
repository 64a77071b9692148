#pragma once

namespace engine {
class Game;
}

namespace scenes {

// "Tournaments": the tournaments list. Its screen frame; the screen's own components fill
// "Content".
void BuildTournaments(engine::Game& game);

}  // namespace scenes
