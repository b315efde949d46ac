// Cost of one frame of a scene with a few thousand objects, beside the bare cost of
// calling each one's Update directly (the part no frame loop can save).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/BenchReport.h"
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

engine::GameObject* BusyScene(engine::Engine& eng, int n) {
    auto* root = eng.CreateObject("Canvas");
    for (int i = 0; i < n; ++i) {
        auto* panel = eng.CreateObject("Panel" + std::to_string(i), root);
        panel->AddComponent<Spinner>();
        if (i % 4 == 0) panel->AddComponent<Waiter>();
    }
    return root;
}

void BM_FrameOfBusyScene(benchmark::State& state) {
    engine::Engine eng;
    const int n = static_cast<int>(state.range(0));
    BusyScene(eng, n);
    eng.RunFrame(0.02);
    for (auto _ : state) eng.RunFrame(0.02);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfBusyScene)->Arg(1000)->Arg(4000);

// The reference: every Update of the same scene called in a plain loop.
void BM_BareUpdates(benchmark::State& state) {
    engine::Engine eng;
    const int n = static_cast<int>(state.range(0));
    auto* root = BusyScene(eng, n);
    eng.RunFrame(0.02);
    std::vector<engine::Component*> comps;
    for (auto* panel : root->children())
        for (auto& c : panel->components()) comps.push_back(c.get());
    for (auto _ : state)
        for (auto* c : comps)
            if (c->enabled()) c->Update();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BareUpdates)->Arg(4000);

// Destroying `rows` leaderboard-like rows (a row with five labelled children) in one frame.
void BM_DestroyRowsInOneFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    engine::Engine eng;
    auto* table = eng.CreateObject("Table");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < rows; ++i) {
            auto* row = eng.CreateObject("Row", table);
            row->AddComponent<Spinner>();
            for (int k = 0; k < 5; ++k) eng.CreateObject("Cell", row)->AddComponent<Spinner>();
        }
        eng.RunFrame(0.02);
        for (auto* row : table->children()) eng.Destroy(row);
        state.ResumeTiming();
        eng.RunFrame(0.02);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DestroyRowsInOneFrame)->Arg(1024)->Arg(3200)->Unit(benchmark::kMillisecond);

// The reference: a frame of the same rows that destroys nothing. Both walk the same memory,
// so what the machine's caches add from 1,024 to 3,200 rows shows here too.
void BM_FrameOfRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    engine::Engine eng;
    auto* table = eng.CreateObject("Table");
    for (int i = 0; i < rows; ++i) {
        auto* row = eng.CreateObject("Row", table);
        row->AddComponent<Spinner>();
        for (int k = 0; k < 5; ++k) eng.CreateObject("Cell", row)->AddComponent<Spinner>();
    }
    eng.RunFrame(0.02);
    for (auto _ : state) eng.RunFrame(0.02);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_FrameOfRows)->Arg(1024)->Arg(3200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const auto ms = bench::Run(argc, argv);
    const double frame = bench::Get(ms, "BM_FrameOfBusyScene/4000");
    const double bare = bench::Get(ms, "BM_BareUpdates/4000");
    if (frame > 0)
        std::printf("\nengine frame, 4000 objects: %.3f ms   goal <= 0.15 ms; reference, their Updates called bare: %.3f ms\n",
                    frame, bare);
    const double d1 = bench::Get(ms, "BM_DestroyRowsInOneFrame/1024");
    const double d3 = bench::Get(ms, "BM_DestroyRowsInOneFrame/3200");
    const double f1 = bench::Get(ms, "BM_FrameOfRows/1024");
    const double f3 = bench::Get(ms, "BM_FrameOfRows/3200");
    if (d1 > 0 && d3 > 0)
        std::printf("destroying rows in one frame: 1024 rows %.3f ms, 3200 rows %.3f ms = %.2fx for 3.125x the rows"
                    "   goal: linear (about 3.1x)\n",
                    d1, d3, d3 / d1);
    if (f1 > 0 && f3 > 0)
        std::printf("reference, a frame of the same rows without destroys: 1024 rows %.3f ms, 3200 rows %.3f ms = %.2fx\n",
                    f1, f3, f3 / f1);
    return 0;
}
