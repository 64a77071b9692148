#include "platform/engine/ui/ScrollRect.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/UIRect.h"

namespace engine {

std::vector<GameObject*> ScrollRect::items() const {
    std::vector<GameObject*> out;
    if (!content) return out;
    for (Transform* t : content->transform().children()) out.push_back(&t->gameObject());
    return out;
}

int ScrollRect::itemCount() const {
    return content ? content->transform().childCount() : 0;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    p = {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
    if (p == position_) return;
    position_ = p;
    onValueChanged.Raise(position_);
}

}  // namespace engine
