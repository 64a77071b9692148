#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/engine/core/Game.h"
#include "support/TestGame.h"

namespace {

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

}  // namespace
