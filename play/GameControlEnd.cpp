// The riddle game: the end, the rewards and losses, the results, the solve report,
// the Latin proverb and the advertisement with its reward.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/ProgressBar.h"
#include "core/ScoreUpdate.h"
#include "core/bl_SaveInfo.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/services/Ads.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "play/AdsGift.h"
#include "play/GameControl.h"
#include "play/LatinProverbs.h"
#include "play/RiddleBoard.h"
#include "tutorials/LearningGame.h"

namespace txt = engine::text;
using engine::GameObject;

namespace {

// The eight riddle topics and their achievements.
struct Topic {
    // Compared byte for byte with DataHelper::RiddleCategory, so case and spelling have to match
    // the category text exactly.
    const char* topic;
    const char* achieve;
};
// The size is fixed at eight. With fewer rows the rest would hold null pointers, and
// TopicAchievement would compare a string with null. PlayWin also walks this table to count the
// topics already begun.
constexpr std::array<Topic, 8> kTopics = {{{"ОБЫЧНАЯ", "Genius"},
                                           {"МАТЕМАТИЧЕСКАЯ", "Ucheniy"},
                                           {"ЛОГИЧЕСКАЯ", "Mudrec"},
                                           {"ДЕТСКАЯ", "Wonderkind"},
                                           {"ШАРАДА", "Shaman"},
                                           {"С ПОДВОХОМ", "Trickster"},
                                           {"ПОСЛОВИЦА", "Skald"},
                                           {"АФОРИЗМ", "Letopisec"}}};

// Returns a pointer to a literal in kTopics, valid for the whole run, or nullptr for a category
// outside the table. Both callers test for null before using it.
const char* TopicAchievement(const std::string& topic) {
    for (const Topic& t : kTopics)
        if (topic == t.topic) return t.achieve;
    return nullptr;
}

// An id without a matching field counts as not done, so a wrong id withholds a bonus instead of
// crashing. Progress treats such an id as 0 in the same way.
bool Done(const char* id) {
    const bool* f = AchievementData::DoneField(id);
    return f && *f;
}
int Progress(const char* id) {
    const int* p = AchievementData::ProgressField(id);
    return p ? *p : 0;
}
// The value is the new total, not a step: callers add 1 to the current progress themselves, and 0
// starts a streak over.
void SendProgress(const char* id, int value) { AchievementData::CheckAndUpdateExternalProgress(id, value); }

// Both codes are raised to upper case first, so "ru" and "RU" count as the same language.
bool ForeignLanguage() {
    return txt::ToUpper(DataHelper::CurRiddleLanguage) != txt::ToUpper(DataHelper::SysLanguage);
}

// The score counter drops a change while another save is in flight, except these.
bool CounterBusy() {
    // Holds the name of the save in flight; an empty name means that nothing is running.
    const std::string& m = DataHelper::NameCourutineStarted;
    return !m.empty() && m != "AchieveCompleteRiddler" && m != "AchieveCompleteOldFriend" &&
           m != "AchieveCompleteOpinion";
}

// The solve report counts as confirmed only when the reply equals this text exactly. Extra
// characters, even a line break, send SolvingRiddle down the unconfirmed path.
const char* const kSolved = "Points savedDone";

}  // namespace

// ---------------------------------------------------------------- end detection

void GameControl::Update() {
    // TurnOffPlayPanels sets GameFinished, so the end is handled in one frame and later frames
    // leave here.
    if (GameFinished) return;
    // The length check matters: with no word laid out, a length of 0 would equal 0 answered
    // letters and an empty SLOVO would match an empty answer, giving an instant win. A quiz sets
    // Win through VictorinaClicked instead.
    if (GameStarted && !IsQuiz() && SlovoLenght > 0) {
        if (DataHelper::SlovoLenghtAnswered == SlovoLenght || DataHelper::CurSlovoAnswered == SLOVO) Win = true;
    }
    // A loss and a win found in the same frame end the game once: the loss goes first.
    if (GameStarted && lose) PlayLose();
    // GameFinished is read again because PlayLose may have just ended the game in this same frame.
    if (GameStarted && Win && !GameFinished) PlayWin();
}

