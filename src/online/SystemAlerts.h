#pragma once

#include <string>

#include "platform/engine/core/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace online {

// The menu scenes' system-notice badge with the real-time invitation panel (invited game) and
// the opponent-wait panel (inviter). Scene references are set by the scene builder.
class SystemAlerts : public engine::Component {
  public:
    engine::Text* unreadMessages = nullptr;
    engine::Image* chatIcon = nullptr;
    engine::GameObject* mainPanel = nullptr;
    engine::GameObject* immediateMatchPanel = nullptr;
    engine::GameObject* opponentWaitPanel = nullptr;
    engine::Text* opponentNameText = nullptr;
    // The invited opponent, remembered for a cancel.
    int opponentId = 0;

    void ShowOpponentWaitPanel(const std::string& opponentName, int id);
    void HideOpponentWaitPanel();
    void HideImmediateMatchPanel();
    // The wait panel's button: tells the invited player and hides the panel.
    void CancelImmediateMatch();

    // The SystemAlerts of the loaded scene, if any.
    static SystemAlerts* InScene();
};

}  // namespace online
