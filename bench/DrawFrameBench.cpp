#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocationCounter.h"
#include "RaceBenchScene.h"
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