void GameControl::VictorinaClicked(int varnum) {
    // A finished game (or one not yet laid out) takes no answer.
    if (!Playing() || !IsQuiz()) return;
    if (varnum == CorrectAnswerNum) {
        Win = true;
    } else {
        lose = true;
        loseReason = "WRONGANSWER";
    }
}

// Shared by PlayWin and PlayLose: swaps the playing controls for those of a finished game. It
// leaves the results panel to the caller, which opens it afterwards.
void GameControl::TurnOffPlayPanels() {
    const bool online = Online();
    engine::PlayClip(QuestionPanel, "StandartSliderUp");
    if (online && StakePanel) engine::PlayClip(StakePanel, "StakePanelEnd");

    engine::SwitchOn(BackButton, true);
    engine::SwitchOn(ScorePanel, true);
    engine::SwitchOn(NewRiddleButton, true);
    engine::SwitchOn(HintsButton, false);  // a finished game offers no hints
    // From here Playing() is false, so quiz clicks are ignored and Update does nothing more.
    GameFinished = true;
    DataHelper::ScorePanelSwitchedON = true;

    FadeVariants();

    if (!online) {
        engine::PlayClip(ScorePanel, "ScorePanelStart");
        engine::PlayClip(BackButton, "BigBackOfflineStart");
        engine::PlayClip(NewRiddleButton, "BigNewRiddleOfflineStart");
    } else {
        engine::PlayClip(NewRiddleButton, "BigNewGameStart");
        engine::PlayClip(BackButton, "BigBackStart");
        // The repost button needs both ids; with either one at 0 it stays as it was.
        if (DataHelper::RiddleID != 0 && DataHelper::RiddlerID != 0) {
            engine::SwitchOn(RepostButton, true);
            engine::PlayClip(RepostButton, "BanButtonStart");
        }
        if (Buttons* hub = gameObject()->GetComponent<Buttons>()) hub->FullScoreClicked();
    }

    CloseHelpPanel();
    CloseTipPanel();
}

// Closes the game as lost. The visible results follow later in DelayedEndGame, while the online
// solve report starts at once and runs beside it.
void GameControl::PlayLose() {
    if (ended_) return;
    ended_ = true;
    // CoinsOfTheGame, DelayedEndGame and AdsGift all read the outcome as Win && !lose, so the two
    // flags must not stay set together.
    Win = false;  // the loss is the outcome

    // Set before the results open, so that OnDestroy still settles the coins if the player leaves
    // before DelayedEndGame gets to them.
    coinsDue_ = true;
    TurnOffPlayPanels();
    engine::SwitchOn(pResults, true);
    engine::SwitchOn(LoseImage, true);
    engine::PlayClip(pResults, "WinLosePanelStart");
    StartRoutine(DelayedEndGame(), "DelayedEndGame");

    if (Online()) {
        SendProgress("CheredaPobed", 0);
        if (!AchievementData::Achieve_Granit) SendProgress("Granit", AchievementData::AchieveProgress_Granit + 1);
        StartRoutine(SolvingRiddle(0), "SolvingRiddle");
    }
}

