#pragma once

#include "platform/engine/core/Component.h"

namespace race {

class RaceControlManager;

// On every gate of the course: reports the player's boat passing through the gate's trigger.
class RacingScript : public engine::Component {
  public:
    static constexpr const char* kBoatTag = "BoatCollider";
    static constexpr const char* kClearedState = "arrowcleared";

    RaceControlManager* raceControlManager = nullptr;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace race
