#pragma once
// One riddle game on the play screen ("PlayRiddle" online, "PlayRiddleOffline"
// offline). Sits on the screen's "Canvas" beside the hub. Lays the riddle out as
// a letter board or a four-answer quiz, counts down (online), sells the hints,
// finds the end, pays or takes the coins and reports the game to the server.
#include <memory>
#include <string>
#include <vector>

#include "core/HubScreen.h"
#include "core/PanelFade.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"
#include "tutorials/LessonScreen.h"

class ScoreUpdate;
namespace engine {
class InterstitialAd;
}

class GameControl : public engine::Component, public IHubScreen, public ILessonScreen {
public:
    using ObjRef = engine::Ref<engine::GameObject>;

    GameControl();
    ~GameControl() override;

    // ---- configured addresses
    std::string SolvingPHP_Url;  // solve report
    std::string AdsGiftPHP_Url;  // advertisement reward

    // ---- the game
    int NewGameStart = 0;  // start of the game, Unix seconds, as stored under "NewGameStart"
    int Level = 0;         // tiles wanted per answer letter
    int CurStake = 0;
    float TimeAtStart = 0;
    std::string RiddleText;
    std::string SLOVO;      // the answer without spaces and line breaks
    std::string FullSLOVO;  // the answer with its spaces; for a quiz the right answer's text
    int SlovoLenght = 0;
    int OptmumRow = 3;  // rows of the tile grid

    ObjRef Stake_TEXT, ScorePanel, StakePanel, ScorePanelLite, HelpPanel, TIPPanel, TIP_TEXT, ScorePanelLite_TEXT;
    bool HelpPanelSwitchedON = false;  // the hint panel is open
    bool TIPPanelSwitchedON = false;   // the hint-text panel is open
    // The five hint buttons; their caption is their text (or their first child's).
    ObjRef CostOfOpenLetter_TEXT, CostOfOpenWord_TEXT, CostOfTipShow_TEXT, CostOfRemoveWrongLetter_TEXT,
        CostOfRemoveWrongVariant_TEXT;

    // The player's level rose during this game (the save service sets it).
    static bool NewLevelReached;

    // ---- the results panel and its parts
    ObjRef pResults, WinImage, LoseImage, LoseAdsVideo, WinAdsVideo, LoseAdsText, WinAdsText, LatinProverb,
        LatinProverb_TEXT, WinResults, WinResults_TEXT, LoseResults, LoseResults_TEXT, LoseResults_money,
        ProgressLevel, ProgressLevel_TEXT, MidProgressLevel, MidProgressLevel_TEXT, PerkProgress, PerkProgress_TEXT,
        MidPerkProgress, MidPerkProgress_TEXT, CorrectAnswer, CorrectAnswer_TEXT, CoinsLoseResult_TEXT,
        CoinsWinResult_TEXT;

    // ---- hint uses (they go into the solve report)
    int helppointsused = 0;          // letters opened
    int tipused = 0;                 // hint texts shown
    int openwordused = 0;            // open the word
    int removewronglettersused = 0;  // remove wrong letters, or remove a wrong answer (quiz)

    int BaseCostOfOpenLetter = 1, BaseCostOfOpenWord = 2, BaseCostOfTipShow = 4, BaseCostOfRemoveWrongLetter = 5,
        BaseCostOfRemoveOneVariant = 4;
    int NewCostOfOpenLetter = 1, NewCostOfOpenWord = 2, NewCostOfTipShow = 4, NewCostOfRemoveWrongLetter = 5,
        NewCostOfRemoveOneVariant = 3;

    bool TimeFreezed = false;  // the countdown is stopped for the rest of the game
    void StopCountdown(bool onlyStarted) override {
        if (!onlyStarted || GameStarted) TimeFreezed = true;
    }

    // ---- quiz
    ObjRef VictorinaPanel;
    std::string CorrectAnswerText;  // the right answer (quiz) or SLOVO (letter board)
    int CorrectAnswerNum = 0;       // 1..4
    ObjRef AnswerObject1, AnswerObject2, AnswerObject3, AnswerObject4;
    ObjRef CorrectAnswerObject;
    std::vector<ObjRef> WrongVariants;  // wrong answers still shown, in button order
    engine::Ref<engine::Text> Answer1, Answer2, Answer3, Answer4;

