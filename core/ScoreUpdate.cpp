/*
 * Turns a coin change into a counter that steps to its new value on a repeating timer.
 * UpdateScoreValue starts from the shared score, fixes target, step and direction, and passes the
 * change on. Tick then moves the shown value until it reaches the target; with no animation
 * running it just copies the shared score.
 */
#include "core/ScoreUpdate.h"

#include <climits>
#include <cstdint>
#include <string>

#include "core/DataHelper.h"
#include "engine/text/Text.h"

namespace {

// Achievement completions whose coin reward the counter takes while they are in flight.
bool RewardInFlight(const std::string& marker) {
    return marker == "AchieveCompleteRiddler" || marker == "AchieveCompleteOldFriend" ||
           marker == "AchieveCompleteOpinion";
}

int Clamp(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v); }

}  // namespace

void ScoreUpdate::Awake() {
    UpdatePerks();
    Score = DataHelper::Score;
    Show(Score);
    const double period = RefreshEnergyState > 0 ? RefreshEnergyState : 0.1;
    InvokeRepeating("Tick", [this] { Tick(); }, period, period);
}

void ScoreUpdate::UpdatePerks() {
    DataHelper::RefreshStats();
    if (unSpentButton && unSpentPointTEXT) unSpentPointTEXT->text = std::to_string(DataHelper::UnspentLevelPoints);
}

void ScoreUpdate::UpdateScoreValue(int ChangeValue, bool UpdateScoreNeed) {
    const std::string& marker = DataHelper::NameCourutineStarted;
    // A change that comes while another save holds the marker is dropped, not queued.
    if (!marker.empty() && !RewardInFlight(marker)) return;

    Score = DataHelper::Score;
    const int64_t target = static_cast<int64_t>(Score) + ChangeValue;
    // The total stops at zero: with 30 coins, a change of -50 becomes -30.
    if (target < 0) {
        NewValue = 0;
        ChangeValue = -Score;
    } else {
        NewValue = Clamp(target);
        ChangeValue = Clamp(static_cast<int64_t>(NewValue) - Score);
    }

    if (SpeedOfScoreUpdate > 0) {
        // With 0.1 seconds a tick and a speed of 1, a change of 500 gives a step of 50, so ten
        // ticks.
        const float step = (RefreshEnergyState * static_cast<float>(ChangeValue)) / SpeedOfScoreUpdate;
        UpdateScorePerFrame = engine::text::RoundHalfEven(step);
    } else {
        UpdateScorePerFrame = ChangeValue;  // no speed configured: one tick
    }
    // A zero change counts as down: the next tick steps one below NewValue and is set back to it
    // at once.
    UpdateDirection = ChangeValue > 0 ? 1 : 2;

    if (UpdateScoreNeed)
        DataHelper::UpdateScore(ChangeValue);
    else
        DataHelper::Score = NewValue;
    UpdateScore = true;
}

void ScoreUpdate::Tick() {
    if (!UpdateScore) {
        Show(DataHelper::Score);
        return;
    }
    // A step that rounds to 0 still moves a coin a tick, so the counter always arrives.
    int step = UpdateScorePerFrame;
    if (step == 0) step = UpdateDirection == 1 ? 1 : -1;
    Score = Clamp(static_cast<int64_t>(Score) + step);
    if ((UpdateDirection == 1 && Score >= NewValue) || (UpdateDirection == 2 && Score <= NewValue)) {
        Score = NewValue;
        UpdateScore = false;
    }
    Show(Score);
}

void ScoreUpdate::Show(int value) {
    if (!pScore) return;
    if (auto* t = pScore->GetComponentInChildren<engine::Text>(true)) t->text = std::to_string(value);
}
