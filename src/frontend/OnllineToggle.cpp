/*
 * Keeps a label and a stored preference in step with the backend client's login and logout events.
 * Start shows the stored value and then connects; from there the events drive setToggle, the
 * preference and the login panel. OnDestroy cuts both connections because their callbacks hold
 * this object.
 */
#include "frontend/OnllineToggle.h"

#include "backend/DBConnect.h"
#include "frontend/PanelControls.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Text.h"

namespace frontend {

void OnllineToggle::Start() {
    setToggle(game().prefs().GetInt(kOnlineModeKey, 0));
    if (auto* db = backend::DBConnect::Instance()) {
        onLogin_ = db->OnLogin.Connect([this] { onLogin(); });
        onLogout_ = db->OnLogout.Connect([this] { onLogout(); });
    }
}

void OnllineToggle::OnDestroy() {
    // A connection to a client that is gone removes nothing and does no harm.
    onLogin_.Disconnect();
    onLogout_.Disconnect();
}

engine::Text* OnllineToggle::label() const {
    return gameObject().GetComponentInChildren<engine::Text>(true);
}

void OnllineToggle::ShowLabel() {
    auto* text = label();
    if (!text) return;
    // A stored value outside the two states shows no label rather than reading past the list.
    const bool known = isOnline >= 0 && static_cast<std::size_t>(isOnline) < writing.size();
    text->text = known ? writing[static_cast<std::size_t>(isOnline)] : std::string();
}

void OnllineToggle::toggle() {
    // The label stays blank until restoreWriting or the next setToggle writes it again. The press
    // itself changes no state, it only opens the panel that fits the stored one.
    if (auto* text = label()) text->text.clear();
    if (game().prefs().GetInt(kOnlineModeKey, 0) != 0) {
        SetShown(logoutPanel, true);
    } else {
        SetShown(loginPanel, true);
    }
}

void OnllineToggle::restoreWriting() {
    ShowLabel();
}

void OnllineToggle::setToggle(int value) {
    isOnline = value;
    ShowLabel();
}

void OnllineToggle::LogOut() {
    // Label and preference are left alone here; onLogout changes them when the client raises its
    // event.
    if (auto* db = backend::DBConnect::Instance()) db->logout();
}

void OnllineToggle::onLogin() {
    setToggle(1);
    SetShown(loginPanel, false);
    game().prefs().SetInt(kOnlineModeKey, 1);
}

void OnllineToggle::onLogout() {
    setToggle(0);
    game().prefs().SetInt(kOnlineModeKey, 0);
}

}  // namespace frontend
