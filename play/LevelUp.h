#pragma once
// The level-up screen. For now only the coins it still has to count off the score.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class LevelUp : public engine::Component {
public:
    static int DecreaseScore;
    // A redraw is requested (set by the save service after an improvement, a booster or a reset).
    inline static bool UpdateStatementLvlUp = false;
    // Boosters per run that may be got by advertisement (the login reply's "MaxBoostAdsCount").
    inline static int MaxAdsCount = 0;
    // The invitation reward offer (hidden by the save service once the reward is confirmed).
    engine::Ref<engine::GameObject> InvitePerkButton;
    engine::Ref<engine::GameObject> PerkSymbol;
    engine::Ref<engine::GameObject> RateInvite_perkpoints_TEXT;

    // What the screen hub plays and clears on entry and exit (the level-up screen fills them in).
    engine::Ref<engine::GameObject> ScorePanel;
    engine::Ref<engine::GameObject> PanelLevelUp;
    engine::Ref<engine::GameObject> BuyPanel;
    bool ScorePanelSwithcedON = false;
    bool BuyPanelSwithcedON = false;
};
