// The windowed frame's logic without drawing, on the leaderboard with many rows: the
// engine's frame, the scene's layout and the window's scan of its controls (open list,
// focused field), as Frontend::Frame does with draw = false.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/Layout.h"
#include "bench/BenchReport.h"
#include "community/GetTop.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/support/Harness.h"

namespace {

// The top list's reply with `rows` players.
std::string TopReply(int rows) {
    // The row count comes first, then seven fields a player, all split by "|". Two rows give
    // "2|Игрок 0|100|0|0|10000|0|0|Игрок 1|101|1|1|9999|1|1".
    std::string out = std::to_string(rows);
    for (int i = 0; i < rows; ++i)
        out += "|Игрок " + std::to_string(i) + "|" + std::to_string(100 + i) + "|" + std::to_string(i % 9) + "|" +
               std::to_string(i % 4) + "|" + std::to_string(10000 - i) + "|" + std::to_string(i % 3) + "|" +
               std::to_string(i % 2);
    return out;
}

// Everything up to the timed loop is setup, repeated on each call of the function. The DataHelper
// values are static and outlive a call, so they are reset on entry and again at the end.
void BM_LeaderboardFrameLogic(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    DataHelper::SetDefaults();
    vtest::Harness h;
    scenes::RegisterAll();
    DataHelper::CurLanguage = "Russian";
    DataHelper::PlayerID = 42;
    DataHelper::PlayerName = "Анна";
    DataHelper::TournamentAllowed = true;
    // Both replies must be in place before the scene is loaded.
    h.server().Reply("/top.php", TopReply(rows));
    h.server().Reply("/top_user.php", "NONE");
    {
        engine::BuildScope scope;
        // Kept across scene loads, so the object is still there once LoadScene has run.
        engine::DontDestroyOnLoad(scenes::BuildPlayerInfo());
    }
    // Must come before the next line, which overwrites the current scene's name.
    DataHelper::PreviosScene = DataHelper::CurrentScene;
    DataHelper::CurrentScene = "LeaderBoard";
    h.LoadScene("LeaderBoard");
    h.Advance(1);
    auto* board = engine::Find("Canvas") ? engine::Find("Canvas")->GetComponent<GetTop>() : nullptr;
    const int shown = board && board->TableRanking ? static_cast<int>(board->TableRanking->children().size()) : 0;
    // A missing Canvas, board or table counts as 0 rows. Stopping here keeps a half-filled table
    // from being timed as if it were full.
    if (shown != rows) {
        state.SkipWithError(("the leaderboard shows " + std::to_string(shown) + " rows").c_str());
        return;
    }
    // The layout, open list and focus live outside the loop and carry over from one frame to the
    // next, as they would in a running window.
    app::SceneLayout layout;
    engine::Ref<engine::Dropdown> openList;
    engine::Ref<engine::GameObject> focus;
    int listFirst = 0;
    for (auto _ : state) {
        h.eng().RunFrame(1.0 / 60);
        layout.Build(h.eng());
        app::ScanControls(layout, h.eng(), openList, listFirst, focus);
    }
    state.counters["laid_out"] = static_cast<double>(layout.items().size());
    DataHelper::SetDefaults();
}
// The arguments become part of the names, as in "BM_LeaderboardFrameLogic/100", which main looks
// up: change them in both places. The unit affects only the console table, since bench::Run
// converts to milliseconds.
BENCHMARK(BM_LeaderboardFrameLogic)->Arg(100)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const auto ms = bench::Run(argc, argv);
    const double r100 = bench::Get(ms, "BM_LeaderboardFrameLogic/100");
    const double r800 = bench::Get(ms, "BM_LeaderboardFrameLogic/800");
    // Get returns 0 for a missing figure, so this also guards the division below.
    if (r100 <= 0 || r800 <= 0) return 0;  // filtered out
    std::printf("\nleaderboard frame logic, 100 rows: %.3f ms   goal <= 0.17 ms (1%% of a 60 Hz frame, 16.67 ms)\n", r100);
    std::printf("leaderboard frame logic, 800 rows: %.3f ms = %.1fx the 100 rows' figure   goal <= 10x\n", r800,
                r800 / r100);
    // The goals are only printed; missing one does not change the exit code.
    return 0;
}
