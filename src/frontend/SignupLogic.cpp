/*
 * Sends the registration fields to the backend and waits for its OnSignup event. ok() sends
 * nothing if the two passwords differ; onSignup() announces the activation mail and swaps this
 * panel for the login panel. The event's callback captures this, so the connection is kept in
 * onSignup_ and cut in OnDestroy.
 */
#include "frontend/SignupLogic.h"

#include "backend/DBConnect.h"
#include "frontend/PanelControls.h"
#include "shared/Lang.h"

namespace frontend {

using shared::Lang;

void SignupLogic::Start() {
    if (auto* db = backend::DBConnect::Instance()) {
        onSignup_ = db->OnSignup.Connect([this] { onSignup(); });
    }
}

void SignupLogic::OnDestroy() {
    onSignup_.Disconnect();
}

void SignupLogic::ok() {
    const std::string password = InputText(passwordField);
    if (password != InputText(passwordField2)) {
        Toast(Lang::Translate(Lang::words::differentPasswords));
        return;
    }
    if (auto* db = backend::DBConnect::Instance()) {
        db->signup(InputText(username), InputText(email), password);
    }
}

void SignupLogic::back() {
    gameObject().SetActive(false);
    SetShown(loginPanel, true);
}

// Unlike back(), this does not bring up the login panel, and it logs out.
void SignupLogic::cancel() {
    gameObject().SetActive(false);
    if (auto* db = backend::DBConnect::Instance()) db->logout();
}

void SignupLogic::onSignup() {
    Toast(Lang::Translate(Lang::words::activationMailSent));
    SetShown(loginPanel, true);
    gameObject().SetActive(false);
}

}  // namespace frontend
