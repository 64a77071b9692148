#include <gtest/gtest.h>

#include "platform/engine/core/Game.h"
#include "platform/engine/media/Animator.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "support/TestGame.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;

TEST(Animator, TracksInterpolateLinearlyAndActiveHoldsEachKey) {
    struct Case {
        AnimatedProperty property;
        float time;
        float value;
    };
    for (Case c :
         {Case{AnimatedProperty::Alpha, -1.0f, 1.0f}, Case{AnimatedProperty::Alpha, 1.0f, 1.0f},
          Case{AnimatedProperty::Alpha, 1.5f, 0.5f}, Case{AnimatedProperty::Alpha, 2.0f, 0.0f},
          Case{AnimatedProperty::Alpha, 9.0f, 0.0f}, Case{AnimatedProperty::Active, 1.9f, 1.0f},
          Case{AnimatedProperty::Active, 2.0f, 0.0f}}) {
        SCOPED_TRACE(c.time);
        AnimationTrack track{"", c.property, {{0.0f, 1.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}}};
        EXPECT_FLOAT_EQ(track.Evaluate(c.time), c.value);
    }
    EXPECT_EQ(AnimationTrack{}.Evaluate(1.0f), 0.0f);
}

// States play on the game's time (or the player's), set their objects' properties, end at
// their length or start again; a state without a clip is only recorded.
TEST(Animator, StatesPlayTheirClipsByName) {
    support::TestGame t;  // 1/60 s a frame
    auto& root = t->CreateObject("Indicator");
    auto& icon = t->CreateObject("Icon", &root.transform());
    auto& image = icon.AddComponent<engine::Image>();
    auto& label = t->CreateObject("Label", &icon.transform()).AddComponent<engine::Text>();
    auto& animator = root.AddComponent<engine::Animator>();
    AnimationClip blink;
    blink.length = 1.0f;
    blink.loop = true;
    blink.tracks.push_back(
        {"Icon", AnimatedProperty::Alpha, {{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}});
    animator.AddState("blink", blink);
    AnimationClip gone;
    gone.length = 0.5f;
    gone.tracks.push_back({"Icon/Label", AnimatedProperty::Scale, {{0.0f, 1.0f}, {0.5f, 2.0f}}});
    gone.tracks.push_back({"Icon", AnimatedProperty::Active, {{0.0f, 1.0f}, {0.5f, 0.0f}}});
    animator.AddState("gone", gone);
    t.Step();

    animator.Play("blink");
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    t.Step(15);  // 0.25 s
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4);
    t.Step(60);  // 1.25 s: round again
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4);
    EXPECT_TRUE(animator.isPlaying());
    // Paused game: a state on the game's time stands still.
    t->clock().SetTimeScale(0.0f);
    t.Step(10);
    EXPECT_NEAR(image.color.a, 0.5f, 1e-4);
    t->clock().SetTimeScale(1.0f);

    animator.CrossFade("gone", 0.2f);
    t.Step(15);
    EXPECT_NEAR(label.transform().localScale.x, 1.5f, 1e-4);
    EXPECT_TRUE(icon.activeSelf());
    t.Step(16);
    EXPECT_FALSE(animator.isPlaying());
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_FLOAT_EQ(label.transform().localScale.x, 2.0f);
    // Ended: nothing moves any more.
    image.color.a = 0.3f;
    t.Step(5);
    EXPECT_FLOAT_EQ(image.color.a, 0.3f);

    animator.Play("unknown");
    EXPECT_EQ(animator.currentState(), "unknown");
    EXPECT_FALSE(animator.isPlaying());
    EXPECT_EQ(animator.history(), (std::vector<std::string>{"blink", "gone", "unknown"}));

    // On the player's time a state runs on while the game is paused.
    animator.updateMode = engine::Animator::UpdateMode::UnscaledTime;
    t->clock().SetTimeScale(0.0f);
    animator.Play("gone");
    EXPECT_TRUE(icon.activeSelf());
    t.Step(31);
    EXPECT_FALSE(icon.activeSelf());
}

}  // namespace
