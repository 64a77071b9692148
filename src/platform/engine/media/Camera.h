#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

// A camera: its pose is its object's transform. The first active camera tagged
// "MainCamera" is the main one. The field of view is vertical, over the screen's height.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;

    static Camera* main();

    // The world point seen at a screen pixel (bottom left, y up) at screen.z units in front
    // of the camera along its forward axis.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
};

}  // namespace engine
