/*
 * Translates SDL events into calls on one game's Input and EventSystem services. Handle picks the
 * path by event type: pointer positions are first converted to picture pixels with y up, then go
 * to the event system under a pointer id, while keys may feed the axes, the editing queue and the
 * key states at once. A press is first offered to the open dropdown list, which the UiView drew
 * and can hit-test. State held between events is small: the finger slots, the mouse button, four
 * direction flags and whether focus was lost. SetSizes has to follow each change of window or
 * picture size, or positions are scaled wrongly.
 */
#include "platform/draw/SdlInput.h"

#include <string>

#include "platform/draw/DrawRegistry.h"
#include "platform/draw/UiView.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/InputField.h"

namespace draw {

namespace {

engine::KeyCode KeyOf(SDL_Keycode k) {
    using engine::KeyCode;
    // Letters are mapped by their distance from A, so SDLK_c gives A + 2. This needs the engine's
    // letter codes to be consecutive, as SDL's are.
    if (k >= SDLK_a && k <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    }
    // Digits work the same way, for the main row only: the keypad's digits have other SDL codes
    // and end up as None.
    if (k >= SDLK_0 && k <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    }
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        // Handle drops None, so a key without a mapping never reaches the key states.
        default:
            return KeyCode::None;
    }
}

// The editing key an SDL key is, if any.
bool EditKeyOf(SDL_Keycode k, engine::EditKey& out) {
    using engine::EditKey;
    // When the key is no editing key, out is left untouched, so callers must look at the result
    // first.
    switch (k) {
        case SDLK_LEFT:
            out = EditKey::Left;
            return true;
        case SDLK_RIGHT:
            out = EditKey::Right;
            return true;
        case SDLK_HOME:
            out = EditKey::Home;
            return true;
        case SDLK_END:
            out = EditKey::End;
            return true;
        case SDLK_BACKSPACE:
            out = EditKey::Backspace;
            return true;
        case SDLK_DELETE:
            out = EditKey::Delete;
            return true;
        case SDLK_TAB:
            out = EditKey::Tab;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = EditKey::Return;
            return true;
        default:
            return false;
    }
}

}  // namespace

// ui may be null; picking from an open dropdown list is then skipped.
SdlInput::SdlInput(engine::Game& game, const DrawRegistry*, const UiView* ui)
    : game_(game), ui_(ui) {}

void SdlInput::SetSizes(float windowW, float windowH, float pixelW, float pixelH) {
    // FromWindow divides by these two, so a window reported with no size counts as 1 instead.
    windowW_ = windowW > 0 ? windowW : 1;
    windowH_ = windowH > 0 ? windowH : 1;
    pixelW_ = pixelW;
    pixelH_ = pixelH;
}

// With a 1280x720 window and a 2560x1440 picture, the window point (640, 180) becomes x = 1280 and
// y = 1440 - 360 = 1080.
engine::Vec2 SdlInput::FromWindow(float x, float y) const {
    // The engine's pointers count from the bottom left, y up.
    return {x * pixelW_ / windowW_, pixelH_ - y * pixelH_ / windowH_};
}

// SDL gives finger positions as fractions of the window, so only the picture's size matters:
// (0.25, 0.25) on 1280x720 becomes (320, 540).
engine::Vec2 SdlInput::FromTouch(float nx, float ny) const {
    return {nx * pixelW_, pixelH_ - ny * pixelH_};
}

