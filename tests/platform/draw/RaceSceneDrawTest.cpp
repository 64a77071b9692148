#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/draw/DrawTestKit.h"
#include "platform/draw/OffscreenDisplay.h"
#include "platform/draw/WorldView.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/media/Camera.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "race/RaceControlManager.h"
#include "race/RightJoystick.h"
#include "race/ScriptedPilot.h"
#include "scenes/RaceScene.h"
#include "support/TestGame.h"

namespace {

using drawtest::CountPixels;
using drawtest::PixelOf;

constexpr int kW = 1280, kH = 720;

// The race scene sailed by the scripted pilot into its first seconds, drawn offscreen.
struct DrawnRace {
    DrawnRace() : display(t.game(), kW, kH) {
        scenes::RegisterRaceScene(t->sceneManager());
        t->LoadSceneNow(scenes::kRaceScene);
        control = t->FindObjectOfType<race::RaceControlManager>();
        t->CreateObject("Pilot").AddComponent<race::ScriptedPilot>();
        t.StepUntil([&] { return control->raceStarted; }, 60 * 40);
        t.StepSeconds(3.0f);
    }
    engine::UIRect& RectOf(const char* name) {
        return *t->Find(name)->GetComponent<engine::UIRect>();
    }
    support::TestGame t;
    draw::OffscreenDisplay display;
    race::RaceControlManager* control = nullptr;
};

TEST(RaceSceneDraw, HudTextsAreDrawnInsideTheirRectangles) {
    DrawnRace race;
    ASSERT_TRUE(race.display.ok());
    ASSERT_TRUE(race.control->raceStarted);
    race.display.Render();
    for (const char* name : {"TextTime", "TextSpeed"}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(race.t->Find(name)->GetComponent<engine::Text>()->text.empty());
        auto box = drawtest::BoxOf(race.RectOf(name), kH);
        EXPECT_GT(CountPixels(race.display, box, drawtest::NearWhite), 20);
        // An empty text draws nothing there.
        race.t->Find(name)->GetComponent<engine::Text>()->text.clear();
    }
    race.display.Render();
    auto box = drawtest::BoxOf(race.RectOf("TextSpeed"), kH);
    EXPECT_EQ(CountPixels(race.display, box, drawtest::NearWhite), 0);
}

TEST(RaceSceneDraw, TheFollowCameraShowsTheBoatAtTheCentre) {
    DrawnRace race;
    race.display.Render();
    // The hull (white) sits on the screen's middle column, below its centre; beside it, water.
    int hull = CountPixels(race.display, {kW / 2 - 30, kH / 2, kW / 2 + 30, kH / 2 + 120},
                           [](drawtest::Rgb c) { return c.r > 0.8f && c.g > 0.8f; });
    EXPECT_GT(hull, 1000);
    auto side = PixelOf(race.display, kW / 2 - 350, kH / 2 + 60);
    EXPECT_LT(side.r, 0.3f);
    EXPECT_GT(side.b, side.r);

    // The boat where the camera looks projects to the centre column.
    auto* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto view = draw::Projection::Of(*camera, kW, kH);
    engine::Vec2 at;
    ASSERT_TRUE(view.ToScreen(race.t->Find("PlayerBoat")->transform().position(), at));
    EXPECT_NEAR(at.x, kW / 2.0f, 40.0f);
}

TEST(RaceSceneDraw, HelmWheelSpokesTurnWithTheWheelValue) {
    DrawnRace race;
    auto* wheel = race.t->FindObjectOfType<race::RightJoystick>();
    ASSERT_NE(wheel, nullptr);
    race.t->FindObjectOfType<race::ScriptedPilot>()->SetEnabled(false);
    auto box = drawtest::BoxOf(*wheel->GetComponent<engine::UIRect>(), kH);
    const float cx = static_cast<float>(box.left + box.right) / 2.0f;
    const float cy = static_cast<float>(box.top + box.bottom) / 2.0f;
    const float r = static_cast<float>(box.right - box.left) * 0.3f;
    // The marked (golden) spoke points up at 0 and turns counter-clockwise with the value.
    struct Case {
        float angle;
        float dx, dy;  // where the marked spoke is, as a unit step from the centre (y down)
    };
    for (Case c : {Case{0, 0, -1}, Case{90, -1, 0}, Case{-90, 1, 0}, Case{180, 0, 1}}) {
        SCOPED_TRACE(c.angle);
        // A finger presses the wheel's top and goes round to the angle, as a person turns it.
        auto& events = race.t->Service<engine::EventSystem>();
        auto* rect = wheel->GetComponent<engine::UIRect>();
        auto at = [&](float degrees) {
            float a = degrees * engine::Mathf::Deg2Rad;
            return rect->LocalToScreen({-120.0f * std::sin(a), 120.0f * std::cos(a)});
        };
        events.Press(at(0));
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            events.Drag(at(c.angle * static_cast<float>(i) / steps));
            race.t.Step();
        }
        race.t.Step(120);  // the wheel catches up with the finger
        EXPECT_NEAR(wheel->inputVector.x, c.angle, 1.0f);
        race.display.Render();
        auto gold = [](drawtest::Rgb p) { return p.r > 0.7f && p.g > 0.55f && p.b < 0.4f; };
        auto marked =
            PixelOf(race.display, static_cast<int>(cx + c.dx * r), static_cast<int>(cy + c.dy * r));
        EXPECT_TRUE(gold(marked)) << marked.r << " " << marked.g << " " << marked.b;
        // The opposite spoke is plain wood.
        auto opposite =
            PixelOf(race.display, static_cast<int>(cx - c.dx * r), static_cast<int>(cy - c.dy * r));
        EXPECT_FALSE(gold(opposite));
        events.Release(at(c.angle));
        race.t.Step(180);  // back to the centre
    }
}

TEST(RaceSceneDraw, ASteadyFrameRebuildsNoListsAndANewObjectIsPickedUp) {
    DrawnRace race;
    race.display.Render();
    race.display.Render();
    const auto rebuilds = race.display.presenter()->registry().rebuilds();
    race.t->FindObjectOfType<race::ScriptedPilot>()->SetEnabled(false);
    race.display.Render();
    EXPECT_EQ(race.display.presenter()->registry().rebuilds(), rebuilds);
    race.t->CreateObject("Extra").AddComponent<engine::Text>();
    race.display.Render();
    EXPECT_EQ(race.display.presenter()->registry().rebuilds(), rebuilds + 1);
}

}  // namespace
