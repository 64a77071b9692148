#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/VoiceMixer.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/media/AudioSource.h"
#include "support/TestGame.h"

namespace {

// One frame of a game with 32 sources playing on an open device (SDL's dummy driver): the
// snapshot built and handed over; a click one-shot every tenth frame.
void BM_AudioFrame32Sources(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    support::TestGame t;
    if (!t->Service<audio::AudioOutput>().Open()) {
        state.SkipWithError("no dummy sound driver");
        return;
    }
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 32; ++i) {
        auto& s = t->CreateObject("Sound").AddComponent<engine::AudioSource>();
        s.clip = i % 2 ? "menu" : "level";
        s.loop = true;
        s.volume = 0.02f;
        sources.push_back(&s);
    }
    t.Step(2);
    const bench::AllocationScope allocations;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 10 == 0) sources[0]->PlayOneShot("click");
        t->Frame();
    }
    state.counters["allocs_per_frame"] =
        allocations.perFrame(static_cast<std::uint64_t>(state.iterations()));
    unsetenv("SDL_AUDIODRIVER");
}
BENCHMARK(BM_AudioFrame32Sources);

// The audio thread's work for one buffer of 512 frames: 32 looping voices at odd pitches.
void BM_MixBuffer32Voices(benchmark::State& state) {
    audio::AudioClip clip;
    clip.samples.resize(44100);
    for (std::size_t k = 0; k < clip.samples.size(); ++k)
        clip.samples[k] = static_cast<float>(k % 100) / 100.0f - 0.5f;
    audio::MixSnapshot snapshot;
    for (std::uint64_t i = 0; i < 32; ++i)
        snapshot.Add({i, 1, &clip, 0.0, 0.03f, 0.9f + 0.01f * static_cast<float>(i), true, false});
    audio::VoiceMixer mixer;
    mixer.Apply(snapshot);
    std::vector<float> out(2 * 512);
    for (auto _ : state) {
        mixer.Apply(snapshot);
        mixer.Render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBuffer32Voices);

}  // namespace
