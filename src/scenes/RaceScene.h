#pragma once

#include "shared/SceneNames.h"

namespace engine {
class Game;
class SceneManager;
}  // namespace engine

namespace scenes {

// The race scene: a windward-leeward course of four gates, the player's boat, the wind,
// the helm wheel and sheet slider, the race controller, the HUD and the effects.
using shared::kRaceScene;

void BuildRace(engine::Game& game);
void RegisterRaceScene(engine::SceneManager& scenes);

}  // namespace scenes
