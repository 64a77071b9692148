/*
 * Hides the invitation dialog at the start and opens it on request for clan members, while others
 * get a message.
 */
#include "frontend/InviteButton.h"

#include <string>

#include "platform/engine/core/GameObject.h"
#include "shared/Globals.h"
#include "shared/MessageManager.h"

namespace frontend {

void InviteButton::Start() {
    if (InviteDialog) InviteDialog->SetActive(false);
}

void InviteButton::InviteFriend() {
    auto* g = shared::Globals::Instance();
    const std::string clan = g ? g->playerClanId : std::string();
    // Both an empty id and "0" mean no clan. Missing globals give an empty id, so they end in the
    // message too.
    if (!clan.empty() && clan != "0") {
        if (InviteDialog) InviteDialog->SetActive(true);
    } else if (auto* m = shared::MessageManager::Instance()) {
        m->showMessage("join or create a clan to invite friends");
    }
}

}  // namespace frontend
