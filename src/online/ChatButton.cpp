#include "online/ChatButton.h"

#include <string>

#include "online/ChatAgent.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/ui/Text.h"

namespace online {

void ChatButton::SetText(int unreadMessagesNumber) {
    if (auto* badge = gameObject().GetComponentInChildren<engine::Text>(true)) {
        badge->text = std::to_string(unreadMessagesNumber);
    }
}

void ChatButton::OnPointerDown(engine::PointerEvent&) {
    engine::Debug::Log(gameObject().name() + " Was Clicked.");
    OnClick();
}

void ChatButton::OnClick() {
    auto& scenes = game().sceneManager();
    if (scenes.activeSceneName() != kChallengesScene) scenes.LoadScene(kChallengesScene);
    // Unread public lines are read in the channel's view (the lobby shows the private ones).
    auto* agent = ChatAgent::Instance();
    if (agent && !agent->unReadMessages.empty()) agent->OpenChannel();
}

}  // namespace online
