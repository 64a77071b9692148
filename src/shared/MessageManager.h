#pragma once

#include <string_view>

#include "platform/engine/core/Event.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Singleton.h"

namespace engine {
class Text;
}

namespace shared {

// The scene-surviving overlay: one wait indicator for every request (no count) and one toast
// line, whose text a new toast replaces.
class MessageManager : public engine::Singleton<MessageManager> {
  public:
    // The wait indicator, an object of the overlay; shown or hidden as a whole.
    engine::GameObject* waitAlert = nullptr;
    // Raised with every toast shown, for a console run that reports what the player was told.
    engine::Event<void(std::string_view)> OnToastShown;

    void Awake() override;

    void showWait();
    void hideWait();
    // Shows the text as given, the empty text included, and plays the toast's animation.
    void showMessage(std::string_view message);
    // "you have 3 unread messages" in the player's language.
    void ShowUnreadMessages(int unreadMessages);

    // The toast's text element: the first text on this object or its children, outside the
    // wait indicator.
    engine::Text* toastText() const;
};

}  // namespace shared
