#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// A drop that shrinks by a tenth each frame and is gone once below a tenth of its height.
class Drop : public engine::Component {
  public:
    void Start() override;
    void Update() override;
};

}  // namespace frontend
