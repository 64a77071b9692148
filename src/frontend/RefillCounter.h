#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Shows the template's points on its text every frame.
class RefillCounter : public engine::Component {
  public:
    void Update() override;

  private:
    int shown_ = -1;
};

}  // namespace frontend
