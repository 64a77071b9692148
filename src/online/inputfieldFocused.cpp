#include "online/inputfieldFocused.h"

#include <string>

#include "platform/engine/io/Log.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/UIRect.h"

namespace online {

void inputfieldFocused::Start() {
    if (!chatRect) return;
    const float height = chatRect->rect().height;
    engine::Debug::Log("chatRect.rect.height" + std::to_string(height));
    dim = height / 3.0f;
    restPosition_ = chatRect->anchoredPosition;
    restSize_ = chatRect->size;
}

void inputfieldFocused::Update() {
    if (!chatRect) return;
    Place(inputField && inputField->isFocused() ? dim : kRestOffset);
}

void inputfieldFocused::Place(float offset) {
    if (offset == offset_) return;
    offset_ = offset;
    // Raising the bottom edge by lift keeps the top edge: the rectangle shrinks by lift and
    // its pivot moves up by the part of lift below the pivot.
    const float lift = offset - kRestOffset;
    chatRect->size.y = restSize_.y - lift;
    chatRect->anchoredPosition.y = restPosition_.y + lift * chatRect->pivot.y;
}

}  // namespace online
