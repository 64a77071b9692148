#pragma once

#include <vector>

#include "platform/engine/core/Game.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace race {
class CreateNPCS;
class DeteriorationDisplay;
class PrecedenceCheck;
class RaceControlManager;
class RegattaList;
class TraceOpponentPath;
}  // namespace race

namespace scenes {

// Pieces of the race scene "Dove 2025" built apart from its core: the computer-steered boats
// of a training, the right-of-way check, the ghost, the challenge results panel, and the
// equipment display with the sunglasses arrow.
struct RaceSceneParts {
    // One computer-steered boat: hull, sail, a collider tagged "NPC", its wind side, the
    // see-through penalty and the spray on an object of its own.
    static engine::Prefab ComputerBoatTemplate();

    // The spawner on the race controller's object; the boats sail the course's marks in
    // order, then on past the last one, where they stop.
    static race::CreateNPCS& AddComputerBoats(engine::Game& game, race::RaceControlManager& control,
                                              engine::GameObject& playerBoat,
                                              const std::vector<engine::Transform*>& marks);

    // The ghost of a deferred regatta's first racer: the boat object turns with the recorded
    // heading and carries its wind side and see-through penalty, so right of way judges it;
    // its child "BoatRotation" (the hull) holds the boom "Asse" with the sail.
    static engine::Prefab GhostTemplate();
    // One marker of the replayed track, shown on the minimap once the ghost has reached it.
    static engine::Prefab GhostMarkerTemplate();
    // The replay, idle until a regatta with a first racer's track starts on the backend.
    static race::TraceOpponentPath& AddGhostReplay(engine::Game& game);

    // The wind side of the player's boat and the checker (enabled by the race controller),
    // writing its countdown into the controller's penalty text.
    static race::PrecedenceCheck& AddPrecedenceCheck(engine::Game& game,
                                                     race::RaceControlManager& control,
                                                     engine::GameObject& canvas);

    // One row of the challenge results: the two race times and the winner on a background.
    static engine::Prefab RegattaRowTemplate();
    // The challenge results panel, opened by the race controller when a regatta of the
    // challenge is decided. The list sits on an object that is active from the start (it
    // subscribes when it starts); the panel under it stays hidden until opened.
    static race::RegattaList& AddRegattaResults(engine::Game& game,
                                                race::RaceControlManager& control,
                                                engine::GameObject& canvas);

    // The condition bars in the corner of the screen, and the arrow that points at the mark
    // while the user owns sunglasses.
    static race::DeteriorationDisplay& AddEquipmentDisplay(engine::Game& game,
                                                           engine::GameObject& canvas,
                                                           engine::GameObject& mark);
};

}  // namespace scenes
