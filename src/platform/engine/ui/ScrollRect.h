#pragma once

#include <optional>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/PointerEvent.h"
#include "platform/engine/ui/UIRect.h"

namespace engine {

class GameObject;

// A scrolled list: the rows are the children of content, and this object's rectangle is the
// view they are seen through. The normalised position is 0..1 on each axis (vertical 1 = top,
// the common start of a list; horizontal 0 = left) and places the content on the axes allowed:
// at 1 its top meets the view's top, at 0 its bottom the view's bottom. Content no larger than
// the view on an axis does not move there; it stays at the view's top (left). The position
// holds while the content grows, so a list kept at its bottom shows the row added there.
// A drag on the view, or on a row's control that takes no drags itself, moves the content
// with the pointer, and the mouse wheel over it moves it by steps; both stop at the ends.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IScrollHandler {
  public:
    UIRect* content = nullptr;
    bool horizontal = false;
    bool vertical = true;
    // How far one wheel step moves the content, in its parent's units.
    float scrollSensitivity = 40.0f;
    Event<void(Vec2)> onValueChanged;

    std::vector<GameObject*> items() const;
    int itemCount() const;

    Vec2 normalizedPosition() const { return position_; }
    void SetNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return position_.y; }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({position_.x, v}); }
    float horizontalNormalizedPosition() const { return position_.x; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, position_.y}); }

    // Follows the content's and the view's sizes as they change.
    void LateUpdate() override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnScroll(PointerEvent& e) override;

  private:
    // The view's and the content's rectangles in the coordinates of the content's parent
    // rectangle (where the content's anchored position lives); false when there is none.
    bool Measure(Rect& view, Rect& box) const;
    // How much longer than the view the content is on each axis (0 when it is not).
    Vec2 Hidden() const;
    // Puts the content where the position says.
    void Place();
    std::optional<Vec2> PointerInContentParent(const Vec2& screenPoint) const;
    // Whether content is set and lives; a content destroyed before its view is let go.
    bool ContentAlive();

    Vec2 position_{0, 1};
    UIRect* seen_ = nullptr;  // the content whose handle is held
    Handle seenHandle_;
    // The pointer that moves the content (the last to start a drag on the view).
    int dragPointer_ = 0;
    Vec2 dragStartPosition_{0, 1};
    Vec2 dragStartPointer_{0};
    bool dragging_ = false;
};

}  // namespace engine
