#pragma once

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace online {

struct MessageData;

// The menu scenes' system-notice badge with the real-time invitation panel (invited game) and
// the opponent-wait panel (inviter). Scene references are set by the scene builder.
class SystemAlerts : public engine::Component {
  public:
    engine::Text* unreadMessages = nullptr;
    engine::Image* chatIcon = nullptr;
    engine::GameObject* mainPanel = nullptr;
    // Holds the ImmediateMatchManager.
    engine::GameObject* immediateMatchPanel = nullptr;
    engine::GameObject* opponentWaitPanel = nullptr;
    engine::Text* opponentNameText = nullptr;
    // The invited opponent, remembered for a cancel.
    int opponentId = 0;

    void Start() override;
    void OnDestroy() override;

    void ShowOpponentWaitPanel(const std::string& opponentName, int id);
    void HideOpponentWaitPanel();
    void HideImmediateMatchPanel();
    // The wait panel's button: tells the invited player and hides the panel.
    void CancelImmediateMatch();
    // An invitation arrived: the panel shows it (when it reads and names its sender).
    void OnImmediateMatchFromSys(const MessageData& messageData);
    void OnNewMessageFromSys(int unread);
    // The badge pressed: the notices in the chat panel, their count off the totals.
    void ShowSystemMsgs();

    // The SystemAlerts of the loaded scene, if any.
    static SystemAlerts* InScene();

  private:
    engine::Event<void(const MessageData&)>::Connection invitation_;
    engine::Event<void(int)>::Connection notice_;
};

}  // namespace online
