#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "AllocationCounter.h"
#include "RaceBenchScene.h"
#include "race/SmartSailingNPC.h"
#include "race/SpeedCalculator.h"

namespace {

// Reports a steady frame's cost beside the two goals: the headless race's frame budget
// (1/600 of a frame's simulated time) and a display frame.
void ReportFrames(benchmark::State& state, double frameMs, double allocsPerFrame,
                  float frameDelta) {
    const double headlessBudgetMs = 1000.0 * frameDelta / bench::kHeadlessGoalX;
    state.counters["frame_ms"] = frameMs;
    state.counters["allocs_per_frame"] = allocsPerFrame;
    state.counters["headless_budget_ms"] = headlessBudgetMs;
    state.counters["headless_pct"] = 100.0 * frameMs / headlessBudgetMs;
    state.counters["display_pct"] = 100.0 * frameMs / bench::kFrameBudgetMs;
}

// One frame of the race scene under way: the boat sailed by the scripted pilot through the
// touch controls (wheel and sheet dragged every frame), the wind schedule, the controller,
// the HUD and the effects, and range(0) computer-steered boats, with range(1) a ghost replay.
// Measured from ten seconds after the start, over 100 s of racing at 30 frames a second.
void BM_RaceSceneFrame(benchmark::State& state) {
    support::TestGame t(bench::RaceBenchOptions());
    // The diagnostics of every right-of-way decision would otherwise reach the console.
    t->log().SetConsole(false);
    auto* control = &bench::LoadRaceScene(t);
    control->npcNumber = static_cast<int>(state.range(0));
    bench::StartWithPilot(t, *control);
    if (state.range(1)) bench::ReplayGhost(t, 400);
    t.StepSeconds(10.0f);
    const auto boats = t->FindObjectsOfType<race::SmartSailingNPC>().size();

    const bench::AllocationScope allocations;
    std::uint64_t quietFrames = 0, mostInAFrame = 0;
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto before = bench::Allocations();
        t->Frame();
        const auto made = bench::Allocations() - before;
        quietFrames += made == 0 ? 1 : 0;
        mostInAFrame = std::max(mostInAFrame, made);
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - begin;

    const auto frames = static_cast<std::uint64_t>(state.iterations());
    ReportFrames(state, spent.count() / static_cast<double>(frames), allocations.perFrame(frames),
                 t->clock().frameDelta());
    // Frames that allocate are the ones where something happens (a gate passed, a boat
    // penalised, a marker reached); a steady frame allocates nothing.
    state.counters["frames_without_alloc_pct"] =
        100.0 * static_cast<double>(quietFrames) / static_cast<double>(frames);
    state.counters["most_allocs_in_a_frame"] = static_cast<double>(mostInAFrame);
    state.counters["boats"] = static_cast<double>(boats);
    state.counters["race_s"] = control->actualTime;
}
BENCHMARK(BM_RaceSceneFrame)
    ->ArgNames({"boats", "ghost"})
    ->Args({0, 0})
    ->Args({10, 0})
    ->Args({10, 1})
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// A whole headless race, from loading the scene to the end menu, at range(0) frames a second
// with range(1) computer boats and (range(2) 1) a ghost: simulated seconds per wall-clock
// second against the goal. The scene's own race (3 boats) and the crowded one (10 and a
// ghost), at the headless default of 30 fps and at a window's 60.
void BM_HeadlessRace(benchmark::State& state) {
    const int fps = static_cast<int>(state.range(0));
    double simulated = 0.0, wall = 0.0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        support::TestGame t(bench::RaceBenchOptions(fps));
        t->log().SetConsole(false);
        const auto begin = std::chrono::steady_clock::now();
        auto* control = &bench::LoadRaceScene(t);
        control->npcNumber = static_cast<int>(state.range(1));
        bench::StartWithPilot(t, *control);
        if (state.range(2)) bench::ReplayGhost(t, 400);
        t.StepUntil([&] { return control->endMenu && control->endMenu->activeSelf(); },
                    fps * (control->maxSeconds + 120));
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
        wall += spent.count();
        simulated += t->clock().unscaledTime();
        frames += static_cast<std::uint64_t>(t->clock().frameCount());
        state.counters["race_s"] = control->actualTime;
    }
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["sim_x"] = simulated / wall;
    state.counters["goal_x"] = bench::kHeadlessGoalX;
    state.counters["goal_pct"] = 100.0 * (simulated / wall) / bench::kHeadlessGoalX;
}
BENCHMARK(BM_HeadlessRace)
    ->ArgNames({"fps", "boats", "ghost"})
    ->Args({30, 3, 0})
    ->Args({60, 3, 0})
    ->Args({30, 10, 1})
    ->Args({60, 10, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The polar call of every frame, over a sweep of true-wind angles, strengths and sheets.
void BM_SpeedPolarCall(benchmark::State& state) {
    support::TestGame t;
    auto& polar = t->CreateObject("Boat").AddComponent<race::SpeedCalculator>();
    float angle = 0.0f;
    float wind = 2.0f;
    for (auto _ : state) {
        angle = angle > 180.0f ? -180.0f : angle + 7.3f;
        wind = wind > 40.0f ? 2.0f : wind + 0.7f;
        benchmark::DoNotOptimize(
            polar.speedNew(wind, angle, angle * 0.5f, race::SpeedCalculator::BestRanda(angle)));
    }
}
BENCHMARK(BM_SpeedPolarCall);

}  // namespace
