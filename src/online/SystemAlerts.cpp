#include "online/SystemAlerts.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Text.h"

namespace online {

void SystemAlerts::ShowOpponentWaitPanel(const std::string& opponentName, int id) {
    if (opponentNameText) opponentNameText->text = opponentName;
    if (opponentWaitPanel) opponentWaitPanel->SetActive(true);
    opponentId = id;
}

void SystemAlerts::HideOpponentWaitPanel() {
    if (opponentWaitPanel) opponentWaitPanel->SetActive(false);
}

void SystemAlerts::HideImmediateMatchPanel() {
    if (immediateMatchPanel) immediateMatchPanel->SetActive(false);
}

void SystemAlerts::CancelImmediateMatch() {
    HideOpponentWaitPanel();
}

SystemAlerts* SystemAlerts::InScene() {
    auto* game = engine::Game::CurrentOrNull();
    return game ? game->FindObjectOfType<SystemAlerts>() : nullptr;
}

}  // namespace online
