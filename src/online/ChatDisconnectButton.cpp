/*
 * Removes the control's object at start unless inEditor is set; the disconnect action goes to the
 * chat agent.
 */
#include "online/ChatDisconnectButton.h"

#include "online/ChatAgent.h"
#include "platform/engine/core/Game.h"

namespace online {

void ChatDisconnectButton::Start() {
    if (!inEditor) game().Destroy(gameObject());
}

void DisconnectInEditor::Disconnect() {
    if (auto* agent = ChatAgent::Instance()) agent->Disconnect();
}

}  // namespace online
