#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw/Presenter.h"
#include "platform/draw/SdlInput.h"

namespace engine {
class Game;
}

namespace draw {

// A window on the machine's display: each frame it takes SDL's events into the engine (pump
// phase, before the game's input phase), and in the draw phase draws the frame, shows it and
// waits out the rest of the frame's time, so the game runs at its own frame rate (one frame
// for each step of its clock's frame delta: 60 a second by default) and its time keeps pace
// with the player's. An accelerated renderer where the machine has one, SDL's software one
// otherwise.
class WindowDisplay {
  public:
    // A null result when there is no display (the reason in error).
    static std::unique_ptr<WindowDisplay> Open(engine::Game& game, const std::string& title,
                                               int width, int height, std::string* error);
    ~WindowDisplay();
    WindowDisplay(const WindowDisplay&) = delete;
    WindowDisplay& operator=(const WindowDisplay&) = delete;

    // Frames a second the draw phase paces to, in place of the game's (0: as fast as it goes).
    void SetFrameRate(int fps) { fps_ = fps; }
    // Seconds a frame is paced to (0: not paced).
    double frameSeconds() const;
    Presenter& presenter() { return *presenter_; }
    SDL_Window* window() const { return window_; }

  private:
    WindowDisplay(engine::Game& game) : game_(game) {}
    void Pump();
    void Draw();

    engine::Game& game_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<SdlInput> input_;
    std::uint64_t pumpSystem_ = 0, drawSystem_ = 0;
    int fps_ = -1;  // -1: the game's frame rate
    Uint64 nextFrame_ = 0;
    bool typing_ = false;
};

}  // namespace draw
