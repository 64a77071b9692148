#pragma once

#include <SDL.h>

#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace draw {

// Filled shapes and textured quads on one SDL renderer, in screen pixels (origin top left,
// y down). Triangles are batched into one reused vertex buffer and sent with
// SDL_RenderGeometry when the texture changes, the clip changes or the frame ends, so a steady
// frame allocates nothing. On SDL's software renderer opaque shapes are drawn without blending
// (the same pixels, and no temporary surface for each triangle).
class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }

    void Clear(const engine::Color& c);
    void Triangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, const engine::Color& color);
    // A convex polygon, fanned from its first point.
    void Polygon(const engine::Vec2* points, int count, const engine::Color& color);
    void Quad(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d,
              const engine::Color& color);
    void Rect(float x, float y, float w, float h, const engine::Color& color);
    void Line(engine::Vec2 a, engine::Vec2 b, float width, const engine::Color& color);
    void Circle(engine::Vec2 centre, float radius, const engine::Color& color);
    void Ring(engine::Vec2 centre, float radius, float width, const engine::Color& color);
    // An arc of a disc from angle a0 to a1 (radians, counter-clockwise on screen).
    void Pie(engine::Vec2 centre, float radius, float a0, float a1, const engine::Color& color);
    void RoundedRect(float x, float y, float w, float h, float radius, const engine::Color& color);

    // A textured quad: screen corners and texture coordinates 0..1, tinted by colour.
    void TexturedQuad(SDL_Texture* texture, engine::Vec2 p0, engine::Vec2 p1, engine::Vec2 uv0,
                      engine::Vec2 uv1, const engine::Color& color);

    // Clipping to a screen rectangle (nested clips intersect); PopClip restores the outer one.
    void PushClip(float x, float y, float w, float h);
    void PopClip();

    // Sends what is batched.
    void Flush();

  private:
    void Use(SDL_Texture* texture, bool opaque = false);
    void Vertex(engine::Vec2 p, SDL_Color c, engine::Vec2 uv = {0, 0});
    void ApplyClip();

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    bool software_ = false;
    bool opaque_ = false;  // the batch is of opaque shapes, drawn without blending
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Rect> clips_;
};

SDL_Color ToSdl(const engine::Color& c);

}  // namespace draw
