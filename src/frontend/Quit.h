#pragma once

#include "platform/engine/core/Component.h"

namespace engine {
class Input;
}

namespace frontend {

// Quits the application on its control or on the Escape (the phone's Back) key.
class Quit : public engine::Component {
  public:
    void Start() override;
    void Update() override;
    void OnClick();

  private:
    engine::Input* input_ = nullptr;
};

}  // namespace frontend
