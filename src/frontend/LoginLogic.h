#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace frontend {

// The e-mail login panel (the component sits on the panel): submits the login, opens the
// registration and recovery panels, and closes itself once a login of any kind succeeds.
class LoginLogic : public engine::Component {
  public:
    // Shown for a login without an e-mail, in every language.
    static constexpr const char* kInvalidName = "invalid name";

    engine::GameObject* tempUsername = nullptr;   // input of the e-mail
    engine::GameObject* passwordField = nullptr;  // input
    engine::GameObject* signupPanel = nullptr;
    engine::GameObject* passwordRecoveryPanel = nullptr;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Submit: an empty e-mail is refused here; otherwise one login request is sent (a second
    // press while it is in flight sends nothing).
    void usernameChanged();
    void ok();
    void SignUp();
    void passwordRecovery();
    void cancel();
    void onLogin();

    bool loginInFlight() const { return inFlight_; }

  private:
    bool inFlight_ = false;
    engine::Event<void()>::Connection onLogin_;
    engine::Event<void()>::Connection onLogout_;
};

}  // namespace frontend
