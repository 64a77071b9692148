#include "platform/camera/FollowCamera.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"

namespace camera {

using engine::Mathf;
using engine::Vec3;

void FollowCamera::Start() {
    if (target && !placed_) SnapToTarget();
}

void FollowCamera::SnapToTarget() {
    if (!target) return;
    yaw_ = target->eulerAngles().y;
    height_ = target->position().y + height;
    placed_ = true;
    Place();
}

void FollowCamera::LateUpdate() {
    if (!target) return;
    if (!placed_) {
        SnapToTarget();
        return;
    }
    float dt = game().clock().deltaTime();
    yaw_ = Mathf::LerpAngle(yaw_, target->eulerAngles().y, rotationDamping * dt);
    height_ = Mathf::Lerp(height_, target->position().y + height, heightDamping * dt);
    Place();
}

void FollowCamera::Place() {
    Vec3 look = target->position() + offset;
    Vec3 p = target->position() - engine::Vector3::FromYaw(yaw_) * distance;
    p.y = height_;
    transform().SetPosition(p);
    transform().LookAt(look);
}

}  // namespace camera
