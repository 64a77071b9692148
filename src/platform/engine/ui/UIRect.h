#pragma once

#include <glm/mat3x3.hpp>
#include <optional>

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector3.h"

namespace engine {

class Camera;

// A rectangle in local coordinates: origin at the pivot, y up.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

// The rectangle of a user-interface object, in canvas units (screen pixels divided by the
// canvas's scale factor). Its pivot sits at anchoredPosition from the anchor point of the
// parent's rectangle (anchor 0..1 across the parent, default its centre). The object's
// transform adds its local z rotation and x/y scale around the pivot. An object without a
// parent rectangle is placed in its canvas, which spans the whole screen; the rectangle on
// the canvas's own object is the whole screen whatever its fields say.
class UIRect : public Component {
  public:
    Vec2 anchoredPosition{0};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchor{0.5f, 0.5f};
    // Whether pointers can hit this rectangle (it still needs an image or a pointer handler).
    bool raycastTarget = true;

    // Local rectangle around the pivot.
    Rect rect() const;
    Vec2 sizeOf() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    // Screen point to local coordinates; empty when the rectangle is degenerate (a zero
    // scale). The camera is accepted for screen-space canvases and not needed.
    std::optional<Vec2> ScreenToLocal(const Vec2& screenPoint,
                                      const Camera* camera = nullptr) const;
    Vec2 LocalToScreen(const Vec2& localPoint) const;
    bool ContainsScreenPoint(const Vec2& screenPoint) const;
    // Screen position of the pivot.
    Vec2 screenPosition() const { return LocalToScreen(Vec2(0)); }

    // Local-to-screen transform (homogeneous 2D).
    glm::mat3 LocalToScreenMatrix() const;
    // The nearest rectangle above this object, or null.
    UIRect* parentRect() const;
    // The nearest canvas on this object or above it, or null.
    class Canvas* canvas() const;
};

}  // namespace engine
