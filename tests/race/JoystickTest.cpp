#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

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

TEST(HelmWheel, FingerTurnedToTheRightEdgeClosesTheGapByAFifteenthEachFrame) {
    support::TestGame t;
    ControlsRig rig(t.game());
    t.Step();
    rig.events->Press(rig.Rim(0), 1);
    rig.events->Drag(rig.Rim(-45), 1);
    rig.events->Drag(rig.Rim(-90), 1);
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

// Every frame the wheel stays between its stops, and on the side of the wheel it ends on
// (no swing through the centre on the way).
void StepHeld(ControlsRig& rig, support::TestGame& t, int frames, float side, const char* what) {
    for (int i = 0; i < frames; ++i) {
        t.Step();
        const float value = rig.wheel->inputVector.x;
        ASSERT_LE(std::fabs(value), race::RightJoystick::kStop) << what;
        ASSERT_GE(value * side, -1e-3f) << what << " swung to " << value;
    }
}

struct WheelPath {
    const char* name;
    std::vector<float> rim;  // the finger's rim angles in turn, counted on through whole turns
    float settles;
};

void PrintTo(const WheelPath& p, std::ostream* os) {
    *os << p.name;
}

std::vector<float> Sweep(float from, float to, float step) {
    std::vector<float> out;
    for (float a = from; step > 0 ? a <= to : a >= to; a += step) out.push_back(a);
    return out;
}

std::vector<float> Concat(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class HeldWheel : public ::testing::TestWithParam<WheelPath> {};

TEST_P(HeldWheel, FollowsTheFingerTheShortestWayBetweenItsStops) {
    const WheelPath& c = GetParam();
    support::TestGame t;
    ControlsRig rig(t.game());
    t.Step();
    rig.events->Press(rig.Rim(c.rim.front()), 1);
    for (float a : c.rim) {
        rig.events->Drag(rig.Rim(a), 1);
        StepHeld(rig, t, 10, c.settles, c.name);
    }
    StepHeld(rig, t, 180, c.settles, c.name);
    EXPECT_NEAR(rig.wheel->inputVector.x, c.settles, 0.05f);
    EXPECT_NEAR(rig.dual->controlAxis.y, rig.wheel->inputVector.x, 0.05f);

    // Let go: the wheel returns to the centre the way it came.
    rig.events->Release(rig.Rim(c.rim.back()), 1);
    StepHeld(rig, t, 240, c.settles, c.name);
    EXPECT_NEAR(rig.wheel->inputVector.x, 0.0f, 0.01f);
    EXPECT_NEAR(rig.dual->controlAxis.y, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, HeldWheel,
    ::testing::Values(
        WheelPath{"AcrossTheLeftSideFromWhereItWasTaken", Sweep(40, 120, 20), 80},
        WheelPath{"ClockwisePastTheBottomStopsAtTheStop", Sweep(0, -240, -20), -180},
        WheelPath{"CounterClockwisePastTheBottomStopsAtTheStop", Sweep(0, 240, 20), 180},
        WheelPath{"CirclingOnAFullTurnStaysAtTheStop", Sweep(0, -420, -30), -180},
        WheelPath{"BackFromBeyondTheStopFollowsAgainAtOnce",
                  Concat(Sweep(0, -300, -30), Sweep(-270, -150, 30)), -30},
        // Across the hub: every half-turn step goes on the way the finger moved.
        WheelPath{"SwipedAcrossTheHub", {60, -90, 90, -90, 90, -90, -60, -30, 0}, -90},
        WheelPath{"SwipedAcrossTheHubTheOtherWay", {-60, 90, -90, 90, -90, 90, 60, 30, 0}, 90}),
    [](const ::testing::TestParamInfo<WheelPath>& param) { return std::string(param.param.name); });

// A press takes the wheel where it stands, wherever on the rim the finger lands: the wheel
// returning from a stop stays there, and only the finger's turn from then on moves it.
TEST(HelmWheel, APressWhileTheWheelReturnsHoldsItWhereItIs) {
    struct Case {
        const char* what;
        float wound;  // how far the finger turned the wheel before letting go
        float press;  // where the finger lands again
        float then;   // how far it turns after that
    };
    const Case cases[] = {
        {"on the right edge, unwinding from +160", 160, -90, 0},
        {"at the top, unwinding from a stop", 540, 0, 0},
        {"at the bottom, unwinding from -160", -160, -180, 0},
        {"on the left edge, then turned back", 160, 90, -100},
    };
    for (const Case& c : cases) {
        support::TestGame t;
        ControlsRig rig(t.game());
        t.Step();
        rig.events->Press(rig.Rim(0), 1);
        for (float a = 0; std::fabs(a) < std::fabs(c.wound);) {
            a += c.wound > 0 ? 20.0f : -20.0f;
            rig.events->Drag(rig.Rim(a), 1);
            t.Step(2);
        }
        t.Step(240);
        rig.events->Release(rig.Rim(c.wound), 1);
        t.Step(3);
        const float taken = rig.wheel->inputVector.x;
        ASSERT_GT(std::fabs(taken), 100.0f) << c.what;

        rig.events->Press(rig.Rim(c.press), 1);
        for (float turned = 0; std::fabs(turned) < std::fabs(c.then);) {
            turned += c.then > 0 ? 20.0f : -20.0f;
            rig.events->Drag(rig.Rim(c.press + turned), 1);
        }
        StepHeld(rig, t, 300, taken, c.what);
        EXPECT_NEAR(rig.wheel->inputVector.x, taken + c.then, 0.05f) << c.what;
        EXPECT_NEAR(rig.dual->controlAxis.y, rig.wheel->inputVector.x, 0.05f) << c.what;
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
    {"a press just below the knob's height does not catch it", -71, -708, false, 0.0f},
    {"a press just above it does", -69, -2000, true, -1.0f},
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

TEST(SheetSlider, APressWhileTheKnobGlidesBackCatchesItWhereItIs) {
    support::TestGame t({.frameDelta = 1.0f / 64});
    ControlsRig rig(t.game());
    t.Step();
    rig.events->Press(rig.SheetAt(-58), 2);
    rig.events->Drag(rig.SheetAt(-683), 2);
    t.Step(2);
    rig.events->Release(rig.SheetAt(-683), 2);
    t.Step(5);
    ASSERT_TRUE(rig.sheet->ropeLeft);

    const float caughtAt = rig.knobRect->anchoredPosition.y;
    rig.events->Press(rig.SheetAt(caughtAt + 12), 2);
    t.Step(60);  // long enough for a free knob to reach rest several times over
    EXPECT_TRUE(rig.sheet->catched);
    EXPECT_FALSE(rig.sheet->ropeLeft);
    EXPECT_FLOAT_EQ(rig.knobRect->anchoredPosition.y, caughtAt);
    EXPECT_EQ(rig.knobImage->color, engine::Color::White());
    EXPECT_FALSE(rig.rope->activeSelf());
    EXPECT_LT(rig.dual->controlAxis.x, -0.5f);
    EXPECT_FLOAT_EQ(rig.dual->controlAxis.x, rig.sheet->yNormalized);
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