// Closes the game as won. Offline it stores the coins and removes the riddle from the bank at
// once; online it raises achievements and level points and sends the solve report, while the coins
// wait for the results.
void GameControl::PlayWin() {
    if (ended_) return;
    ended_ = true;
    lose = false;  // the win is the outcome

    coinsDue_ = true;
    TurnOffPlayPanels();
    engine::SwitchOn(pResults, true);
    engine::SwitchOn(WinImage, true);
    engine::PlayClip(pResults, "WinLosePanelStart");

    if (!Online()) {
        // The coins are stored with the riddle's leaving the bank; the counter shows them
        // with the results.
        if (const int coins = CoinsOfTheGame(false); coins > 0) {
            // Adds in 64 bits and caps the sum, so a score near INT32_MAX stops there instead of
            // wrapping to a negative number. Only the stored value changes here;
            // HandCoinsToCounter or OnDestroy brings DataHelper::Score in line later.
            engine::Prefs::SetInt("Score", static_cast<int>(std::min<int64_t>(
                                               static_cast<int64_t>(DataHelper::Score) + coins, INT32_MAX)));
            coinsStored_ = true;
        }
        StartRoutine(DelayedEndGame(), "DelayedEndGame");
        DataHelper::RemoveSolvedRiddle();
        return;
    }

    using A = AchievementData;
    if (!A::Achieve_Overmind) SendProgress("Overmind", A::AchieveProgress_Overmind + 1);
    SendProgress("CheredaPobed", A::AchieveProgress_CheredaPobed + 1);
    if (!A::Achieve_Polyglot && ForeignLanguage()) SendProgress("Polyglot", A::AchieveProgress_Polyglot + 1);
    if (!A::Achieve_Tochniy && DataHelper::curTimeToAnswer <= 3.0f) SendProgress("Tochniy", 1);
    // Whole seconds since the start, taken in 64 bits so that the subtraction cannot overflow.
    const int64_t took = static_cast<int64_t>(DataHelper::CurTimeStamp()) - NewGameStart;
    if (!A::Achieve_Potok && took <= 7) SendProgress("Potok", 1);
    if (!A::Achieve_Lightway && openwordused > 0) SendProgress("Lightway", A::AchieveProgress_Lightway + 1);
    if (!A::Achieve_Tayni && helppointsused > 0) SendProgress("Tayni", A::AchieveProgress_Tayni + 1);
    const char* topicAchieve = TopicAchievement(DataHelper::RiddleCategory);
    // Remembered for the topic count below, where this win must count even if the local progress
    // field has not changed yet.
    const bool topicRaised = topicAchieve && !Done(topicAchieve);
    if (topicRaised) SendProgress(topicAchieve, Progress(topicAchieve) + 1);
    // Sends how many topics have any progress, not a step. With progress in two topics and a first
    // win in a third, p for the third goes from 0 to 1 and 3 is sent. If the field was raised
    // already, the extra 1 does no harm, since only p > 0 is tested.
    if (!A::Achieve_Allknown) {
        int topics = 0;
        for (const Topic& t : kTopics) {
            int p = Progress(t.achieve);
            if (topicRaised && std::string(t.achieve) == topicAchieve) p += 1;
            if (p > 0) ++topics;
        }
        SendProgress("Allknown", topics);
    }

    // The whole stake goes in as level points, even when an opened word brings the coins to 0. The
    // results show the same number as "+" and the stake.
    DataHelper::LevelProgress(CurStake);
    StartRoutine(DelayedEndGame(), "DelayedEndGame");

    if (DataHelper::RiddleID != 0) {
        StartRoutine(SolvingRiddle(1), "SolvingRiddle");
    } else {
        // No riddle to report: the next exit check tells the server the game ended unconfirmed.
        engine::LogWarning("riddle game: won a riddle without an id, no solve report");
        engine::Prefs::SetInt("SessionWinned", 1);
    }
}

// ---------------------------------------------------------------- amounts

int GameControl::BaseWin() const {
    // Stake plus the bonus percentage, with halves going to the even number: a bonus of 30 on a
    // stake of 5 gives 130 * 5 / 100 = 6.5, which becomes 6.
    return txt::RoundHalfEven((DataHelper::PercentBonusScore + 100.0f) * static_cast<float>(CurStake) / 100.0f);
}

// Stake less the protection percentage. With 50 percent and a stake of 5 the result is 2.5, which
// rounds to 2.
int GameControl::BaseLoss() const {
    return txt::RoundHalfEven((100.0f - DataHelper::PercentUnScore) * static_cast<float>(CurStake) / 100.0f);
}

// Passes false, so asking for the amount never reports a streak reset.
int GameControl::WinReward() const { return ComputeWinReward(false); }

// Adds fixed achievement bonuses to BaseWin. A base of 28 with Achieve_Overmind and a streak of 5
// gives 28 + 5 + 15 = 48. Although const, it can send a streak reset when sendStreakReset is true,
// so pass true only where the amount is being settled. An opened word is not considered here;
// CoinsOfTheGame handles that.
int GameControl::ComputeWinReward(bool sendStreakReset) const {
    using A = AchievementData;
    int64_t r = BaseWin();
    if (A::Achieve_Overmind) r += 5;
    if (A::Achieve_Polyglot && ForeignLanguage()) r += 10;
    if (A::Achieve_United && TimeFreezed) r += 5;
    // A long streak pays and starts over; only an online game reports the new streak.
    if (A::Achieve_CheredaPobed && A::AchieveProgress_CheredaPobed >= 5) {
        r += 15;
        if (sendStreakReset && Online()) SendProgress("CheredaPobed", 0);
    }
    if (A::Achieve_Allknown) r += 1;
    if (const char* t = TopicAchievement(DataHelper::RiddleCategory); t && Done(t)) r += 5;
    if (A::Achieve_Nenasitniy && A::AchieveProgress_Nenasitniy >= 20) r += 100;
    return static_cast<int>(r);
}

