#pragma once

#include "platform/engine/core/Component.h"

namespace frontend {

// Shows the template's score on its text, when it starts and on Display.
class DisplayScore : public engine::Component {
  public:
    void Start() override { Display(); }
    void Display();
};

}  // namespace frontend
