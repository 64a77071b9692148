/*
 * Turns drags and wheel steps into a normalised position, and works out the content's anchored
 * position from it. The input handlers pass their result to SetNormalizedPosition, which clamps
 * and stores it, moves the content and then raises onValueChanged. LateUpdate repeats the placing
 * without an event, so on a scrolled axis the stored position decides where the content sits, not
 * the content's own coordinates. ContentAlive has to run before anything measures the content,
 * which may have been destroyed meanwhile.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"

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

// Listeners run after the content has moved. A position that clamps to the current one, such as
// 1.5 while at 1, neither moves nor raises; without content the position is still stored and
// raised.
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    // A position that is no number leaves that axis where it is.
    if (!std::isfinite(p.x)) p.x = position_.x;
    if (!std::isfinite(p.y)) p.y = position_.y;
    p = {Mathf::Clamp01(p.x), Mathf::Clamp01(p.y)};
    if (p == position_) return;
    position_ = p;
    Place();
    onValueChanged.Raise(position_);
}

bool ScrollRect::Measure(Rect& view, Rect& box) const {
    const UIRect* self = GetComponent<UIRect>();
    const UIRect* parent = content ? content->parentRect() : nullptr;
    if (!self || !parent) return false;
    if (parent == self) {
        view = self->rect();  // the common case: the content sits right in the view
    } else {
        // The content's parent is not the view itself, so the view's corners go through screen
        // space into that parent; the box around them is taken because a rotation in between can
        // tilt the view.
        const glm::mat3 toParent =
            glm::inverse(parent->LocalToScreenMatrix()) * self->LocalToScreenMatrix();
        const Rect r = self->rect();
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (Vec2 c : {Vec2(r.xMin(), r.yMin()), Vec2(r.xMax(), r.yMin()), Vec2(r.xMin(), r.yMax()),
                       Vec2(r.xMax(), r.yMax())}) {
            const glm::vec3 q = toParent * glm::vec3(c, 1.0f);
            x0 = std::min(x0, q.x);
            y0 = std::min(y0, q.y);
            x1 = std::max(x1, q.x);
            y1 = std::max(y1, q.y);
        }
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
            return false;
        view = {x0, y0, x1 - x0, y1 - y0};
    }
    const Rect pr = parent->rect();
    const Rect r = content->rect();
    const Vec3 scale = content->transform().localScale;
    const Vec2 at =
        Vec2(pr.x, pr.y) + content->anchor * Vec2(pr.width, pr.height) + content->anchoredPosition;
    const float w = r.width * std::fabs(scale.x), h = r.height * std::fabs(scale.y);
    // A negative scale mirrors the rectangle about its pivot, so the lower edge is the smaller
    // scaled one: -20..80 at scale -1 becomes -80..20.
    box = {at.x + std::min(r.xMin() * scale.x, r.xMax() * scale.x),
           at.y + std::min(r.yMin() * scale.y, r.yMax() * scale.y), w, h};
    return true;
}

Vec2 ScrollRect::Hidden() const {
    Rect view, box;
    if (!Measure(view, box)) return Vec2(0);
    return {std::max(0.0f, box.width - view.width), std::max(0.0f, box.height - view.height)};
}

bool ScrollRect::ContentAlive() {
    if (content != seen_) {
        seen_ = content;
        seenHandle_ = content ? content->handle() : Handle{};
    }
    // Resolves the handle taken when this pointer was first seen, rather than reading through
    // content, which may dangle by now.
    if (content && game().Resolve(seenHandle_) != content) content = seen_ = nullptr;
    return content != nullptr;
}

void ScrollRect::Place() {
    if (!ContentAlive()) return;
    Rect view, box;
    if (!Measure(view, box)) return;
    if (horizontal) {
        const float hidden = std::max(0.0f, box.width - view.width);
        const float move = view.xMin() - position_.x * hidden - box.xMin();
        if (move != 0.0f) content->anchoredPosition.x += move;
    }
    if (vertical) {
        const float hidden = std::max(0.0f, box.height - view.height);
        // With a view 100 high and content 300 high, 200 is hidden; position 0.25 puts the
        // content's top 0.75 * 200 = 150 above the view's top.
        const float move = view.yMax() + (1.0f - position_.y) * hidden - box.yMax();
        if (move != 0.0f) content->anchoredPosition.y += move;
    }
}

void ScrollRect::LateUpdate() {
    Place();
}

// The parent's space stays still while the content scrolls; in the content's own space the drag
// would shift its own reference point.
std::optional<Vec2> ScrollRect::PointerInContentParent(const Vec2& screenPoint) const {
    const UIRect* parent = content ? content->parentRect() : nullptr;
    if (!parent) return std::nullopt;
    return parent->ScreenToLocal(screenPoint);
}

void ScrollRect::OnBeginDrag(PointerEvent& e) {
    // Measured from the press, so the content catches up with the finger's first stretch.
    auto start = ContentAlive() ? PointerInContentParent(e.pressPosition) : std::nullopt;
    dragging_ = start.has_value();
    if (!dragging_) return;
    dragPointer_ = e.pointerId;
    dragStartPointer_ = *start;
    dragStartPosition_ = position_;
}

void ScrollRect::OnDrag(PointerEvent& e) {
    if (!dragging_ || e.pointerId != dragPointer_ || !ContentAlive()) return;
    auto now = PointerInContentParent(e.position);
    if (!now) return;
    // Counted from the drag's start, not the last event: with 200 hidden, 50 up from position 1
    // gives 0.75, and a pointer gone past an end must come back before the content moves again.
    const Vec2 moved = *now - dragStartPointer_;
    const Vec2 hidden = Hidden();
    Vec2 p = position_;
    // The content follows the pointer: a finger going up brings the lower rows in.
    if (horizontal && hidden.x > 0.0f) p.x = dragStartPosition_.x - moved.x / hidden.x;
    if (vertical && hidden.y > 0.0f) p.y = dragStartPosition_.y - moved.y / hidden.y;
    SetNormalizedPosition(p);
}

void ScrollRect::OnScroll(PointerEvent& e) {
    if (!ContentAlive()) return;
    const Vec2 hidden = Hidden();
    Vec2 step = e.scrollDelta * scrollSensitivity;
    // A view that scrolls only sideways takes the common wheel's turns too.
    if (horizontal && !vertical && step.x == 0.0f) step.x = -step.y;
    Vec2 p = position_;
    if (horizontal && hidden.x > 0.0f) p.x += step.x / hidden.x;
    // One step of 40 with 200 hidden adds 0.2.
    if (vertical && hidden.y > 0.0f) p.y += step.y / hidden.y;
    SetNormalizedPosition(p);
}

}  // namespace engine
