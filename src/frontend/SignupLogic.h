#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace frontend {

// The registration panel (the component sits on the panel).
class SignupLogic : public engine::Component {
  public:
    engine::GameObject* username = nullptr;  // inputs
    engine::GameObject* email = nullptr;
    engine::GameObject* passwordField = nullptr;
    engine::GameObject* passwordField2 = nullptr;
    engine::GameObject* loginPanel = nullptr;

    void Start() override;
    void OnDestroy() override;

    // Submit: the two passwords must match exactly; nothing else is checked here.
    void ok();
    void back();
    void cancel();
    void onSignup();

  private:
    engine::Event<void()>::Connection onSignup_;
};

}  // namespace frontend
