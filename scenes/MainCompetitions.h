#pragma once
// The main menu's entry checks and monthly competitions, for "Main" and "MainOffline":
// StartGame and FinishTournament on the canvas, the notice objects inside the hub's
// message panel, and online the results/rules scroll "TOURNAMENT_info", the progress
// panel "TournamentProgress" with its button "TournamentProgressButton" and the update
// button "UpdateButton" (bottom row), and one row under the friends' buttons with the
// administrators' "FinishTournamentButton", "FinishPVPTournamentButton",
// "FinishRiddleTournamentButton", "AddNewRiddleButton", "BotMoneyButton" and the
// moderation button "ModerateRiddleButton".
// Offline the play button "BigButton" starts StartGame::GetRiddle.
#include "scenes/Canvas.h"

namespace scenes {

// Call after the scene's own objects (it takes the canvas's "BigButton" offline).
void BuildMainCompetitions(const CanvasParts& parts, bool online);

}  // namespace scenes
