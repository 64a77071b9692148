#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/engine/math/Vector3.h"

namespace engine {
class Game;
class InputField;
}  // namespace engine

namespace draw {

class DrawRegistry;
class UiView;

// Turns SDL's events into the engine's: mouse and fingers into pointer presses, drags and
// releases (each finger its own pointer, so the wheel and the sheet are held together), the
// mouse wheel into scroll steps at the pointer, keys into key presses (Escape is the phone's
// Back key), typed text, Ctrl+V (the clipboard) and the editing keys (arrows, Home, End,
// Backspace, Delete, Tab, Return) into the event system's queue for the focused field, the
// arrow keys (and A, D, W, S) into the axes "Horizontal" and "Vertical" while no field has the
// focus, window focus and minimising into the game's focus and pause callbacks (a focus gained
// counts only after one was lost: the focus a window gets as it opens is none), closing into
// Quit.
// Positions are scaled from window coordinates to the drawn picture's pixels.
class SdlInput {
  public:
    // The mouse's pointer id (fingers count from 0).
    static constexpr int kMousePointer = -1;

    // registry: unused (the event system keeps the focus).
    SdlInput(engine::Game& game, const DrawRegistry* registry, const UiView* ui);

    // Window size in SDL's event coordinates and the picture's size in pixels.
    void SetSizes(float windowW, float windowH, float pixelW, float pixelH);

    void Handle(const SDL_Event& e);

    // The focused input field, if any (for turning the system's text input on and off).
    engine::InputField* focusedField() const;

  private:
    engine::Vec2 FromWindow(float x, float y) const;
    engine::Vec2 FromTouch(float nx, float ny) const;
    int FingerSlot(SDL_FingerID id, bool create);
    void Press(const engine::Vec2& p, int id);
    void Paste();
    void EditKey(const SDL_KeyboardEvent& key);
    void UpdateAxes(SDL_Keycode key, bool down);

    engine::Game& game_;
    const UiView* ui_;
    float windowW_ = 1280, windowH_ = 720, pixelW_ = 1280, pixelH_ = 720;
    bool mouseDown_ = false;
    bool focusLost_ = false;
    bool left_ = false, right_ = false, up_ = false, down_ = false;
    static constexpr int kFingers = 10;
    std::array<SDL_FingerID, kFingers> fingers_{};
    std::array<bool, kFingers> fingerUsed_{};
};

}  // namespace draw
