/*
 * Fills one chat bubble from a message: writes its texts, sizes it to the wrapped line count and
 * colours it by whether the sender id is the local user's.
 */
#include "online/MsgItem.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextLayout.h"
#include "platform/engine/ui/UIRect.h"
#include "shared/Globals.h"

namespace online {

void MsgItem::SetMsg(const MessageData& messageData) {
    if (date) date->text = messageData.time;
    if (text) text->text = messageData.text;
    if (rect) {
        // The lines as the text is laid out in the bubble: wrapped to its width.
        const auto* area = text ? text->GetComponent<engine::UIRect>() : nullptr;
        const float width = area ? area->size.x : rect->size.x;
        const int lines = game().Service<engine::TextLayout>().LineCount(
            messageData.text, width, text ? text->fontSize : 14);
        // Three lines give 3 * 20 + 20 = 80. MyChatGui::StackItems reads this height, so SetMsg
        // has to run before stacking.
        rect->size.y = kLineHeight * static_cast<float>(lines) + 20.0f;
    }
    const auto* g = shared::Globals::Instance();
    const engine::Color blue = g ? g->blue : engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
    // Without Globals no message counts as the player's own.
    const bool own = g && messageData.senderId == g->userData.user.id;
    if (background) background->color = own ? blue : normalColor;
    if (text) text->color = own ? engine::Color::White() : blue;
}

}  // namespace online
