#pragma once
// The leaderboard "LeaderBoard": the top players as a table, the player's own row (at
// the bottom with place 101 when the server's list leaves the player out), and the
// sign-up for this month's tournament through the hub's tournament panel.
#include <string>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"

class bl_TopUserInfo;
class Buttons;

class GetTop : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // ---- scene data
    std::string PHP_GetTop_Url;              // the top list
    std::string PHP_GetTopUser_Url;          // the player's own row
    std::string PHP_StartTournament_Url;     // the sign-up
    std::string RowTemplate = "TopUserRow";  // the row template
    Obj TableRanking;                        // parent of the rows
    std::vector<engine::Ref<bl_TopUserInfo>> Top;
    engine::Color colorA{0.93f, 0.96f, 1, 1};  // first, third, fifth row...
    engine::Color colorD{1, 1, 1, 1};          // the others
    Obj TournamentButton, HelpButton, HelpButton2, BackButton, LeaderBoardPanel;
    Obj TournamentSign;    // the sign-up invitation
    Obj TournamentAgreed;  // the signed-up mark
    Obj ScrollContent;     // the table's moving content
    Obj InfoText;          // not used
    Obj pCanvas;           // the hub's object
    ENGINE_REQUIRED(TableRanking, TournamentButton, HelpButton, HelpButton2, BackButton, LeaderBoardPanel,
                    TournamentSign, TournamentAgreed, ScrollContent, pCanvas)

    // ---- state
    int UserPosition = 0;  // place of the own row, 0 while there is none

    void Start() override;

    // ---- operations
    void AgreeTournament();
    void DisagreeTournament();
    void Search();
    void GetTopList();

private:
    Buttons* Hub() const;
    engine::Routine GetTopRoutine();
    engine::Routine GetTopUserRoutine();
    engine::Routine StartTournamentRoutine();
    bool LeaveOnError(const std::string& error);
    bl_TopUserInfo* NewRow(const std::string& objectName);
};
