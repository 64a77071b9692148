/*
 * Turns a rendered offscreen picture into something a test can assert on. A user-interface
 * rectangle is mapped to a pixel box, and the pixels in that box are counted by a colour
 * predicate, which sees channels scaled to 0..1.
 */
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/draw/OffscreenDisplay.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/ui/UIRect.h"

namespace drawtest {

struct Rgb {
    float r, g, b;
};

inline Rgb PixelOf(const draw::OffscreenDisplay& d, int x, int y) {
    Uint32 v = d.PixelAt(x, y);
    return {static_cast<float>((v >> 16) & 0xFF) / 255.0f,
            static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

// A screen rectangle in picture pixels (top left origin).
struct PixelBox {
    int left, top, right, bottom;
};

// Where a user-interface object's rectangle lands in the picture.
inline PixelBox BoxOf(const engine::UIRect& r, int height) {
    // Screen y grows upwards and picture y downwards, so the larger y gives the top: at height
    // 600, y 100 to 150 becomes rows 450 to 500.
    engine::Rect local = r.rect();
    engine::Vec2 a = r.LocalToScreen({local.xMin(), local.yMin()});
    engine::Vec2 b = r.LocalToScreen({local.xMax(), local.yMax()});
    return {static_cast<int>(std::min(a.x, b.x)), height - static_cast<int>(std::max(a.y, b.y)),
            static_cast<int>(std::max(a.x, b.x)), height - static_cast<int>(std::min(a.y, b.y))};
}

inline int CountPixels(const draw::OffscreenDisplay& d, const PixelBox& box,
                       const std::function<bool(Rgb)>& pred) {
    int n = 0;
    // Right and bottom are exclusive.
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) n += pred(PixelOf(d, x, y)) ? 1 : 0;
    }
    return n;
}

inline bool NearWhite(Rgb c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}

}  // namespace drawtest
