#pragma once
// Captions of the leaderboard.
#include "core/HubScreen.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class LeaderBoardLocalization : public engine::Component, public IHubScreen {
public:
    engine::Ref<engine::Text> Player_TEXT, Leaders_TEXT, Competitor_TEXT, Tournament_TEXT, TournamentHint_TEXT;
    ENGINE_REQUIRED(Player_TEXT, Leaders_TEXT, Competitor_TEXT, Tournament_TEXT, TournamentHint_TEXT)

    void UpdateLocalization();
    // The hub sets the captions at the scene's start.
    void Relabel() override { UpdateLocalization(); }
};
