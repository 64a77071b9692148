#pragma once

#include "shared/SceneNames.h"

namespace engine {
class Game;
}

namespace scenes {

// The first scene of the build: the main menu and the scene-surviving service objects.
using shared::kHomeScene;

void BuildHome(engine::Game& game);
// The service objects alone (the part of "Home" that survives every scene change).
void PlaceServices(engine::Game& game);

}  // namespace scenes
