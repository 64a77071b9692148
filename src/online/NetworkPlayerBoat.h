#pragma once

#include <memory>
#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
#include "platform/realtime/IStreamObserver.h"

namespace engine {
class GameObject;
class Material;
class Renderer;
}  // namespace engine

namespace race {
class RaceControlManager;
class ShipControl;
class SpumeManager;
class WindManager;
}  // namespace race

namespace online {

// The component of the "NetworkBoat" template. On the game's own boat it hooks the boat into
// the race scene and streams six values each network tick; on the opponent's boat it makes a
// passive replica that follows the received pose smoothly.
//
// Record: packed position (float), packed Euler angles (float), boom yaw in degrees (int),
// spray strength (float), wind direction and wind strength x 10 (ints, 0 unless the writer is
// the challenged player).
class NetworkPlayerBoat : public engine::Component, public realtime::IStreamObserver {
  public:
    // Beyond this distance from the received position the replica jumps to it.
    static constexpr float kSnapDistance = 20.0f;

    // Set when the component starts.
    race::RaceControlManager* raceControlManager = nullptr;
    race::WindManager* windManager = nullptr;
    bool isChallenged = false;
    // Opponent's boat: the last received pose.
    engine::Vec3 correctPlayerPos{0};
    engine::Quat correctPlayerRot{1, 0, 0, 0};
    engine::Quat currentPoleRotation{1, 0, 0, 0};

    // Template parts.
    engine::GameObject* objectToFollow = nullptr;
    engine::GameObject* sailPole = nullptr;
    race::SpumeManager* spumeManager = nullptr;
    engine::Renderer* vela = nullptr;
    engine::Renderer* fiocco = nullptr;
    std::shared_ptr<engine::Material> carbonVela;
    std::shared_ptr<engine::Material> carbonFiocco;

    // Switched on by the race's start on every networked boat of the scene.
    bool streaming = false;

    // Bounds of the packing.
    engine::Vec3 minPos{-100.0f, -2.0f, 0.0f};
    engine::Vec3 maxPos{1600.0f, 2.0f, 1800.0f};
    engine::Vec3 minAngle{-360.0f, -360.0f, -360.0f};
    engine::Vec3 maxAngle{360.0f, 360.0f, 360.0f};

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnStreamWrite(realtime::Stream& stream) override;
    void OnStreamRead(realtime::Stream& stream) override;

    bool isMine() const { return mine_; }
    // The replica's step towards the received pose for a frame of dt scaled seconds.
    void FollowReceived(float dt);

  private:
    void StartOwn();
    void StartOpponent();
    race::ShipControl* ownShip() const;

    bool mine_ = false;
    bool started_ = false;
    race::ShipControl* ship_ = nullptr;  // this object's own boat model
};

}  // namespace online
