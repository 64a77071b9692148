#pragma once

#include "platform/engine/core/Component.h"

namespace engine {

// A camera: its pose is its object's transform. The first active camera tagged
// "MainCamera" is the main one.
class Camera : public Component {
  public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;

    static Camera* main();
};

}  // namespace engine
