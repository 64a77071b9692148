#include <gtest/gtest.h>

#include <algorithm>

#include "platform/draw/DrawTestKit.h"
#include "platform/draw/OffscreenDisplay.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "race/WindManager.h"
#include "scenes/HomeScene.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneRegistry.h"
#include "shared/MessageManager.h"
#include "support/TestGame.h"

namespace {

constexpr int kW = 1280, kH = 720;

// The toast's line low on the screen, as the player sees it: white letters on a dark backing.
int ToastPixels(draw::OffscreenDisplay& display) {
    display.Render();
    const int top = static_cast<int>(kH * 0.8f) - 10, bottom = top + 60;
    return drawtest::CountPixels(display, {kW / 4, top, kW * 3 / 4, bottom}, [](drawtest::Rgb c) {
        return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
    });
}

// A toast shows, stays about 2.5 s of the player's own time, fades and is gone: at normal
// speed, while the game is paused, and while it runs faster than real time.
TEST(SceneAnimations, AToastStaysAboutTwoAndAHalfSecondsOfThePlayersTimeThenGoes) {
    struct Case {
        float timeScale;
        const char* state;
    };
    for (Case c : {Case{1.0f, "message"}, Case{0.0f, "message"}, Case{3.0f, "messageSlow"}}) {
        SCOPED_TRACE(c.timeScale);
        support::TestGame t;  // 60 frames a second of the player's time
        t->settings().Set("backend.site", "http://127.0.0.1:9");
        scenes::RegisterAll(t->sceneManager());
        t->LoadSceneNow(scenes::kHomeScene);
        t.Step(2);
        draw::OffscreenDisplay display(t.game(), kW, kH);
        const int before = ToastPixels(display);
        t->clock().SetTimeScale(c.timeScale);
        shared::MessageManager::Instance()->showMessage("Network error, try again");
        EXPECT_EQ(
            shared::MessageManager::Instance()->GetComponent<engine::Animator>()->currentState(),
            c.state);
        t.Step();
        const int shown = ToastPixels(display);
        EXPECT_GT(shown, before + 100);
        t.Step(140);  // 2.35 s
        EXPECT_EQ(ToastPixels(display), shown);
        t.Step(30);  // 2.85 s: fading
        EXPECT_LT(ToastPixels(display), shown / 2);
        t.Step(12);  // 3.05 s
        EXPECT_EQ(ToastPixels(display), before);
        EXPECT_FALSE(shared::MessageManager::Instance()->toastText()->isActiveAndEnabled());
        // The next toast shows again.
        shared::MessageManager::Instance()->showMessage("Network error, try again");
        t.Step();
        EXPECT_EQ(ToastPixels(display), shown);
    }
}

// The minimap's wind arrow blinks while the wind changes and shows steady again after.
TEST(SceneAnimations, TheWindArrowBlinksWhileTheWindChanges) {
    support::TestGame t;
    scenes::RegisterRaceScene(t->sceneManager());
    t->LoadSceneNow(scenes::kRaceScene);
    t.Step();
    engine::Animator* animator = t->FindObjectOfType<race::WindManager>()->mapAnimator;
    ASSERT_NE(animator, nullptr);
    auto& arrow = *animator->GetComponent<engine::Image>();
    animator->Play("mapblink");
    float faintest = 1.0f;
    for (int i = 0; i < 72; ++i) {  // 1.2 s: two blinks
        t.Step();
        faintest = std::min(faintest, arrow.color.a);
    }
    EXPECT_LT(faintest, 0.4f);
    EXPECT_TRUE(animator->isPlaying());
    animator->Play("mapnormal");
    t.Step();
    EXPECT_FLOAT_EQ(arrow.color.a, 1.0f);
    EXPECT_FALSE(animator->isPlaying());
}

}  // namespace
