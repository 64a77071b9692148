#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/OffscreenDisplay.h"
#include "platform/draw/SdlInput.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/ui/UIRect.h"
#include "race/LeftJoystick.h"
#include "race/RaceControlManager.h"
#include "race/RightJoystick.h"
#include "scenes/RaceScene.h"
#include "support/TestGame.h"

namespace {

constexpr int kW = 1280, kH = 720;

// The race scene's controls, shown, with SDL events fed as a window would get them: the
// window is half the picture's size (a high-density screen), so positions are scaled.
struct Controls {
    Controls() : display(t.game(), kW, kH) {
        scenes::RegisterRaceScene(t->sceneManager());
        t->LoadSceneNow(scenes::kRaceScene);
        t.Step();
        t->FindObjectOfType<race::RaceControlManager>()->joystickPanel->SetActive(true);
        t.Step();
        wheel = t->FindObjectOfType<race::RightJoystick>();
        sheet = t->FindObjectOfType<race::LeftJoystick>();
        input = std::make_unique<draw::SdlInput>(t.game(), &display.presenter()->registry(),
                                                 &display.presenter()->ui());
        input->SetSizes(kW / 2.0f, kH / 2.0f, kW, kH);
    }
    // Window coordinates (y down) of a point of a control, in its local units from its pivot.
    engine::Vec2 WindowPoint(engine::Component& c, engine::Vec2 local) {
        engine::Vec2 p = c.GetComponent<engine::UIRect>()->LocalToScreen(local);
        return {p.x / 2.0f, (kH - p.y) / 2.0f};
    }
    void Mouse(Uint32 type, engine::Vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        input->Handle(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, engine::Vec2 windowPoint) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = windowPoint.x / (kW / 2.0f);
        e.tfinger.y = windowPoint.y / (kH / 2.0f);
        input->Handle(e);
    }
    support::TestGame t;
    draw::OffscreenDisplay display;
    race::RightJoystick* wheel = nullptr;
    race::LeftJoystick* sheet = nullptr;
    std::unique_ptr<draw::SdlInput> input;
};

TEST(SdlInput, MouseTurnsTheWheel) {
    Controls c;
    ASSERT_NE(c.wheel, nullptr);
    // Pressed at the wheel's top, dragged to its right edge: a quarter turn clockwise.
    c.Mouse(SDL_MOUSEBUTTONDOWN, c.WindowPoint(*c.wheel, {0, 120}));
    c.Mouse(SDL_MOUSEMOTION, c.WindowPoint(*c.wheel, {120, 0}));
    c.t.Step();
    EXPECT_TRUE(c.wheel->catched);
    EXPECT_NEAR(c.wheel->currentAngle, -90.0f, 2.0f);
    c.Mouse(SDL_MOUSEBUTTONUP, c.WindowPoint(*c.wheel, {120, 0}));
    c.t.Step();
    EXPECT_FALSE(c.wheel->catched);
    EXPECT_EQ(c.wheel->currentAngle, 0.0f);
}

TEST(SdlInput, TwoFingersHoldTheWheelAndTheSheetTogether) {
    Controls c;
    ASSERT_NE(c.sheet, nullptr);
    auto* knob = c.t->Find("SheetKnob")->GetComponent<engine::UIRect>();
    // The knob's point in the sheet's own units (the sheet hangs from its top edge).
    engine::Vec2 knobOnSheet =
        *c.sheet->GetComponent<engine::UIRect>()->ScreenToLocal(knob->screenPosition());
    c.Finger(SDL_FINGERDOWN, 11, c.WindowPoint(*c.sheet, knobOnSheet + engine::Vec2(0, 10)));
    c.Finger(SDL_FINGERDOWN, 12, c.WindowPoint(*c.wheel, {0, 120}));
    c.Finger(SDL_FINGERMOTION, 11, c.WindowPoint(*c.sheet, knobOnSheet + engine::Vec2(0, -300)));
    c.Finger(SDL_FINGERMOTION, 12, c.WindowPoint(*c.wheel, {-120, 0}));
    c.t.Step();
    EXPECT_TRUE(c.sheet->catched);
    EXPECT_TRUE(c.wheel->catched);
    EXPECT_LT(c.sheet->yNormalized, -0.3f);
    // The wheel's left edge: a quarter turn counter-clockwise (-270 is the same place).
    EXPECT_NEAR(std::fmod(c.wheel->currentAngle + 360.0f, 360.0f), 90.0f, 2.0f);
    // Lifting one finger lets go of its control only.
    c.Finger(SDL_FINGERUP, 12, c.WindowPoint(*c.wheel, {-120, 0}));
    c.t.Step();
    EXPECT_FALSE(c.wheel->catched);
    EXPECT_TRUE(c.sheet->catched);
    // The mouse that SDL makes up from a touch is not a second pointer.
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    auto p = c.WindowPoint(*c.wheel, {0, 120});
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
    c.input->Handle(e);
    c.t.Step();
    EXPECT_FALSE(c.wheel->catched);
}

// Records the game's lifecycle callbacks.
struct Lifecycle : engine::Component {
    std::vector<std::string> calls;
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
};

TEST(SdlInput, KeysWindowEventsAndClosingReachTheGame) {
    support::TestGame t;
    auto& life = t->CreateObject("Life").AddComponent<Lifecycle>();
    draw::SdlInput input(t.game(), nullptr, nullptr);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    input.Handle(key);
    t.Step();
    EXPECT_TRUE(t->Service<engine::Input>().GetKeyDown(engine::KeyCode::Escape));
    key.type = SDL_KEYUP;
    input.Handle(key);
    t.Step();
    EXPECT_FALSE(t->Service<engine::Input>().GetKey(engine::KeyCode::Escape));

    // Arrow keys move the axes while held; opposite keys cancel out.
    auto press = [&](SDL_Keycode k, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        input.Handle(e);
    };
    auto& axes = t->Service<engine::Input>();
    press(SDLK_LEFT, SDL_KEYDOWN);
    EXPECT_EQ(axes.GetAxis("Horizontal"), -1.0f);
    press(SDLK_RIGHT, SDL_KEYDOWN);
    EXPECT_EQ(axes.GetAxis("Horizontal"), 0.0f);
    press(SDLK_LEFT, SDL_KEYUP);
    EXPECT_EQ(axes.GetAxis("Horizontal"), 1.0f);
    press(SDLK_UP, SDL_KEYDOWN);
    EXPECT_EQ(axes.GetAxis("Vertical"), 1.0f);
    press(SDLK_RIGHT, SDL_KEYUP);
    press(SDLK_UP, SDL_KEYUP);
    EXPECT_EQ(axes.GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(axes.GetAxis("Vertical"), 0.0f);

    // The focus a window gains as it opens is no return from another window; only one
    // gained after one lost is.
    for (Uint8 w :
         {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
          SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = w;
        input.Handle(e);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.Handle(quit);
    EXPECT_EQ(life.calls, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_TRUE(t->quitRequested());
}

}  // namespace
