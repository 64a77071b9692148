#include "platform/engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_map>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UIRect.h"

namespace engine {

namespace {

template <class H>
Component* FindHandler(GameObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return c.get();
        }
    }
    return nullptr;
}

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

// Drawing order: canvas sorting order, then the root's place, then the sibling path.
struct DrawKey {
    int sorting = 0;
    int root = 0;
    std::vector<int> path;
    bool operator<(const DrawKey& o) const {
        if (sorting != o.sorting) return sorting < o.sorting;
        if (root != o.root) return root < o.root;
        return path < o.path;  // a parent's path is a prefix of its children's: drawn first
    }
};

}  // namespace

EventSystem::EventSystem(Game& game) : game_(game) {
    game_.Service<Input>();  // its input phase runs first, so touches set here survive the frame
    system_ = game_.AddSystem(Phase::Input, [this] { Process(); });
}

EventSystem::~EventSystem() {
    game_.RemoveSystem(system_);
}

void EventSystem::Press(const Vec2& p, int id) {
    queue_.push_back({Kind::Press, p, id});
}
void EventSystem::Drag(const Vec2& p, int id) {
    queue_.push_back({Kind::Drag, p, id});
}
void EventSystem::Release(const Vec2& p, int id) {
    queue_.push_back({Kind::Release, p, id});
}
void EventSystem::Tap(const Vec2& p, int id) {
    Press(p, id);
    Release(p, id);
}

GameObject* EventSystem::RaycastTopmost(const Vec2& point) const {
    GameObject* best = nullptr;
    DrawKey bestKey;
    std::unordered_map<const Transform*, int> roots;
    for (UIRect* r : game_.FindObjectsOfType<UIRect>()) {
        const Transform* root = &r->transform().root();
        int rootIndex = roots.emplace(root, static_cast<int>(roots.size())).first->second;
        if (!r->raycastTarget || !Catches(r->gameObject()) || !r->ContainsScreenPoint(point))
            continue;
        DrawKey key;
        Canvas* cv = r->canvas();
        key.sorting = cv ? cv->sortingOrder : 0;
        key.root = rootIndex;
        for (const Transform* t = &r->transform(); t->parent(); t = t->parent()) {
            key.path.insert(key.path.begin(), t->GetSiblingIndex());
        }
        if (!best || bestKey < key) {
            best = &r->gameObject();
            bestKey = std::move(key);
        }
    }
    return best;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Input* input = game_.FindService<Input>();
    if (!input) return false;
    for (int i = 0; i < input->touchCount(); ++i) {
        if (input->GetTouch(i).fingerId == pointerId)
            return RaycastTopmost(input->GetTouch(i).position) != nullptr;
    }
    return false;
}

bool EventSystem::Alive(const Component* c) const {
    if (!c) return false;
    for (Component* k : game_.FindObjectsOfType<Component>(true)) {
        if (k == c) return c->isActiveAndEnabled();
    }
    return false;
}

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
    auto events = std::move(queue_);
    queue_.clear();
    for (const Queued& q : events) Dispatch(q);
}

void EventSystem::Dispatch(const Queued& q) {
    auto call = [&](Component* c, const char* what, auto&& f) {
        if (!Alive(c)) return;
        try {
            f();
        } catch (const std::exception& ex) {
            game_.log().Error(std::string(what) + " of " + c->gameObject().name() +
                              " failed: " + ex.what());
        } catch (...) {
            game_.log().Error(std::string(what) + " of " + c->gameObject().name() + " failed");
        }
    };
    PointerEvent e;
    e.pointerId = q.pointerId;
    e.position = q.point;
    e.hit = RaycastTopmost(q.point);

    if (q.kind == Kind::Press) {
        PointerState st;
        st.pressPosition = st.lastPosition = q.point;
        st.down = FindHandler<IPointerDownHandler>(e.hit);
        st.up = FindHandler<IPointerUpHandler>(e.hit);
        st.click = FindHandler<IPointerClickHandler>(e.hit);
        st.drag = FindHandler<IDragHandler>(e.hit);
        pointers_[q.pointerId] = st;
        UpdateTouch(q, Vec2(0));
        e.pressPosition = q.point;
        e.pointerPress = st.down    ? &st.down->gameObject()
                         : st.click ? &st.click->gameObject()
                                    : e.hit;
        call(st.down, "OnPointerDown",
             [&] { dynamic_cast<IPointerDownHandler*>(st.down)->OnPointerDown(e); });
        return;
    }

    auto it = pointers_.find(q.pointerId);
    if (it == pointers_.end()) {
        if (q.kind == Kind::Drag) game_.Service<Input>().mousePosition = q.point;  // hovering
        return;
    }
    PointerState st = it->second;
    e.pressPosition = st.pressPosition;
    e.delta = q.point - st.lastPosition;
    // Only handlers still alive are named: the press's object may be gone since.
    if (Alive(st.down)) {
        e.pointerPress = &st.down->gameObject();
    } else if (Alive(st.click)) {
        e.pointerPress = &st.click->gameObject();
    }
    UpdateTouch(q, e.delta);

    if (q.kind == Kind::Drag) {
        it->second.lastPosition = q.point;
        if (!Alive(st.drag)) return;
        if (!st.dragging) {
            it->second.dragging = true;
            e.dragging = true;
            Component* begin = FindHandler<IBeginDragHandler>(&st.drag->gameObject());
            call(begin, "OnBeginDrag",
                 [&] { dynamic_cast<IBeginDragHandler*>(begin)->OnBeginDrag(e); });
        }
        e.dragging = true;
        call(st.drag, "OnDrag", [&] { dynamic_cast<IDragHandler*>(st.drag)->OnDrag(e); });
        return;
    }

    pointers_.erase(it);
    e.dragging = st.dragging;
    call(st.up, "OnPointerUp", [&] { dynamic_cast<IPointerUpHandler*>(st.up)->OnPointerUp(e); });
    if (st.click && FindHandler<IPointerClickHandler>(e.hit) == st.click) {
        call(st.click, "OnPointerClick",
             [&] { dynamic_cast<IPointerClickHandler*>(st.click)->OnPointerClick(e); });
    }
    if (st.dragging && Alive(st.drag)) {
        Component* end = FindHandler<IEndDragHandler>(&st.drag->gameObject());
        call(end, "OnEndDrag", [&] { dynamic_cast<IEndDragHandler*>(end)->OnEndDrag(e); });
    }
}

}  // namespace engine
