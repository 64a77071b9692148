/*
 * Sends the recovery request for the typed address and swaps this panel with the login panel. A
 * press of ok leaves the panel open; onEmailSent closes it when the client reports the mail as
 * sent. The connection lasts from Start to OnDestroy, since its callback holds this object.
 */
#include "frontend/PasswordRecoveryLogic.h"

#include "backend/DBConnect.h"
#include "frontend/PanelControls.h"
#include "shared/Lang.h"

namespace frontend {

using shared::Lang;

void PasswordRecoveryLogic::Start() {
    if (auto* db = backend::DBConnect::Instance()) {
        onSent_ = db->OnPasswordRecoveryMailSent.Connect([this] { onEmailSent(); });
    }
}

void PasswordRecoveryLogic::OnDestroy() {
    onSent_.Disconnect();
}

void PasswordRecoveryLogic::ok() {
    if (auto* db = backend::DBConnect::Instance()) db->passwordRecovery(InputText(email));
}

void PasswordRecoveryLogic::back() {
    gameObject().SetActive(false);
    SetShown(loginPanel, true);
}

// Unlike back, this does not show the login panel, and it logs the player out.
void PasswordRecoveryLogic::cancel() {
    gameObject().SetActive(false);
    if (cameraDrag) cameraDrag->SetEnabled(true);
    if (auto* db = backend::DBConnect::Instance()) db->logout();
}

void PasswordRecoveryLogic::onEmailSent() {
    // Replaces the server's text shown a moment before, so the player reads the panel's word.
    Toast(Lang::Translate(Lang::words::activationMailSent));
    SetShown(loginPanel, true);
    gameObject().SetActive(false);
}

}  // namespace frontend
