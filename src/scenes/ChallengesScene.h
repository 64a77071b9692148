#pragma once

namespace engine {
class Game;
}

namespace scenes {

// "Challenges": the lobby. Its screen frame and a place for the chat panel; the lobby's lists
// fill "Content".
void BuildChallenges(engine::Game& game);

}  // namespace scenes
