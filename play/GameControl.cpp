// The riddle game: data, start and the layout of the riddle.
#include "play/GameControl.h"
#include "core/GameStatics.h"

#include <algorithm>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/Interstitial.h"
#include "core/ScoreUpdate.h"
#include "core/bl_SaveInfo.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Log.h"
#include "engine/services/Ads.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "play/ContinueGame.h"
#include "play/LetterAnswer.h"
#include "play/RiddleBoard.h"

namespace txt = engine::text;
using engine::GameObject;

namespace gc {
// These are compared with DataHelper::RiddleGameType, which holds the Russian words whatever the
// interface language, so they are data and must not be translated.
const char* const kLetterRiddle = "ЗАГАДКА";
const char* const kQuiz = "ВИКТОРИНА";
const char* const kSecret = "СЕКРЕТ";
}  // namespace gc

bool GameControl::NewLevelReached = false;

GameControl::GameControl() = default;
GameControl::~GameControl() = default;

bool GameControl::Online() const { return !DataHelper::OFFLINEGAME; }
bool GameControl::IsQuiz() const { return DataHelper::RiddleGameType == gc::kQuiz; }
bool GameControl::IsSecret() const { return DataHelper::RiddleGameType == gc::kSecret; }

ScoreUpdate* GameControl::Counter() const {
    // The search includes inactive children, since GamePreparings hides ScorePanel in an online
    // game. If the scene-wide fallback finds nothing either, the result is null.
    if (GameObject* panel = ScorePanel.get())
        if (auto* s = panel->GetComponentInChildren<ScoreUpdate>(true)) return s;
    return engine::FindObjectOfType<ScoreUpdate>();
}

void GameControl::Start() { StartNewGame(); }

void GameControl::StartNewGame() {
    // From now on the game counts as unconfirmed until its solve report is.
    DataHelper::NeedToCheckExit = true;
    // CheckExitAndSearch reads this back: if the server settles the session while the value is
    // still 0, a desertion is counted.
    engine::Prefs::SetInt("SessionWinned", 0);
    DataHelper::TimeToDecrease = 0;
    CurStake = DataHelper::CurStake;
    engine::Caption(Stake_TEXT, std::to_string(CurStake));
    Invoke("GamePreparings", [this] { GamePreparings(); }, 1.0);
}

