/*
 * Checks the audio output by what it plays. The tests that judge sound build a DiskAudio first,
 * then a test game, open the output, step the game so that its sources take effect, and wait until
 * the recording has grown far enough. They then compare the recording with the samples of the
 * loaded clip. A recorded frame holds two values, so frame f is read at index 2 * f, while the
 * clip is indexed by f alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DiskAudio.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/media/AudioMixer.h"
#include "platform/engine/media/AudioSource.h"
#include "support/TestGame.h"

namespace audio_test {
namespace {

// The warnings of a game's log.
struct Warnings {
    // The handler keeps this object's address, so a Warnings has to stay where it was built. It
    // sees only what is logged after its construction, so create it before the call under test.
    explicit Warnings(engine::Game& game) {
        connection = game.log().logMessageReceived.Connect(
            [this](engine::LogLevel level, const std::string& line) {
                if (level == engine::LogLevel::Warning) lines.push_back(line);
            });
    }
    // Counts lines, not occurrences: a line that holds the text twice counts once.
    long Count(const std::string& part) const {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        });
    }
    std::vector<std::string> lines;
    engine::Event<void(engine::LogLevel, const std::string&)>::Connection connection;
};

engine::AudioSource& Source(engine::Game& game, const std::string& clip, bool loop) {
    auto& source = game.CreateObject("Sound").AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.loop = loop;
    return source;
}

TEST(AudioOutput, OpensWhereADriverExistsAndElsePlaysSilentWithAWarning) {
    struct Case {
        const char* driver;
        bool opens;
    };
    for (const Case c : {Case{"dummy", true}, Case{"disk", true}, Case{"no-such-driver", false}}) {
        SCOPED_TRACE(c.driver);
        support::TempFolder folder;
        // Set before the output is opened, because SDL picks its audio driver from the environment
        // when audio starts.
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        setenv("SDL_DISKAUDIOFILE", (folder.path() / "played.raw").c_str(), 1);
        {
            // The inner block ends the game before the variables are unset and before the
            // recording's folder goes.
            support::TestGame t;
            Warnings warnings(t.game());
            auto& output = t->Service<audio::AudioOutput>();
            EXPECT_EQ(output.Open(), c.opens);
            EXPECT_EQ(output.isOpen(), c.opens);
            EXPECT_EQ(warnings.Count("no sound"), c.opens ? 0 : 1);
            EXPECT_TRUE(output.Open() == c.opens) << "a second open changes nothing";
            // The game plays on either way.
            auto& source = Source(t.game(), "menu", true);
            t.Step(5);
            EXPECT_TRUE(source.isPlaying());
            // Without a device the source still counts as playing, but no voice reaches the
            // output.
            EXPECT_EQ(output.lastSnapshot().voiceCount, c.opens ? 1u : 0u);
        }
        // The environment belongs to the whole process: left set, the last case's driver name
        // would make later opens fail.
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
}

TEST(AudioOutput, AMissingClipIsOneWarningAndSilence) {
    DiskAudio disk;
    support::TestGame t;
    Warnings warnings(t.game());
    auto& output = t->Service<audio::AudioOutput>();
    ASSERT_TRUE(output.Open());
    auto& source = Source(t.game(), "no-such-clip", true);
    source.PlayOneShot("no-such-one-shot");
    t.Step(30);
    const auto written = disk.Read(0, 4 * static_cast<std::size_t>(output.bufferFrames()));
    EXPECT_EQ(Rms(written), 0.0f);
    // The source loops over thirty steps, so a count of one also shows that the warning is not
    // repeated each step.
    EXPECT_EQ(warnings.Count("no sound clip \"no-such-clip\""), 1);
    EXPECT_EQ(warnings.Count("no sound clip \"no-such-one-shot\""), 1);
    EXPECT_TRUE(source.isPlaying());
}

TEST(AudioOutput, AnUnreadableClipIsLeftOutWithAWarning) {
    support::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "sounds");
    {
        // The block closes the stream, so the bytes are on disk before LoadAll reads the folder.
        std::ofstream bad(folder.path() / "sounds" / "broken.wav");
        bad << "RIFF, but not a sound";
    }
    std::vector<std::string> warnings;
    audio::ClipLibrary clips(folder.path() / "sounds", 44100,
                             [&](const std::string& w) { warnings.push_back(w); });
    clips.LoadAll();
    EXPECT_EQ(clips.size(), 0u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("broken.wav"), std::string::npos) << warnings[0];
    EXPECT_EQ(clips.Find("broken"), nullptr);

    // No folder at all: one warning, and every name plays silent.
    warnings.clear();
    audio::ClipLibrary none(folder.path() / "none", 44100,
                            [&](const std::string& w) { warnings.push_back(w); });
    none.LoadAll();
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(none.Find("menu"), nullptr);
}

TEST(AudioOutput, ASamplePositionSetOnASourceIsWhereItIsHeardFrom) {
    DiskAudio disk;
    support::TestGame t;
    auto& output = t->Service<audio::AudioOutput>();
    ASSERT_TRUE(output.Open());
    auto& source = Source(t.game(), "menu", true);
    t.Step();
    ASSERT_TRUE(disk.WaitFor(disk.Frames() + 4096));
    const audio::AudioClip& clip = *output.clips()->Find("menu");
    EXPECT_EQ(source.frequency, clip.sourceRate) << "positions are the clip's own samples";
    // The position counts samples at the clip's source rate, but clip.samples is indexed at the
    // output's rate. For a 22050 Hz clip on a 44100 Hz output, twenty seconds is position 441000
    // and index 882000.
    source.SetTimeSamples(20 * clip.sourceRate);  // twenty seconds in
    t.Step();
    const Window w = AfterChange(disk, output, 2048);
    const auto window = disk.Read(w.from, w.count);
    // The window is the clip from a little after twenty seconds (the time the device took).
    const auto at20 = static_cast<std::size_t>(20 * output.rate());
    long found = -1;
    // Tries each start within one second after the twenty-second mark; found stays -1 if none
    // matches the whole window.
    for (std::size_t p = at20; p < at20 + static_cast<std::size_t>(output.rate()) && found < 0;
         ++p) {
        bool same = true;
        for (std::size_t f = 0; same && 2 * f < window.size(); ++f)
            same = window[2 * f] == clip.samples[p + f];
        if (same) found = static_cast<long>(p);
    }
    EXPECT_GE(found, 0) << "the window is not the clip after twenty seconds";
}

TEST(AudioOutput, AOneShotIsHeardOnceAndWhole) {
    DiskAudio disk;
    support::TestGame t;
    auto& output = t->Service<audio::AudioOutput>();
    ASSERT_TRUE(output.Open());
    auto& source = Source(t.game(), "", false);
    // Turned off before the first step, so that the one-shot is the only sound in the recording.
    source.playOnAwake = false;
    t.Step();
    source.PlayOneShot("click");
    t.Step(3);
    const audio::AudioClip& click = *output.clips()->Find("click");
    // Three clip lengths leave room for a wrongly repeated click to show up as mismatches.
    ASSERT_TRUE(disk.WaitFor(disk.Frames() + 3 * click.frames()));
    const auto written = disk.ReadAll();
    const long onset = Onset(written, click);
    ASSERT_GE(onset, 0);
    std::size_t mismatches = 0;
    for (std::size_t f = 0; 2 * f < written.size(); ++f) {
        const long k = static_cast<long>(f) - onset;
        // With an onset of 1000 and a click of 500 frames, frame 999 gives k = -1 and expects
        // silence, frame 1200 expects sample 200, and frame 1500 expects silence again. The sign
        // is tested before the cast, which would turn a negative k into a huge index.
        const float expected = k >= 0 && static_cast<std::size_t>(k) < click.frames()
                                   ? click.samples[static_cast<std::size_t>(k)]
                                   : 0.0f;
        if (written[2 * f] != expected) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0u);
}

TEST(AudioOutput, AMixerSnapshotTransitionMovesTheLevelOverItsTime) {
    DiskAudio disk;
    // At 0.1 seconds a step, ten steps make up the one-second transition below.
    support::TestGame t({.frameDelta = 0.1f});
    auto& output = t->Service<audio::AudioOutput>();
    ASSERT_TRUE(output.Open());
    auto mixer = std::make_shared<engine::AudioMixer>(t.game(), std::vector<std::string>{"music"});
    engine::AudioMixerSnapshot full(mixer, "full", {0.0f});
    engine::AudioMixerSnapshot quiet(mixer, "quiet", {-20.0f});
    full.TransitionTo(0.0f);
    auto& source = Source(t.game(), "menu", true);
    source.outputAudioMixerGroup = engine::AudioMixerGroup::Of(mixer, "music");
    ASSERT_TRUE(source.outputAudioMixerGroup.mixer);
    t.Step();
    const audio::AudioClip& clip = *output.clips()->Find("menu");
    ASSERT_TRUE(disk.WaitFor(disk.Frames() + static_cast<std::size_t>(output.rate() / 4)));
    // Found while the music is at full level; HeardGain later uses it to line each window up with
    // the clip.
    const long onset = Onset(disk.ReadAll(), clip);
    ASSERT_GE(onset, 0);

    // Down 20 dB over one second of game time: the amplitude falls tenfold, by a tenth of the
    // decibels each tenth of a second, and stays there.
    quiet.TransitionTo(1.0f);
    for (int step = 1; step <= 12; ++step) {
        t.Step();
        const Window w = AfterChange(disk, output, 2048);
        const float heard = HeardGain(disk.Read(w.from, w.count), w.from, onset, clip);
        // Step 5 gives -10 dB, a gain of about 0.316; step 10 gives -20 dB, a gain of 0.1. The min
        // holds steps 11 and 12 there, which checks that the fade stops at its target.
        const float db = -20.0f * std::min(static_cast<float>(step) / 10.0f, 1.0f);
        EXPECT_NEAR(heard, std::pow(10.0f, db / 20.0f), 0.01f) << "after " << step << " steps";
    }
}

}  // namespace
}  // namespace audio_test
