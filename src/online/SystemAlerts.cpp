/*
 * Shows the system's notices and the panels of the real-time invitation handshake. Start restores
 * the unread badge from the stored preferences and subscribes to the chat agent, whose events then
 * raise the badge or open the invitation panel. ShowSystemMsgs opens the chat on the system's
 * messages and settles the counters, which are kept in the preferences and mirrored in the agent
 * and its button.
 */
#include "online/SystemAlerts.h"

#include "online/ChatAgent.h"
#include "online/ChatButton.h"
#include "online/ImmediateMatchManager.h"
#include "online/MessageData.h"
#include "online/MyChatGui.h"
#include "online/NetworkManager.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"

namespace online {

void SystemAlerts::Start() {
    const int n = game().prefs().GetInt("unreadFromSys", 0);
    if (unreadMessages) unreadMessages->text = n > 0 ? std::to_string(n) : "";
    if (mainPanel) mainPanel->SetActive(n > 0);
    if (auto* agent = ChatAgent::Instance()) {
        invitation_ = agent->OnImmediateMatchFromSys.Connect(
            [this](const MessageData& m) { OnImmediateMatchFromSys(m); });
        notice_ = agent->OnNewMessageFromSys.Connect([this](int u) { OnNewMessageFromSys(u); });
    }
}

void SystemAlerts::OnDestroy() {
    // The handlers capture this object, so they must be disconnected before it goes; otherwise an
    // agent that outlives the scene would call into a destroyed component.
    invitation_.Disconnect();
    notice_.Disconnect();
}

void SystemAlerts::ShowOpponentWaitPanel(const std::string& opponentName, int id) {
    if (opponentNameText) opponentNameText->text = opponentName;
    if (opponentWaitPanel) opponentWaitPanel->SetActive(true);
    // Kept for CancelImmediateMatch, which addresses its message to this id.
    opponentId = id;
}

void SystemAlerts::HideOpponentWaitPanel() {
    if (opponentWaitPanel) opponentWaitPanel->SetActive(false);
}

void SystemAlerts::HideImmediateMatchPanel() {
    if (immediateMatchPanel) immediateMatchPanel->SetActive(false);
}

void SystemAlerts::CancelImmediateMatch() {
    if (auto* agent = ChatAgent::Instance()) {
        agent->SendSystemMessage(msgType::cancelImmediate, opponentId, "");
    }
    // The wait is cleared only if it is still for this opponent, so cancelling from an old panel
    // doesn't end a newer invitation's wait.
    if (auto* network = NetworkManager::Instance();
        network && network->awaitedOpponentId == opponentId) {
        network->awaitedOpponentId = 0;
    }
    HideOpponentWaitPanel();
}

void SystemAlerts::OnImmediateMatchFromSys(const MessageData& messageData) {
    if (!immediateMatchPanel) return;
    auto* manager = immediateMatchPanel->GetComponent<ImmediateMatchManager>();
    if (!manager) return;
    // A race in progress answers by itself; its panel stays down.
    if (auto* agent = ChatAgent::Instance(); agent && agent->autorespondImmediateMatch) return;
    // The panel opens only after the manager has accepted the message, so a rejected invitation
    // never appears with stale or empty values.
    if (!manager->AssignValues(messageData)) return;
    immediateMatchPanel->SetActive(true);
}

void SystemAlerts::OnNewMessageFromSys(int unread) {
    if (mainPanel) mainPanel->SetActive(true);
    engine::Debug::Log("unread = " + std::to_string(unread));
    if (unreadMessages) unreadMessages->text = std::to_string(unread);
    if (chatIcon) {
        if (auto* g = shared::Globals::Instance()) chatIcon->color = g->red;
    }
}

void SystemAlerts::ShowSystemMsgs() {
    if (mainPanel) mainPanel->SetActive(false);
    auto* agent = ChatAgent::Instance();
    if (agent) {
        if (agent->chatPanel) agent->chatPanel->SetActive(true);
        if (agent->chatGui && agent->chatGui->InputFieldChat) {
            agent->chatGui->InputFieldChat->gameObject().SetActive(false);
        }
        agent->SetSystemAsReceiver();
    }
    auto& prefs = game().prefs();
    const int n = prefs.GetInt("unreadFromSys", 0);
    prefs.SetInt("unreadFromSys", 0);
    // The system's unread messages are part of the overall total, so reading them takes their
    // share off: with 7 unread, 3 of them from the system, 4 remain. The clamp covers stored
    // counters that disagree, such as 2 in total and 3 from the system.
    int total = prefs.GetInt("unreadMessages", 0) - n;
    if (total < 0) total = 0;
    prefs.SetInt("unreadMessages", total);
    if (agent) {
        agent->localUnreadMessages = total;
        if (agent->chatButton) {
            // The button stays up only while other messages are unread, and its badge then shows
            // the same total that was just stored.
            agent->chatButton->SetActive(total > 0);
            if (total > 0) {
                if (auto* badge = agent->chatButton->GetComponent<ChatButton>()) {
                    badge->SetText(total);
                }
            }
        }
    }
    if (unreadMessages) unreadMessages->text.clear();
    if (chatIcon) chatIcon->color = engine::Color::White();
}

// Gives null when no game is running or no such component is found, so callers must check the
// result.
SystemAlerts* SystemAlerts::InScene() {
    auto* game = engine::Game::CurrentOrNull();
    return game ? game->FindObjectOfType<SystemAlerts>() : nullptr;
}

}  // namespace online