// Example: a base of 3 with Achieve_Granit and Achieve_Desertir gives 3 - 5 + 1 = -1, returned as
// 0. The result is a positive size; callers negate it to take coins.
int GameControl::LossAmount() const {
    int64_t l = BaseLoss();
    if (AchievementData::Achieve_Granit) l -= 5;
    if (AchievementData::Achieve_Desertir) l += 1;
    // A loss never pays the player.
    return l < 0 ? 0 : static_cast<int>(l);
}

int GameControl::AdsReward() const {
    // The product is rounded first and the integer division then drops the remainder: an income of
    // 25 on a stake of 10 gives 250 / 100 = 2, or 12 with Achieve_Uroboros.
    int a = txt::RoundHalfEven(DataHelper::AdsIncome * static_cast<float>(CurStake)) / 100;
    if (AchievementData::Achieve_Uroboros) a += 10;
    return a;
}

// ---------------------------------------------------------------- results

engine::Routine GameControl::HandCoinsToCounter(int change) {
    // Fixes the amount before any waiting. If the game is destroyed meanwhile, OnDestroy uses this
    // number rather than computing again after a streak reset may have been sent.
    coinsKnown_ = true;
    coinsChange_ = change;
    // The saves started at the end (progress, level points) may still be in flight; the
    // counter would drop the game's own coins meanwhile, so they wait for them.
    if (CounterBusy()) co_await engine::Until([] { return !CounterBusy(); });
    // Cleared only after the wait: until then OnDestroy is responsible for the coins, from here
    // this routine is. Clearing it earlier could lose them, later could pay them twice.
    coinsDue_ = false;
    ScoreUpdate* counter = Counter();
    if (coinsStored_) {
        // Offline, the stored score has them already: only the counter moves.
        if (counter)
            counter->UpdateScoreValue(change, false);
        else
            DataHelper::Score = engine::Prefs::GetInt("Score", DataHelper::Score);
        co_return;
    }
    OweTheCoins();
    // Ties the debt to the score change made just below. It goes back to 0 right after, so that an
    // unrelated later change does not carry this debt.
    bl_SaveInfo::CarriedByNextChange = owedId_;
    if (counter)
        counter->UpdateScoreValue(change, true);
    else
        DataHelper::UpdateScore(change);
    bl_SaveInfo::CarriedByNextChange = 0;
}

// May run more than once in a game: when the report is confirmed, at the hand-over and in
// OnDestroy. Passing the current owedId_ back in lets a later call refer to the debt already made.
// Offline games make none.
void GameControl::OweTheCoins() {
    if (!Online()) return;
    // The results may pay more than the confirmation knew (an achievement completed meanwhile).
    owedId_ = bl_SaveInfo::OweCoins(coinsKnown_ ? coinsChange_ : CoinsOfTheGame(false), owedId_);
}

// Signed result: positive for a win, negative for a loss, 0 when the word was opened or the player
// is shielded by a level below 6 or Achieve_Perfect. DelayedEndGame repeats these conditions for
// its texts and for coinsDue_, so change them together.
int GameControl::CoinsOfTheGame(bool sendStreakReset) const {
    if (Win && !lose) return openwordused > 0 ? 0 : ComputeWinReward(sendStreakReset);
    if (DataHelper::LevelOfPlayer < 6 || AchievementData::Achieve_Perfect) return 0;
    return -LossAmount();
}

void GameControl::OnDestroy() {
    if (!coinsDue_) return;
    coinsDue_ = false;
    // The offline win is in the stored score already, so the score in memory is only reread;
    // adding the change again would pay twice.
    if (coinsStored_) {
        DataHelper::Score = engine::Prefs::GetInt("Score", DataHelper::Score);
        return;
    }
    // Goes before CoinsOfTheGame(true), because that call may send the streak reset, and a debt
    // worked out afterwards could miss the 15 coins for the streak.
    OweTheCoins();
    // When the results never settled the amount, it is worked out here, and the streak reset they
    // would have sent goes out with it.
    const int change = coinsKnown_ ? coinsChange_ : CoinsOfTheGame(true);
    engine::GameObject* info = engine::Find(bl_SaveInfo::SaveInfoName);
    bl_SaveInfo* save = info ? info->GetComponent<bl_SaveInfo>() : nullptr;
    if (save)
        save->SaveScoreChangeWhenFree(change, owedId_);
    else
        engine::LogWarning("riddle game: no save service for the game's coins");
}