void GameControl::GamePreparings() {
    if (DataHelper::ActivateAds) {
        // An exception while loading the advertisement is logged and swallowed here, so the rest
        // of the set-up still runs.
        try {
            LoadInterstitial(interstitial, AdsUnitId);
        } catch (const std::exception& e) {
            engine::LogWarning(std::string("interstitial not loaded: ") + e.what());
        }
    }

    // A successful search leaves this flag set through the scene change; clearing it here allows
    // searching again.
    ContinueGame::CoroutineStarted = false;
    NewLevelReached = false;

    TimeFreezed = false;
    helppointsused = tipused = openwordused = removewronglettersused = 0;
    Win = lose = GameFinished = GameStarted = false;
    ended_ = false;
    owedId_ = 0;
    coinsStored_ = false;
    loseReason.clear();
    engine::Caption(CoinsWinResult_TEXT, "");

    if (Online()) {
        engine::Caption(CoinsLoseResult_TEXT, "");
        for (const ObjRef* o : {&CoinsWinResult_TEXT, &CoinsLoseResult_TEXT, &WinResults, &LoseResults, &ProgressLevel,
                                &MidProgressLevel, &PerkProgress, &MidPerkProgress, &CorrectAnswer_TEXT, &WinImage,
                                &LoseImage, &WinAdsVideo, &LoseAdsVideo, &ScorePanel})
            engine::SwitchOn(*o, false);
    }

    Level = DataHelper::RiddleLevel;

    DataHelper::RiddleText = DataHelper::UnescapeQuestion(DataHelper::RiddleText);
    RiddleText = DataHelper::RiddleText;
    engine::Caption(pTextOfRiddle, RiddleText);
    engine::Caption(TIP_TEXT, DataHelper::RiddleTip);

    // Hint base costs and prices from the stake.
    const int S = CurStake;
    // Integer division drops fractions: a stake of 50 gives 150 for the word, 12 for the tip, 25
    // for a letter, 25 for a wrong letter and 75 for a variant. The factor 3LL makes the products
    // 64 bits wide, so multiplying a large stake does not overflow int.
    BaseCostOfOpenWord = static_cast<int>(3LL * S);
    BaseCostOfTipShow = S / 4;
    BaseCostOfOpenLetter = S / 2;
    BaseCostOfRemoveWrongLetter = S / 2;
    BaseCostOfRemoveOneVariant = static_cast<int>((3LL * S) / 2);
    const float d = DataHelper::CostDecrease;
    // Takes a percentage of the base cost and rounds halves to the even number: 90 percent of 25
    // is 22.5, which gives 22.
    auto price = [](float percent, int base) { return txt::RoundHalfEven(percent * static_cast<float>(base) / 100.0f); };
    // The achievement takes ten more percentage points off, not ten percent of the reduced price:
    // with a base of 150 and a decrease of 10, the price is 120 instead of 135. The letter price
    // below does the same with five points.
    NewCostOfOpenWord = price(AchievementData::Achieve_Lightway ? 100.0f - d - 10.0f : 100.0f - d, BaseCostOfOpenWord);
    NewCostOfTipShow = price(100.0f - d, BaseCostOfTipShow);
    NewCostOfOpenLetter = price(AchievementData::Achieve_Tayni ? 100.0f - d - 5.0f : 100.0f - d, BaseCostOfOpenLetter);
    NewCostOfRemoveWrongLetter = price(100.0f - d, BaseCostOfRemoveWrongLetter);
    NewCostOfRemoveOneVariant = price(100.0f - d, BaseCostOfRemoveOneVariant);
    SetHelpCosts();

    // Works on a copy, so the bonuses do not pile up in TimeToAnswer from game to game. They add
    // up: a base of 60 with both achievements gives 80.
    float time = DataHelper::TimeToAnswer;
    if (AchievementData::Achieve_Tochniy) time += 15;
    if (AchievementData::Achieve_Potok) time += 5;
    DataHelper::curTimeToAnswer = time;
    TimeAtStart = time;

    engine::SwitchOn(pResults, false);

    if (Online()) {
        engine::SwitchOn(CorrectAnswer, false);
        engine::Caption(CorrectAnswer_TEXT, "");
        // Overrides the level copied from DataHelper above, and has to do so before
        // RiddlePreparings passes Level to the board.
        Level = DataHelper::CurRiddleLanguage == "RUSSIAN" ? 4 : 3;
    }

    if (IsQuiz())
        VictorinaPreparings();
    else
        RiddlePreparings();

    // The first tick comes one second after the layout is done, so building the board costs the
    // player no time.
    InvokeRepeating("decreaseTimeRemaining", [this] { decreaseTimeRemaining(); }, 1.0, 1.0);

    DataHelper::SetNewGameStartStamp(CurStake);
    NewGameStart = engine::Prefs::GetInt("NewGameStart", 0);
    // Raised last, when the board, the prices and the clock are in place.
    GameStarted = true;
}

void GameControl::RiddlePreparings() {
    if (Online()) engine::SwitchOn(VictorinaPanel, false);
    engine::SwitchOn(pVariants, true);
    engine::SwitchOn(pAnswer, true);

    // The board is built from FullSLOVO, while SLOVO, derived from it, supplies the correct answer
    // text and the length.
    FullSLOVO = RiddleBoard::BoardAnswer(DataHelper::RiddleAnswer);
    SLOVO = RiddleBoard::WordOf(FullSLOVO);
    CorrectAnswerText = SLOVO;
    // Calling size() on the string would count bytes: ДОМ has 3 letters but takes 6 bytes in
    // UTF-8.
    SlovoLenght = txt::Length(SLOVO);
    DataHelper::SlovoLenght = SlovoLenght;
    DataHelper::CurSlovoAnswered = "";
    DataHelper::SlovoLenghtAnswered = 0;

    // The previous riddle's objects are destroyed before both lists are overwritten below;
    // afterwards nothing here would refer to them and they would stay on the panels. References
    // that no longer resolve are skipped.
    for (auto& o : aBlocks)
        if (GameObject* g = o.get()) engine::Destroy(g);
    for (auto& o : vBlocks)
        if (GameObject* g = o.get()) engine::Destroy(g);

    RiddleBoard::Board board =
        RiddleBoard::Build(FullSLOVO, Level, DataHelper::CurRiddleLanguage, DataHelper::UseAlpabetOrder,
                           pAnswer.get(), pVariants.get(), BlankLetter, AnswerLetter, VariantLetter,
                           pCanvas ? pCanvas.get() : gameObject());
    OptmumRow = board.size.rows;
    aBlocks = board.slots;
    vBlocks = board.tiles;
    // Calling back() on an empty vector is undefined, so an empty board gives an empty reference
    // instead.
    aBlock = aBlocks.empty() ? ObjRef() : aBlocks.back();
    vBlock = vBlocks.empty() ? ObjRef() : vBlocks.back();
}

