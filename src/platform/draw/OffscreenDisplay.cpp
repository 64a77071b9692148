/*
 * Draws a game into memory through a chain of three: a surface, a software renderer that writes
 * into it and a Presenter that draws with that renderer. The constructor builds them in this order
 * and stops at the first failure, so the Presenter exists only when the other two do. SavePng and
 * PixelAt read whatever the last Render left in the surface.
 */
#include "platform/draw/OffscreenDisplay.h"

#include <SDL_image.h>

#include "platform/engine/core/Game.h"
#include "platform/engine/media/Screen.h"

namespace draw {

OffscreenDisplay::OffscreenDisplay(engine::Game& game, int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        game.log().Error(std::string("display: no offscreen surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        game.log().Error(std::string("display: no software renderer: ") + SDL_GetError());
        return;
    }
    // Sets the size in the game's own Screen service before the Presenter is made.
    auto& screen = game.Service<engine::Screen>();
    screen.width = static_cast<float>(width);
    screen.height = static_cast<float>(height);
    presenter_ = std::make_unique<Presenter>(game, renderer_);
}

OffscreenDisplay::~OffscreenDisplay() {
    // Taken down in reverse order, since each part uses the next.
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenDisplay::Render() {
    if (!presenter_) return;
    presenter_->DrawFrame();
    SDL_RenderPresent(renderer_);
}

bool OffscreenDisplay::SavePng(const std::filesystem::path& file, std::string* error) const {
    if (!surface_) {
        if (error) *error = "no picture";
        return false;
    }
    if (IMG_SavePNG(surface_, file.c_str()) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

Uint32 OffscreenDisplay::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    SDL_LockSurface(surface_);
    // The pitch is in bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
    SDL_UnlockSurface(surface_);
    return v;
}

}  // namespace draw
