/*
 * Opens an SDL window with a renderer and ties it to the game's loop through one system in the
 * pump phase and one in the draw phase. Each pump hands the window's sizes and queued events to
 * the input object; each draw has the presenter paint, shows the result and sleeps until the next
 * frame is due. The destructor takes it all down again, from the systems back to SDL's subsystems.
 */
#include "platform/draw/WindowDisplay.h"

#include <algorithm>
#include <cstdlib>

#include "platform/engine/core/Game.h"

namespace draw {

std::unique_ptr<WindowDisplay> WindowDisplay::Open(engine::Game& game, const std::string& title,
                                                   int width, int height, std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no display");
    // Without a display SDL falls back on drivers that show nothing: no window for a person.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error) *error = "no display (set DISPLAY or WAYLAND_DISPLAY)";
        return nullptr;
    }
    // From here on a failed step only has to return: destroying d frees what was made so far and
    // quits the subsystems.
    std::unique_ptr<WindowDisplay> d(new WindowDisplay(game));
    d->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_) return fail("no window");
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!d->renderer_) d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) return fail("no renderer");
    d->presenter_ = std::make_unique<Presenter>(game, d->renderer_);
    d->input_ = std::make_unique<SdlInput>(game, &d->presenter_->registry(), &d->presenter_->ui());
    // The systems capture the raw pointer because d itself is moved out to the caller, while the
    // object stays at the same address.
    WindowDisplay* self = d.get();
    d->pumpSystem_ = game.AddSystem(engine::Phase::Pump, [self] { self->Pump(); });
    d->drawSystem_ = game.AddSystem(engine::Phase::Draw, [self] { self->Draw(); });
    SDL_StopTextInput();
    return d;
}

WindowDisplay::~WindowDisplay() {
    game_.RemoveSystem(pumpSystem_);
    game_.RemoveSystem(drawSystem_);
    // The input object was given pointers into the presenter, and the presenter was built on the
    // renderer, so they go in this order.
    input_.reset();
    presenter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowDisplay::Pump() {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    input_->SetSizes(static_cast<float>(ww), static_cast<float>(wh), static_cast<float>(pw),
                     static_cast<float>(ph));
    SDL_Event e;
    while (SDL_PollEvent(&e)) input_->Handle(e);
    // The system's text input (and its on-screen keyboard) only while a field has the focus.
    bool typing = input_->focusedField() != nullptr;
    // SDL is told only when the focus changes between no field and some field, not on each frame.
    if (typing != typing_) {
        typing_ = typing;
        if (typing) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    }
}

double WindowDisplay::frameSeconds() const {
    if (fps_ == 0) return 0.0;
    if (fps_ > 0) return 1.0 / fps_;
    return std::max(0.0, static_cast<double>(game_.clock().frameDelta()));
}

void WindowDisplay::Draw() {
    presenter_->DrawFrame();
    SDL_RenderPresent(renderer_);
    const double seconds = frameSeconds();
    if (seconds <= 0.0) return;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    const Uint64 step = static_cast<Uint64>(seconds * static_cast<double>(freq));
    Uint64 now = SDL_GetPerformanceCounter();
    // With a step of 16 ms and a due time of 100, arriving at 110 moves the due time to 116 and
    // waits 6 ms. Arriving at 130 starts again from 130 and waits a full step, so a long stall is
    // not followed by a burst of short frames.
    if (nextFrame_ == 0 || now > nextFrame_ + step) nextFrame_ = now;  // late: start afresh
    nextFrame_ += step;
    if (nextFrame_ > now) {
        SDL_Delay(static_cast<Uint32>((nextFrame_ - now) * 1000 / freq));
    }
}

}  // namespace draw
