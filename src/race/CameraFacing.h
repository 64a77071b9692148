#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace race {

// Keeps its object turned as the scene's camera is (labels that face the viewer).
class CameraFacing : public engine::Component {
  public:
    engine::Camera* refCamera = nullptr;
    engine::Vec3 offset{0};

    void Start() override;
    void Update() override;
};

}  // namespace race
