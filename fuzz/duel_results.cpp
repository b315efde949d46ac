// The duel results: the advertisement bonus of a won duel, then the bot look-up that
// leads to a duel against a bot.
#include "engine/services/Ads.h"
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/Screen.h"
#include "tests/duel/duel_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string input = fuzz::Text(data, size);
    // The first line feed, if any, splits the input into the look-up's and the bonus's replies.
    const size_t cut = input.find('\n');
    const std::string bot = input.substr(0, cut);
    const std::string bonus = cut == std::string::npos ? "Done" : input.substr(cut + 1);
    struct ResultsScreen : dueltest::DuelTest {
        void Run(const std::string& b, const std::string& g) {
            SetUp();
            server().Reply("/pvp_find_bot.php", b);
            server().Reply("/pvp_ads_gift.php", g);
            DataHelper::ActivateAds = true;
            DataHelper::MaxAdsCount = 0;
            DataHelper::StartAdsIncome = 50;
            DataHelper::RefreshStats();
            DataHelper::CurStake = 20;
            MultiplayerSession* rec = MakeRecord();
            rec->TotalCost = 40;
            rec->Opponentid = 88;
            MultiplayerSession::PVPGameType = 2;
            MultiplayerSession::GameResult = "Win";
            LoadScene("PVPAFTERGAME");
            Advance(1.5);
            if (PvpGameEndController* end = Results(); end && end->WinAdsVideo) {
                engine::ui::Click(end->WinAdsVideo.get());
                if (engine::AdService::CardShown()) engine::AdService::Close();
                Advance(3);
            }
            // Back to the results as a bot duel would come: it looks for the bot.
            MultiplayerSession::botGame = true;
            DataHelper::CurrentScene = "PVPAFTERGAME";
            LoadScene("PVPAFTERGAME");
            AdvanceUntil([] { return engine::ActiveSceneName() == "PVPRiddle"; }, 3);
            Advance(1);
            TearDown();
        }
    };
    fuzz::Play<ResultsScreen>([&](auto& t) { t.Run(bot, bonus); });
    return 0;
}