// Fills the results panel after a short pause and starts the coin hand-over. The outcome is read
// after the pause, when PlayWin or PlayLose has already settled the flags.
engine::Routine GameControl::DelayedEndGame() {
    co_await engine::Seconds(1.2);
    const auto LR = DataHelper::LR;
    const bool online = Online();
    const bool won = Win && !lose;
    const bool openWord = openwordused > 0;

    if (online && CorrectAnswer) {
        engine::SwitchOn(CorrectAnswer, true);
        engine::SwitchOn(CorrectAnswer_TEXT, true);
        engine::Caption(CorrectAnswer_TEXT, LR("Ответ: ", "Answer: ") + FullSLOVO);
        engine::PlayClip(CorrectAnswer, "TextToBig2");
    }

    // Checked once, so the offer depends on the advertisement being loaded at this moment.
    const bool adOffer = DataHelper::ActivateAds && interstitial && interstitial->IsLoaded();
    // A game that pays nothing owes nothing; otherwise the hand-over below clears it.
    if ((won && openWord) || (!won && (DataHelper::LevelOfPlayer < 6 || AchievementData::Achieve_Perfect)))
        coinsDue_ = false;
    if (won) {
        LearningGame::WinOn = true;
        // Computed once and used for both the caption and the hand-over. A second calculation
        // after the streak reset could give a different number from the one shown.
        const int R = ComputeWinReward(true);
        // Remembers which text gets the clip. Offline, a win with an opened word has no sum to
        // show, so the loss text object carries the plain message instead.
        ObjRef coinsInUse = CoinsWinResult_TEXT;
        if (!online) {
            if (openWord) {
                engine::SwitchOn(CoinsWinResult_TEXT, false);
                engine::SwitchOn(CoinsLoseResult_TEXT, true);
                engine::Caption(CoinsLoseResult_TEXT, LR("Вы выиграли!", "Great! You have won!"));
                coinsInUse = CoinsLoseResult_TEXT;
            } else {
                engine::SwitchOn(CoinsWinResult_TEXT, true);
                engine::Caption(CoinsWinResult_TEXT, LR("Вы выиграли: ", "You have won: ") + std::to_string(R));
                engine::SwitchOn(CoinsLoseResult_TEXT, false);
            }
        } else {
            engine::SwitchOn(WinResults, true);
            engine::SwitchOn(CoinsWinResult_TEXT, !openWord);
            const std::string hello = LR("Поздравляем, ", "Congratulations, ") + DataHelper::PlayerName;
            if (NewLevelReached) {
                engine::Caption(WinResults_TEXT,
                                hello + LR("!\nВы получили новый уровень!", "!\nYou got a new level!"));
                // The Mid objects replace the usual ones when the word was opened, because the
                // coin text is then switched off.
                const ObjRef& shown = openWord ? MidPerkProgress : PerkProgress;
                const ObjRef& hidden = openWord ? PerkProgress : MidPerkProgress;
                engine::SwitchOn(shown, true);
                engine::SwitchOn(hidden, false);
                engine::Caption(openWord ? MidPerkProgress_TEXT : PerkProgress_TEXT, "+ 1");
            } else {
                engine::Caption(WinResults_TEXT, hello + LR("!\nВы выиграли: ", "!\nYou have won: "));
                const ObjRef& shown = openWord ? MidProgressLevel : ProgressLevel;
                const ObjRef& hidden = openWord ? ProgressLevel : MidProgressLevel;
                engine::SwitchOn(shown, true);
                engine::SwitchOn(hidden, false);
                engine::Caption(openWord ? MidProgressLevel_TEXT : ProgressLevel_TEXT, "+" + std::to_string(CurStake));
            }
            engine::PlayClip(WinResults, "TextToBig");
            if (adOffer) {
                engine::SwitchOn(WinAdsVideo, true);
                engine::PlayClip(WinAdsVideo, "TextToBig2");
            }
            engine::Caption(CoinsWinResult_TEXT, openWord ? std::string("0") : "+" + std::to_string(R));
        }
        engine::PlayClip(coinsInUse, "TextToBig2");
        // Started as its own routine because it may wait for other saves, while the rest of the
        // results appear without delay.
        if (!openWord) StartRoutine(HandCoinsToCounter(R), "HandCoinsToCounter");
        if (ScoreUpdate* counter = Counter()) counter->UpdatePerks();
        ProgressBar::UpdateProgressBar = true;
    } else {
        LearningGame::LoseOn = true;
        engine::SwitchOn(LoseResults, true);
        // Every reason other than "WRONGANSWER" is shown as time running out.
        std::string text = loseReason == "WRONGANSWER"
                               ? LR("Неправильный ответ", "Incorrect answer") + "!"
                               : LR("Время истекло, ", "Time is up, ") + DataHelper::PlayerName;
        if (DataHelper::LevelOfPlayer < 6) {
            text += LR("\nНа этом уровне вы не теряете монеты!", "\nAt this level you don't lose coins!");
            engine::SwitchOn(LoseResults_money, false);
        } else if (AchievementData::Achieve_Perfect) {
            text += LR("\nБлагодаря достижению - Совершенный вы не теряете монеты!",
                       "\nDue to the achievement - Perfect you do not lose coins!");
            engine::SwitchOn(LoseResults_money, false);
        } else {
            text += LR("\nВыигрыш вашего соперника: ", "!\nYour opponent's income: ");
            const int L = LossAmount();
            engine::SwitchOn(LoseResults_money, true);
            engine::SwitchOn(CoinsLoseResult_TEXT, true);
            engine::Caption(CoinsLoseResult_TEXT, std::to_string(L));
            engine::PlayClip(CoinsLoseResult_TEXT, "TextToBig2");
            if (adOffer) {
                engine::SwitchOn(LoseAdsVideo, true);
                engine::PlayClip(LoseAdsVideo, "TextToBig2");
            }
            // Negative, since the counter takes a signed change. With L at 0 the hand-over still
            // runs and clears coinsDue_.
            StartRoutine(HandCoinsToCounter(-L), "HandCoinsToCounter");
        }
        engine::Caption(LoseResults_TEXT, text);
        engine::PlayClip(LoseResults, "TextToBig");
    }

    ShowLatinProverb();
    if (auto* lessons = gameObject()->GetComponent<LearningGame>()) lessons->NextLearning();
}

