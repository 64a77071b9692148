#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/VoiceMixer.h"

namespace {

using audio::AudioClip;
using audio::MixSnapshot;
using audio::OneShot;
using audio::Voice;
using audio::VoiceMixer;

// A mono clip whose sample k is k / 1000: what is heard tells where the clip was read.
AudioClip Ramp(std::size_t frames) {
    AudioClip c;
    c.name = "ramp";
    for (std::size_t k = 0; k < frames; ++k) c.samples.push_back(static_cast<float>(k) / 1000.0f);
    return c;
}

MixSnapshot With(std::initializer_list<Voice> voices, float listener = 1.0f) {
    MixSnapshot s;
    s.listener = listener;
    for (const Voice& v : voices) s.Add(v);
    return s;
}

// The left channel of frames rendered.
std::vector<float> Left(VoiceMixer& m, std::size_t frames) {
    std::vector<float> out(2 * frames);
    m.Render(out.data(), frames);
    std::vector<float> left;
    for (std::size_t f = 0; f < frames; ++f) {
        EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "a mono clip plays on both channels";
        left.push_back(out[2 * f]);
    }
    return left;
}

TEST(VoiceMixer, ReadsTheClipFromWhereItStandsAtItsPitch) {
    const AudioClip clip = Ramp(100);
    struct Case {
        const char* what;
        Voice voice;
        std::vector<float> heard;  // the first four frames, ×1000
    };
    const Case cases[] = {
        {"from the start", {1, 1, &clip, 0.0, 1.0f, 1.0f, false, false}, {0, 1, 2, 3}},
        {"at twice the pitch", {1, 1, &clip, 0.0, 1.0f, 2.0f, false, false}, {0, 2, 4, 6}},
        {"at half the pitch, between samples",
         {1, 1, &clip, 10.0, 1.0f, 0.5f, false, false},
         {10, 10.5f, 11, 11.5f}},
        {"from a set position", {1, 1, &clip, 40.0, 1.0f, 1.0f, false, false}, {40, 41, 42, 43}},
        {"a loop round its end", {1, 1, &clip, 98.0, 1.0f, 1.0f, true, false}, {98, 99, 0, 1}},
        {"a loop started past its end",
         {1, 1, &clip, 201.0, 1.0f, 1.0f, true, false},
         {1, 2, 3, 4}},
        {"a clip that ends", {1, 1, &clip, 98.0, 1.0f, 1.0f, false, false}, {98, 99, 0, 0}},
        {"at half the gain", {1, 1, &clip, 20.0, 0.5f, 1.0f, false, false}, {10, 10.5f, 11, 11.5f}},
        {"paused", {1, 1, &clip, 20.0, 1.0f, 1.0f, false, true}, {0, 0, 0, 0}},
        {"at pitch 0", {1, 1, &clip, 20.0, 1.0f, 0.0f, false, false}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VoiceMixer m;
        m.Apply(With({c.voice}));
        const auto heard = Left(m, 4);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(heard[i] * 1000.0f, c.heard[i], 1e-3f) << i;
    }
}

TEST(VoiceMixer, AVoiceGoesOnUntilItsSourceStartsAgain) {
    const AudioClip clip = Ramp(1000);
    VoiceMixer m;
    Voice v{7, 1, &clip, 0.0, 1.0f, 1.0f, true, false};
    m.Apply(With({v}));
    Left(m, 10);
    // A new frame's snapshot with the same serial (the main thread's start position has moved
    // on) continues where the audio is.
    v.start = 500.0;
    m.Apply(With({v}));
    EXPECT_NEAR(Left(m, 1)[0] * 1000.0f, 10.0f, 1e-3f);
    EXPECT_EQ(m.started(), 1u);
    // Paused, it holds its place and is silent; resumed, it goes on from there.
    v.paused = true;
    m.Apply(With({v}));
    EXPECT_EQ(Left(m, 5), std::vector<float>(5, 0.0f));
    v.paused = false;
    m.Apply(With({v}));
    EXPECT_NEAR(Left(m, 1)[0] * 1000.0f, 11.0f, 1e-3f);
    // A new serial (Play, or a sample position set) starts it from the snapshot's position.
    v.serial = 2;
    m.Apply(With({v}));
    EXPECT_NEAR(Left(m, 1)[0] * 1000.0f, 500.0f, 1e-3f);
    EXPECT_EQ(m.started(), 2u);
    // Left out of a snapshot, it stops; back again, it begins anew.
    m.Apply(With({}));
    EXPECT_EQ(Left(m, 3), std::vector<float>(3, 0.0f));
    m.Apply(With({v}));
    EXPECT_NEAR(Left(m, 1)[0] * 1000.0f, 500.0f, 1e-3f);
    EXPECT_EQ(m.started(), 3u);
}

TEST(VoiceMixer, GainAndListenerChangesGlideOverOneBufferThenHold) {
    AudioClip ones;
    ones.samples.assign(1000, 0.5f);
    VoiceMixer m;
    Voice v{1, 1, &ones, 0.0, 1.0f, 1.0f, true, false};
    m.Apply(With({v}));
    EXPECT_EQ(Left(m, 4), std::vector<float>(4, 0.5f)) << "a new voice starts at its gain";
    v.gain = 0.0f;
    m.Apply(With({v}));
    const auto glide = Left(m, 4);
    EXPECT_FLOAT_EQ(glide[0], 0.375f);
    EXPECT_FLOAT_EQ(glide[1], 0.25f);
    EXPECT_FLOAT_EQ(glide[3], 0.0f);
    EXPECT_EQ(Left(m, 4), std::vector<float>(4, 0.0f));
    // The listener scales everything, one-shots too.
    v.gain = 1.0f;
    m.Apply(With({v}, 0.0f));
    Left(m, 4);
    m.Add({&ones, 1.0f, 1.0f});
    EXPECT_EQ(Left(m, 4), std::vector<float>(4, 0.0f));
    m.Apply(With({v}, 1.0f));
    Left(m, 4);
    EXPECT_EQ(Left(m, 2), std::vector<float>(2, 1.0f)) << "the voice and the one-shot";
}

// The game opens its sound before its first frame (the listener at full, nothing playing);
// that frame starts the music and applies a stored "off": not one sample of it is heard.
TEST(VoiceMixer, WhatBeginsAsTheListenerGoesSilentIsNeverHeard) {
    AudioClip ones;
    ones.samples.assign(1000, 0.5f);
    VoiceMixer m;
    m.Apply(With({}, 1.0f));
    Left(m, 4);
    m.Apply(With({{1, 1, &ones, 0.0, 1.0f, 1.0f, true, false}}, 0.0f));
    m.Add({&ones, 1.0f, 1.0f});
    EXPECT_EQ(Left(m, 4), std::vector<float>(4, 0.0f));
}

TEST(VoiceMixer, OneShotsPlayOnceToTheirEndOverWhatPlays) {
    const AudioClip clip = Ramp(6);
    VoiceMixer m;
    m.Apply(With({}));
    m.Add({&clip, 1.0f, 1.0f});
    m.Add({&clip, 0.5f, 2.0f});
    const auto heard = Left(m, 8);
    const float expected[] = {0, 2, 4, 3, 4, 5, 0, 0};  // ×1000: both, then the first alone
    for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(heard[i] * 1000.0f, expected[i], 1e-3f) << i;
    EXPECT_EQ(Left(m, 4), std::vector<float>(4, 0.0f));
    // Beyond the room for one-shots, a new one is not heard; the ones playing are.
    for (std::size_t i = 0; i < VoiceMixer::kMaxOneShots + 5; ++i) m.Add({&clip, 0.01f, 1.0f});
    EXPECT_NEAR(Left(m, 2)[1], 0.001f * 0.01f * VoiceMixer::kMaxOneShots, 1e-6f);
}

TEST(VoiceMixer, ALoudMixIsClippedNotWrapped) {
    AudioClip loud;
    loud.samples.assign(10, 0.9f);
    VoiceMixer m;
    m.Apply(With(
        {{1, 1, &loud, 0, 1.0f, 1.0f, true, false}, {2, 1, &loud, 0, 1.0f, 1.0f, true, false}}));
    EXPECT_EQ(Left(m, 3), std::vector<float>(3, 1.0f));
}

}  // namespace
