#pragma once
// The duel results on "PVPAFTERGAME": the win, loss or draw with the coins, the duel
// achievements, the advertisement bonus, a Latin proverb, New duel, Back and Add friend.
// A duel that switched to a bot comes here first: the screen asks the server for a bot
// and starts the bot duel in "PVPRiddle".
#include <memory>
#include <string>

#include "core/HubScreen.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class InterstitialAd;
}
class Buttons;
class MultiplayerSession;
class ScoreUpdate;

class PvpGameEndController : public engine::Component, public IHubScreen {
public:
    using ObjRef = engine::Ref<engine::GameObject>;

    // The win raised the player's level (set by the save service on a confirmed level rise).
    inline static bool NewLevelReached = false;

    std::string AdsGiftPHP_Url;
    std::string PHP_OnlineGameFindBOT;
    std::string AdsUnitId;  // the advertising unit ([ads] interstitial_unit)
    ObjRef ScorePanel;
    ObjRef BackButton, NewGameButton, FriendButton;
    ObjRef pResults;
    ObjRef WinImage, LoseImage, DrawImage;
    ObjRef WinResults, WinResults_TEXT, LoseResults, LoseResults_TEXT, DrawResults, DrawResults_TEXT;
    ObjRef CoinsWinResult_TEXT, CoinsLoseResult_TEXT;
    ObjRef ProgressLevel, ProgressLevel_TEXT, MidProgressLevel, MidProgressLevel_TEXT;
    ObjRef PerkProgress, PerkProgress_TEXT, MidPerkProgress, MidPerkProgress_TEXT;
    ObjRef WinAdsVideo, LoseAdsVideo, DrawAdsVideo;
    ObjRef WinAdsText, LoseAdsText, DrawAdsText;
    ObjRef ADSWin_TEXT, ADSLose_TEXT;
    ObjRef LatinProverb, LatinProverb_TEXT;
    ENGINE_REQUIRED(ScorePanel, BackButton, NewGameButton, FriendButton, pResults, WinImage, LoseImage, DrawImage,
                    WinResults, WinResults_TEXT, LoseResults, LoseResults_TEXT, DrawResults, DrawResults_TEXT,
                    CoinsWinResult_TEXT, CoinsLoseResult_TEXT, ProgressLevel, ProgressLevel_TEXT, MidProgressLevel,
                    MidProgressLevel_TEXT, PerkProgress, PerkProgress_TEXT, MidPerkProgress, MidPerkProgress_TEXT,
                    WinAdsVideo, LoseAdsVideo, DrawAdsVideo, WinAdsText, LoseAdsText, DrawAdsText, ADSWin_TEXT,
                    ADSLose_TEXT, LatinProverb, LatinProverb_TEXT)
    bool Win = false, Lose = false, Draw = false;
    int CurStake = 0;
    engine::Ref<MultiplayerSession> curMultiplayerSession;
    engine::Ref<Buttons> ButtonsScript;
    std::unique_ptr<engine::InterstitialAd> interstitial;

    PvpGameEndController();
    ~PvpGameEndController() override;

    void Start() override;

    void Exit();
    void StartOnlineSession();
    void MakeFrends();
    void ShowAdverisment();
    void Gift();
    void ClosePanels();
    // IHubScreen: leaving the results closes their panels.
    void SceneClosing() override;

    // The amounts the screen shows, from the stake and the perks.
    int WinCoins() const;
    int LossCoins() const;
    int AdsBonus() const;
    int ProverbNumber() const { return proverb_; }

private:
    void WinSteps();
    void LoseSteps();
    void DrawSteps();
    void OnAdClosed();
    ScoreUpdate* Counter() const;
    engine::Routine DelayedResults();
    engine::Routine ShowOffer(ObjRef block);
    engine::Routine LatinProverbAnim();
    engine::Routine AdsGift();
    engine::Routine FindBot();
    engine::Routine ExitLater();
    int proverb_ = 0;
    bool adsSubscribed_ = false;
    bool adShown_ = false;   // an advertisement is on the screen, shown by this screen
    int adsOwed_ = 0;        // advertisements closed whose bonus is not asked for yet
    bool exiting_ = false;
};