// ---------------------------------------------------------------- solve report

engine::Routine GameControl::SolvingRiddle(int QuestionSolved) {
    if (!Online()) co_return;
    // The report carries base amounts, without the achievement extras of ComputeWinReward and
    // LossAmount: for a base of 28 paid out as 48, 28 is sent. A win with an opened word sends 0.
    const int newcurstake = QuestionSolved == 1 ? (openwordused > 0 ? 0 : BaseWin()) : BaseLoss();
    const int64_t took = static_cast<int64_t>(DataHelper::CurTimeStamp()) - NewGameStart;
    engine::web::Fields fields = {
        {"sessionid", std::to_string(DataHelper::SessionID)},
        {"questionid", std::to_string(DataHelper::RiddleID)},
        {"playerid", std::to_string(DataHelper::PlayerID)},
        {"success", std::to_string(QuestionSolved)},
        {"timetoanswer", std::to_string(took)},
        {"helppointsused", std::to_string(helppointsused)},
        {"tipused", std::to_string(tipused)},
        {"openwordused", std::to_string(openwordused)},
        {"removewronglettersused", std::to_string(removewronglettersused)},
        {"adscount", "1"},
        {"timefreezed", TimeFreezed ? "1" : "0"},
        {"newcurstake", std::to_string(newcurstake)},
    };
    const engine::web::Reply reply = co_await engine::web::Post(SolvingPHP_Url, std::move(fields));
    engine::Log(reply.isError ? "solve report failed: " + reply.error : reply.text);

    // Two things are required: the request went through and the server gave the expected text. The
    // results may have handed the coins over during the wait, which is why coinsDue_ is tested
    // below.
    if (!reply.isError && reply.text == kSolved) {
        DataHelper::NeedToCheckExit = false;
        engine::Log("Загадка успешно решена.");
        // Confirmed: the coins not yet handed over wait in the store from now on.
        if (coinsDue_) OweTheCoins();
        if (QuestionSolved == 1 && (!AchievementData::Achieve_OldFriend || !AchievementData::Achieve_Nenasitniy))
            AchievementData::CheckWinAchieves();
    } else {
        // The next exit check tells the server that this game ended but was not confirmed.
        engine::Prefs::SetInt("SessionWinned", 1);
    }

    if (DataHelper::ActivateAds) {
        // Counts this game first, then compares, so the game that reaches the limit shows the
        // advertisement itself. A MaxAdsCount of 0 turns this off.
        DataHelper::UpdateAdsCounter(false);
        if (DataHelper::MaxAdsCount != 0 && DataHelper::CurAdsCount >= DataHelper::MaxAdsCount) ShowAdverisment();
    }
}

