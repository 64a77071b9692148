#pragma once

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace frontend {

// Shows the objects of the top bar that need a login while the player is logged in.
class TopBarBindings : public engine::Component {
  public:
    std::vector<engine::GameObject*> displayIfLogged;
    std::vector<engine::GameObject*> displayIfNoPanelsFront;

    void Start() override;
    void OnDestroy() override;

  private:
    void onLogin();
    void onLogout();
    engine::Event<void()>::Connection onLogin_;
    engine::Event<void()>::Connection onLogout_;
};

}  // namespace frontend
