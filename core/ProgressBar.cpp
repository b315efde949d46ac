/*
 * Slides the level marker to the percentage of level points gathered. Awake places it there at
 * once and fills both captions; after that Update idles until the static UpdateProgressBar is
 * raised, then moves the marker a little each frame and lowers the flag once it arrives.
 */
#include "core/ProgressBar.h"

#include <cmath>
#include <cstdint>

#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Wired.h"

bool ProgressBar::UpdateProgressBar = false;

namespace {

float Round2(float v) { return std::round(v * 100.0f) / 100.0f; }

}  // namespace

int ProgressBar::CurrentPercentage() {
    if (DataHelper::LevelPointsToLevelUp == 0) return 1;
    // The product is taken in 64 bits, as points above about 21 million would overflow int; the
    // fraction is cut, so 2 of 3 gives 66.
    return static_cast<int>(static_cast<int64_t>(DataHelper::CurrentLevelPoints) * 100 /
                            DataHelper::LevelPointsToLevelUp);
}

void ProgressBar::ShowLevel() {
    LevelOfPlayer = DataHelper::LevelOfPlayer;
    engine::Caption(curLevelOfPlayer_TEXT, DataHelper::LR("Уровень: ", "Level: ") + std::to_string(LevelOfPlayer));
}

void ProgressBar::Awake() {
    progressStep = (posXMax - posXMin) / 100.0f;
    CurLevelProgress = static_cast<float>(CurrentPercentage());
    posxCur = posXMin + CurLevelProgress * progressStep;
    const engine::Vector3 p = transform().position();
    transform().SetPosition({posxCur, p.y, p.z});

    nameOfPlayer = DataHelper::PlayerName.empty() ? "Guest " + std::to_string(DataHelper::PlayerID)
                                                  : DataHelper::PlayerName;
    engine::Caption(curPlayer_TEXT, nameOfPlayer);
    ShowLevel();
}

void ProgressBar::Update() {
    if (!UpdateProgressBar) return;
    CurLevelProgress = static_cast<float>(CurrentPercentage());
    ShowLevel();
    posxCur = posXMin + progressStep * CurLevelProgress;
    const engine::Vector3 p = transform().position();
    // With the default settings 50 percent aims at -2.69; from -4.69 the first frame moves 0.02,
    // the next a little less.
    float x = p.x + (posxCur - p.x) * speed;
    // Within a hundredth the marker is there: snap, so it also ends on a rounding boundary.
    const bool arrived = Round2(posxCur) == Round2(x) || std::fabs(posxCur - x) < 0.005f;
    if (arrived) x = posxCur;
    transform().SetPosition({x, p.y, p.z});
    if (arrived) UpdateProgressBar = false;
}

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    ProgressBar::UpdateProgressBar = false;
});
}  // namespace
