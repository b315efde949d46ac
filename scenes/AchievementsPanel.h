#pragma once
// The achievements screen as a panel that a scene carries (the leaderboard's).
#include "engine/runtime/Engine.h"

class AchievementControl;

namespace scenes {

struct AchievementsPanelParts {
    AchievementControl* control = nullptr;
    engine::GameObject* panel = nullptr;       // "AchievementPanel", inactive until opened
    engine::GameObject* openButton = nullptr;  // "AchieveOpenButton", when asked for
};

// Adds AchievementControl to `canvas` (the screen's "Canvas") and builds the panel
// "AchievementPanel" (clips "LeaderboardStart", "LeaderboardEnd") with its close button
// "AchieveCloseButton" and a scroll view "AchieveScroll" of the 35 cards, each an
// object named by its achievement's id carrying an Achievement: the button
// "<id>Button" (its caption "Text" is the name), the picture "<id>Picture", the texts
// "<id>How", "<id>Gives" and "<id>Latin" (off until the card first opens). The
// developer buttons "AchieveComplete", "AchievePlus" and "AchieveMinus" are switched
// on only in a debugging build of the server settings (DataHelper::Otladka).
// With `openButton`, also a button "AchieveOpenButton" at (x, y) that opens the panel.
AchievementsPanelParts BuildAchievementsPanel(engine::GameObject* canvas, bool openButton = false, float x = 0,
                                              float y = 0);

}  // namespace scenes
