#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace frontend {

// The password-recovery panel (the component sits on the panel).
class PasswordRecoveryLogic : public engine::Component {
  public:
    engine::GameObject* email = nullptr;  // input
    engine::GameObject* loginPanel = nullptr;
    // The menu camera's drag control, enabled again when the panel is cancelled.
    engine::Component* cameraDrag = nullptr;

    void Start() override;
    void OnDestroy() override;

    void ok();
    void back();
    void cancel();
    void onEmailSent();

  private:
    engine::Event<void()>::Connection onSent_;
};

}  // namespace frontend
