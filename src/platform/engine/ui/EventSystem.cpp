/*
 * Queues pointer, scroll, typing and key events and routes them to components once per frame, in
 * the input phase. The public calls only append to queue_; Process swaps it out and passes each
 * event to Dispatch. Pointer events are hit-tested by RaycastTopmost and go to the nearest handler
 * up the parents, with pointers_ holding each pointer's state from press to release. Typing and
 * edit keys go to the focused field through DispatchKey. Between events components are kept as
 * handles and looked up again with Alive, since a handler may disable or destroy them.
 */
#include "platform/engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ModalPanel.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UIRect.h"

namespace engine {

namespace {

// Searches from the object up to its root and returns the first active, enabled component that
// implements H, so a press on a label inside a button reaches the button. A null object gives
// null.
template <class H>
Component* FindHandler(GameObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

// Scroll handlers are not in this list: a component that handles only scrolling does not make its
// object catch pointers.
bool IsHandler(Component* c) {
    return dynamic_cast<IPointerDownHandler*>(c) || dynamic_cast<IPointerUpHandler*>(c) ||
           dynamic_cast<IPointerClickHandler*>(c) || dynamic_cast<IDragHandler*>(c) ||
           dynamic_cast<IBeginDragHandler*>(c) || dynamic_cast<IEndDragHandler*>(c);
}

// Whether the object's rectangle catches pointers.
bool Catches(const GameObject& o) {
    for (auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* img = dynamic_cast<Image*>(c.get()); img && img->raycastTarget) return true;
        if (IsHandler(c.get())) return true;
    }
    return false;
}

// Whether a scroll view around the object cuts the point away (its rows are drawn only within
// its rectangle, so they are hit only there).
bool ClippedAway(const UIRect& r, const Vec2& point) {
    // Starts at the parent, as a view's own rectangle is tested by the caller. With nested views
    // the point must lie in every one of them.
    for (const Transform* t = r.transform().parent(); t; t = t->parent()) {
        const auto* scroll = t->gameObject().GetComponent<ScrollRect>();
        if (!scroll || !scroll->isActiveAndEnabled()) continue;
        const auto* view = t->gameObject().GetComponent<UIRect>();
        if (view && !view->ContainsScreenPoint(point)) return true;
    }
    return false;
}

// An object counts as inside itself, so a modal panel's own rectangle can still be hit.
bool Inside(const Transform& t, const Transform* ancestor) {
    for (const Transform* a = &t; a; a = a->parent()) {
        if (a == ancestor) return true;
    }
    return false;
}

// Depth first, in drawing order: the active fields that can take the focus.
void CollectFields(Transform& t, std::vector<InputField*>& out) {
    // An inactive object ends the walk here, which leaves out its whole subtree.
    if (!t.gameObject().activeInHierarchy()) return;
    if (auto* f = t.gameObject().GetComponent<InputField>(); f && f->IsInteractable()) {
        out.push_back(f);
    }
    for (Transform* c : t.children()) CollectFields(*c, out);
}

}  // namespace

EventSystem::EventSystem(Game& game) : game_(game) {
    game_.Service<Input>();  // its input phase runs first, so touches set here survive the frame
    system_ = game_.AddSystem(Phase::Input, [this] { Process(); });
    // A scene load drops the focus by clearing the flag directly, without going through
    // DeactivateInputField.
    sceneLoaded_ = game_.sceneManager().sceneLoaded.Connect([this](const std::string&, int) {
        if (InputField* f = focusedField()) f->focused_ = false;
        focus_ = Handle{};
    });
}

// The registered callback captures this, so it must be removed before the object goes away.
EventSystem::~EventSystem() {
    game_.RemoveSystem(system_);
}

void EventSystem::Press(const Vec2& p, int id) {
    queue_.push_back({Kind::Press, p, id, Vec2(0)});
}
void EventSystem::Drag(const Vec2& p, int id) {
    queue_.push_back({Kind::Drag, p, id, Vec2(0)});
}
void EventSystem::Release(const Vec2& p, int id) {
    queue_.push_back({Kind::Release, p, id, Vec2(0)});
}
void EventSystem::Scroll(const Vec2& p, const Vec2& steps) {
    queue_.push_back({Kind::Scroll, p, 0, steps});
}
// Both events are handled in the same frame, the press first.
void EventSystem::Tap(const Vec2& p, int id) {
    Press(p, id);
    Release(p, id);
}
void EventSystem::Type(std::string_view utf8) {
    // A frame takes a bounded amount of typing (a pasted book is cut, at a character's start).
    if (typed_.size() + utf8.size() > kMaxTypedPerFrame) {
        // If 4 bytes of room remain for "ab€" (5 bytes), index 4 and then 3 are continuation
        // bytes, so keep drops to 2 and "ab" is taken whole.
        std::size_t keep = kMaxTypedPerFrame - std::min(kMaxTypedPerFrame, typed_.size());
        while (keep > 0 && keep < utf8.size() &&
               (static_cast<unsigned char>(utf8[keep]) & 0xC0) == 0x80) {
            --keep;
        }
        utf8 = utf8.substr(0, keep);
    }
    if (utf8.empty()) return;
    Queued q{Kind::Type, Vec2(0), 0, Vec2(0)};
    // The event stores a range, not a view, because typed_ may reallocate as more text is added.
    q.offset = typed_.size();
    q.length = utf8.size();
    typed_ += utf8;
    queue_.push_back(q);
}
void EventSystem::Key(EditKey key, bool shift) {
    Queued q{Kind::Key, Vec2(0), 0, Vec2(0)};
    q.key = key;
    q.shift = shift;
    queue_.push_back(q);
}

// Null also when the field was disabled or has given up its focused flag by itself.
InputField* EventSystem::focusedField() const {
    auto* f = dynamic_cast<InputField*>(Alive(focus_));
    return f && f->isFocused() ? f : nullptr;
}

// Moves the focus, or just ends it when field is null. The new field is recorded before the old
// one is deactivated, so code run by that deactivation sees the new focus, and a focus it sets
// itself is not overwritten.
void EventSystem::Focus(InputField* field) {
    InputField* before = focusedField();
    if (before == field) return;
    focus_ = field ? field->handle() : Handle{};
    if (field) field->focused_ = true;
    GameScope scope(game_);
    if (before) before->DeactivateInputField();
}

ModalPanel* EventSystem::activeModal() const {
    // The last one opened in the scene's order is the one on top.
    ModalPanel* top = nullptr;
    game_.ForEachObjectOfType<ModalPanel>([&](ModalPanel& m) { top = &m; });
    return top;
}

// Fills panelFields_ with the fields that Tab and Return step through. These come from the modal
// panel if it holds the field, else from the branch just below the nearest canvas: for Canvas >
// Form > Row > field that is Form. Without a canvas above, the whole tree from the root is used.
bool EventSystem::PanelFields(InputField& field) {
    panelFields_.clear();
    Transform* panel = nullptr;
    if (ModalPanel* modal = activeModal();
        modal && Inside(field.transform(), &modal->transform())) {
        panel = &modal->transform();
    } else {
        // The canvas's child that holds the field.
        for (Transform* t = &field.transform(); t; t = t->parent()) {
            panel = t;
            if (t->parent() && t->parent()->gameObject().GetComponent<Canvas>()) break;
        }
    }
    if (!panel) return false;
    CollectFields(*panel, panelFields_);
    return true;
}

GameObject* EventSystem::RaycastTopmost(const Vec2& point) const {
    // Drawing order: canvas sorting order, then the root's place (among the roots in the order
    // their rectangles were created), then the sibling path; a parent's path is a prefix of its
    // children's, so it is drawn first.
    GameObject* best = nullptr;
    int bestSorting = 0, bestRoot = 0;
    roots_.clear();
    const ModalPanel* modal = activeModal();
    const Transform* within = modal ? &modal->transform() : nullptr;
    game_.ForEachObjectOfType<UIRect>([&](UIRect& r) {
        const Transform* root = &r.transform().root();
        auto known = std::find(roots_.begin(), roots_.end(), root);
        const int rootIndex = static_cast<int>(known - roots_.begin());
        // Roots are numbered before the hit checks, so a root's index does not depend on which
        // rectangles the point touches.
        if (known == roots_.end()) roots_.push_back(root);
        if (!r.raycastTarget || !r.ContainsScreenPoint(point) || !Catches(r.gameObject()) ||
            ClippedAway(r, point) || (within && !Inside(r.transform(), within))) {
            return;
        }
        Canvas* cv = r.canvas();
        const int sorting = cv ? cv->sortingOrder : 0;
        path_.clear();
        // The root's own sibling index is left out; rootIndex stands for it.
        for (const Transform* t = &r.transform(); t->parent(); t = t->parent()) {
            path_.push_back(t->GetSiblingIndex());
        }
        std::reverse(path_.begin(), path_.end());
        bool above = !best;
        if (!above && bestSorting != sorting) {
            above = bestSorting < sorting;
        } else if (!above) {
            // Paths compare element by element: {0, 2, 1} beats its parent {0, 2}, and {0, 3}
            // beats both.
            above = bestRoot != rootIndex ? bestRoot < rootIndex : bestPath_ < path_;
        }
        if (above) {
            best = &r.gameObject();
            bestSorting = sorting;
            bestRoot = rootIndex;
            // Swapping keeps the storage of both buffers for the next candidate.
            std::swap(bestPath_, path_);
        }
    });
    return best;
}

// Looks only at current touches; an id without a touch gives false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Input* input = game_.FindService<Input>();
    if (!input) return false;
    for (int i = 0; i < input->touchCount(); ++i) {
        if (input->GetTouch(i).fingerId == pointerId)
            return RaycastTopmost(input->GetTouch(i).position) != nullptr;
    }
    return false;
}

