#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "race/PathData.h"

namespace engine {
class Cloth;
class GameObject;
class Transform;
}  // namespace engine

namespace race {

class SpumeManager;
class WindManager;

// The ghost of the first racer of a deferred regatta. When the regatta starts on the backend
// it reads the first racer's recorded track, lays it out as markers on the course and moves a
// ghost boat along it second by second, replaying the first racer's wind as well. The ghost is
// the opponent that right of way judges.
class TraceOpponentPath : public engine::Component {
  public:
    static constexpr const char* kHullName = "BoatRotation";
    static constexpr const char* kBoomName = "Asse";

    // Settings.
    engine::Prefab markerTemplate;  // one track marker
    engine::Prefab ghostTemplate;   // the ghost boat, with "BoatRotation" holding "Asse"
    int pointsInterval = 1;         // a marker every this many samples

    // State.
    std::vector<PathPointData> samples;
    std::vector<engine::GameObject*> markers;
    int pathIndex = 0;        // the next marker to reach
    float startTime = -1.0f;  // game time when the replay began
    float frac = 0.0f;        // how far the ghost is from the current sample to the next
    engine::GameObject* opponentShip = nullptr;
    engine::Transform* opponentBoatRotation = nullptr;
    engine::Transform* opponentPole = nullptr;
    SpumeManager* spumeManager = nullptr;
    std::vector<engine::Cloth*> sailCloths;
    float shipY = 0.0f;
    engine::Vec3 currentPosition{0}, nextPosition{0};
    engine::Quat currentRotation = engine::Quaternion::Identity();
    engine::Quat nextRotation = engine::Quaternion::Identity();
    engine::Quat currentPoleRotation = engine::Quaternion::Identity();
    engine::Quat nextPoleRotation = engine::Quaternion::Identity();
    float currentWindDirection = 0.0f, nextWindDirection = 0.0f;
    float currentWindPower = 0.0f, nextWindPower = 0.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // The handler of the backend's regatta start: replays the current regatta's first racer's
    // track, when it has one that reads.
    void StartReplay();
    // Lays out an encrypted track and creates its ghost; false (with a warning in the log and
    // nothing created) when it does not decrypt, does not parse or holds no sample.
    bool LoadTrack(std::string_view encryptedTrack);

    bool loaded() const { return startTime >= 0.0f; }
    // Once the first marker has been reached the ghost follows the track.
    bool following() const { return following_; }

  private:
    void Subscribe();
    void CreateGhost();
    void ForgetGhost();
    const PathPointData& MarkerSample(int index) const;
    void ReachMarker(int index);
    void Follow(const engine::Quat& hull);
    void ReleaseWind();

    WindManager* wind_ = nullptr;
    engine::Handle windHandle_;
    int interval_ = 1;  // pointsInterval as the track was laid out
    bool started_ = false;
    bool following_ = false;
    engine::Event<void()>::Connection regattaStarted_;
    engine::Event<void()>::Connection ghostGone_;
};

}  // namespace race
