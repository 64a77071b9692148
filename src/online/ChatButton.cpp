#include "online/ChatButton.h"

#include <string>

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
}

}  // namespace online
