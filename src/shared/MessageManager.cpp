#include "shared/MessageManager.h"

#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/ui/Text.h"
#include "shared/Lang.h"

namespace shared {

namespace {

// Depth first, this object first, hidden objects included (the toast's object may be hidden
// between toasts); the wait indicator's own labels are not the toast.
engine::Text* FindText(const engine::GameObject& object, const engine::GameObject* skip) {
    if (&object == skip) return nullptr;
    if (auto* text = object.GetComponent<engine::Text>()) return text;
    for (engine::Transform* child : object.transform().children()) {
        if (auto* text = FindText(child->gameObject(), skip)) return text;
    }
    return nullptr;
}

}  // namespace

void MessageManager::Awake() {
    ClaimInstance();
}

void MessageManager::showWait() {
    engine::Debug::Log("wait");
    if (waitAlert) waitAlert->SetActive(true);
}

void MessageManager::hideWait() {
    if (waitAlert) waitAlert->SetActive(false);
}

engine::Text* MessageManager::toastText() const {
    return FindText(gameObject(), waitAlert);
}

void MessageManager::showMessage(std::string_view message) {
    engine::Debug::Log(message);
    if (auto* text = toastText()) {
        text->text = std::string(message);
    } else {
        engine::Debug::LogWarning("MessageManager: no text element for the toast");
    }
    if (auto* animator = GetComponent<engine::Animator>()) {
        // At high speed the toast would be gone before it can be read.
        animator->Play(game().clock().timeScale() > 1.0f ? "messageSlow" : "message");
    }
    OnToastShown.Raise(message);
}

void MessageManager::ShowUnreadMessages(int unreadMessages) {
    showMessage(Lang::Translate(Lang::words::youhave) + " " + std::to_string(unreadMessages) + " " +
                Lang::Translate(Lang::words::unreadMessages));
}

}  // namespace shared
