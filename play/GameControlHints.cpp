// The riddle game: countdown, hint prices and captions, the hint panel and the five hints.
#include <algorithm>
#include <cstdint>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Random.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "play/GameControl.h"
#include "play/LetterAnswer.h"
#include "play/LetterVariant.h"
#include "play/RiddleBoard.h"
#include "tutorials/LearningGame.h"

namespace txt = engine::text;
using engine::GameObject;

namespace {

LetterAnswer* SlotOf(const GameControl::ObjRef& obj) {
    GameObject* o = obj.get();
    return o ? o->GetComponent<LetterAnswer>() : nullptr;
}

std::string TwoDigits(int v) { return v <= 9 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v); }

// Each hint passes its own counter, so every kind of hint has its own free first use. The price
// has to be worked out before that counter is raised.
bool FreeFirstUse(int uses) { return uses == 0 && DataHelper::UnBurnedHelpPoint >= 1; }

}  // namespace

// ---------------------------------------------------------------- countdown

std::string GameControl::NiceTime(float seconds) {
    // Rounding the whole time before splitting it keeps the seconds below 60: 59.6 becomes 60 and
    // shows as "01:00", where rounding the seconds alone would give "00:60".
    const int s = txt::RoundHalfEven(seconds);
    return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
}

// Works the time left out afresh from the start stamp on each call instead of counting down, so
// uneven or skipped calls cause no drift.
void GameControl::decreaseTimeRemaining() {
    if (lose || Win || GameFinished || TimeFreezed || !Online()) return;
    if (DataHelper::curTimeToAnswer > 0) {
        const int64_t taken = static_cast<int64_t>(DataHelper::CurTimeStamp()) - NewGameStart;
        // TimeToDecrease is a signed balance that penalties raise and bonuses lower. With 60 at
        // the start, a balance of -5 and 20 seconds gone, 60 + 5 - 20 leaves 45.
        float left = TimeAtStart - DataHelper::TimeToDecrease - static_cast<float>(taken);
        // Clamped so that the caption ends on 00:00. The loss is declared on the following call,
        // which finds the stored time at 0 and takes the other branch.
        if (left < 0) left = 0;
        DataHelper::curTimeToAnswer = left;
        engine::Caption(pTimer, NiceTime(left));
    } else {
        lose = true;
        loseReason = "TIME";
    }
}

// ---------------------------------------------------------------- captions

void GameControl::SetHelpCosts() {
    // The captions follow the same counters, limits and free-use rule that the hint methods test
    // for themselves, so a changed price rule has to be made in both places.
    const auto LR = DataHelper::LR;
    const bool online = Online();
    const float maxHelp = DataHelper::MaxHelpPoints;

    if (IsQuiz()) {
        engine::SwitchOn(CostOfRemoveWrongVariant_TEXT, true);
        engine::Caption(CostOfRemoveWrongVariant_TEXT,
                        LR("Убрать вариант: ", "Remove option: ") + std::to_string(NewCostOfRemoveOneVariant));
        engine::SwitchOn(CostOfOpenLetter_TEXT, false);
    } else {
        engine::SwitchOn(CostOfOpenLetter_TEXT, true);
        if (FreeFirstUse(helppointsused))
            engine::Caption(CostOfOpenLetter_TEXT, LR("Открыть букву: 0", "Open the letter: 0"));
        else
            engine::Caption(CostOfOpenLetter_TEXT,
                            LR("Открыть букву: ", "Open the letter: ") + std::to_string(NewCostOfOpenLetter));
        if (online) {
            engine::SwitchOn(CostOfRemoveWrongVariant_TEXT, false);
            // Online the label goes once the limit is used up: with MaxHelpPoints at 2 it shows
            // for 0 and 1 uses and is hidden at 2, where UseOpenLetter starts to refuse.
            engine::SwitchOn(CostOfOpenLetter_TEXT, maxHelp > static_cast<float>(helppointsused));
        }
    }

    engine::Caption(CostOfOpenWord_TEXT, LR("Открыть слово: ", "Open the word: ") + std::to_string(NewCostOfOpenWord));

    if (!DataHelper::RiddleTip.empty()) {
        engine::SwitchOn(CostOfTipShow_TEXT, true);
        engine::SwitchOn(CostOfRemoveWrongLetter_TEXT, false);
        if (FreeFirstUse(tipused))
            engine::Caption(CostOfTipShow_TEXT, LR("Показать подсказку: 0", "Show a hint: 0"));
        else
            engine::Caption(CostOfTipShow_TEXT,
                            LR("Показать подсказку: ", "Show a hint: ") + std::to_string(NewCostOfTipShow));
    } else {
        engine::SwitchOn(CostOfTipShow_TEXT, false);
        if (IsQuiz()) {
            engine::SwitchOn(CostOfRemoveWrongLetter_TEXT, false);
        } else if (!online) {
            // Offline this hint has neither a free first use nor a limit, matching the Online()
            // tests in RemoveWrongLetters.
            engine::SwitchOn(CostOfRemoveWrongLetter_TEXT, true);
            engine::Caption(CostOfRemoveWrongLetter_TEXT, LR("Убрать лишние буквы: ", "Remove wrong letters: ") +
                                                              std::to_string(NewCostOfRemoveWrongLetter));
        } else if (CostOfRemoveWrongLetter_TEXT) {
            if (FreeFirstUse(removewronglettersused))
                engine::Caption(CostOfRemoveWrongLetter_TEXT, LR("Убрать лишние буквы: 0", "Remove wrong letters: 0"));
            else
                engine::Caption(CostOfRemoveWrongLetter_TEXT, LR("Убрать лишние буквы: ", "Remove wrong letters: ") +
                                                                  std::to_string(NewCostOfRemoveWrongLetter));
            engine::SwitchOn(CostOfRemoveWrongLetter_TEXT, maxHelp > static_cast<float>(removewronglettersused));
        }
    }
}

