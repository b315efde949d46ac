// The windowed frame's logic without drawing, on the leaderboard with many rows and on the
// partners section with many offers: the engine's frame, the scene's layout and the
// window's scan of its controls (open list, focused field), as Frontend::Frame does with
// draw = false.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/Layout.h"
#include "bench/BenchReport.h"
#include "community/GetTop.h"
#include "community/PartnerGiftsManager.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Prefs.h"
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

// The frame logic timed, on the scene as it stands.
void FrameLogic(benchmark::State& state, vtest::Harness& h) {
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

void BM_LeaderboardFrameLogic(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    DataHelper::SetDefaults();
    vtest::Harness h;
    scenes::RegisterAll();
    DataHelper::CurLanguage = "Russian";
    DataHelper::PlayerID = 42;
    DataHelper::PlayerName = "Анна";
    DataHelper::TournamentAllowed = true;
    h.server().Reply("/top.php", TopReply(rows));
    h.server().Reply("/top_user.php", "NONE");
    {
        engine::BuildScope scope;
        engine::DontDestroyOnLoad(scenes::BuildPlayerInfo());
    }
    DataHelper::PreviosScene = DataHelper::CurrentScene;
    DataHelper::CurrentScene = "LeaderBoard";
    h.LoadScene("LeaderBoard");
    h.Advance(1);
    auto* board = engine::Find("Canvas") ? engine::Find("Canvas")->GetComponent<GetTop>() : nullptr;
    const int shown = board && board->TableRanking ? static_cast<int>(board->TableRanking->children().size()) : 0;
    if (shown != rows) {
        state.SkipWithError(("the leaderboard shows " + std::to_string(shown) + " rows").c_str());
        return;
    }
    FrameLogic(state, h);
}
BENCHMARK(BM_LeaderboardFrameLogic)->Arg(100)->Arg(800)->Unit(benchmark::kMicrosecond);

// The offer list's reply with `offers` coupons (21 fields a row), their pictures not downloaded.
std::string OffersReply(int offers) {
    std::string out = "ACCESS GRANTED|2|ЕДА|КНИГИ|" + std::to_string(offers);
    for (int i = 0; i < offers; ++i) {
        const std::string id = std::to_string(i + 1);
        out += "|" + id + "|2026-01-01|2026-12-31|1798675200|Предложение " + id + "|Скидка на всё, что есть в магазине|" +
               (i % 2 ? "ЕДА" : "КНИГИ") + "|" + std::to_string(10 + i % 50) + "|0|" + std::to_string(i % 30) +
               "|CODE-" + id + "|" + std::to_string(i % 6) + "|http://pics.test/none.png|books/a.pdf|Магазин|Shop|0|" +
               std::to_string(i % 7) + "|0|0|0";
    }
    return out;
}

void BM_PartnersFrameLogic(benchmark::State& state) {
    const int offers = static_cast<int>(state.range(0));
    DataHelper::SetDefaults();
    vtest::Harness h;
    scenes::RegisterAll();
    h.config().Set("partners", "book_url", "https://books.test/open");
    DataHelper::CurLanguage = "Russian";
    DataHelper::PlayerID = 42;
    DataHelper::Score = 500;
    DataHelper::LevelOfPlayer = 5;
    DataHelper::PartnersProgramm = 1;
    DataHelper::UseLibrary = false;
    DataHelper::MusicOn = "no";
    engine::Prefs::SetString("SavedFromCost", "0");
    engine::Prefs::SetString("SavedToCost", "0");
    h.server().Reply("/partner_pictures.php", "ACCESS GRANTED|0");
    h.server().Reply("/partner_offers.php", OffersReply(offers));
    DataHelper::PreviosScene = "Main";
    DataHelper::CurrentScene = "Partners";
    h.LoadScene("Partners");
    auto section = [] {
        engine::GameObject* canvas = engine::Find("Canvas");
        return canvas ? canvas->GetComponent<PartnerGiftsManager>() : nullptr;
    };
    h.AdvanceUntil([&] { return section() && section()->PartnersPanelOn; }, 15);
    h.Advance(1);
    const int shown = section() ? static_cast<int>(section()->Cards.size()) : 0;
    if (shown != offers) {
        state.SkipWithError(("the section shows " + std::to_string(shown) + " cards").c_str());
        return;
    }
    FrameLogic(state, h);
}
BENCHMARK(BM_PartnersFrameLogic)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const auto ms = bench::Run(argc, argv);
    const double r100 = bench::Get(ms, "BM_LeaderboardFrameLogic/100");
    const double r800 = bench::Get(ms, "BM_LeaderboardFrameLogic/800");
    if (r100 > 0 && r800 > 0) {
        std::printf("\nleaderboard frame logic, 100 rows: %.3f ms   goal <= 0.17 ms (1%% of a 60 Hz frame, 16.67 ms)\n", r100);
        std::printf("leaderboard frame logic, 800 rows: %.3f ms = %.1fx the 100 rows' figure   goal <= 10x\n", r800,
                    r800 / r100);
    }
    const double p10 = bench::Get(ms, "BM_PartnersFrameLogic/10");
    const double p100 = bench::Get(ms, "BM_PartnersFrameLogic/100");
    const double p1000 = bench::Get(ms, "BM_PartnersFrameLogic/1000");
    if (p10 > 0 && p100 > 0 && p1000 > 0) {
        std::printf("\npartners section frame logic, 10 offers: %.3f ms\n", p10);
        std::printf("partners section frame logic, 100 offers: %.3f ms   goal <= 0.17 ms\n", p100);
        std::printf("partners section frame logic, 1000 offers: %.3f ms = %.1fx the 100 offers' figure   goal <= 10x\n",
                    p1000, p1000 / p100);
    }
    return 0;
}
