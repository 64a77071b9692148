#include "online/MsgItem.h"

#include <algorithm>

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "shared/Globals.h"

namespace online {

int MsgItem::LineCount(const std::string& text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void MsgItem::SetMsg(const MessageData& messageData) {
    if (date) date->text = messageData.time;
    if (text) text->text = messageData.text;
    if (rect) rect->size.y = kLineHeight * static_cast<float>(LineCount(messageData.text)) + 20.0f;
    const auto* g = shared::Globals::Instance();
    const engine::Color blue = g ? g->blue : engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
    const bool own = g && messageData.senderId == g->userData.user.id;
    if (background) background->color = own ? blue : normalColor;
    if (text) text->color = own ? engine::Color::White() : blue;
}

}  // namespace online
