#pragma once

#include "shared/SceneNames.h"

namespace engine {
class Game;
class GameObject;
class SceneManager;
}  // namespace engine

namespace scenes {

// The race scene: a windward-leeward course of four gates, the player's boat, the wind,
// the helm wheel and sheet slider, the race controller, the HUD and the effects.
using shared::kRaceScene;

void BuildRace(engine::Game& game);
// The player's boat (hull, sails, boat model, spray, trail) built into an object whose pose
// is already set; the networked boat's template is the same boat.
void BuildBoatParts(engine::GameObject& boat);
void RegisterRaceScene(engine::SceneManager& scenes);

}  // namespace scenes
