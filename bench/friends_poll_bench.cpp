// The friends panel's poll reply on a long list: every friend listed with a new
// last-visit stamp and unseen count, read into the rows (ages, badges, duel buttons).
// The two frames it takes are measured beside it without a poll, as its reference: the
// poll's own work is the difference.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/BenchReport.h"
#include "community/FriendInfo.h"
#include "community/FriendsController.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/support/Harness.h"
#include "tutorials/LearningMain.h"

namespace {

constexpr int kNow = 1798761600;  // the fake wall clock's start

std::string ListReply(int friends) {
    std::string out = "ACCESS GRANTED|" + std::to_string(friends);
    for (int i = 0; i < friends; ++i)
        out += "|" + std::to_string(i + 1) + "|0|0|1|" + std::to_string(1000 + i) + "|Друг " + std::to_string(i) +
               "|" + std::to_string(i % 24 + 1) + "|0|" + std::to_string(kNow - 600) + "|0|0";
    return out;
}

std::string PollReply(int friends) {
    std::string out = "PVP FINDED|" + std::to_string(friends);
    for (int i = 0; i < friends; ++i)
        out += "|" + std::to_string(1000 + i) + "|" + std::to_string(kNow - 3 * 3600) + "|" + std::to_string(i % 3);
    return out;
}

void Poll(benchmark::State& state, bool poll) {
    const int friends = static_cast<int>(state.range(0));
    DataHelper::SetDefaults();
    vtest::Harness h;
    scenes::RegisterAll();
    h.config().Set("server", "base", "http://game.test");
    DataHelper::CurLanguage = "Russian";
    DataHelper::PlayerID = 42;
    DataHelper::PlayerName = "Анна";
    DataHelper::MusicOn = "no";
    DataHelper::NeedToCheckExit = false;
    h.server().Reply("/get_friends.php", ListReply(friends));
    h.server().Reply("/pvp_check.php", PollReply(friends));
    h.server().Reply("/delete_pvp_query.php", "OK");
    {
        engine::BuildScope scope;
        engine::DontDestroyOnLoad(scenes::BuildPlayerInfo());
    }
    DataHelper::PreviosScene = DataHelper::CurrentScene;
    DataHelper::CurrentScene = "Main";
    h.LoadScene("Main");
    h.Frame();
    engine::ui::Click("FriendsButton");
    h.Advance(1.5);
    FriendsController* ctl = engine::Find("Canvas")->GetComponent<FriendsController>();
    // The panel's own timer stays out of the figures: each iteration is one poll.
    ctl->CancelInvoke("CheckPVP");
    const bool raised = ctl->FriendListGO.size() == static_cast<size_t>(friends) && ctl->FriendListGO.back() &&
                        ctl->FriendListGO.back()->rdyforpvp == 1;
    if (!raised) {
        state.SkipWithError("the poll did not reach the rows");
        return;
    }
    const int before = h.server().Count("/pvp_check.php");
    for (auto _ : state) {
        if (poll) ctl->CheckPVP();
        h.Frame();
        h.Frame();
    }
    if (poll && h.server().Count("/pvp_check.php") - before != static_cast<int>(state.iterations()))
        state.SkipWithError("a poll was refused");
    LearningMain::Pause = false;
    DataHelper::SetDefaults();
}
void BM_FriendsPoll(benchmark::State& state) { Poll(state, true); }
void BM_FriendsFrames(benchmark::State& state) { Poll(state, false); }
BENCHMARK(BM_FriendsPoll)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FriendsFrames)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    const auto ms = bench::Run(argc, argv);
    const double p100 = bench::Get(ms, "BM_FriendsPoll/100") - bench::Get(ms, "BM_FriendsFrames/100");
    const double p1000 = bench::Get(ms, "BM_FriendsPoll/1000") - bench::Get(ms, "BM_FriendsFrames/1000");
    if (p100 <= 0 || p1000 <= 0) return 0;  // filtered out
    std::printf("\nfriends poll beside its two frames, 100 friends: %.3f ms\n", p100);
    std::printf("friends poll beside its two frames, 1000 friends: %.3f ms = %.1fx the 100 friends' figure   goal <= 12x\n",
                p1000, p1000 / p100);
    return 0;
}
