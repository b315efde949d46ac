#pragma once
// The coin counter and the level bar of a score panel, for the canvas builder.
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"

class ScoreUpdate;
class ProgressBar;

namespace scenes {

struct ScorePanelParts {
    ScoreUpdate* score = nullptr;                  // on the score panel itself
    engine::GameObject* scoreText = nullptr;       // "ScoreText", the coins shown
    engine::Button* unSpentButton = nullptr;       // "UnSpentButton"; wire its press to the level-up screen
    ProgressBar* bar = nullptr;                    // on "LevelMarker" inside the level bar
    engine::GameObject* nameText = nullptr;        // "PlayerNameText"
    engine::GameObject* levelText = nullptr;       // "PlayerLevelText"
};

// Builds on `scorePanel` (the hub's "ScorePanel"): the ScoreUpdate component, its coin
// text and the unspent-points button. Inside `levelBar` (the expanded form's
// "LevelProgressBar"; when null one is made under the score panel): the bar's track,
// its marker with ProgressBar (posXMin/posXMax set to the track's ends in screen
// space) and the name and level captions. `speedOfScoreUpdate` is the counter's
// configured SpeedOfScoreUpdate. Call it inside the scene build.
ScorePanelParts BuildScorePanelParts(engine::GameObject* scorePanel, engine::GameObject* levelBar = nullptr,
                                     float speedOfScoreUpdate = 1.0f);

}  // namespace scenes
