#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIRect.h"
#include "race/DualJoystickBoatController.h"
#include "race/LeftJoystick.h"
#include "race/RightJoystick.h"
#include "support/TestGame.h"

namespace {

using engine::Vec2;

// The two controls on a 1280 x 720 canvas: the wheel in the middle of the screen, the sheet
// slider hanging from the top with its knob 70 units down and travelling to the bottom.
struct ControlsRig {
    explicit ControlsRig(engine::Game& g) {
        engine::Game::BuildScope build(g);
        auto& canvas = g.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>().referenceResolution = {1280, 720};

        auto& wheelObject = g.CreateObject("Wheel", &canvas.transform());
        wheelRect = &wheelObject.AddComponent<engine::UIRect>();
        wheelRect->size = {300, 300};
        wheelObject.AddComponent<engine::Image>();
        auto& hub = g.CreateObject("Hub", &wheelObject.transform());
        hub.AddComponent<engine::UIRect>().size = {60, 60};
        hub.AddComponent<engine::Image>();
        wheel = &wheelObject.AddComponent<race::RightJoystick>();

        auto& sheetObject = g.CreateObject("Sheet", &canvas.transform());
        sheetRect = &sheetObject.AddComponent<engine::UIRect>();
        sheetRect->anchor = {0.1f, 1.0f};
        sheetRect->pivot = {0.5f, 1.0f};
        sheetRect->size = {120, 720};
        sheetObject.AddComponent<engine::Image>();
        auto& knob = g.CreateObject("Knob", &sheetObject.transform());
        knobRect = &knob.AddComponent<engine::UIRect>();
        knobRect->anchor = {0.5f, 1.0f};
        knobRect->anchoredPosition = {0, -70};
        knobRect->size = {90, 90};
        knobImage = &knob.AddComponent<engine::Image>();
        knobImage->color = engine::Color::Clear();
        rope = &g.CreateObject("Rope", &sheetObject.transform());
        rope->AddComponent<engine::UIRect>().size = {20, 100};
        sheet = &sheetObject.AddComponent<race::LeftJoystick>();
        sheet->freeRope = rope;

        auto& controls = g.CreateObject("Controls");
        dual = &controls.AddComponent<race::DualJoystickBoatController>();
        dual->leftJoystick = sheet;
        dual->rightJoystick = wheel;
        events = &g.Service<engine::EventSystem>();
    }
    // A point at the wheel's rim for a wheel angle (0 top, 90 left).
    Vec2 Rim(float angle) const {
        const float a = angle * engine::Mathf::Deg2Rad;
        return wheelRect->LocalToScreen(Vec2(-std::sin(a), std::cos(a)) * 120.0f);
    }
    Vec2 SheetAt(float localY) const { return sheetRect->LocalToScreen({0, localY}); }

