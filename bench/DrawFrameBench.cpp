#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "AllocationCounter.h"
#include "RaceBenchScene.h"
#include "platform/draw/Fonts.h"
#include "platform/draw/OffscreenDisplay.h"

namespace {

// Drawing one race frame at 1280 x 720 on SDL's software renderer: the player's boat, ten
// computer-steered boats and a ghost, the HUD, the wheel, the sheet and the minimap, after
// the race has run ten seconds. Each iteration steps the simulation one frame (its cost is
// measured apart, as sim_ms) and draws it; allocs_per_frame counts the drawing's allocations.
void BM_DrawRaceFrame(benchmark::State& state) {
    support::TestGame t(bench::RaceBenchOptions());
    t->log().SetConsole(false);
    auto* control = &bench::LoadRaceScene(t);
    control->npcNumber = 10;
    bench::StartWithPilot(t, *control);
    bench::ReplayGhost(t, 400);
    t.StepSeconds(10.0f);
    draw::OffscreenDisplay display(t.game(), 1280, 720);
    // Warm up: glyphs rendered into their atlases, lists built, buffers at their size.
    for (int i = 0; i < 30; ++i) {
        t->Frame();
        display.Render();
    }

    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> sim{0}, drawn{0};
    std::uint64_t drawAllocations = 0;
    for (auto _ : state) {
        auto a = Clock::now();
        t->Frame();
        auto b = Clock::now();
        const auto before = bench::Allocations();
        display.Render();
        drawAllocations += bench::Allocations() - before;
        drawn += Clock::now() - b;
        sim += b - a;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draw_ms"] = drawn.count() / frames;
    state.counters["sim_ms"] = sim.count() / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(drawAllocations) / frames;
    state.counters["display_pct"] =
        100.0 * (drawn.count() + sim.count()) / frames / bench::kFrameBudgetMs;
}
BENCHMARK(BM_DrawRaceFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Laying out a chat screen's lines in several scripts (a changing race clock among them), as
// each frame does once the lines have been drawn: allocs_per_frame counts the layout's
// allocations (shaping and display order), SDL's drawing left out.
void BM_LayOutTextsInManyScripts(benchmark::State& state) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        draw::Fonts fonts(renderer, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        const char* lines[] = {
            "Hello \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D world",
            "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xB9\xD9\x84\xD9\x8A: ready?",
            "e\xCC\x81 n\xCC\x83 \xF0\x9F\x98\x80 good luck",
            "Regatta 2025, gate 3 of 7",
        };
        draw::TextRun runs[draw::Fonts::kMaxRuns];
        char clock[16];
        auto frame = [&](int n) {
            float w = 0.0f;
            for (const char* line : lines) {
                w += static_cast<float>(fonts.Layout(line, 24, runs, draw::Fonts::kMaxRuns));
                w += fonts.Measure(line, 24);
            }
            std::snprintf(clock, sizeof(clock), "%02d:%04.1f", n / 600 % 60, n % 600 / 10.0);
            w += fonts.Measure(clock, 24);
            benchmark::DoNotOptimize(w);
        };
        for (int i = 0; i < 10; ++i) frame(i);  // shaped once
        std::uint64_t allocations = 0;
        int n = 0;
        for (auto _ : state) {
            const auto before = bench::Allocations();
            frame(++n);
            allocations += bench::Allocations() - before;
        }
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_LayOutTextsInManyScripts)->Unit(benchmark::kMicrosecond);

}  // namespace
