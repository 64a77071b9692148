/*
 * Formats the user record in Globals as a text block. OnEnable and both backend events lead to
 * Fill, which reads the record afresh; the events carry no data, so Globals must be up to date
 * when they fire.
 */
#include "frontend/DisplayUserData.h"

#include "backend/DBConnect.h"
#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "shared/UserRecords.h"

namespace frontend {

using shared::Lang;

std::string DisplayUserData::ProfileText(const shared::UserInfo& user) {
    return Lang::Translate(Lang::words::user) + " : " + user.name + "\n\n" +
           "email : " + user.email + "\n\n" + Lang::Translate(Lang::words::points) + " : " +
           std::to_string(user.total_point) + "\n\n";
}

void DisplayUserData::OnEnable() {
    Fill();
}

void DisplayUserData::Start() {
    if (auto* db = backend::DBConnect::Instance()) {
        // Connected from Start to OnDestroy, so the text is also refreshed while the object is
        // hidden.
        onLogin_ = db->OnLogin.Connect([this] { Fill(); });
        onUserUpdate_ = db->OnUserUpdate.Connect([this] { Fill(); });
    }
}

void DisplayUserData::OnDestroy() {
    onLogin_.Disconnect();
    onUserUpdate_.Disconnect();
}

void DisplayUserData::Fill() {
    auto* globals = shared::Globals::Instance();
    if (!text || !globals) return;
    text->text = ProfileText(globals->userData.user);
}

}  // namespace frontend
