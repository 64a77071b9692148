#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/core/Handle.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/EditKey.h"
#include "platform/engine/ui/PointerEvent.h"

namespace engine {

class Component;
class Game;
class GameObject;
class InputField;
class ModalPanel;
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
// While a modal panel is active only what lies inside it catches pointers.
// Drags are hit-tested only for a drag handler that asks (IDragHandler::WantsDragHit).
// Focus: at most one input field is focused. A press on another field moves the focus there
// and a press anywhere else ends the edit (each with the field's end-of-edit event). Typed
// text and editing keys are queued with the pointers, in the order they came, and go to the
// focused field; Tab and Shift+Tab move to the next and previous field of the same panel
// (the active modal panel, else the canvas's child that holds the field), Return ends the
// edit and moves on to the next field of the panel when there is one. A field disabled or
// hidden, and any field when a scene is loaded, loses the focus without an end-of-edit event.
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
    // Text typed or pasted (UTF-8), for the focused field.
    void Type(std::string_view utf8);
    // An editing key; shift for Shift+Tab.
    void Key(EditKey key, bool shift = false);

    // The focused field while it is active and enabled, or null.
    InputField* focusedField() const;
    // Focuses a field (null: none), ending the edit of the one before.
    void Focus(InputField* field);
    // The active modal panel drawn on top, or null.
    ModalPanel* activeModal() const;
    // Clicks a control now, as a script would, when it is interactable and its object active
    // (pointer covering is not checked); returns whether the click was delivered.
    bool Click(Component& control);

    // Topmost object catching pointers at the point, or null.
    GameObject* RaycastTopmost(const Vec2& screenPoint) const;
    bool IsPointerOverGameObject(int pointerId = 0) const;

    // Bytes of typed and pasted text taken in one frame; the rest is dropped.
    static constexpr std::size_t kMaxTypedPerFrame = 64 * 1024;

    // How far, in screen pixels, a press moves before a drag taken from it begins.
    float dragThreshold = 10.0f;

    // The input phase (run by the game).
    void Process();

  private:
    enum class Kind { Press, Drag, Release, Scroll, Type, Key };
    struct Queued {
        Kind kind;
        Vec2 point;
        int pointerId;
        Vec2 steps{0};
        // Type: the text's place in the typed buffer; Key: the key and whether shift was held.
        std::size_t offset = 0, length = 0;
        EditKey key = EditKey::Tab;
        bool shift = false;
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
    void DispatchKey(const Queued& q);
    // The fields of the focused field's panel, in the order they are drawn; false without one.
    bool PanelFields(InputField& field);
    // The handler while it lives and is active and enabled, or null.
    Component* Alive(Handle h) const;
    void UpdateTouch(const Queued& q, const Vec2& delta);

    Game& game_;
    std::uint64_t system_ = 0;
    std::vector<Queued> queue_;
    std::vector<Queued> processing_;
    std::string typed_, typedProcessing_;
    Handle focus_;
    // A scene that ends takes the focus (a field that survives it keeps its text).
    Event<void(const std::string&, int)>::Connection sceneLoaded_;
    std::vector<InputField*> panelFields_;
    std::map<int, PointerState> pointers_;
    // Reused by RaycastTopmost: the roots met, in order, and the sibling paths compared.
    mutable std::vector<const Transform*> roots_;
    mutable std::vector<int> path_, bestPath_;
};

}  // namespace engine
