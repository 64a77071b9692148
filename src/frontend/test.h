#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Turns an object about its own up axis by the "Horizontal" input, in degrees per frame.
class test : public engine::Component {
  public:
    engine::GameObject* rotAxis = nullptr;
    void Update() override;
};

}  // namespace frontend
