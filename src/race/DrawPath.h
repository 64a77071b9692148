#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Game.h"

namespace race {

class RaceControlManager;

// Drops trail markers for the minimap behind a boat while the player's boat is sailed.
class DrawPath : public engine::Component {
  public:
    float pathMarkerDistance = 10.0f;
    engine::Prefab pathMarker;  // the trail marker template
    engine::Transform* playerMarkers = nullptr;
    engine::GameObject* lastPathMarker = nullptr;
    RaceControlManager* raceControlManager = nullptr;

    void Start() override;
    void Update() override;

    int markerCount() const { return markerCount_; }

  private:
    int markerCount_ = 0;
};

}  // namespace race