// ---------------------------------------------------------------- Latin proverb

void GameControl::ShowLatinProverb() {
    if (!Online()) return;
    StartRoutine(LatinProverbAnim(1), "LatinProverbAnim");
    // The upper bound is exclusive, hence the + 1 that lets the last proverb be drawn. The number
    // is kept for ProverbNumber(), and the outcome picks the win or loss text for it.
    proverb_ = engine::Random::Range(1, LatinProverbs::kCount + 1);
    const bool won = Win && !lose;
    engine::SwitchOn(LatinProverb, true);
    engine::Caption(LatinProverb_TEXT, won ? LatinProverbs::WinText(proverb_) : LatinProverbs::LossText(proverb_));
}

engine::Routine GameControl::LatinProverbAnim(float secToFade) {
    engine::PlayClip(LatinProverb, "TextToBig");
    co_await engine::Seconds(secToFade);
    engine::PlayClip(LatinProverb, "Score");
}

// ---------------------------------------------------------------- interstitial and its reward

void GameControl::ShowAdverisment() {
    // An exception from the advertisement is logged and goes no further, so it cannot break off
    // SolvingRiddle, which calls this.
    try {
        if (interstitial && interstitial->IsLoaded()) interstitial->Show();
        DataHelper::UpdateAdsCounter(true);
        // Subscribes once per game. A second listener would run OnInterstitialClosed twice for one
        // closing and ask for the reward twice.
        if (interstitial && !adsSubscribed_) {
            adsSubscribed_ = true;
            interstitial->OnAdClosed.AddListener([this] { OnInterstitialClosed(); });
            interstitial->OnAdLeavingApplication.AddListener(
                [] { engine::Log("riddle game: the player left through the advertisement"); });
        }
    } catch (const std::exception& e) {
        engine::LogWarning(std::string("advertisement not shown: ") + e.what());
    }
}

void GameControl::OnInterstitialClosed() {
    engine::Log("riddle game: advertisement closed");
    StartRoutine(AdsGift(), "AdsGift");
    if (!AchievementData::Achieve_Uroboros) SendProgress("Uroboros", AchievementData::AchieveProgress_Uroboros + 1);
}

engine::Routine GameControl::AdsGift() {
    // Taken before the request, so the amount shown is the one the server was sent, even if the
    // perks change during the wait.
    const int A = AdsReward();
    engine::web::Fields fields = {
        {"playerid", std::to_string(DataHelper::PlayerID)},
        {"sessionid", std::to_string(DataHelper::SessionID)},
        {"newcurstake", std::to_string(A)},
    };
    const engine::web::Reply reply = co_await engine::web::Post(AdsGiftPHP_Url, std::move(fields));
    // Lost on the way back, the reward may be on the server already.
    if (reply.isError) bl_SaveInfo::DoubtScore("the advertisement reward");
    // The reward is shown only after an exact "Done"; any other reply ends here with the offer
    // left as it is.
    if (reply.isError || reply.text != "Done") co_return;
    engine::Log("riddle game: advertisement reward " + std::to_string(A) + " received");
    // Picks the same offer object that DelayedEndGame switched on for this outcome.
    const bool won = Win && !lose;
    const ObjRef& offer = won ? WinAdsVideo : LoseAdsVideo;
    const ObjRef& rewardText = won ? WinAdsText : LoseAdsText;
    ShowAdsGift(offer.get(), rewardText.get(), A, Counter());
}
