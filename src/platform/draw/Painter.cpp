/*
 * Collects shapes as triangles and sends them to SDL in batches. The shape methods come down to
 * Triangle or TexturedQuad, which call Use to choose the batch and then add vertices; Flush draws
 * what has gathered. A batch has one texture, one blend state and one clip, so a change of any of
 * them flushes first, which also keeps the drawing order. The last batch stays in memory until
 * something flushes it, so a frame has to end with Flush.
 */
#include "platform/draw/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace draw {

namespace {

// A multiple of both 3 and 6, so triangles and textured quads alike fill a batch exactly.
constexpr std::size_t kBatchVertices = 3 * 8192;

Uint8 Channel(float v) {
    // Adding a half rounds to the nearest value: 0.5 becomes 128. The clamp keeps the cast in
    // range.
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Segments of a circle of this radius in pixels: smooth enough, cheap for small dots.
int Segments(float radius, float sweep = 2.0f * std::numbers::pi_v<float>) {
    // Grows with the square root of the radius and with the share of the circle: radius 50 gives
    // 35.4, so 36 for a full circle, and 9 for a quarter. The clamp holds small dots at 6.
    int n = static_cast<int>(std::ceil(std::sqrt(std::max(radius, 1.0f)) * 5.0f * sweep /
                                       (2.0f * std::numbers::pi_v<float>)));
    return std::clamp(n, 6, 96);
}

}  // namespace

SDL_Color ToSdl(const engine::Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {
    vertices_.reserve(kBatchVertices);
    clips_.reserve(16);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Painter::Clear(const engine::Color& c) {
    // Waiting shapes belong before the clear; left in the batch they would appear on top of the
    // cleared picture.
    Flush();
    SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, 255);
    SDL_RenderClear(renderer_);
}

void Painter::Use(SDL_Texture* texture, bool opaque) {
    // SDL's software renderer blends an untextured triangle through a temporary surface of
    // its own (allocated and freed for each one); an opaque one it fills in place, with the
    // same pixels. So there opaque shapes go in batches of their own, drawn without blending.
    opaque = opaque && software_ && !texture;
    if (texture != texture_ || opaque != opaque_) {
        Flush();
        texture_ = texture;
        opaque_ = opaque;
    }
    // Six is the most that is added after one call, for a textured quad. Checking here, before the
    // first vertex, means no triangle is split between batches and the reserved space is never
    // outgrown.
    if (vertices_.size() + 6 > kBatchVertices) Flush();
}

void Painter::Vertex(engine::Vec2 p, SDL_Color c, engine::Vec2 uv) {
    vertices_.push_back({{p.x, p.y}, c, {uv.x, uv.y}});
}

void Painter::Flush() {
    if (vertices_.empty()) return;
    // The renderer's blend mode matters only for untextured triangles; a texture brings its own.
    if (!texture_) {
        SDL_SetRenderDrawBlendMode(renderer_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
    vertices_.clear();
}

void Painter::Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, const engine::Color& color) {
    if (color.a <= 0.0f) return;
    SDL_Color s = ToSdl(color);
    Use(nullptr, s.a == 255);
    Vertex(a, s);
    Vertex(b, s);
    Vertex(c, s);
}

void Painter::Polygon(const engine::Vec2* points, int count, const engine::Color& color) {
    // A fan from the first point, right for convex outlines. Fewer than three points draw nothing.
    for (int i = 1; i + 1 < count; ++i) Triangle(points[0], points[i], points[i + 1], color);
}

void Painter::Quad(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d,
                   const engine::Color& color) {
    Triangle(a, b, c, color);
    Triangle(a, c, d, color);
}

void Painter::Rect(float x, float y, float w, float h, const engine::Color& color) {
    Quad({x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, color);
}

void Painter::Line(engine::Vec2 a, engine::Vec2 b, float width, const engine::Color& color) {
    engine::Vec2 d = b - a;
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len <= 0.0f) return;
    // A vector across the line, half its width long: from (0, 0) to (10, 0) with width 4, n is (0,
    // 2), and the quad reaches 2 pixels to either side.
    engine::Vec2 n = engine::Vec2(-d.y, d.x) * (0.5f * width / len);
    Quad(a + n, b + n, b - n, a - n, color);
}

void Painter::Circle(engine::Vec2 centre, float radius, const engine::Color& color) {
    Pie(centre, radius, 0.0f, 2.0f * std::numbers::pi_v<float>, color);
}

void Painter::Pie(engine::Vec2 centre, float radius, float a0, float a1,
                  const engine::Color& color) {
    if (radius <= 0.0f) return;
    int n = Segments(radius, std::fabs(a1 - a0));
    // The sine is negated because y runs down the screen, so angles start at the right and go
    // counter-clockwise, with a quarter turn pointing up.
    engine::Vec2 prev = centre + radius * engine::Vec2(std::cos(a0), -std::sin(a0));
    for (int i = 1; i <= n; ++i) {
        float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        engine::Vec2 p = centre + radius * engine::Vec2(std::cos(a), -std::sin(a));
        Triangle(centre, prev, p, color);
        prev = p;
    }
}

void Painter::Ring(engine::Vec2 centre, float radius, float width, const engine::Color& color) {
    // A width beyond the radius would turn the inner edge inside out; it stops at 0 and the ring
    // becomes a disc.
    float inner = std::max(0.0f, radius - width);
    int n = Segments(radius);
    for (int i = 0; i < n; ++i) {
        float a0 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        float a1 =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) / static_cast<float>(n);
        engine::Vec2 d0(std::cos(a0), -std::sin(a0)), d1(std::cos(a1), -std::sin(a1));
        Quad(centre + d0 * inner, centre + d0 * radius, centre + d1 * radius, centre + d1 * inner,
             color);
    }
}

void Painter::RoundedRect(float x, float y, float w, float h, float radius,
                          const engine::Color& color) {
    // On whole pixels: the pieces then meet on pixel edges, where the rasteriser leaves no
    // seam between them (at fractional edges it can drop a column).
    const float left = std::round(x), top = std::round(y);
    // Rounds the far edge, not the width: x = 10.4 and w = 20.3 give edges 10 and 31, so w becomes
    // 21. Boxes that share an edge therefore still meet after rounding.
    w = std::round(x + w) - left;
    h = std::round(y + h) - top;
    x = left;
    y = top;
    // At most half the shorter side, or opposite corners would overlap: 41 by 20 with radius 15
    // gets 10. The floor keeps the inner edges on whole pixels too.
    const float r = std::floor(std::clamp(radius, 0.0f, std::min(w, h) / 2.0f));
    if (r <= 0.5f) {
        Rect(x, y, w, h, color);
        return;
    }
    constexpr float kPi = std::numbers::pi_v<float>;
    // The middle, two side strips and four quarter discs meet without overlapping, so a
    // translucent colour is not blended twice.
    Rect(x + r, y, w - 2 * r, h, color);
    Rect(x, y + r, r, h - 2 * r, color);
    Rect(x + w - r, y + r, r, h - 2 * r, color);
    Pie({x + w - r, y + r}, r, 0.0f, kPi / 2, color);
    Pie({x + r, y + r}, r, kPi / 2, kPi, color);
    Pie({x + r, y + h - r}, r, kPi, 1.5f * kPi, color);
    Pie({x + w - r, y + h - r}, r, 1.5f * kPi, 2.0f * kPi, color);
}

void Painter::TexturedQuad(SDL_Texture* texture, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 uv0,
                           engine::Vec2 uv1, const engine::Color& color) {
    if (color.a <= 0.0f) return;
    Use(texture);
    SDL_Color s = ToSdl(color);
    Vertex(p0, s, uv0);
    Vertex({p1.x, p0.y}, s, {uv1.x, uv0.y});
    Vertex(p1, s, uv1);
    Vertex(p0, s, uv0);
    Vertex(p1, s, uv1);
    Vertex({p0.x, p1.y}, s, {uv0.x, uv1.y});
}

void Painter::PushClip(float x, float y, float w, float h) {
    // Shapes already gathered must be drawn under the clip they were added with.
    Flush();
    SDL_Rect r{static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)),
               static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))};
    if (!clips_.empty()) {
        SDL_Rect out;
        // Boxes that do not meet leave an empty clip on the stack. It hides everything until
        // popped, and any clip pushed inside it stays empty.
        if (!SDL_IntersectRect(&clips_.back(), &r, &out)) out = {r.x, r.y, 0, 0};
        r = out;
    }
    clips_.push_back(r);
    ApplyClip();
}

void Painter::PopClip() {
    // What was drawn inside the clip goes out before the outer one returns. With the stack empty,
    // ApplyClip removes clipping altogether.
    Flush();
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (clips_.back().w <= 0 || clips_.back().h <= 0) {
        // SDL treats an empty rectangle as no clip: clip to one pixel off screen instead.
        SDL_Rect off{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &off);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

}  // namespace draw
