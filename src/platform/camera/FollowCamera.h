#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace camera {

// Follows a target from behind and above, on the camera's own object, in LateUpdate (after
// every Update). Each frame the yaw moves towards the target's yaw by the shortest turn and
// the height towards the target's height plus `height`, each by rate × frame time (clamped to
// 1); the camera then sits `distance` behind the target horizontally at that yaw and looks at
// the target point (target position + offset). Disabling the component freezes the camera.
class FollowCamera : public engine::Component {
  public:
    engine::Transform* target = nullptr;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    engine::Vec3 offset{0};

    // The smoothed pose of the last follow.
    float currentYaw() const { return yaw_; }
    float currentHeight() const { return height_; }
    // Jumps to the wanted pose at once (a new target, a scene start).
    void SnapToTarget();

    void Start() override;
    void LateUpdate() override;

  private:
    void Place();
    float yaw_ = 0.0f;
    float height_ = 0.0f;
    bool placed_ = false;
};

}  // namespace camera
