/*
 * Turns command-line options into a way of showing a game: a window, an offscreen picture or
 * nothing. Parse fills the options one argument at a time, Start makes at most one of the two
 * displays from them, and Finish draws and saves a picture only when Start made the offscreen one.
 */
#include "platform/draw/Front.h"

#include <cstdlib>
#include <string_view>

#include "platform/draw/OffscreenDisplay.h"
#include "platform/draw/WindowDisplay.h"
#include "platform/engine/core/Game.h"

namespace draw {

bool FrontOptions::Parse(int argc, char** argv, int& i, bool& bad) {
    std::string_view a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--window") {
        mode = Mode::Window;
    } else if (a == "--headless") {
        mode = Mode::Headless;
    } else if (a == "--screenshot") {
        if (!hasValue || std::string_view(argv[i + 1]).empty()) {
            bad = true;
            return true;
        }
        screenshot = argv[++i];
    } else if (a == "--frames") {
        char* end = nullptr;
        // A missing value leaves end null and n at -1, so it is refused below; "12x" stops at the
        // x and is refused too. The upper limit keeps the cast to int in range.
        long n = hasValue ? std::strtol(argv[i + 1], &end, 10) : -1;
        if (!hasValue || !end || *end != '\0' || n < 0 || n > 100000000L) {
            bad = true;
            return true;
        }
        frames = static_cast<int>(n);
        ++i;
    } else {
        return false;
    }
    return true;
}

const char* FrontOptions::Help() {
    return "  --window           show the game in a window (the default when a display exists)\n"
           "  --headless         run without a window\n"
           "  --screenshot FILE  draw offscreen and write the last frame to FILE (PNG)\n"
           "  --frames N         frames to run\n";
}

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

std::unique_ptr<Front> Front::Start(engine::Game& game, const FrontOptions& options,
                                    std::string* error) {
    std::unique_ptr<Front> f(new Front());
    f->game_ = &game;
    // A screenshot file wins over the mode, so --headless together with --screenshot still draws
    // offscreen.
    if (!options.screenshot.empty()) {
        f->screenshot_ = options.screenshot;
        f->offscreen_ = std::make_unique<OffscreenDisplay>(game, options.width, options.height);
        if (!f->offscreen_->ok()) {
            if (error) *error = "cannot draw offscreen";
            return nullptr;
        }
        return f;
    }
    if (options.mode == FrontOptions::Mode::Headless) return nullptr;
    if (options.mode == FrontOptions::Mode::Auto && !DisplayAvailable()) return nullptr;
    std::string why;
    f->window_ = WindowDisplay::Open(game, "Regatta", options.width, options.height, &why);
    if (!f->window_) {
        // In Auto mode a window that fails to open is no error: the reason is dropped and the null
        // result means running headless.
        if (options.mode == FrontOptions::Mode::Window && error) *error = why;
        return nullptr;
    }
    return f;
}

Front::~Front() = default;

bool Front::Finish(std::string* error) {
    if (!offscreen_) return true;
    offscreen_->Render();
    return offscreen_->SavePng(screenshot_, error);
}

}  // namespace draw
