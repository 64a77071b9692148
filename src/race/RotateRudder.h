#pragma once

#include "platform/engine/core/Component.h"

namespace race {

class RaceControlManager;

// Turns the rudder with the helm wheel of the race's boat while the boat is sailed.
class RotateRudder : public engine::Component {
  public:
    void Start() override;
    void Update() override;

  private:
    RaceControlManager* raceControl_ = nullptr;
};

}  // namespace race