// The slot index serves as the finger's pointer id and stays the same until the finger lifts.
// SDL's own ids can be any number, so they are not passed on.
int SdlInput::FingerSlot(SDL_FingerID id, bool create) {
    // Known fingers are looked up first, so a finger never holds two slots.
    for (int i = 0; i < kFingers; ++i) {
        if (fingerUsed_[static_cast<std::size_t>(i)] && fingers_[static_cast<std::size_t>(i)] == id)
            return i;
    }
    // Motion and lift events come here with create false: a finger that got no slot when it went
    // down stays ignored.
    if (!create) return -1;
    // The lowest free slot is taken, so ids are reused: with fingers in slots 0 and 1, lifting the
    // first gives slot 0 to the next one down.
    for (int i = 0; i < kFingers; ++i) {
        if (!fingerUsed_[static_cast<std::size_t>(i)]) {
            fingerUsed_[static_cast<std::size_t>(i)] = true;
            fingers_[static_cast<std::size_t>(i)] = id;
            return i;
        }
    }
    return -1;  // more fingers than a hand and a half: ignored
}

// p is in picture pixels with y up, as both FromWindow and FromTouch return it. A press that picks
// an option ends here, so the event system never sees it and nothing behind the list reacts.
void SdlInput::Press(const engine::Vec2& p, int id) {
    // An open dropdown's list is drawn by the display, so the display picks its option.
    engine::Dropdown* dropdown = nullptr;
    if (ui_) {
        int row = ui_->PopupOptionAt(p, &dropdown);
        if (row >= 0 && dropdown) {
            engine::GameScope scope(game_);
            dropdown->Choose(row);
            return;
        }
    }
    game_.Service<engine::EventSystem>().Press(p, id);
}

// Gives null both when no field has the focus and when the game has no event system yet.
engine::InputField* SdlInput::focusedField() const {
    auto* events = game_.FindService<engine::EventSystem>();
    return events ? events->focusedField() : nullptr;
}

void SdlInput::Paste() {
    // SDL hands the clipboard as UTF-8; the field keeps what it can hold of it.
    if (!SDL_HasClipboardText()) return;
    // SDL allocates this copy and the caller must release it with SDL_free, which happens only
    // after Type has returned.
    char* text = SDL_GetClipboardText();
    if (!text) return;
    game_.Service<engine::EventSystem>().Type(text);
    SDL_free(text);
}

// Runs for repeated key events too, so holding Backspace or an arrow goes on editing. Shift is
// passed along with the key.
void SdlInput::EditKey(const SDL_KeyboardEvent& key) {
    engine::EditKey edit{};
    if (!EditKeyOf(key.keysym.sym, edit)) return;
    // Held keys repeat their edit; moving the focus happens once a press.
    if (key.repeat && (edit == engine::EditKey::Tab || edit == engine::EditKey::Return)) return;
    game_.Service<engine::EventSystem>().Key(edit, (key.keysym.mod & KMOD_SHIFT) != 0);
}

// Keeps one held flag for each direction and derives both axes from them, so each axis is -1, 0 or
// 1 and opposite directions cancel out.
void SdlInput::UpdateAxes(SDL_Keycode key, bool down) {
    // Returns true so that storing the flag and noting the change fit in one statement.
    auto set = [&](bool& held) {
        held = down;
        return true;
    };
    bool changed = false;
    switch (key) {
        case SDLK_LEFT:
        case SDLK_a:
            changed = set(left_);
            break;
        case SDLK_RIGHT:
        case SDLK_d:
            changed = set(right_);
            break;
        case SDLK_UP:
        case SDLK_w:
            changed = set(up_);
            break;
        case SDLK_DOWN:
        case SDLK_s:
            changed = set(down_);
            break;
        default:
            break;
    }
    // The flags are stored before this test, so key events during typing still keep them current;
    // only writing the axes is held back.
    if (!changed || focusedField()) return;
    auto& input = game_.Service<engine::Input>();
    input.SetAxis("Horizontal", static_cast<float>(right_) - static_cast<float>(left_));
    input.SetAxis("Vertical", static_cast<float>(up_) - static_cast<float>(down_));
}

