/*
 * Asks the backend to remove the account and hides the parent panel only when the client reports
 * the removal, not on the press. The connection is cut in OnDestroy because its callback holds
 * this object.
 */
#include "frontend/RemoveAccount.h"

#include "backend/DBConnect.h"
#include "platform/engine/core/Transform.h"

namespace frontend {

void RemoveAccount::Start() {
    if (auto* db = backend::DBConnect::Instance()) {
        onRemoved_ = db->OnAccountRemoved.Connect([this] { onAccountRemoved(); });
    }
}

void RemoveAccount::OnDestroy() {
    onRemoved_.Disconnect();
}

void RemoveAccount::DeleteAccount() {
    if (auto* db = backend::DBConnect::Instance()) db->RemoveAccount();
}

void RemoveAccount::onAccountRemoved() {
    if (auto* parent = transform().parent()) parent->gameObject().SetActive(false);
}

}  // namespace frontend
