/*
 * Measures the time and heap allocations of one engine frame in two scenes, one of many turning
 * objects and one of a dragged list. Each benchmark builds its scene and steps it before opening
 * the AllocationScope, so that setup stays out of the count. The loop then runs one Frame() per
 * iteration, and the allocations are divided by the iterations.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/UIRect.h"
#include "support/TestGame.h"

namespace {

// Changes its transform every frame, at a rate scaled by the frame time: 90 a second is 3 in a
// frame of 1/30 s.
class Spinner : public engine::Component {
  public:
    void Update() override { transform().Rotate({0, 90.0f * game().clock().deltaTime(), 0}); }
};

// One frame of a scene of 500 objects, each turning a little every frame.
void BM_EngineFrame500Objects(benchmark::State& state) {
    support::TestGame t;
    for (int i = 0; i < 500; ++i) t->CreateObject("o").AddComponent<Spinner>();
    t.Step();
    const bench::AllocationScope allocations;
    for (auto _ : state) t->Frame();
    state.counters["allocs_per_frame"] =
        allocations.perFrame(static_cast<std::uint64_t>(state.iterations()));
}
BENCHMARK(BM_EngineFrame500Objects);

// One frame of a finger scrolling a list of 200 rows, each a button: a drag every frame, up
// and down the list's length.
void BM_EngineFrameScrollingAList(benchmark::State& state) {
    support::TestGame t;
    auto& canvas = t->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::UIRect>();
    auto& view = t->CreateObject("View", &canvas.transform());
    view.AddComponent<engine::UIRect>().size = {400, 600};
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    auto& content = t->CreateObject("Content", &view.transform());
    auto& box = content.AddComponent<engine::UIRect>();
    box.anchor = box.pivot = {0.5f, 1.0f};
    // 200 rows of 50 make 10000, far taller than the view's 600, so there is something to scroll.
    box.size = {400, 200 * 50.0f};
    scroll.content = &box;
    for (int i = 0; i < 200; ++i) {
        auto& row = t->CreateObject("Row", &content.transform());
        auto& r = row.AddComponent<engine::UIRect>();
        r.anchor = r.pivot = {0.5f, 1.0f};
        // Rows hang from the content's top edge, so offsets are negative: row 3 sits at -150.
        r.anchoredPosition = {0, -50.0f * static_cast<float>(i)};
        r.size = {400, 50};
        row.AddComponent<engine::Image>();
        row.AddComponent<engine::Button>();
    }
    auto& events = t->Service<engine::EventSystem>();
    // The press must come before the drags, and it is never released, so the whole run is one
    // gesture.
    events.Press({640, 600});
    events.Drag({640, 620});
    t.Step(2);
    const bench::AllocationScope allocations;
    float y = 620, step = 7;
    for (auto _ : state) {
        y += step;
        // The turn takes effect on the next frame: y climbs from 620 to 704, then falls to 95 and
        // climbs again. One step back is inside the limits, so the direction can't flip twice in a
        // row.
        if (y > 700 || y < 100) step = -step;
        events.Drag({640, y});
        t->Frame();
    }
    state.counters["allocs_per_frame"] =
        allocations.perFrame(static_cast<std::uint64_t>(state.iterations()));
}
BENCHMARK(BM_EngineFrameScrollingAList);

}  // namespace
