#pragma once

namespace engine {
class Game;
}  // namespace engine

namespace draw {

class Fonts;
class Painter;

// The immediate-mode interface as its last pass laid it out: windows as panels with their
// titles, buttons as grey keys with their labels, in the order they were laid out. Nothing
// is drawn in a game that has no interface pass.
class GuiView {
  public:
    void Draw(Painter& painter, Fonts* fonts, engine::Game& game) const;
};

}  // namespace draw
