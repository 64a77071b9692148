#pragma once

#include "platform/engine/core/Component.h"
#include "platform/engine/ui/PointerEvent.h"
#include "shared/SceneNames.h"

namespace online {

// The chat icon with the unread badge (a text among its children). A press opens the
// challenges screen, where the conversations are.
class ChatButton : public engine::Component, public engine::IPointerDownHandler {
  public:
    static constexpr const char* kChallengesScene = shared::kChallengesScene;

    void SetText(int unreadMessagesNumber);
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnClick();
};

}  // namespace online