// ---------------------------------------------------------------- hint panel

void GameControl::Help() {
    // This is a toggle: it closes an open panel, the tip before the hints, and opens the hints
    // when neither is up. Most hint methods call it last to put away the panel they were chosen
    // from; with both panels closed that same call would open the hints.
    Buttons* hub = gameObject()->GetComponent<Buttons>();
    if (hub) hub->PlayClick();
    engine::Caption(ScorePanelLite_TEXT,
                    DataHelper::LR("Доступно: ", "Available: ") + std::to_string(DataHelper::Score));

    if (TIPPanelSwitchedON) {
        CloseTipPanel();
        return;
    }
    if (HelpPanelSwitchedON) {
        LearningGame::HintsOn = false;
        CloseHelpPanel();
    } else {
        // A finished game offers no hints.
        if (GameFinished) return;
        LearningGame::HintsOn = true;
        FadeHelpStop.Opened();
        engine::SwitchOn(ScorePanelLite, true);
        engine::SwitchOn(HelpPanel, true);
        engine::PlayClip(ScorePanelLite, "ScorePanelLiteStart");
        engine::PlayClip(HelpPanel, "HelpPointsUp");
        HelpPanelSwitchedON = true;
    }
    if (auto* lessons = gameObject()->GetComponent<LearningGame>()) lessons->NextLearning();
}

// The flag drops at once, while the objects stay active for another half second so that the
// closing clips have time to play.
void GameControl::CloseHelpPanel() {
    if (!HelpPanelSwitchedON) return;
    engine::PlayClip(ScorePanelLite, "ScorePanelLiteEnd");
    engine::PlayClip(HelpPanel, "HelpPointsDown");
    HelpPanelSwitchedON = false;
    FadeHelpStop.SwitchOffLater(*this, {ScorePanelLite, HelpPanel}, 0.5);
}

void GameControl::CloseTipPanel() {
    if (!TIPPanelSwitchedON) return;
    engine::PlayClip(TIPPanel, "HelpPointsDown");
    TIPPanelSwitchedON = false;
    FadeTipStop.SwitchOffLater(*this, {TIPPanel}, 0.5);
}

// ---------------------------------------------------------------- the hints

void GameControl::Pay(int price) {
    // A free hint costs nothing and sends nothing.
    if (price != 0) DataHelper::UpdateScore(-price);
}

