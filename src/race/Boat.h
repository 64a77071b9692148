#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace race {

// A buoyant motor boat driven by the keyboard axes "Vertical" (throttle) and "Horizontal"
// (propeller angle and boom), moved by its rigid body while it touches the water.
class Boat : public engine::Component {
  public:
    static constexpr const char* kWaterCollider = "WaterCollider";

    // Settings.
    float mass = 3000.0f;
    float engineForce = 10000.0f;
    float rudder = 40.0f;  // not used in motion
    float propellerTurningAngle = 20.0f;
    float volume = 9000.0f;
    float angularDrag = 0.8f;
    float cogY = -0.5f;
    engine::GameObject* vento = nullptr;  // not used
    engine::GameObject* engineSpume = nullptr;
    engine::Transform* AstaVela = nullptr;
    engine::Transform* Base = nullptr;

    // State.
    bool waterSurfaceFlag = false;
    engine::Vec3 drag{0};
    engine::Vec3 size{0};

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The buoyancy's strength at a height (the force is this times -gravity).
    float BuoyancyScale(float height) const;
    // The boom's local yaw after the limits: 90 or less becomes 90, 270 to 275 becomes 270.
    static float LimitBoomYaw(float yaw);
    // Propeller thrust for the two axes, in the boat's frame.
    engine::Vec3 LocalThrust(float vertical, float horizontal) const;

    bool queryUserInput() const { return queryUserInput_; }
    void SetQueryUserInput(bool on) { queryUserInput_ = on; }

  private:
    void TurnBoom(float horizontal);

    engine::Rigidbody* body_ = nullptr;
    bool queryUserInput_ = true;
    int waterContacts_ = 0;
};

}  // namespace race
