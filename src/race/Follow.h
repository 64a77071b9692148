#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace race {

// Keeps its object at a fixed offset from another.
class Follow : public engine::Component {
  public:
    engine::Transform* toFollow = nullptr;
    engine::Vec3 offset{0};

    void Update() override;
};

}  // namespace race