// Opens the first empty slot in answer order. In a secret riddle the same pass also uncovers the
// later empty slots with that letter. Filled slots stay as they are, even when they show a wrong
// letter.
void GameControl::UseOpenLetter() {
    // Hints serve a running game only.
    if (!Playing() || IsQuiz()) return;
    const int price = FreeFirstUse(helppointsused) ? 0 : NewCostOfOpenLetter;
    if (DataHelper::Score < price) return;
    if (Online() && DataHelper::MaxHelpPoints <= static_cast<float>(helppointsused)) return;

    const bool secret = IsSecret();
    // Rebuilt below from what the slots show, blanks left out. It stays empty for a secret riddle,
    // where progress is counted in SlovoLenghtAnswered.
    DataHelper::CurSlovoAnswered = "";
    std::string opened;  // the letter the hint opened, "" until then
    for (const ObjRef& o : aBlocks) {
        LetterAnswer* slot = SlotOf(o);
        if (!slot || slot->isBlank) continue;
        if (slot->ShownLetter().empty()) {
            // Payment happens here, at the first empty slot, so a full board costs nothing. The
            // price was fixed before the counter rises, which keeps a free first use free.
            if (opened.empty()) {
                opened = slot->letter;
                slot->SetShownLetter(slot->letter);
                Pay(price);
                helppointsused += 1;
                SetHelpCosts();
                if (secret) {
                    DataHelper::TimeToDecrease -= static_cast<float>(DataHelper::secondsToUp);
                    DataHelper::SlovoLenghtAnswered += 1;
                }
            } else if (secret && slot->letter == opened) {
                // For the letters ABAB, all hidden: slot 0 opens and pays, slot 1 holds B and is
                // passed over, slot 2 opens without a payment or a time bonus. Both helppointsused
                // and SlovoLenghtAnswered end up 2 higher.
                slot->SetShownLetter(slot->letter);
                helppointsused += 1;
                SetHelpCosts();
                // Every uncovered slot counts once towards the win by count.
                DataHelper::SlovoLenghtAnswered += 1;
            }
        }
        if (!secret) DataHelper::CurSlovoAnswered += slot->ShownLetter();
    }
    Help();
}

// Has no free first use and no online limit. A quiz is won directly; otherwise the answered word
// becomes the whole answer without its blanks.
void GameControl::UseOpenWord() {
    if (!Playing()) return;
    const int price = NewCostOfOpenWord;
    if (DataHelper::Score < price) return;
    Pay(price);
    openwordused += 1;
    if (IsQuiz()) {
        Win = true;
    } else {
        DataHelper::CurSlovoAnswered = "";
        for (const ObjRef& o : aBlocks) {
            LetterAnswer* slot = SlotOf(o);
            if (!slot || slot->isBlank) continue;
            slot->SetShownLetter(slot->letter);
            DataHelper::SlovoLenghtAnswered += 1;
            DataHelper::CurSlovoAnswered += slot->letter;
        }
    }
    Help();
}

void GameControl::RemoveWrongLetters() {
    if (!Playing() || IsQuiz()) return;
    const int price = Online() && FreeFirstUse(removewronglettersused) ? 0 : NewCostOfRemoveWrongLetter;
    if (DataHelper::Score < price) return;
    if (Online() && DataHelper::MaxHelpPoints <= static_cast<float>(removewronglettersused)) return;

    removewronglettersused += 1;
    Pay(price);
    DataHelper::CurSlovoAnswered = "";
    for (const ObjRef& o : aBlocks) {
        LetterAnswer* slot = SlotOf(o);
        if (!slot || slot->isBlank) continue;
        const std::string shown = slot->ShownLetter();
        // A letter stays only in its own place: for the answer CAT with C, T and an empty slot
        // showing, T is cleared and the answered word becomes C.
        if (!shown.empty() && shown != slot->letter) slot->SetShownLetter("");
        DataHelper::CurSlovoAnswered += slot->ShownLetter();
    }
    for (const ObjRef& o : vBlocks) {
        GameObject* g = o.get();
        const LetterVariant* tile = g ? g->GetComponent<LetterVariant>() : nullptr;
        // One use hides one tile, the first active one whose letter is not in the answer, so
        // repeated uses work through the wrong tiles.
        if (tile && g->activeSelf() && !tile->right) {
            g->SetActive(false);
            break;
        }
    }
    SetHelpCosts();
    Help();
}