    engine::UIRect* wheelRect;
    engine::UIRect* sheetRect;
    engine::UIRect* knobRect;
    engine::Image* knobImage;
    engine::GameObject* rope;
    race::RightJoystick* wheel;
    race::LeftJoystick* sheet;
    race::DualJoystickBoatController* dual;
    engine::EventSystem* events;
};

TEST(HelmWheel, FingerAtTheRightEdgeClosesTheGapByAFifteenthEachFrame) {
    support::TestGame t;
    ControlsRig rig(t.game());
    t.Step();
    rig.events->Press(rig.wheelRect->LocalToScreen({150, 0}), 1);
    t.Step();
    EXPECT_TRUE(rig.wheel->catched);
    EXPECT_FLOAT_EQ(rig.wheel->currentAngle, -90.0f);
    t.Step(59);  // 60 frames of smoothing including the press frame
    EXPECT_NEAR(rig.wheel->inputVector.x, -90.0f * (1.0f - std::pow(1.0f - 4.0f / 60.0f, 60.0f)),
                1e-3f);
    EXPECT_NEAR(rig.wheel->inputVector.x, -88.57f, 0.01f);
    EXPECT_NEAR(rig.dual->controlAxis.y, rig.wheel->inputVector.x, 2.0f);
}

TEST(HelmWheel, AnglesAroundTheWheel) {
    support::TestGame t;
    ControlsRig rig(t.game());
    t.Step();
    rig.events->Press(rig.Rim(0), 1);
    const std::pair<float, float> cases[] = {{60, 60}, {-90, -90}, {-180, -180}, {-200, -200}};
    for (auto [angle, expected] : cases) {
        rig.events->Drag(rig.Rim(angle), 1);
        t.Step();
        EXPECT_NEAR(rig.wheel->currentAngle, expected, 1e-3f) << angle;
    }
}

// After a release the wheel unwinds the way it was wound, never turning the helm the other
// way, and ends centred rather than on a whole turn.
void ExpectUnwindsToTheCentre(ControlsRig& rig, support::TestGame& t, float from,
                              const char* what) {
    float last = std::fabs(rig.wheel->inputVector.x);
    float largest = 0.0f;
    for (int i = 0; i < 240; ++i) {
        t.Step();
        const float value = rig.wheel->inputVector.x;
        EXPECT_GE(value * from, 0.0f) << what << " frame " << i;
        EXPECT_LE(std::fabs(value), last + 1e-4f) << what << " frame " << i;
        last = std::fabs(value);
        largest = std::max(largest, std::fabs(rig.dual->controlAxis.y));
    }
    EXPECT_LE(largest, 180.0f) << what;  // the boat never reads a helm beyond half a turn
    EXPECT_NEAR(rig.wheel->inputVector.x, 0.0f, 0.01f) << what;
    EXPECT_NEAR(rig.dual->controlAxis.y, 0.0f, 0.01f) << what;
}

TEST(HelmWheel, ReleasedPastHalfATurnUnwindsToTheCentreNotAWholeTurn) {
    support::TestGame t;
    ControlsRig rig(t.game());
    t.Step();
    rig.events->Press(rig.Rim(0), 1);
    // Clockwise past the bottom, a few degrees at a time.
    for (float a = -10; a >= -200; a -= 10) {
        rig.events->Drag(rig.Rim(a), 1);
        t.Step(10);
    }
    t.Step(120);
    ASSERT_NEAR(rig.wheel->inputVector.x, -200.0f, 0.1f);
    // What reaches the boat is held at half a turn.
    EXPECT_FLOAT_EQ(rig.dual->controlAxis.y, -180.0f);
    rig.events->Release(rig.Rim(-200), 1);
    t.Step();
    EXPECT_FALSE(rig.wheel->catched);
    EXPECT_FLOAT_EQ(rig.wheel->currentAngle, 0.0f);
    EXPECT_LT(rig.wheel->inputVector.x, -180.0f);  // still turning the same way
    ExpectUnwindsToTheCentre(rig, t, -200.0f, "wound to -200");
}

TEST(HelmWheel, ReleasedAtAnyWindingUnwindsToTheCentre) {
    for (float wound : {180.0f, -180.0f, 250.0f, -540.0f}) {
        support::TestGame t;
        ControlsRig rig(t.game());
        t.Step();
        rig.events->Press(rig.Rim(0), 1);
        t.Step();
        rig.wheel->inputVector.x = wound;  // as left by a finger that circled the wheel
        rig.events->Release(rig.Rim(0), 1);
        const std::string what = "wound to " + std::to_string(wound);
        ExpectUnwindsToTheCentre(rig, t, wound, what.c_str());
    }
}

TEST(HelmWheel, PressOnADegenerateWheelDoesNothing) {
    support::TestGame t;
    ControlsRig rig(t.game());
    t.Step();
    engine::PointerEvent e;
    e.position = rig.Rim(90);
    rig.wheel->transform().localScale = {0, 0, 1};
    rig.wheel->OnPointerDown(e);
    EXPECT_FALSE(rig.wheel->catched);
    EXPECT_FLOAT_EQ(rig.wheel->currentAngle, 0.0f);
}

struct SheetCase {
    const char* what;
    float pressY;  // slider's local height of the press (the knob rests at -70)
    float dragY;
    bool caught;
    float value;
};

constexpr SheetCase kSheet[] = {
    {"pulled to the bottom of its travel", -58, -708, true, -1.0f},
    {"pulled beyond it", -58, -2000, true, -1.0f},
    {"half way", -58, -383, true, -0.5f},
    {"pushed above the rest position", -58, 200, true, 0.0f},
    {"a press below the knob does not catch it", -200, -708, false, 0.0f},
};

TEST(SheetSlider, PullsTheSheet) {
    for (const SheetCase& c : kSheet) {
        support::TestGame t;
        ControlsRig rig(t.game());
        t.Step();
        rig.events->Press(rig.SheetAt(c.pressY), 2);
        rig.events->Drag(rig.SheetAt(c.dragY), 2);
        t.Step(2);
        EXPECT_EQ(rig.sheet->catched, c.caught) << c.what;
        EXPECT_NEAR(rig.sheet->yNormalized, c.value, 1e-4f) << c.what;
        EXPECT_NEAR(rig.dual->controlAxis.x, c.value, 1e-4f) << c.what;
        if (c.caught) {
            EXPECT_FALSE(rig.rope->activeSelf()) << c.what;
            EXPECT_EQ(rig.knobImage->color, engine::Color::White()) << c.what;
        }
    }
}

TEST(SheetSlider, ReleaseEasesTheSheetAtOnceWhileTheKnobGlidesBack) {
    support::TestGame t({.frameDelta = 1.0f / 64});
    ControlsRig rig(t.game());
    t.Step();
    rig.events->Press(rig.SheetAt(-58), 2);
    rig.events->Drag(rig.SheetAt(-383), 2);
    t.Step(2);
    ASSERT_NEAR(rig.sheet->yNormalized, -0.5f, 1e-4f);
    ASSERT_FLOAT_EQ(rig.knobRect->anchoredPosition.y, -395.0f);

    rig.events->Release(rig.SheetAt(-383), 2);
    t.Step();  // the release, and the first glide step
    EXPECT_EQ(rig.sheet->GetInputDirection(), engine::Vec3(0));
    t.Step();
    EXPECT_TRUE(rig.sheet->ropeLeft);

    // 325 units at 1000 a second: 21 frames of 1/64 s.
    t.Step(17);
    EXPECT_TRUE(rig.sheet->ropeLeft);
    EXPECT_LT(rig.knobRect->anchoredPosition.y, -70.0f);
    t.Step(2);
    EXPECT_FALSE(rig.sheet->ropeLeft);
    EXPECT_FLOAT_EQ(rig.dual->controlAxis.x, 0.0f);
    EXPECT_TRUE(rig.rope->activeSelf());
    EXPECT_EQ(rig.knobImage->color, engine::Color::Clear());

    // A new press catches the knob where it rests.
    rig.events->Press(rig.SheetAt(rig.knobRect->anchoredPosition.y + 5), 2);
    t.Step();
    EXPECT_TRUE(rig.sheet->catched);
}

TEST(DualJoystick, MissingControlsAreReportedAndReadZero) {
    support::TestGame t;
    std::vector<std::string> errors;
    auto c = t->log().logMessageReceived.Connect([&](engine::LogLevel l, const std::string& m) {
        if (l == engine::LogLevel::Error) errors.push_back(m);
    });
    auto& dual = t->CreateObject("Controls").AddComponent<race::DualJoystickBoatController>();
    t.Step(5);
    EXPECT_EQ(dual.controlAxis, Vec2(0));
    EXPECT_EQ(errors, (std::vector<std::string>{"The left joystick is not attached.",
                                                "The right joystick is not attached."}));
}

}  // namespace
