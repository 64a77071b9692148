#pragma once

#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class GameObject;
class UIRect;

// A scrolled list: the rows are the children of content, in order. The normalised position
// is 0..1 on each axis (vertical 1 = top, the common start of a list).
class ScrollRect : public Component {
  public:
    UIRect* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    Event<void(Vec2)> onValueChanged;

    std::vector<GameObject*> items() const;
    int itemCount() const;

    Vec2 normalizedPosition() const { return position_; }
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return position_.y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({position_.x, v}); }
    float horizontalNormalizedPosition() const { return position_.x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, position_.y}); }

  private:
    Vec2 position_{0, 1};
};

}  // namespace engine
