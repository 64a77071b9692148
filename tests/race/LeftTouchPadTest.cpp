/*
 * Drives a touch pad through direct pointer-event calls and checks that its value follows from the
 * pad's scaled height and the debug height set on it, until a release clears it.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/Game.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/UIRect.h"
#include "race/LeftTouchPad.h"
#include "support/TestGame.h"

using engine::Vec3;

TEST(LeftTouchPad, PressAndDragSetTheValueFromThePadHeightAndReleaseClearsIt) {
    support::TestGame t;
    auto& o = t->CreateObject("Pad");
    o.AddComponent<engine::UIRect>().size = {100, 400};
    auto& pad = o.AddComponent<race::LeftTouchPad>();
    pad.heightRatio = 0.5f;
    pad.localYDebug = 50.0f;
    t.Step();

    engine::PointerEvent e;
    e.position = o.GetComponent<engine::UIRect>()->screenPosition();
    pad.OnPointerDown(e);
    // The rect is 400 high and the ratio 0.5, so the pad counts as 200 high; a debug height of 50
    // then gives 1 - 50 / 200 = 0.75.
    EXPECT_FLOAT_EQ(pad.bgSizeDeltaY, 200.0f);
    EXPECT_FLOAT_EQ(pad.yNormalized, 0.75f);
    EXPECT_EQ(pad.GetInputDirection(), Vec3(0, 0.75f, 0));

    pad.localYDebug = 500.0f;            // beyond the pad: limited to 0
    e.position += engine::Vec2(0, 150);  // the pointer's own height does not count
    pad.OnDrag(e);
    EXPECT_FLOAT_EQ(pad.yNormalized, 0.0f);
    pad.OnPointerUp(e);
    EXPECT_EQ(pad.GetInputDirection(), Vec3(0));
}
