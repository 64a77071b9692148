/*
 * Drives immediate-mode buttons through pointer events: a test queues presses and releases on the
 * EventSystem, steps the game, and OnGUI reports a click as Button returning true. The fixture's
 * component counts those clicks and its own passes, so the tests can tell when a click is
 * delivered, where a window's contents land, and whether passes run at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Input.h"
#include "platform/engine/media/Screen.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/GuiComponent.h"
#include "platform/engine/ui/ImmediateGui.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

// One button at (100, 200) 200 × 70 and a window holding one more; counts their clicks.
class TwoButtons : public GuiComponent {
  public:
    int clicks = 0, windowClicks = 0, passes = 0;
    void OnGUI(ImmediateGui& gui) override {
        ++passes;
        if (gui.Button({100, 200, 200, 70}, "Main")) ++clicks;
        gui.Window(3, {400, 100, 300, 200}, "Win", [&](int id) {
            EXPECT_EQ(id, 3);
            if (gui.Button({10, 50, 100, 40}, "Inner")) ++windowClicks;
        });
    }
};

class Gui : public ::testing::Test {
  protected:
    Gui() {
        // Must equal the 720 that At subtracts from, or the pointer would miss the rectangles.
        t->Service<Screen>().height = 720;
        ui = &t->CreateObject("menu").AddComponent<TwoButtons>();
        t.Step();
    }
    // Interface pixels (top left, y down) into pointer pixels (bottom left, y up).
    static Vec2 At(float x, float y) { return {x, 720 - y}; }
    EventSystem& events() { return t->Service<EventSystem>(); }

    support::TestGame t;
    TwoButtons* ui = nullptr;
};

TEST_F(Gui, AButtonIsClickedWhenAPressOnItIsReleasedInsideIt) {
    struct Case {
        const char* what;
        Vec2 press, release;
        bool sameFrame;
        int clicks;
    };
    // The button spans x 100..300 and y 200..270, so the second case goes from just inside one
    // corner to just inside the opposite one, while y 300 lies below it.
    const Case cases[] = {
        {"tap", At(150, 230), At(150, 230), true, 1},
        {"press, then release a frame later", At(101, 201), At(299, 269), false, 1},
        {"pressed outside, released inside", At(50, 230), At(150, 230), false, 0},
        {"pressed inside, released outside", At(150, 230), At(150, 300), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one component, so its count starts afresh for each.
        ui->clicks = 0;
        events().Press(c.press);
        if (!c.sameFrame) {
            t.Step();
            EXPECT_EQ(ui->clicks, 0);  // not on the press
        }
        events().Release(c.release);
        t.Step();
        EXPECT_EQ(ui->clicks, c.clicks);
        t.Step();
        EXPECT_EQ(ui->clicks, c.clicks);  // once only
    }
    EXPECT_EQ(ui->windowClicks, 0);
}

TEST_F(Gui, WindowBodiesLayOutFromTheWindowCornerAndPassesStopWithTheComponent) {
    events().Tap(At(420, 160));  // (10, 50) inside the window
    t.Step();
    EXPECT_EQ(ui->windowClicks, 1);
    EXPECT_EQ(ui->clicks, 0);

    // Two steps have run by now, the fixture's and this test's, yet there are three items: the
    // list holds one pass, in drawing order. Inner's corner is the window's plus its own, 400 + 10
    // and 100 + 50.
    auto items = t->Service<ImmediateGui>().items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].kind, ImmediateGui::Kind::Window);
    EXPECT_EQ(items[1].label, "Win");
    EXPECT_EQ(items[2].label, "Inner");
    EXPECT_EQ(items[2].rect.x, 410.0f);
    EXPECT_EQ(items[2].rect.y, 150.0f);

    // Compared with a count taken here, since earlier steps have already run passes.
    const int passes = ui->passes;
    ui->gameObject().SetActive(false);
    t.Step(2);
    EXPECT_EQ(ui->passes, passes);
    ui->gameObject().SetActive(true);
    t.Step();
    EXPECT_EQ(ui->passes, passes + 1);
}

TEST(GuiService, AGameWithoutInterfaceComponentsHasNoPass) {
    support::TestGame t;
    t->CreateObject("plain");
    t.Step();
    EXPECT_EQ(t->FindService<ImmediateGui>(), nullptr);
}

}  // namespace
