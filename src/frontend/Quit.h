#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Quits the application on its control or on the Escape (the phone's Back) key.
class Quit : public engine::Component {
  public:
    void Update() override;
    void OnClick();
};

}  // namespace frontend
