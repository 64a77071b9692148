#pragma once

namespace engine {

class Game;

// The display's size in pixels (a display front sets it; the headless game keeps the default).
class Screen {
  public:
    explicit Screen(Game&) {}
    float width = 1280;
    float height = 720;
    float dpi = 160;
};

}  // namespace engine
