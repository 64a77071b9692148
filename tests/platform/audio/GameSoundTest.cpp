// The game's sounds as a player hears them: the game's scenes on SDL's disk driver.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DiskAudio.h"
#include "frontend/FadeOut.h"
#include "frontend/MenuCompleto.h"
#include "frontend/ScreenControls.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/media/AudioListener.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Screen.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/web/ScriptedTransport.h"
#include "platform/web/WebService.h"
#include "race/RaceControlManager.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneRegistry.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

namespace audio_test {
namespace {

// The game as it starts, its sound open, for a player whose login is stored (the backend
// never answers, so the stored preferences stay) and whose sound switch is as stored.
void StartMenus(support::TestGame& tg, const char* storedSwitch) {
    tg->Service<web::WebService>().Use(std::make_shared<web::ScriptedTransport>());
    tg->settings().Set(shared::Globals::siteSetting, "http://backend.test");
    tg->prefs().SetString("userdata", R"({"user":{"email":"sailor@example.com"}})");
    tg->prefs().SetString("password", "secret");
    tg->prefs().SetString("lang", "eng");
    if (storedSwitch) tg->prefs().SetString("audio", storedSwitch);
    ASSERT_TRUE(tg->Service<audio::AudioOutput>().Open());
    scenes::RegisterAll(tg->sceneManager());
    tg->LoadSceneNow(scenes::kHomeScene);
    tg.Step(3);
}

class GameSound : public ::testing::Test {
  protected:
    audio::AudioOutput& output() { return tg->Service<audio::AudioOutput>(); }
    const audio::AudioClip& Clip(const char* name) {
        const audio::AudioClip* clip = output().clips()->Find(name);
        if (!clip) throw std::runtime_error(std::string("no clip ") + name);
        return *clip;
    }
    // Lets the device play on for seconds of real time.
    void Listen(float seconds) {
        ASSERT_TRUE(
            disk.WaitFor(disk.Frames() +
                         static_cast<std::size_t>(seconds * static_cast<float>(output().rate()))));
    }
    // A frame, then as much audio as the frame's game time: what is heard keeps pace.
    void PacedStep() {
        tg.Step();
        Listen(tg->clock().deltaTime());
    }
    // The level the menu music is heard at just after the frame that was just run.
    float MusicHeard(long onset) {
        const Window w = AfterChange(disk, output(), 2048);
        return HeardGain(disk.Read(w.from, w.count), w.from, onset, Clip("menu"));
    }
    float RmsAfterChange() {
        const Window w = AfterChange(disk, output(), 2048);
        return Rms(disk.Read(w.from, w.count));
    }

