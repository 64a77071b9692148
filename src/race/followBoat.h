#pragma once

#include "platform/engine/core/Component.h"

namespace engine {
class Transform;
}

namespace race {

// Keeps its object just above and ahead of a boat.
class followBoat : public engine::Component {
  public:
    engine::Transform* objectBoat = nullptr;

    void Update() override;
};

}  // namespace race
