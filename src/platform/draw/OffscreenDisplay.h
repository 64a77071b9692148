#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/draw/Presenter.h"

namespace engine {
class Game;
}

namespace draw {

// Draws a game into a surface in memory with SDL's software renderer: no display needed
// (screenshots, tests, benchmarks). Drawing happens when asked, not every frame.
class OffscreenDisplay {
  public:
    OffscreenDisplay(engine::Game& game, int width, int height);
    ~OffscreenDisplay();
    OffscreenDisplay(const OffscreenDisplay&) = delete;
    OffscreenDisplay& operator=(const OffscreenDisplay&) = delete;

    bool ok() const { return presenter_ != nullptr; }
    // Draws the game's current state into the surface.
    void Render();
    // Writes the surface as a PNG file; false (with the reason in error) when it cannot.
    bool SavePng(const std::filesystem::path& file, std::string* error = nullptr) const;

    // The pixel at (x, y) from the top left, as 0xAARRGGBB.
    Uint32 PixelAt(int x, int y) const;
    SDL_Surface* surface() const { return surface_; }
    Presenter* presenter() { return presenter_.get(); }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
};

}  // namespace draw