void GameControl::VictorinaPreparings() {
    engine::SwitchOn(VictorinaPanel, true);
    engine::SwitchOn(pVariants, false);
    engine::SwitchOn(pAnswer, false);

    CorrectAnswerNum = DataHelper::RiddleCorrectAnswer;
    RiddleBoard::Quiz quiz = RiddleBoard::LayQuiz(
        CorrectAnswerNum,
        {&DataHelper::RiddleAnswer, &DataHelper::RiddleAnswer2, &DataHelper::RiddleAnswer3, &DataHelper::RiddleAnswer4},
        {Answer1.get(), Answer2.get(), Answer3.get(), Answer4.get()},
        {AnswerObject1, AnswerObject2, AnswerObject3, AnswerObject4}, [this](int k, const ObjRef& button) {
            // The buttons rise one after another, 0.2 seconds apart: k = 3 waits 0.6 seconds.
            StartRoutine(ShowVar(static_cast<float>(k) * 0.2f, button, 1), "ShowVar");
        });
    CorrectAnswerObject = quiz.correct;
    CorrectAnswerText = quiz.correctText;
    WrongVariants = std::move(quiz.wrong);
    // FullSLOVO is filled here too, so it holds the right answer in both kinds of game.
    FullSLOVO = CorrectAnswerText;
}

void GameControl::FadeVariants() {
    if (Online()) engine::PlayClip(pTimer, "FadeTimer");
    if (IsQuiz()) {
        int k = 0;
        // With three wrong options the delays are 0, 0.1 and 0.2 seconds, and the correct one
        // follows last at 0.3.
        for (const ObjRef& o : WrongVariants) StartRoutine(HideVar(0.1f * static_cast<float>(k++), o, 1), "HideVar");
        StartRoutine(HideVar(0.1f * static_cast<float>(WrongVariants.size()), CorrectAnswerObject, 1), "HideVar");
        return;
    }
    int k = 0;
    for (const ObjRef& o : aBlocks) {
        const LetterAnswer* slot = o ? o->GetComponent<LetterAnswer>() : nullptr;
        // Blank slots are passed over before k advances, so they leave no gap in the sequence.
        if (!slot || slot->isBlank) continue;
        StartRoutine(HideVar(0.01f * static_cast<float>(k++), o, 2), "HideVar");
    }
    // Restarting the count lets the letter tiles fade alongside the answer slots rather than after
    // them.
    k = 0;
    for (const ObjRef& o : vBlocks) StartRoutine(HideVar(0.01f * static_cast<float>(k++), o, 2), "HideVar");
}

// The reference is taken by value because the routine outlives the caller's loop, and it is
// resolved after the wait because the object may have been destroyed by then.
engine::Routine GameControl::ShowVar(float delay, ObjRef obj, int kind) {
    co_await engine::Seconds(delay);
    if (GameObject* o = obj.get()) {
        o->SetActive(true);
        engine::PlayClip(o, kind == 1 ? "RiseObject" : "RiseVariant");
    }
}

engine::Routine GameControl::HideVar(float delay, ObjRef obj, int kind) {
    co_await engine::Seconds(delay);
    if (GameObject* o = obj.get()) {
        // A hidden object is switched on as well, so it takes part in the fade. Kind 1 is used for
        // quiz options and kind 2 for letters.
        o->SetActive(true);
        engine::PlayClip(o, kind == 1 ? "FadeObject" : "FadeVariant");
    }
}

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    GameControl::NewLevelReached = false;
});
// The flag is static so that this hook can set it without an instance. GamePreparings clears it,
// so a level rise from before the set-up is not credited to the new game.
const bool kLevelHook = SaveNews::LevelRisen().Add([] { GameControl::NewLevelReached = true; });
}  // namespace
