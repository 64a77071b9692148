#pragma once

#include "online/MessageData.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/math/Color.h"

namespace engine {
class Image;
class Text;
class UIRect;
}  // namespace engine

namespace online {

// One bubble of a conversation: the message's time and text, coloured by who wrote it.
class MsgItem : public engine::Component {
  public:
    static constexpr float kLineHeight = 20.0f;

    engine::Text* text = nullptr;
    engine::Text* date = nullptr;
    engine::Image* background = nullptr;
    engine::UIRect* rect = nullptr;
    // Background of the other players' messages.
    engine::Color normalColor{0.93f, 0.93f, 0.93f, 1.0f};

    // Fills the bubble; its height becomes 20 per line of text (wrapped to the bubble's
    // width) plus 20.
    void SetMsg(const MessageData& messageData);
};

}  // namespace online