void SdlInput::Handle(const SDL_Event& e) {
    auto& input = game_.Service<engine::Input>();
    auto& events = game_.Service<engine::EventSystem>();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also send mouse events made from touches. The finger events already cover
            // those, so taking both would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            input.mousePosition =
                FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            input.PressKey(engine::KeyCode::Mouse0);
            Press(input.mousePosition, kMousePointer);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.mousePosition =
                FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // Without a held button the motion only moves the pointer and drags nothing.
            if (mouseDown_) events.Drag(input.mousePosition, kMousePointer);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // A release whose press was not taken here has nothing to end.
            if (!mouseDown_) break;
            mouseDown_ = false;
            input.mousePosition =
                FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            input.ReleaseKey(engine::KeyCode::Mouse0);
            events.Release(input.mousePosition, kMousePointer);
            break;
        case SDL_MOUSEWHEEL: {
            // Over the pointer (a touchpad's two-finger scroll comes this way too); a
            // flipped wheel reports its turns the other way round.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            const engine::Vec2 steps(e.wheel.preciseX * flip, e.wheel.preciseY * flip);
            // Tested before mousePosition is written, so an event without any turn leaves the
            // pointer where it was.
            if (steps.x == 0.0f && steps.y == 0.0f) break;
            input.mousePosition =
                FromWindow(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
            // An open dropdown's list lies over what is behind it, which must not move.
            engine::Dropdown* dropdown = nullptr;
            if (ui_ && ui_->PopupOptionAt(input.mousePosition, &dropdown) >= 0) break;
            events.Scroll(input.mousePosition, steps);
            break;
        }
        case SDL_FINGERDOWN: {
            int slot = FingerSlot(e.tfinger.fingerId, true);
            // The finger goes through Press and not straight to the event system, so touches can
            // pick dropdown options too.
            if (slot >= 0) Press(FromTouch(e.tfinger.x, e.tfinger.y), slot);
            break;
        }
        case SDL_FINGERMOTION: {
            int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot >= 0) events.Drag(FromTouch(e.tfinger.x, e.tfinger.y), slot);
            break;
        }
        case SDL_FINGERUP: {
            // A lift looks the slot up without creating one; otherwise a finger beyond the tenth
            // could claim a slot just as it leaves.
            int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot < 0) break;
            events.Release(FromTouch(e.tfinger.x, e.tfinger.y), slot);
            // Frees the id for the next finger. Without this the slots would run out after ten
            // touches.
            fingerUsed_[static_cast<std::size_t>(slot)] = false;
            break;
        }
        case SDL_KEYDOWN: {
            // Axes and editing come before the repeat test: a repeat sets the same flag again, and
            // EditKey sorts out repeats itself.
            UpdateAxes(e.key.keysym.sym, true);
            EditKey(e.key);
            // From here on only the first event of a held key counts, so one press pastes once and
            // reports one PressKey.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) != 0) Paste();
            engine::KeyCode k = KeyOf(e.key.keysym.sym);
            if (k != engine::KeyCode::None) input.PressKey(k);
            break;
        }
        case SDL_KEYUP: {
            UpdateAxes(e.key.keysym.sym, false);
            engine::KeyCode k = KeyOf(e.key.keysym.sym);
            if (k != engine::KeyCode::None) input.ReleaseKey(k);
            break;
        }
        case SDL_TEXTINPUT:
            events.Type(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    // The focus a window gains as it opens is no return from elsewhere.
                    if (!focusLost_) break;
                    focusLost_ = false;
                    game_.SetFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A second loss in a row is dropped, so the game hears of focus only when it
                    // changes.
                    if (focusLost_) break;
                    focusLost_ = true;
                    game_.SetFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    game_.SetPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    game_.SetPause(false);
                    break;
                default:
                    break;
            }
            break;
        // On phones the app going to the background takes the part that minimising has on a
        // desktop.
        case SDL_APP_DIDENTERBACKGROUND:
            game_.SetPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            game_.SetPause(false);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Both events may arrive for one shutdown; the test keeps Quit from being called again
            // once it has been requested.
            if (!game_.quitRequested()) game_.Quit();
            break;
        default:
            break;
    }
}

}  // namespace draw
