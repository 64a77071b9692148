#include "platform/engine/ui/UIRect.h"

#include <cmath>

#include "platform/engine/core/Game.h"
#include "platform/engine/media/Screen.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

namespace {

glm::mat3 Translate(const Vec2& t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

glm::mat3 Scale(const Vec2& s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}

glm::mat3 Rotate(float radians) {
    glm::mat3 m(1.0f);
    float c = std::cos(radians), s = std::sin(radians);
    m[0][0] = c;
    m[0][1] = s;
    m[1][0] = -s;
    m[1][1] = c;
    return m;
}

Vec2 ScreenSize(const Component& c) {
    const Screen& s = c.game().Service<Screen>();
    return {s.width, s.height};
}

}  // namespace

Canvas* UIRect::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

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
        return Scale(Vec2(f)) * Translate(pivot * s);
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
        parent = Scale(Vec2(f));
        pr = {0, 0, s.x, s.y};
    }
    Vec2 anchorPoint = Vec2(pr.x, pr.y) + anchor * Vec2(pr.width, pr.height);
    Vec3 xAxis = transform().localRotation * Vec3(1, 0, 0);
    float angle = std::atan2(xAxis.y, xAxis.x);
    Vec3 ls = transform().localScale;
    return parent * Translate(anchorPoint + anchoredPosition) * Rotate(angle) * Scale({ls.x, ls.y});
}

std::optional<Vec2> UIRect::ScreenToLocal(const Vec2& screenPoint, const Camera*) const {
    glm::mat3 m = LocalToScreenMatrix();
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
