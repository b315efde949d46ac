/*
 * Swaps the advertisement offer for the bonus line, then credits the bonus along one of two
 * routes, the counter or the stored score.
 */
#include "play/AdsGift.h"

#include <string>

#include "core/DataHelper.h"
#include "core/ProgressBar.h"
#include "core/ScoreUpdate.h"
#include "engine/ui/Wired.h"

void ShowAdsGift(engine::GameObject* offer, engine::GameObject* line, int bonus, ScoreUpdate* counter) {
    engine::PlayClip(offer, "TextToSmall");
    engine::SwitchOn(line, true);
    engine::Caption(line, DataHelper::LR("+ Бонус: ", "+ Bonus:") + std::to_string(bonus));
    engine::PlayClip(line, "TextToBig2");
    DataHelper::NameCourutineStarted = "";
    if (counter)
        counter->UpdateScoreValue(bonus, false);
    else
        DataHelper::Score += bonus;
    // Raised after the bonus is credited, so the bar is refreshed for the new total.
    ProgressBar::UpdateProgressBar = true;
}
