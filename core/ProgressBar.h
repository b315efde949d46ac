#pragma once
// The level bar of the score panel: this component sits on the bar's marker and moves
// it in proportion to the level points gathered; it also shows the name and the level.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ProgressBar : public engine::Component {
public:
    // A redraw is requested (set by resets, confirmed level saves and game results).
    static bool UpdateProgressBar;

    // ---- configured
    float posXMin = -4.69f;  // marker x (in the screen's space) at 0 %
    float posXMax = -0.69f;  // and at 100 %
    float speed = 0.01f;     // fraction of the remaining way moved per frame
    engine::Ref<engine::GameObject> curPlayer_TEXT;         // name caption
    engine::Ref<engine::GameObject> curLevelOfPlayer_TEXT;  // level caption
    ENGINE_REQUIRED(curPlayer_TEXT, curLevelOfPlayer_TEXT)

    // ---- state
    float progressStep = 0;
    float CurLevelProgress = 0;  // the percentage shown
    float posxCur = 0;           // target x of the marker
    int LevelOfPlayer = 0;
    std::string nameOfPlayer;

    void Awake() override;
    void Update() override;

    // Percentage of the level points gathered toward the next level (1 when the threshold is 0).
    static int CurrentPercentage();

private:
    void ShowLevel();
};
