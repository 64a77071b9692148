#pragma once

#include <SDL.h>

#include <memory>

#include "platform/draw/DrawRegistry.h"
#include "platform/draw/Fonts.h"
#include "platform/draw/GuiView.h"
#include "platform/draw/Painter.h"
#include "platform/draw/UiView.h"
#include "platform/draw/WorldView.h"

namespace engine {
class Game;
}

namespace draw {

// Draws one game's frame into an SDL renderer: the world through the camera, then the
// canvases. Owns what it needs between frames (the lists of what to draw, the glyph atlases,
// the vertex buffer), so a steady frame allocates nothing.
class Presenter {
  public:
    Presenter(engine::Game& game, SDL_Renderer* renderer);
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Draws the current state at the renderer's output size (not presented).
    void DrawFrame();

    DrawRegistry& registry() { return registry_; }
    const UiView& ui() const { return ui_; }
    Fonts& fonts() { return fonts_; }
    engine::Game& game() { return game_; }

  private:
    engine::Game& game_;
    SDL_Renderer* renderer_;
    Painter painter_;
    Fonts fonts_;
    DrawRegistry registry_;
    WorldView world_;
    UiView ui_;
    GuiView gui_;
};

}  // namespace draw
