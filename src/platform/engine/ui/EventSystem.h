#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/core/Handle.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/PointerEvent.h"

namespace engine {

class Component;
class Game;
class GameObject;
class Transform;
class UIRect;

// Routes pointers to the user interface of one game, in the frame's input phase.
// Press, Drag and Release queue a pointer event (screen pixels, per pointer id); at the
// input phase each is hit-tested against the active rectangles that catch pointers (an
// enabled image with raycastTarget, or an enabled pointer handler) and sent to the topmost:
// press to the first down handler on the hit object or above it, drags to the first drag
// handler found at the press (OnBeginDrag before the first), release to the press's up
// handler, then a click when the release is over the same click handler, then OnEndDrag.
// A drag handler that is not the press's own down handler (a scroll view behind a row's
// button) starts only once the pointer has moved dragThreshold pixels from the press; it then
// takes the pointer: the pressed control gets its pointer up at once and no click follows.
// Scroll (the mouse wheel) goes to the first scroll handler on the topmost object under the
// point or above it. Objects inside a scroll view catch pointers only within its rectangle.
// The handlers found at a press are held by handle, so a handler destroyed since is skipped;
// the rectangles come from the game's index of them, and the buffers are kept between
// events, so routing a pointer scans no scene and allocates nothing.
class EventSystem {
  public:
    explicit EventSystem(Game& game);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    void Press(const Vec2& screenPoint, int pointerId = 0);
    void Drag(const Vec2& screenPoint, int pointerId = 0);
    void Release(const Vec2& screenPoint, int pointerId = 0);
    // Wheel steps at a point: y up (the wheel turned away from the user), x right.
    void Scroll(const Vec2& screenPoint, const Vec2& steps);
    // Press and release at the same point.
    void Tap(const Vec2& screenPoint, int pointerId = 0);
    // Clicks a control now, as a script would, when it is interactable and its object active
    // (pointer covering is not checked); returns whether the click was delivered.
    bool Click(Component& control);

    // Topmost object catching pointers at the point, or null.
    GameObject* RaycastTopmost(const Vec2& screenPoint) const;
    bool IsPointerOverGameObject(int pointerId = 0) const;

    // How far, in screen pixels, a press moves before a drag taken from it begins.
    float dragThreshold = 10.0f;

    // The input phase (run by the game).
    void Process();

  private:
    enum class Kind { Press, Drag, Release, Scroll };
    struct Queued {
        Kind kind;
        Vec2 point;
        int pointerId;
        Vec2 steps{0};
    };
    struct PointerState {
        Vec2 pressPosition{0};
        Vec2 lastPosition{0};
        Handle down, up, click, drag;
        bool dragging = false;
        // The drag belongs to another handler than the press's: it waits for the threshold.
        bool dragTaken = false;
    };
    void Dispatch(const Queued& q);
    // The handler while it lives and is active and enabled, or null.
    Component* Alive(Handle h) const;
    void UpdateTouch(const Queued& q, const Vec2& delta);

    Game& game_;
    std::uint64_t system_ = 0;
    std::vector<Queued> queue_;
    std::vector<Queued> processing_;
    std::map<int, PointerState> pointers_;
    // Reused by RaycastTopmost: the roots met, in order, and the sibling paths compared.
    mutable std::vector<const Transform*> roots_;
    mutable std::vector<int> path_, bestPath_;
};

}  // namespace engine
