#pragma once

#include <vector>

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
    // Markers made at Start and kept out of sight, so that sailing drops them without
    // creating objects (a long race's trail); past them, a marker is made as it is dropped.
    int spareMarkers = 256;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    int markerCount() const { return markerCount_; }

  private:
    engine::GameObject& NextMarker(const engine::Vec3& here);

    int markerCount_ = 0;
    engine::GameObject* spareHolder_ = nullptr;  // inactive parent of the spares
    std::vector<engine::GameObject*> spares_;
    engine::Transform* reservedParent_ = nullptr;
};

}  // namespace race
