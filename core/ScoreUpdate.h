#pragma once
// The coin counter of a score panel. Score changes of the game pass through it: it
// animates the change and either asks the server for it (online) or stores it (offline).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class ScoreUpdate : public engine::Component {
public:
    // ---- configured
    engine::Ref<engine::GameObject> pScore;         // the object whose text shows the counter
    engine::Ref<engine::GameObject> unSpentButton;  // the unspent-level-points button (optional)
    engine::Ref<engine::Text> unSpentPointTEXT;     // its text
    ENGINE_REQUIRED(pScore)
    float RefreshEnergyState = 0.1f;                // seconds per tick
    float SpeedOfScoreUpdate = 1.0f;                // about how many seconds a change takes

    // ---- state
    int Score = 0;               // the value shown
    int NewValue = 0;            // where the animation goes
    int UpdateScorePerFrame = 0; // step per tick
    int UpdateDirection = 1;     // 1 up, 2 down
    bool UpdateScore = false;    // the animation runs

    // Applies a score change: with UpdateScoreNeed it is sent to the server (online) or
    // stored (offline); without, only the shared score changes (already settled elsewhere).
    void UpdateScoreValue(int ChangeValue, bool UpdateScoreNeed);
    // Recomputes the perks and shows the unspent level points.
    void UpdatePerks();

    void Awake() override;

    // One tick of the counter (the repeating timer calls it).
    void Tick();

private:
    void Show(int value);
};
