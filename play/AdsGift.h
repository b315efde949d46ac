#pragma once
// The advertisement bonus on a results screen, once the server has granted it.
#include "engine/runtime/Engine.h"

class ScoreUpdate;

// The offer shrinks away, `line` comes up with "+ Бонус: N", and the bonus goes to the
// score counter (`counter`; without one, to the stored score) and the progress bar.
void ShowAdsGift(engine::GameObject* offer, engine::GameObject* line, int bonus, ScoreUpdate* counter);
