#include "frontend/LoginLogic.h"

#include "backend/DBConnect.h"
#include "frontend/PanelControls.h"
#include "shared/MessageManager.h"

namespace frontend {

void LoginLogic::Start() {
    if (auto* db = backend::DBConnect::Instance()) {
        onLogin_ = db->OnLogin.Connect([this] { onLogin(); });
        // A refused login logs out; the request is over then too.
        onLogout_ = db->OnLogout.Connect([this] { inFlight_ = false; });
    }
}

void LoginLogic::Update() {
    // A login that failed in transport raises nothing: its end shows as the wait indicator
    // going away.
    if (!inFlight_) return;
    auto* messages = shared::MessageManager::Instance();
    if (!messages || !messages->waitAlert || !messages->waitAlert->activeSelf()) inFlight_ = false;
}

void LoginLogic::OnDestroy() {
    onLogin_.Disconnect();
    onLogout_.Disconnect();
}

void LoginLogic::usernameChanged() {
    const std::string email = InputText(tempUsername);
    if (email.empty()) {
        Toast(kInvalidName);
        return;
    }
    if (inFlight_) return;
    auto* db = backend::DBConnect::Instance();
    if (!db) return;
    inFlight_ = true;
    db->login(email, InputText(passwordField));
}

void LoginLogic::ok() {
    gameObject().SetActive(false);
}

void LoginLogic::SignUp() {
    gameObject().SetActive(false);
    SetShown(signupPanel, true);
}

void LoginLogic::passwordRecovery() {
    gameObject().SetActive(false);
    SetShown(passwordRecoveryPanel, true);
}

void LoginLogic::cancel() {
    gameObject().SetActive(false);
    if (auto* db = backend::DBConnect::Instance()) db->logout();
}

void LoginLogic::onLogin() {
    inFlight_ = false;
    ok();
}

}  // namespace frontend
