#pragma once

#include "platform/engine/math/Vector3.h"

namespace engine {

class Camera;
class GameObject;

// One pointer event routed by the event system. Positions are screen pixels, origin at the
// bottom left, y up.
struct PointerEvent {
    int pointerId = 0;
    Vec2 position{0};
    Vec2 pressPosition{0};
    Vec2 delta{0};
    // A scroll event's amount in wheel steps: y up (the wheel turned away), x right.
    Vec2 scrollDelta{0};
    // The camera that saw the press (null for screen-space user interfaces).
    Camera* pressEventCamera = nullptr;
    Camera* enterEventCamera = nullptr;
    // The topmost object under the pointer at this event (for a drag only when the drag
    // handler asks for it), and the one that took the press.
    GameObject* hit = nullptr;
    GameObject* pointerPress = nullptr;
    bool dragging = false;
    // A handler may mark the event used; the event system does not look at it.
    bool used = false;
};

// Pointer handlers: a component that derives from one receives that event when it is the
// first enabled handler of its kind on the object under the pointer or above it.
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEvent& e) = 0;
    // Whether OnDrag reads the event's hit: finding it casts a ray through the interface, so
    // a drag event carries it only for a handler that asks.
    virtual bool WantsDragHit() const { return false; }
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEvent& e) = 0;
};

}  // namespace engine
