/*
 * Draws immediate-mode buttons and a window offscreen and counts pixels where they should be. Step
 * must run before each Render, since the picture shows what the last GUI pass laid out.
 */
#include <gtest/gtest.h>

#include "platform/draw/DrawTestKit.h"
#include "platform/draw/OffscreenDisplay.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/GuiComponent.h"
#include "platform/engine/ui/ImmediateGui.h"
#include "support/TestGame.h"

namespace {

using drawtest::CountPixels;
using drawtest::PixelBox;
using drawtest::Rgb;

bool Grey(Rgb c) {  // the buttons' key colour
    return c.r > 0.35f && c.r < 0.5f && c.g > 0.35f && c.g < 0.5f && c.b > 0.38f && c.b < 0.52f;
}

class OneWindow : public engine::GuiComponent {
  public:
    void OnGUI(engine::ImmediateGui& gui) override {
        gui.Button({100, 200, 200, 70}, "SinglePlayer");
        // Contents are placed relative to the window's corner: 400 + 10 and 100 + 40 put the inner
        // button at 410, 140 in the picture.
        gui.Window(0, {400, 100, 300, 150}, "Opzioni", [&](int) {
            gui.Button({10, 40, 120, 70}, "Video");
        });
    }
};

TEST(GuiDraw, ButtonsAndWindowsOfTheLastPassAreDrawnWithTheirLabels) {
    support::TestGame t;
    draw::OffscreenDisplay display(t.game(), 800, 600);
    auto& o = t->CreateObject("menu");
    o.AddComponent<OneWindow>();
    t.Step();
    display.Render();

    const PixelBox button{100, 200, 300, 270}, inner{410, 140, 530, 210};
    for (const PixelBox& box : {button, inner}) {
        // A third of the larger button, 4666 pixels, serves as the floor for both; the inner one
        // has 8400 in all.
        EXPECT_GT(CountPixels(display, box, Grey), 200 * 70 / 3);
        EXPECT_GT(CountPixels(display, box, drawtest::NearWhite), 20);  // the label
    }
    const PixelBox title{400, 100, 700, 124};
    EXPECT_GT(CountPixels(display, title, drawtest::NearWhite), 20);

    o.SetActive(false);  // the next pass lays out nothing
    t.Step();
    display.Render();
    EXPECT_EQ(CountPixels(display, button, Grey), 0);
}

}  // namespace