Component* EventSystem::Alive(Handle h) const {
    Component* c = game_.Resolve(h);
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

// Clicks a control directly, with no hit test, so a covered control can be clicked too. Returns
// true once the handler has run. Unlike a routed click, an exception from the handler reaches the
// caller.
bool EventSystem::Click(Component& control) {
    if (auto* s = dynamic_cast<Selectable*>(&control);
        s ? !s->IsInteractable() : !control.isActiveAndEnabled()) {
        return false;
    }
    auto* handler = dynamic_cast<IPointerClickHandler*>(&control);
    if (!handler) return false;
    PointerEvent e;
    if (auto* r = control.GetComponent<UIRect>())
        e.position = e.pressPosition = r->screenPosition();
    e.hit = e.pointerPress = &control.gameObject();
    GameScope scope(game_);
    handler->OnPointerClick(e);
    return true;
}

// Dispatch calls this only for presses, drags and releases, so the last case is a release.
void EventSystem::UpdateTouch(const Queued& q, const Vec2& delta) {
    Touch t;
    t.fingerId = q.pointerId;
    t.position = q.point;
    t.deltaPosition = delta;
    t.phase = q.kind == Kind::Press  ? TouchPhase::Began
              : q.kind == Kind::Drag ? TouchPhase::Moved
                                     : TouchPhase::Ended;
    game_.Service<Input>().SetTouch(t);
}

void EventSystem::Process() {
    // Events queued by the handlers wait for the next frame; both buffers keep their room.
    std::swap(queue_, processing_);
    // Must be swapped together with the queue: the offsets in processing_ point into this text.
    std::swap(typed_, typedProcessing_);
    for (const Queued& q : processing_) Dispatch(q);
    processing_.clear();
    typedProcessing_.clear();
}

// Typing and keys are dropped when no field has the focus. Tab wraps around the panel's fields,
// while Return stops at the last one.
void EventSystem::DispatchKey(const Queued& q) {
    InputField* field = focusedField();
    if (!field) return;
    GameScope scope(game_);
    if (q.kind == Kind::Type) {
        field->Insert(std::string_view(typedProcessing_).substr(q.offset, q.length));
        return;
    }
    if (q.key != EditKey::Tab && q.key != EditKey::Return) {
        field->Edit(q.key);
        return;
    }
    if (!PanelFields(*field)) return;
    const auto at = std::find(panelFields_.begin(), panelFields_.end(), field);
    const std::size_t n = panelFields_.size();
    const std::size_t i = static_cast<std::size_t>(at - panelFields_.begin());
    if (q.key == EditKey::Tab) {
        if (at == panelFields_.end() || n < 2) return;
        // Adding n first keeps the unsigned index from wrapping below zero: with three fields,
        // Shift+Tab from 0 gives (0 + 3 - 1) % 3 = 2.
        Focus(panelFields_[(q.shift ? i + n - 1 : i + 1) % n]);
        return;
    }
    // Return: the edit ends (its handlers may submit the form, close the panel or focus
    // another field themselves); then on to the next field of the form, if it is still there.
    Handle next = at != panelFields_.end() && i + 1 < n ? panelFields_[i + 1]->handle() : Handle{};
    // Cleared before the edit ends, so a focus found afterwards is one the handlers chose, and it
    // is then left alone. The next field was saved as a handle because those handlers may destroy
    // it.
    focus_ = Handle{};
    field->DeactivateInputField();
    auto* nextField = dynamic_cast<InputField*>(Alive(next));
    if (nextField && !focusedField() && nextField->IsInteractable()) Focus(nextField);
}

void EventSystem::Dispatch(const Queued& q) {
    // Runs a handler found alive; a handler that throws is reported and the routing goes on.
    auto call = [&](Component* c, const char* what, auto&& f) {
        if (!c || !c->isActiveAndEnabled()) return;
        try {
            f();
        } catch (const std::exception& ex) {
            game_.log().Error(std::string(what) + " of " + c->gameObject().name() +
                              " failed: " + ex.what());
        } catch (...) {
            game_.log().Error(std::string(what) + " of " + c->gameObject().name() + " failed");
        }
    };
    if (q.kind == Kind::Type || q.kind == Kind::Key) {
        DispatchKey(q);
        return;
    }
    auto handleOf = [](Component* c) { return c ? c->handle() : Handle{}; };
    PointerEvent e;
    e.pointerId = q.pointerId;
    e.position = q.point;
    // A drag is hit-tested below, only when its handler asks.
    if (q.kind != Kind::Drag) e.hit = RaycastTopmost(q.point);

    if (q.kind == Kind::Scroll) {
        e.scrollDelta = q.steps;
        Component* scroll = FindHandler<IScrollHandler>(e.hit);
        call(scroll, "OnScroll", [&] { dynamic_cast<IScrollHandler*>(scroll)->OnScroll(e); });
        return;
    }

    if (q.kind == Kind::Press) {
        // The handlers are chosen at the press and kept; later drags and the release go to them
        // even when the pointer has left their rectangles.
        PointerState st;
        st.pressPosition = st.lastPosition = q.point;
        Component* down = FindHandler<IPointerDownHandler>(e.hit);
        Component* click = FindHandler<IPointerClickHandler>(e.hit);
        st.down = handleOf(down);
        st.up = handleOf(FindHandler<IPointerUpHandler>(e.hit));
        st.click = handleOf(click);
        Component* drag = FindHandler<IDragHandler>(e.hit);
        st.drag = handleOf(drag);
        // True when the drag handler is not the component that takes the press, as with a button
        // inside a scroll view. Such a drag must first pass dragThreshold; otherwise it begins at
        // the first move.
        st.dragTaken = drag && drag != down;
        pointers_[q.pointerId] = st;
        UpdateTouch(q, Vec2(0));
        // A press outside the focused field ends its edit (a press on another field moves
        // the focus there as that field takes the press).
        if (InputField* focused = focusedField();
            focused && FindHandler<InputField>(e.hit) != focused) {
            focus_ = Handle{};
            GameScope scope(game_);
            focused->DeactivateInputField();
        }
        e.pressPosition = q.point;
        // Names the object that takes the press, else the one that would be clicked, else whatever
        // was hit.
        e.pointerPress = down ? &down->gameObject() : click ? &click->gameObject() : e.hit;
        call(down, "OnPointerDown",
             [&] { dynamic_cast<IPointerDownHandler*>(down)->OnPointerDown(e); });
        return;
    }

    auto it = pointers_.find(q.pointerId);
    // A release without a known press is ignored.
    if (it == pointers_.end()) {
        if (q.kind == Kind::Drag) game_.Service<Input>().mousePosition = q.point;  // hovering
        return;
    }
    // Decisions below read this copy while changes go to it->second, so st.up still names the
    // pressed control after the stored handle is cleared, and the state outlives the erase on
    // release.
    PointerState st = it->second;
    e.pressPosition = st.pressPosition;
    e.delta = q.point - st.lastPosition;
    // Only handlers still alive are named: the press's object may be gone since.
    if (Component* down = Alive(st.down)) {
        e.pointerPress = &down->gameObject();
    } else if (Component* click = Alive(st.click)) {
        e.pointerPress = &click->gameObject();
    }
    UpdateTouch(q, e.delta);

    if (q.kind == Kind::Drag) {
        // Updated even below the threshold, so the first OnDrag's delta covers only the latest
        // move, not the whole way from the press.
        it->second.lastPosition = q.point;
        Component* drag = Alive(st.drag);
        if (!drag) return;
        if (!st.dragging && st.dragTaken) {
            const Vec2 moved = q.point - st.pressPosition;
            // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85
            // < 100 and waits; (6, 8) gives 100 and starts the drag.
            if (moved.x * moved.x + moved.y * moved.y < dragThreshold * dragThreshold) return;
            // The drag takes the pointer from the pressed control: released now, not clicked.
            it->second.up = it->second.click = Handle{};
            Component* up = Alive(st.up);
            if (up && up != drag) {
                call(up, "OnPointerUp",
                     [&] { dynamic_cast<IPointerUpHandler*>(up)->OnPointerUp(e); });
            }
        }
        // Runs once per press. The begin handler is searched from the drag handler's object
        // upwards, so it may be another component.
        if (!st.dragging) {
            it->second.dragging = true;
            e.dragging = true;
            Component* begin = FindHandler<IBeginDragHandler>(&drag->gameObject());
            call(begin, "OnBeginDrag",
                 [&] { dynamic_cast<IBeginDragHandler*>(begin)->OnBeginDrag(e); });
        }
        e.dragging = true;
        // The begin handler may have disabled or destroyed it.
        Component* dragNow = Alive(st.drag);
        auto* dragHandler = dynamic_cast<IDragHandler*>(dragNow);
        if (!dragHandler) return;
        // The hit test visits every rectangle, so a drag pays for it only on request.
        if (dragHandler->WantsDragHit()) e.hit = RaycastTopmost(q.point);
        call(dragNow, "OnDrag", [&] { dragHandler->OnDrag(e); });
        return;
    }

    // The release ends the pointer's state before any handler runs. The order is then up, click,
    // end of drag.
    pointers_.erase(it);
    e.dragging = st.dragging;
    Component* up = Alive(st.up);
    call(up, "OnPointerUp", [&] { dynamic_cast<IPointerUpHandler*>(up)->OnPointerUp(e); });
    // A click needs the release to find the same click handler as the press: sliding off cancels
    // it, sliding back restores it unless a drag has taken the pointer. Alive is asked after
    // OnPointerUp, which may have disabled the control.
    if (Component* click = Alive(st.click);
        click && FindHandler<IPointerClickHandler>(e.hit) == click) {
        call(click, "OnPointerClick",
             [&] { dynamic_cast<IPointerClickHandler*>(click)->OnPointerClick(e); });
    }
    // Sent only if the drag really began and its component is still active.
    if (Component* drag = st.dragging ? Alive(st.drag) : nullptr) {
        Component* end = FindHandler<IEndDragHandler>(&drag->gameObject());
        call(end, "OnEndDrag", [&] { dynamic_cast<IEndDragHandler*>(end)->OnEndDrag(e); });
    }
}

}  // namespace engine
