/*
 * The bonus is credited by one of two branches, never both, and the progress bar flag is raised
 * only after that, once the credit has been handed on.
 */
#include "play/AdsGift.h"

#include <string>

#include "core/DataHelper.h"
#include "core/ProgressBar.h"
#include "core/ScoreUpdate.h"
#include "play/RiddleBoard.h"

void ShowAdsGift(engine::GameObject* offer, engine::GameObject* line, int bonus, ScoreUpdate* counter) {
    RiddleBoard::Play(offer, "TextToSmall");
    if (line) line->SetActive(true);
    RiddleBoard::SetObjectText(line, DataHelper::LR("+ Бонус: ", "+ Bonus:") + std::to_string(bonus));
    RiddleBoard::Play(line, "TextToBig2");
    DataHelper::NameCourutineStarted = "";
    if (counter)
        counter->UpdateScoreValue(bonus, false);
    else
        DataHelper::Score += bonus;
    ProgressBar::UpdateProgressBar = true;
}
