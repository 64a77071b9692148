/*
 * Checks that a renderer's changes to its material stay its own, and that particles and sounds
 * which start by themselves end on scaled time. The effects are set up after being added and
 * before the first step, and the clock alone then decides when they stop. A source's effective
 * volume is its own volume times that of the listener, which is set through a static call.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/Game.h"
#include "platform/engine/media/AudioListener.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/ParticleSystem.h"
#include "platform/engine/media/Renderer.h"
#include "support/TestGame.h"

using namespace engine;

namespace {

TEST(Renderer, MaterialIsCopiedPerRendererAndSharedOneIsRestorable) {
    support::TestGame t;
    auto shared = std::make_shared<Material>("sail");
    auto& a = t->CreateObject("a").AddComponent<MeshRenderer>();
    auto& b = t->CreateObject("b").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // material() hands out the renderer's own copy; writing to the shared material instead would
    // recolour b as well.
    a.material().SetColor({1, 1, 1, 0.5f});
    a.material().SetVector("_QOffset", {1, 2, 0, 0});
    EXPECT_EQ(shared->color(), Color::White());
    EXPECT_EQ(b.material().color(), Color::White());
    EXPECT_FLOAT_EQ(a.material().color().a, 0.5f);
    EXPECT_EQ(a.material().GetVector("_QOffset"), Vec4(1, 2, 0, 0));
    a.SetSharedMaterial(shared);
    EXPECT_EQ(a.sharedMaterial(), shared);
}

TEST(Effects, OneShotParticlesAndClipsEndWhilePausedTimeHoldsThem) {
    support::TestGame t({.frameDelta = 0.1f});
    auto& o = t->CreateObject("fx");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.main.loop = false;
    ps.main.duration = 1.0f;
    auto& audio = o.AddComponent<AudioSource>();
    audio.clipLength = 0.5f;
    EXPECT_TRUE(ps.isPlaying());  // play on awake
    EXPECT_TRUE(audio.isPlaying());
    // 0.6 s is past the clip's 0.5 s but within the 1 s of the particles.
    t.Step(6);
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_TRUE(ps.isPlaying());
    t->clock().SetTimeScale(0);
    // If paused frames counted, these 2 s would end the particles.
    t.Step(20);
    EXPECT_TRUE(ps.isPlaying());
    t->clock().SetTimeScale(1);
    // Together with the 0.6 s before the pause this makes 1.2 s, past the duration of 1 s.
    t.Step(6);
    EXPECT_FALSE(ps.isPlaying());

    audio.volume = 0.5f;
    AudioListener::SetVolume(2.0f);  // clamped to 1
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(), 0.5f);
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.EffectiveVolume(), 0.25f);
    // The clip had ended long before, so only a new start on being enabled can make it play again.
    o.SetActive(false);
    o.SetActive(true);  // enabled again: plays on awake again
    EXPECT_TRUE(audio.isPlaying());
}

}  // namespace
