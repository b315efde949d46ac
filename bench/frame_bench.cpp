// Cost of one frame of a scene with a few thousand objects.
#include <benchmark/benchmark.h>

#include "engine/runtime/Engine.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void Update() override { transform().rotation = angle += 1.0f; }
};

struct Waiter : engine::Component {
    int ticks = 0;
    engine::Routine Tick() {
        for (;;) {
            co_await engine::Seconds(0.1);
            ++ticks;
        }
    }
    void Start() override { StartRoutine(Tick()); }
};

void BM_FrameOfBusyScene(benchmark::State& state) {
    engine::Engine eng;
    const int n = static_cast<int>(state.range(0));
    auto* root = eng.CreateObject("Canvas");
    for (int i = 0; i < n; ++i) {
        auto* panel = eng.CreateObject("Panel" + std::to_string(i), root);
        panel->AddComponent<Spinner>();
        if (i % 4 == 0) panel->AddComponent<Waiter>();
    }
    eng.RunFrame(0.02);
    for (auto _ : state) eng.RunFrame(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfBusyScene)->Arg(1000)->Arg(4000);

}  // namespace

BENCHMARK_MAIN();
