#pragma once

#include <string>

#include "platform/engine/core/Component.h"

namespace frontend {

// The login gate of a control: with a login it loads its scene, without one it opens the
// login panel.
class CheckIfLogged : public engine::Component {
  public:
    engine::GameObject* loginPanel = nullptr;
    std::string resourceToLoadIfLogged;

    void Check();
};

}  // namespace frontend
