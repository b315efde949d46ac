#pragma once
// The achievement notice of a screen, for the scene builders.
#include "engine/runtime/Engine.h"

class AchieveShow;

namespace scenes {

// Adds AchieveShow to `canvas` (the screen's "Canvas") and builds its panel
// "AchievePanel" (inactive) with the text "AchieveText", the 35 pictures
// "<id>_image" and the clips "AchievePanelStart", "AchievePanelEnd",
// "AchievePanelStartLow", "AchievePanelEndLow". `y` is the panel's height on the canvas.
// A canvas that has the notice already keeps it (the call returns it).
AchieveShow* BuildAchieveNotice(engine::GameObject* canvas, float y = 300);

}  // namespace scenes