// Shares its counter with RemoveWrongLetters but applies the limit offline as well. The tests, the
// one for an empty list included, come before Pay, so a refused hint costs nothing.
void GameControl::UseRemoveVariant() {
    if (!Playing() || !IsQuiz()) return;
    if (DataHelper::MaxHelpPoints <= static_cast<float>(removewronglettersused)) return;
    if (DataHelper::Score < NewCostOfRemoveOneVariant) return;
    if (WrongVariants.empty()) return;
    Pay(NewCostOfRemoveOneVariant);
    removewronglettersused += 1;
    // The upper bound has to be exclusive for j to be a valid index: with 3 entries it must come
    // out as 0, 1 or 2.
    const int j = engine::Random::Range(0, static_cast<int>(WrongVariants.size()));
    // Copied before the erase, which shifts the later entries down and would leave a reference to
    // element j naming another variant.
    const ObjRef removed = WrongVariants[j];
    StartRoutine(HideVar(0, removed, 1), "HideVar");
    WrongVariants.erase(WrongVariants.begin() + j);
    Help();
    if (WrongVariants.empty()) Win = true;
}

// Swaps the hint panel for the tip panel instead of ending with Help(), which would see
// TIPPanelSwitchedON and close the tip at once. Opening the tip again pays the full price, since
// tipused is no longer 0.
void GameControl::UseOpenTIP() {
    if (!Playing()) return;
    const int price = FreeFirstUse(tipused) ? 0 : NewCostOfTipShow;
    if (DataHelper::Score < price) return;
    Pay(price);
    tipused += 1;
    CloseHelpPanel();
    FadeTipStop.Opened();
    engine::SwitchOn(TIPPanel, true);
    engine::PlayClip(TIPPanel, "HelpPointsUp");
    TIPPanelSwitchedON = true;
    SetHelpCosts();
}

void GameControl::HelpSent() {
    // Asking friends after the end helps nobody: nothing counts and nothing freezes.
    if (IsSecret() || GameFinished) return;
    if (!AchievementData::Achieve_United)
        AchievementData::CheckAndUpdateExternalProgress("United", AchievementData::AchieveProgress_United + 1);
    // Makes decreaseTimeRemaining return early, so the stored time and its caption stand still and
    // the time cannot run out.
    TimeFreezed = true;
    Help();
}

// ---------------------------------------------------------------- the hub

bool GameControl::CloseOpenPanels() {
    // Plays the closing clips without switching the objects off afterwards, unlike CloseHelpPanel
    // and CloseTipPanel. The result tells the caller whether a panel was open.
    bool closed = false;
    if (HelpPanelSwitchedON) {
        Buttons::PlayClip(ScorePanelLite, "ScorePanelLiteEnd");
        Buttons::PlayClip(HelpPanel, "HelpPointsDown");
        HelpPanelSwitchedON = false;
        closed = true;
    }
    if (TIPPanelSwitchedON) {
        Buttons::PlayClip(TIPPanel, "HelpPointsDown");
        TIPPanelSwitchedON = false;
        closed = true;
    }
    return closed;
}

// What leaves depends on the state of the game: a finished one sends off its result buttons, an
// unfinished one its variants and, online, the stake panel.
void GameControl::BlockClosing() {
    Buttons::PlayClip(pResults, "WinLosePanelEnd");
    const bool offline = DataHelper::OFFLINEGAME;
    if (GameFinished) {
        if (auto* hub = gameObject()->GetComponent<Buttons>()) {
            if (offline) {
                if (DataHelper::PreviosScene == "PlayRiddleOffline" && DataHelper::CurrentScene == "PlayRiddleOffline") {
                    Buttons::PlayClip(hub->ScorePanel, "ScorePanelEnd");
                    DataHelper::ScorePanelSwitchedON = false;
                }
                Buttons::PlayClip(hub->BackButton, "BigBackOfflineEnd");
                Buttons::PlayClip(hub->NewRiddleButton, "BigNewRiddleOfflineEnd");
            } else {
                Buttons::PlayClip(hub->NewRiddleButton, "BigNewGameEnd");
                Buttons::PlayClip(hub->BackButton, "BigBackEnd");
                Buttons::PlayClip(hub->RepostButton, "BanButtonEnd");
            }
        }
    } else {
        FadeVariants();
        if (!offline) Buttons::PlayClip(StakePanel, "StakePanelEnd");
    }
    CloseOpenPanels();
}

void GameControl::ResultsOpening() { Buttons::PlayClip(pResults, "WinLosePanelStart"); }
