// An offline game's pick of a riddle and a win's removal of it, on banks of growing
// size, beside what decoding the stored list once and writing it once cost in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/BenchReport.h"
#include "core/DataHelper.h"
#include "engine/store/Prefs.h"
#include "tests/support/Harness.h"

namespace {

std::string Bank(int n) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<riddles>\n";
    for (int i = 0; i < n; ++i)
        xml += "<riddle><Level>" + std::to_string(i % 7) + "</Level><Category>ОБЫЧНАЯ</Category><Text>Загадка номер " +
               std::to_string(i) + ", в которой спрятано слово</Text><Answer>ОТВЕТ" + std::to_string(i) +
               "</Answer><Tip>Подсказка " + std::to_string(i) + "</Tip></riddle>\n";
    return xml + "</riddles>\n";
}

// A harness with the Russian bank of `n` riddles installed.
struct BankScene {
    explicit BankScene(int n) {
        DataHelper::SetDefaults();
        h.services().resources["SmallRiddle"] = Bank(n);
        h.services().resources["SmallRiddleEnglish"] = Bank(1);
        DataHelper::CurrentVersionOffline = 2;
        DataHelper::CurrentVersionOfflineENG = 2;
        DataHelper::CurLanguage = "Russian";
        DataHelper::InitializeRiddles();
    }
    ~BankScene() { DataHelper::SetDefaults(); }
    vtest::Harness h;
};

void BM_Pick(benchmark::State& state) {
    BankScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) DataHelper::FindNewOffLineRiddle();
}
BENCHMARK(BM_Pick)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A pick and the win's removal; the list is refilled from the full one when it runs out.
void BM_PickAndWin(benchmark::State& state) {
    BankScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        DataHelper::FindNewOffLineRiddle();
        DataHelper::RemoveSolvedRiddle();
    }
}
BENCHMARK(BM_PickAndWin)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// References: decoding the stored unsolved list once, and encoding and storing it once.
void BM_DecodeStoredList(benchmark::State& state) {
    BankScene scene(static_cast<int>(state.range(0)));
    const std::string stored = engine::Prefs::GetString("UnAnsweredRiddles");
    for (auto _ : state) benchmark::DoNotOptimize(DataHelper::LoadObjectFromStr(stored));
}
BENCHMARK(BM_DecodeStoredList)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_StoreList(benchmark::State& state) {
    BankScene scene(static_cast<int>(state.range(0)));
    const auto list = DataHelper::LoadObjectFromStr(engine::Prefs::GetString("UnAnsweredRiddles"));
    for (auto _ : state) engine::Prefs::SetString("BenchList", DataHelper::SaveObjectToStr(list));
}
BENCHMARK(BM_StoreList)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const auto ms = bench::Run(argc, argv);
    const double p1 = bench::Get(ms, "BM_Pick/100"), p2 = bench::Get(ms, "BM_Pick/10000");
    const double w1 = bench::Get(ms, "BM_PickAndWin/100"), w2 = bench::Get(ms, "BM_PickAndWin/10000");
    const double decode = bench::Get(ms, "BM_DecodeStoredList/10000"), store = bench::Get(ms, "BM_StoreList/10000");
    if (p1 > 0 && p2 > 0)
        std::printf("\noffline pick: %.4f ms at 100 riddles, %.4f ms at 10,000 (%.1fx)   goal: independent of the bank's size;"
                    " reference, one decode of the stored list at 10,000: %.3f ms\n",
                    p1, p2, p2 / p1, decode);
    if (w1 > 0 && w2 > 0)
        std::printf("offline pick and win: %.3f ms at 100 riddles, %.3f ms at 10,000   goal: one write of the list;"
                    " reference, one encode and store at 10,000: %.3f ms\n",
                    w1, w2, store);
    return 0;
}
