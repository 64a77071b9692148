/*
 * Places nested rectangles on the screen. Each matrix is built from the parent rectangle's,
 * recursively up to a canvas or the bare screen, and the point conversions and hit test all go
 * through it. Nothing is cached, so a changed field or screen size counts at the next call.
 */
#include "platform/engine/ui/UIRect.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Affine2D.h"
#include "platform/engine/media/Screen.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

namespace {

Vec2 ScreenSize(const Component& c) {
    const Screen& s = c.game().Service<Screen>();
    return {s.width, s.height};
}

}  // namespace

Canvas* UIRect::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

// Objects without a rectangle are skipped, and their rotation and scale do not enter the matrix.
UIRect* UIRect::parentRect() const {
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (auto* r = t->gameObject().GetComponent<UIRect>()) return r;
    }
    return nullptr;
}

Rect UIRect::rect() const {
    Vec2 s = size;
    if (auto* cv = gameObject().GetComponent<Canvas>()) s = ScreenSize(*this) / cv->scaleFactor();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

glm::mat3 UIRect::LocalToScreenMatrix() const {
    if (auto* cv = gameObject().GetComponent<Canvas>()) {
        float f = cv->scaleFactor();
        Vec2 s = ScreenSize(*this) / f;
        // On a 1920 by 1080 screen at factor 2 the canvas is 960 by 540; a centre pivot lies at
        // (480, 270), which scales to pixel (960, 540).
        return Scale2D(Vec2(f)) * Translate2D(pivot * s);
    }
    glm::mat3 parent;
    Rect pr;
    if (UIRect* p = parentRect()) {
        parent = p->LocalToScreenMatrix();
        pr = p->rect();
    } else {
        Canvas* cv = canvas();
        float f = cv ? cv->scaleFactor() : 1.0f;
        Vec2 s = ScreenSize(*this) / f;
        parent = Scale2D(Vec2(f));
        pr = {0, 0, s.x, s.y};
    }
    Vec2 anchorPoint = Vec2(pr.x, pr.y) + anchor * Vec2(pr.width, pr.height);
    Vec3 xAxis = transform().localRotation * Vec3(1, 0, 0);
    float angle = std::atan2(xAxis.y, xAxis.x);
    Vec3 ls = transform().localScale;
    // Applied right to left: scale and rotation act around the pivot at the origin before it is
    // moved into the parent's rectangle.
    return parent * Translate2D(anchorPoint + anchoredPosition) * Rotate2D(angle) *
           Scale2D({ls.x, ls.y});
}

std::optional<Vec2> UIRect::ScreenToLocal(const Vec2& screenPoint, const Camera*) const {
    glm::mat3 m = LocalToScreenMatrix();
    // A zero scale here or on a rectangle above flattens the matrix, which then has no inverse.
    if (std::fabs(glm::determinant(m)) < 1e-12f) return std::nullopt;
    glm::vec3 p = glm::inverse(m) * glm::vec3(screenPoint, 1.0f);
    return Vec2(p.x, p.y);
}

Vec2 UIRect::LocalToScreen(const Vec2& localPoint) const {
    glm::vec3 p = LocalToScreenMatrix() * glm::vec3(localPoint, 1.0f);
    return {p.x, p.y};
}

bool UIRect::ContainsScreenPoint(const Vec2& screenPoint) const {
    auto local = ScreenToLocal(screenPoint);
    return local && rect().Contains(*local);
}

}  // namespace engine