    DiskAudio disk;  // before the game: its device closes first
    support::TestGame tg;
};

TEST_F(GameSound, TheMenuMusicIsHeardWithTheSwitchOnAndNotWithItOff) {
    for (const char* stored : {"on", "off"}) {
        SCOPED_TRACE(stored);
        DiskAudio fresh;
        support::TestGame game;
        StartMenus(game, stored);
        auto& out = game->Service<audio::AudioOutput>();
        ASSERT_TRUE(fresh.WaitFor(fresh.Frames() + static_cast<std::size_t>(out.rate() / 4)));
        // From the very first sample: an "off" start lets no note of the music through.
        const auto written = fresh.ReadAll();
        if (std::string(stored) == "on") {
            EXPECT_GT(Rms(written), 0.01f);
        } else {
            EXPECT_EQ(Rms(written), 0.0f);
        }
        EXPECT_EQ(out.lastSnapshot().voiceCount, 1u) << "the music plays, heard or not";
    }
}

TEST_F(GameSound, TheSoundSwitchMutesAndUnmutesWithinAFrame) {
    StartMenus(tg, nullptr);
    Listen(0.1f);
    const long onset = Onset(disk.ReadAll(), Clip("menu"));
    ASSERT_GE(onset, 0);
    EXPECT_FLOAT_EQ(MusicHeard(onset), 1.0f);
    for (bool muted : {true, false, true}) {
        SCOPED_TRACE(muted ? "muted" : "unmuted");
        frontend_test::TapControl(tg, "AudioToggle");  // a press and one frame
        EXPECT_EQ(output().lastSnapshot().listener, muted ? 0.0f : 1.0f);
        if (muted) {
            EXPECT_EQ(RmsAfterChange(), 0.0f);
        } else {
            EXPECT_FLOAT_EQ(MusicHeard(onset), 1.0f);
        }
        EXPECT_EQ(tg->prefs().GetString("audio", ""), muted ? "off" : "on");
    }
}

TEST_F(GameSound, TheMenuMusicPlaysOnUnbrokenAcrossSceneChanges) {
    StartMenus(tg, nullptr);
    Listen(0.2f);
    for (const auto& scene :
         {scenes::kPlayMenuScene, scenes::kHomeScene, scenes::kPlayMenuScene, scenes::kHomeScene}) {
        tg->sceneManager().LoadScene(scene);
        tg.Step(3);
        ASSERT_EQ(tg->sceneManager().activeSceneName(), scene);
        EXPECT_EQ(output().lastSnapshot().voiceCount, 1u) << "one music player in " << scene;
        Listen(0.15f);
    }
    EXPECT_EQ(output().voicesStarted(), 1u) << "the music never started again";
    // Every sample written since the music began is the clip's next one, at full volume: no
    // restart, no gap, no second copy over it.
    const audio::AudioClip& clip = Clip("menu");
    const auto written = disk.ReadAll();
    const long onset = Onset(written, clip);
    ASSERT_GE(onset, 0);
    std::size_t mismatches = 0;
    const std::size_t frames = written.size() / 2;
    for (std::size_t f = static_cast<std::size_t>(onset); f < frames; ++f) {
        const float expected = clip.samples[(f - static_cast<std::size_t>(onset)) % clip.frames()];
        if (written[2 * f] != expected || written[2 * f + 1] != expected) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0u) << "of " << frames - static_cast<std::size_t>(onset) << " frames";
    EXPECT_GT(frames - static_cast<std::size_t>(onset),
              static_cast<std::size_t>(output().rate() / 2));
}

TEST_F(GameSound, FadeOutBringsFullVolumeToSilenceInThreeSecondsOfGameTime) {
    support::TestGame slow({.frameDelta = 0.25f});
    auto& out = slow->Service<audio::AudioOutput>();
    ASSERT_TRUE(out.Open());
    auto& o = slow->CreateObject("Fading");
    auto& source = o.AddComponent<engine::AudioSource>();
    source.clip = "menu";
    source.loop = true;
    slow.Step();  // begun at full volume; the fade starts with the next frame
    ASSERT_TRUE(disk.WaitFor(disk.Frames() + static_cast<std::size_t>(out.rate() / 4)));
    const audio::AudioClip& clip = *out.clips()->Find("menu");
    const long onset = Onset(disk.ReadAll(), clip);
    ASSERT_GE(onset, 0);
    o.AddComponent<frontend::FadeOut>();
    for (int step = 1; step <= 13; ++step) {
        slow.Step();
        const Window w = AfterChange(disk, out, 2048);
        const auto window = disk.Read(w.from, w.count);
        // Each quarter second of game time takes a twelfth of the volume.
        const float expected = std::max(0.0f, 1.0f - static_cast<float>(step) / 12.0f);
        if (expected > 0.0f) {
            EXPECT_NEAR(HeardGain(window, w.from, onset, clip), expected, 0.005f)
                << "after " << 0.25f * static_cast<float>(step) << " s";
        } else {
            EXPECT_LT(Rms(window), 1e-6f) << "after " << 0.25f * static_cast<float>(step) << " s";
        }
    }
}

TEST_F(GameSound, APressOfThePrototypeMenusButtonClicksOnce) {
    auto& screen = tg->Service<engine::Screen>();
    screen.width = 800;
    screen.height = 600;
    ASSERT_TRUE(output().Open());
    auto& o = tg->CreateObject("Menu");
    o.AddComponent<engine::AudioSource>().playOnAwake = false;
    o.AddComponent<frontend::MenuCompleto>().suono = "click";
    tg.Step();
    tg->Service<engine::EventSystem>().Tap({200.0f, 600.0f - 395.0f});  // "Opzioni"
    tg.Step(3);
    const audio::AudioClip& click = Clip("click");
    Listen(0.1f);
    const auto written = disk.ReadAll();
    const long onset = Onset(written, click);
    ASSERT_GE(onset, 0) << "no click";
    std::size_t mismatches = 0;
    for (std::size_t f = 0; 2 * f < written.size(); ++f) {
        const long k = static_cast<long>(f) - onset;
        const float expected = k >= 0 && static_cast<std::size_t>(k) < click.frames()
                                   ? click.samples[static_cast<std::size_t>(k)]
                                   : 0.0f;
        if (written[2 * f] != expected) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0u) << "the click, once";
}

TEST_F(GameSound, TheFinishHornSoundsOnceAtTheFinishOfARace) {
    scenes::RegisterRaceScene(tg->sceneManager());
    ASSERT_TRUE(output().Open());
    tg->LoadSceneNow(scenes::kRaceScene);
    auto* control = tg->FindObjectOfType<race::RaceControlManager>();
    ASSERT_NE(control, nullptr);
    control->maxSeconds = 2;  // a race that its clock ends
    tg.Step();
    control->Play();
    control->RestartFromHelp();
    control->Play();
    ASSERT_TRUE(tg.StepUntil([&] { return control->raceStarted; }, 600));
    ASSERT_TRUE(tg.StepUntil([&] { return control->finish; }, 600));
    const std::uint64_t before = output().voicesStarted();
    const std::size_t finishedAt = disk.Frames();
    // The finish sequence in real time, as a player hears it, until the end menu and beyond.
    for (int i = 0; i < 600 && !control->endMenu->activeSelf(); ++i) PacedStep();
    ASSERT_TRUE(control->endMenu->activeSelf());
    for (int i = 0; i < 30; ++i) PacedStep();
    EXPECT_EQ(output().voicesStarted(), before + 1);

    // From the finish on: silence, the horn once, whole, then silence.
    const audio::AudioClip& horn = Clip("finish");
    const auto written = disk.Read(finishedAt, disk.Frames() - finishedAt);
    const long onset = Onset(written, horn);
    ASSERT_GE(onset, 0) << "no horn";
    const std::size_t frames = written.size() / 2;
    ASSERT_GE(frames, static_cast<std::size_t>(onset) + horn.frames());
    std::size_t mismatches = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        const long k = static_cast<long>(f) - onset;
        const float expected = k >= 0 && static_cast<std::size_t>(k) < horn.frames()
                                   ? horn.samples[static_cast<std::size_t>(k)]
                                   : 0.0f;
        if (written[2 * f] != expected) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0u) << "of " << frames << " frames";
}

}  // namespace
}  // namespace audio_test
