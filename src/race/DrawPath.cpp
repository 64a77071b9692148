#include "race/DrawPath.h"

#include "race/RaceControlManager.h"
#include "race/ShipControl.h"

namespace race {

void DrawPath::Start() {
    if (!raceControlManager) raceControlManager = game().FindObjectOfType<RaceControlManager>();
    if (spareMarkers <= 0) return;
    // Under an inactive holder the spares neither wake nor show until one is dropped.
    spareHolder_ = &game().CreateObject("TrailSpares");
    spareHolder_->SetActive(false);
    spares_.reserve(static_cast<std::size_t>(spareMarkers));
    for (int i = 0; i < spareMarkers; ++i) {
        spares_.push_back(&game().Instantiate(pathMarker, engine::Vec3(0.0f),
                                              engine::Quaternion::Identity(),
                                              &spareHolder_->transform(), "PathMarker"));
    }
}

void DrawPath::OnDestroy() {
    if (spareHolder_ && !spareHolder_->destroyed()) game().Destroy(*spareHolder_);
    spareHolder_ = nullptr;
    spares_.clear();
}

void DrawPath::Update() {
    if (!raceControlManager || !raceControlManager->shipControl ||
        !raceControlManager->shipControl->enabled()) {
        return;
    }
    const engine::Vec3 here = transform().position();
    if (lastPathMarker && !lastPathMarker->destroyed() &&
        !(engine::Vector3::Distance(here, lastPathMarker->transform().position()) >
          pathMarkerDistance)) {
        return;
    }
    lastPathMarker = &NextMarker(here);
    ++markerCount_;
}

engine::GameObject& DrawPath::NextMarker(const engine::Vec3& here) {
    while (!spares_.empty() && spares_.back()->destroyed()) spares_.pop_back();
    if (spares_.empty()) {
        return game().Instantiate(pathMarker, here, engine::Quaternion::Identity(), playerMarkers,
                                  "PathMarker");
    }
    if (playerMarkers && playerMarkers != reservedParent_) {
        // The trail's parent grows once, not at every doubling during the race.
        playerMarkers->ReserveChildren(spares_.size() +
                                       static_cast<std::size_t>(playerMarkers->childCount()));
        reservedParent_ = playerMarkers;
    }
    engine::GameObject& marker = *spares_.back();
    spares_.pop_back();
    marker.transform().SetParent(playerMarkers, false);
    marker.transform().SetPosition(here);
    marker.transform().SetRotation(engine::Quaternion::Identity());
    return marker;
}

}  // namespace race
