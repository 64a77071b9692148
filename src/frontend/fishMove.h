#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Handle.h"

namespace frontend {

// A fish that floats back up: while it is below the top of the "water" object's drawn
// bounds, its rigid body is pushed upwards. It logs its height every frame.
class fishMove : public engine::Component {
  public:
    static constexpr float kLift = 700.0f;

    void Start() override;
    void Update() override;

  private:
    engine::Handle water_;
    engine::Handle body_;
    std::string line_;  // the log line, kept from frame to frame
};

}  // namespace frontend
