/*
 * Returns a callable that turns an object into a networked race boat: it builds the boat's parts,
 * then points a new NetworkPlayerBoat at the ones ShipControl already holds.
 */
#include "scenes/NetworkBoatTemplate.h"

#include "online/NetworkPlayerBoat.h"
#include "platform/engine/core/GameObject.h"
#include "race/ShipControl.h"
#include "scenes/RaceScene.h"

namespace scenes {

engine::Prefab NetworkBoatTemplate() {
    return [](engine::GameObject& boat) {
        // Must come first, since the ShipControl and the "PointBoat" child looked up below are
        // created here.
        BuildBoatParts(boat);
        auto* ship = boat.GetComponent<race::ShipControl>();
        auto& sync = boat.AddComponent<online::NetworkPlayerBoat>();
        if (ship) {
            sync.sailPole = ship->AstaVela ? &ship->AstaVela->gameObject() : nullptr;
            sync.spumeManager = ship->spumeManager;
            sync.vela = ship->vela;
            sync.fiocco = ship->fiocco;
            sync.carbonVela = ship->carbonVela;
            sync.carbonFiocco = ship->carbonFiocco;
        }
        if (engine::Transform* point = boat.transform().Find("PointBoat")) {
            sync.objectToFollow = &point->gameObject();
        }
    };
}

}  // namespace scenes