    // ---- board and screen
    ObjRef pVariants, pAnswer;  // tile container (with a grid) and slot container
    ObjRef pTimer, pTextOfRiddle;
    ObjRef pCanvas;
    ObjRef BackButton, NewRiddleButton, RepostButton, QuestionPanel;
    ObjRef HintsButton;  // the Hints button of a running game (gone once it ends)
    engine::Template BlankLetter, AnswerLetter, VariantLetter;
    ObjRef aBlock;
    std::vector<ObjRef> aBlocks;  // every slot, in answer order
    ObjRef vBlock;
    std::vector<ObjRef> vBlocks;  // every tile, in board order
    ENGINE_REQUIRED(ScorePanel, ScorePanelLite, HelpPanel, TIPPanel, TIP_TEXT, ScorePanelLite_TEXT,
                    CostOfOpenLetter_TEXT, CostOfOpenWord_TEXT, CostOfTipShow_TEXT, CostOfRemoveWrongLetter_TEXT,
                    pResults, WinImage, LoseImage, CoinsLoseResult_TEXT, CoinsWinResult_TEXT, pVariants, pAnswer,
                    pTextOfRiddle, pCanvas, BackButton, NewRiddleButton, QuestionPanel, HintsButton)

    std::string loseReason;  // "TIME" or "WRONGANSWER"
    bool Win = false, lose = false, GameFinished = false, GameStarted = false;
    PanelFade FadeHelpStop, FadeTipStop;  // the hint panels go off after their closing clips

    // The interstitial loaded for this game (none when ads are off).
    std::unique_ptr<engine::InterstitialAd> interstitial;
    // The advertising unit ([ads] interstitial_unit of the settings file, set by the scene).
    std::string AdsUnitId;

    // ---- lifecycle
    void Start() override;
    void Update() override;
    // A finished game whose coins have not reached the score save yet hands them to the
    // persistent save service, so leaving the results early loses nothing.
    void OnDestroy() override;

    // ---- set-up and board
    void StartNewGame();
    void GamePreparings();
    void RiddlePreparings();
    void VictorinaPreparings();
    // Fades the timer and the answers or the board out (the hub calls it on exit too).
    void FadeVariants();
    // Wait, switch the object on, play "RiseObject"/"FadeObject" (kind 1) or "RiseVariant"/"FadeVariant".
    engine::Routine ShowVar(float delay, ObjRef obj, int kind);
    engine::Routine HideVar(float delay, ObjRef obj, int kind);

    // ---- countdown and hints
    void decreaseTimeRemaining();
    void SetHelpCosts();
    void Help();
    void CloseHelpPanel();
    void CloseTipPanel();
    void UseOpenLetter();
    void UseOpenWord();
    void RemoveWrongLetters();
    void UseRemoveVariant();
    void UseOpenTIP();
    // The share asking friends for help went out.
    void HelpSent();

    // ---- end, rewards and report
    void VictorinaClicked(int varnum);
    void PlayWin();
    void PlayLose();
    void TurnOffPlayPanels();
    engine::Routine DelayedEndGame();
    engine::Routine SolvingRiddle(int QuestionSolved);
    void ShowLatinProverb();
    engine::Routine LatinProverbAnim(float secToFade);
    void ShowAdverisment();
    engine::Routine AdsGift();

    // ---- amounts, from the stake and the perks (single precision, halves to even)
    int BaseWin() const;      // W
    int WinReward() const;    // R as the results pay it
    int BaseLoss() const;     // B
    int LossAmount() const;   // L (never below 0)
    int AdsReward() const;    // A
    // Minutes and seconds, "MM:SS".
    static std::string NiceTime(float seconds);

    // The Latin proverb drawn last (1..22), 0 before.
    int ProverbNumber() const { return proverb_; }

private:
    bool Online() const;
    bool IsQuiz() const;
    bool IsSecret() const;
    // ---- IHubScreen: the hint panels on the back key; the block's exit clips (results or
    // variants, hint panels) and the results' return.
    bool CloseOpenPanels() override;
    void BlockClosing() override;
    void ResultsOpening() override;
    bool Playing() const { return GameStarted && !GameFinished; }
    void Pay(int price);
    ScoreUpdate* Counter() const;
    int ComputeWinReward(bool sendStreakReset) const;
    engine::Routine HandCoinsToCounter(int change);
    void OnInterstitialClosed();

    int proverb_ = 0;
    bool ended_ = false;          // a game ends once
    bool adsSubscribed_ = false;  // the interstitial's events reach this game
    bool coinsDue_ = false;       // the game ended and its coins have not been handed over
    bool coinsKnown_ = false;     // the results computed them: coinsChange_
    int coinsChange_ = 0;
    int owedId_ = 0;              // an online win's coins wait in the store as this debt
    bool coinsStored_ = false;    // an offline win's coins are in the stored score already
    // Keeps an online win's coins in the store until their save is confirmed.
    void OweTheCoins();
    // The coins the results pay (a win's R, a loss's -L, or 0), as the results decide them.
    int CoinsOfTheGame(bool sendStreakReset) const;
};
