#include "frontend/RowStack.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/UIRect.h"

namespace frontend {

void StackRows(engine::GameObject& container, float gap) {
    float y = 0.0f;
    for (auto* child : container.transform().children()) {
        auto& row = child->gameObject();
        if (row.destroyed() || !row.activeSelf()) continue;
        auto* rect = row.GetComponent<engine::UIRect>();
        if (!rect) continue;
        rect->anchor = {0.5f, 1.0f};
        rect->pivot = {0.5f, 1.0f};
        rect->anchoredPosition = {0.0f, -y};
        y += rect->size.y + gap;
    }
    // The container is a scroll view's content: it is as tall as its rows.
    if (auto* box = container.GetComponent<engine::UIRect>()) box->size.y = y;
}

}  // namespace frontend
