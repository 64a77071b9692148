#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Game;
}

namespace draw {

class OffscreenDisplay;
class WindowDisplay;

// How a game program shows itself: the command-line options shared by the game's commands.
//   --window            a window (an error when there is no display)
//   --headless          no window, nothing drawn
//   --screenshot FILE   draw offscreen (no display needed) and write FILE as PNG at the end
//   --frames N          frames to run (for a screenshot: the frame it shows)
// Without --window or --headless a program opens a window when a display exists.
struct FrontOptions {
    enum class Mode { Auto, Window, Headless };
    Mode mode = Mode::Auto;
    std::filesystem::path screenshot;
    int frames = -1;  // -1: the program's default
    int width = 1280, height = 720;

    // Takes the option at argv[i] (and its value, advancing i). Returns false when argv[i] is
    // none of these options; sets bad when it is one with a missing or wrong value.
    bool Parse(int argc, char** argv, int& i, bool& bad);
    static const char* Help();
};

// The window or the offscreen picture of a running game, as the options ask.
class Front {
  public:
    // Null when the game runs headless: asked for, or Auto without a display. error is set
    // when a window was asked for and none could be opened.
    static std::unique_ptr<Front> Start(engine::Game& game, const FrontOptions& options,
                                        std::string* error);
    ~Front();

    bool windowed() const { return window_ != nullptr; }
    // With --screenshot: draws the current frame and writes the file. True when there was
    // nothing to write or it was written.
    bool Finish(std::string* error);

  private:
    Front() = default;
    engine::Game* game_ = nullptr;
    std::filesystem::path screenshot_;
    std::unique_ptr<WindowDisplay> window_;
    std::unique_ptr<OffscreenDisplay> offscreen_;
};

// Whether the machine has a display to open a window on (an X or Wayland session).
bool DisplayAvailable();

}  // namespace draw
