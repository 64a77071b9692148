/*
 * Start applies the login state it finds in the globals and then follows the backend's login and
 * logout events, so a login made before this scene loaded counts too. Missing globals count as
 * logged out. OnDestroy cuts both connections, because their callbacks capture this.
 */
#include "frontend/TopBarBindings.h"

#include "backend/DBConnect.h"
#include "frontend/PanelControls.h"
#include "shared/Globals.h"

namespace frontend {

void TopBarBindings::Start() {
    auto* globals = shared::Globals::Instance();
    if (globals && globals->logged) {
        onLogin();
    } else {
        onLogout();
    }
    if (auto* db = backend::DBConnect::Instance()) {
        onLogin_ = db->OnLogin.Connect([this] { onLogin(); });
        onLogout_ = db->OnLogout.Connect([this] { onLogout(); });
    }
}

void TopBarBindings::OnDestroy() {
    onLogin_.Disconnect();
    onLogout_.Disconnect();
}

void TopBarBindings::onLogin() {
    for (auto* o : displayIfLogged) SetShown(o, true);
    for (auto* o : displayIfNoPanelsFront) SetShown(o, true);
}

void TopBarBindings::onLogout() {
    for (auto* o : displayIfLogged) SetShown(o, false);
    // This second list is shown after a login and after a logout; only displayIfLogged follows the
    // login state.
    for (auto* o : displayIfNoPanelsFront) SetShown(o, true);
}

}  // namespace frontend
