/*
 * Checks how a mixer's group levels move between snapshots, how a level in decibels becomes a
 * gain, and how a source counts its position in samples. A mixer is made from a list of group
 * names, and a snapshot gives its levels in that same order. TransitionTo sets the target at once,
 * but with a time above zero the levels only move as the game clock runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/engine/core/Game.h"
#include "platform/engine/media/AudioMixer.h"
#include "platform/engine/media/AudioSource.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

TEST(AudioMixer, SnapshotsMoveTheLevelsOverTheirTimeOnTheGameClock) {
    support::TestGame t({.frameDelta = 0.1f});
    auto mixer = std::make_shared<AudioMixer>(t.game(), std::vector<std::string>{"base", "owl"});
    AudioMixerSnapshot loud(mixer, "loud", {0.0f, -80.0f});
    AudioMixerSnapshot owl(mixer, "owl", {-20.0f, 0.0f});
    EXPECT_EQ(mixer->GetFloat("base"), 0.0f);
    // An unknown name reads 0, the same as a group at 0 dB, so the value alone does not tell them
    // apart.
    EXPECT_EQ(mixer->GetFloat("unknown"), 0.0f);
    EXPECT_TRUE(mixer->targetName().empty());

    loud.TransitionTo(0);  // at once
    EXPECT_EQ(mixer->GetFloat("owl"), -80.0f);
    EXPECT_FALSE(mixer->inTransition());

    owl.TransitionTo(0.5f);
    EXPECT_EQ(mixer->targetName(), "owl");
    EXPECT_EQ(mixer->GetFloat("owl"), -80.0f);
    t.Step(2);
    // Two frames are 0.2 of 0.5 s, or 0.4 of the way: owl goes from -80 to -48 and base from 0 to
    // -8.
    EXPECT_NEAR(mixer->GetFloat("owl"), -80.0f * 0.6f, 1e-3f);
    EXPECT_NEAR(mixer->GetFloat("base"), -8.0f, 1e-3f);
    EXPECT_TRUE(mixer->inTransition());

    // A new transition starts from where the last one had got to; a paused clock holds it.
    loud.TransitionTo(1.0f);
    t->clock().SetTimeScale(0);
    t.Step(3);
    EXPECT_NEAR(mixer->GetFloat("owl"), -48.0f, 1e-3f);
    t->clock().SetTimeScale(1);
    t.Step(5);
    // Half of the second: from -48 halfway to -80 is -64. Starting from owl's own target of 0
    // would give -40.
    EXPECT_NEAR(mixer->GetFloat("owl"), -64.0f, 1e-3f);
    t.Step(5);
    // Compared exactly: a finished transition holds the snapshot's own levels, with no rounding
    // left over.
    EXPECT_EQ(mixer->GetFloat("owl"), -80.0f);
    EXPECT_EQ(mixer->GetFloat("base"), 0.0f);
    EXPECT_FALSE(mixer->inTransition());
}

TEST(AudioSource, SamplePositionFollowsPlayTimeAndCanBeSet) {
    support::TestGame t({.frameDelta = 0.25f});
    auto& s = t->CreateObject("track").AddComponent<AudioSource>();
    s.playOnAwake = false;
    s.frequency = 1000;
    s.Play();
    t.Step(2);
    EXPECT_EQ(s.timeSamples(), 500);
    s.SetTimeSamples(2000);
    EXPECT_FLOAT_EQ(s.time(), 2.0f);
    t.Step();
    // One frame of 0.25 s at 1000 samples a second adds 250 to the 2000 just set.
    EXPECT_EQ(s.timeSamples(), 2250);
    s.SetTimeSamples(-5);  // before the start: the start
    EXPECT_EQ(s.timeSamples(), 0);
}

}  // namespace

namespace {

TEST(AudioMixerGroup, TurnsTheGroupLevelInDecibelsIntoAGain) {
    struct Case {
        float decibels;
        float gain;
    };
    // The gain is 10^(dB / 20), so -20 gives 0.1. From -80 down it is exactly 0, though the
    // formula would still give 0.0001; 60 is held at the gain for 20, which is 10; NaN gives
    // silence.
    const Case cases[] = {{0.0f, 1.0f},         {-20.0f, 0.1f}, {-6.0f, 0.501187f},
                          {-79.9f, 1.0116e-4f}, {-80.0f, 0.0f}, {-200.0f, 0.0f},
                          {20.0f, 10.0f},       {60.0f, 10.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        // The tolerance grows with the gain, as a fixed 1e-3 would let 0 pass for the 1.0116e-4
        // expected at -79.9.
        EXPECT_NEAR(AudioMixerGroup::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-9f)
            << c.decibels;
    }
    support::TestGame t;
    auto mixer = std::make_shared<AudioMixer>(t.game(), std::vector<std::string>{"base", "owl"});
    AudioMixerSnapshot quiet(mixer, "quiet", {-20.0f, -80.0f});
    quiet.TransitionTo(0);
    EXPECT_FLOAT_EQ(AudioMixerGroup::Of(mixer, "base").Gain(), 0.1f);
    EXPECT_EQ(AudioMixerGroup::Of(mixer, "owl").Gain(), 0.0f);
    // No such group, or none at all: the sound as it is.
    EXPECT_FALSE(AudioMixerGroup::Of(mixer, "boss").mixer);
    EXPECT_EQ(AudioMixerGroup::Of(mixer, "boss").Gain(), 1.0f);
    EXPECT_EQ(AudioMixerGroup{}.Gain(), 1.0f);
}

}  // namespace
