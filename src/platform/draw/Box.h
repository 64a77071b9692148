#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/math/Vector3.h"

namespace draw {

// A user-interface rectangle on screen (pixels, y down), possibly turned: the corner of its
// local minimum and the screen vectors of its width and height (height pointing up the
// rectangle). At(u, v) is the point u across and v up, both 0..1.
struct Box {
    engine::Vec2 origin{0};
    engine::Vec2 across{0};
    engine::Vec2 up{0};

    engine::Vec2 At(float u, float v) const { return origin + across * u + up * v; }
    engine::Vec2 centre() const { return At(0.5f, 0.5f); }
    float width() const { return std::sqrt(across.x * across.x + across.y * across.y); }
    float height() const { return std::sqrt(up.x * up.x + up.y * up.y); }
    float minSide() const { return std::min(width(), height()); }
    // Screen bounds.
    float left() const { return std::min({At(0, 0).x, At(1, 0).x, At(0, 1).x, At(1, 1).x}); }
    float right() const { return std::max({At(0, 0).x, At(1, 0).x, At(0, 1).x, At(1, 1).x}); }
    float top() const { return std::min({At(0, 0).y, At(1, 0).y, At(0, 1).y, At(1, 1).y}); }
    float bottom() const { return std::max({At(0, 0).y, At(1, 0).y, At(0, 1).y, At(1, 1).y}); }
};

}  // namespace draw
