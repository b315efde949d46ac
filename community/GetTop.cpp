/*
 * Fills the leaderboard and handles the tournament sign-up on the same screen. Start sets the
 * sign-up controls from DataHelper, then GetTopList downloads the table; if the player is not
 * among its rows, a second request brings their own row and adds it at the end. UserPosition ties
 * the parts together: 0 means the own row is not known, any other value is the place Search
 * scrolls to. An accepted sign-up reloads the table, and a failed list request closes through the
 * hub.
 */
#include "community/GetTop.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "community/bl_TopUserInfo.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/text/Counted.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"

namespace txt = engine::text;

namespace {

// Field 0 is the count, so row 1 takes fields 1 to 7 and row 3 fields 15 to 21.
constexpr int kRecordFields = 7;
// The scroll step of one row and the place of the first one.
constexpr float kRowStep = 0.28117332f;
constexpr float kFirstRow = 4.2024174f;

void SetInteractable(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* b = obj->GetComponent<engine::Button>()) b->interactable = on;
}

// One row's record and its role tag.
void FillRow(bl_TopUserInfo* row, const std::string& rank, const std::string& name, int wins, int losses, int score,
             int status, int inTournament) {
    row->rank = rank;
    row->mname = name;
    row->wins = wins;
    row->losses = losses;
    row->score = score;
    row->status = status;
    row->intournament = inTournament;
    row->rating = wins;
    // A row gets at most one role tag: 1 banned, 2 admin, 3 moderator, other values none. Callers
    // mark the own row and call CreateUser after this, when the record is complete.
    if (status == 1) row->isBanned();
    if (status == 3) row->isModerator();
    if (status == 2) row->isAdmin();
}

}  // namespace

Buttons* GetTop::Hub() const {
    if (pCanvas)
        if (auto* b = pCanvas->GetComponent<Buttons>()) return b;
    return gameObject()->GetComponent<Buttons>();
}

void GetTop::Start() {
    Buttons* hub = Hub();
    engine::Ref<engine::GameObject> hubTournament = hub ? hub->TournamentButton : engine::Ref<engine::GameObject>{};
    if (!hubTournament) hubTournament = TournamentButton;
    if (!DataHelper::TournamentAllowed) {
        engine::SwitchOn(TournamentButton, false);
        engine::SwitchOn(HelpButton, false);
    } else if (DataHelper::TournamentAccepted) {
        SetInteractable(hubTournament, false);
        engine::SwitchOn(TournamentSign, false);
        engine::SwitchOn(TournamentAgreed, true);
    } else {
        // Sign-ups close after the 15th of the month.
        if (engine::Clock::Wall().LocalNow().day >= 16) SetInteractable(hubTournament, false);
        engine::SwitchOn(TournamentSign, true);
        engine::SwitchOn(TournamentAgreed, false);
    }
    GetTopList();
}

void GetTop::GetTopList() {
    // A fresh list replaces one still being read.
    StopRoutine("GetTopRoutine");
    // The own-row request has to stop too: its late reply would add a row from the old download to
    // the new table.
    StopRoutine("GetTopUserRoutine");
    StartRoutine(GetTopRoutine(), "GetTopRoutine");
}

// The text is left in DataHelper instead of being shown here, and only then does the hub close.
// This call does not end the routine: its callers must leave by themselves afterwards.
bool GetTop::LeaveOnError(const std::string& error) {
    engine::LogError("the leaderboard could not be had: " + error);
    DataHelper::ShowErrorAtMain =
        DataHelper::LR("Не удаётся получить данные о турнирной таблице!\nВозможно вы не в сети!",
                       "It is not possible to get data on the standings!\n Maybe you're not online!");
    if (Buttons* hub = Hub()) hub->Close();
    return true;
}

bl_TopUserInfo* GetTop::NewRow(const std::string& objectName) {
    engine::GameObject* row = engine::Instantiate(engine::Template{RowTemplate}, TableRanking.get());
    // Throws instead of returning null, so callers use the row without a test and a missing
    // template ends their routine.
    if (!row) throw std::runtime_error("no leaderboard row template \"" + RowTemplate + "\"");
    row->name = objectName;
    auto* info = row->GetComponent<bl_TopUserInfo>();
    if (!info) info = row->AddComponent<bl_TopUserInfo>();
    return info;
}

engine::Routine GetTop::GetTopRoutine() {
    engine::web::Fields fields;
    fields.emplace_back("playerid", std::to_string(DataHelper::PlayerID));
    const engine::web::Reply reply = co_await engine::web::Post(PHP_GetTop_Url, std::move(fields));
    UserPosition = 0;
    if (reply.isError) {
        LeaveOnError(reply.error);
        co_return;
    }

    Top.clear();
    if (TableRanking)
        for (engine::GameObject* child : TableRanking->children()) engine::Destroy(child);

    // A short record or a non-number ends the reading there; the rows built stay.
    const txt::ReplyFields r(reply.text);
    const int n = txt::ListRows(r.Int(0), "leaderboard");
    bool mine = false;
    for (int k = 1; k <= n; ++k) {
        const int base = 1 + (k - 1) * kRecordFields;
        std::string name = r.Str(base);
        const int id = r.Int(base + 1);
        const int wins = r.Int(base + 2);
        const int losses = r.Int(base + 3);
        const int score = r.Int(base + 4);
        const int status = r.Int(base + 5);
        const int inTournament = r.Int(base + 6);
        if (name.empty()) name = "Guest " + std::to_string(static_cast<int64_t>(id) + 1);

        bl_TopUserInfo* row = NewRow(name);
        if (row->background) row->background->color = k % 2 == 1 ? colorA : colorD;
        FillRow(row, std::to_string(k), name, wins, losses, score, status, inTournament);
        if (id == DataHelper::PlayerID) {
            row->isUser();
            UserPosition = k;
            mine = true;
        }
        row->CreateUser();
        Top.emplace_back(row);
    }
    // Only a player missing from the list causes the second request. Until it is answered
    // UserPosition stays 0, and the Search below does nothing.
    if (!mine) StartRoutine(GetTopUserRoutine(), "GetTopUserRoutine");

    engine::PlayClip(LeaderBoardPanel, "LeaderboardStart");
    engine::PlayClip(BackButton, "BackNewRiddleStart");
    engine::PlayClip(HelpButton2, "HelpButtonStart");
    engine::PlayClip(TournamentButton, "TournamentStart");
    Search();
}

engine::Routine GetTop::GetTopUserRoutine() {
    engine::web::Fields fields;
    fields.emplace_back("playerid", std::to_string(DataHelper::PlayerID));
    const engine::web::Reply reply = co_await engine::web::Post(PHP_GetTopUser_Url, std::move(fields));
    UserPosition = 0;
    if (reply.isError) {
        LeaveOnError(reply.error);
        co_return;
    }
    const txt::ReplyFields r(reply.text);
    // The match is exact: "DONE" here, "Done" for the sign-up. Any other answer adds no row and
    // leaves UserPosition at 0.
    if (r.Str(0) != "DONE") co_return;
    const int wins = r.Int(1);
    const int losses = r.Int(2);
    const int score = r.Int(3);
    const int status = r.Int(4);
    const int inTournament = r.Int(5);

    bl_TopUserInfo* row = NewRow(DataHelper::PlayerName);
    // The rank is a fixed 101 however many rows the list has; UserPosition below gets the same
    // number.
    FillRow(row, "101", DataHelper::PlayerName, wins, losses, score, status, inTournament);
    row->isUser();
    UserPosition = 101;
    row->CreateUser();
    Top.emplace_back(row);
}

void GetTop::Search() {
    if (UserPosition == 0 || !ScrollContent) return;
    const float p = static_cast<float>(UserPosition);
    // Place 1 lands on 4.2024174 and place 19 eighteen steps further, at about 9.2635. From place
    // 20 on, p steps are counted instead of p - 1, so 20 gives about 9.8259, two steps past 19.
    const float y = UserPosition < 20 ? (p - 1) * kRowStep + kFirstRow : p * kRowStep + kFirstRow;
    engine::Vector3 at = ScrollContent->transform.position();
    at.y = y;
    ScrollContent->transform.SetPosition(at);

    // The view the table scrolls in follows, so that the own row comes into sight.
    engine::ScrollRect* view = nullptr;
    for (engine::GameObject* o = ScrollContent.get(); o && !view; o = o->parent())
        view = o->GetComponent<engine::ScrollRect>();
    const int rows = static_cast<int>(Top.size());
    if (view && rows > 1) {
        // The fixed place 101 is cut to the rows there are: with 51 rows the index is 50 and the
        // view goes to 1 - 50/50 = 0, the bottom, while place 1 gives 1, the top. The test for
        // more than one row keeps the divisor from being zero.
        const int index = std::min(UserPosition, rows) - 1;
        view->SetVerticalNormalizedPosition(1 - static_cast<float>(index) / static_cast<float>(rows - 1));
    }
}

void GetTop::AgreeTournament() {
    StartRoutine(StartTournamentRoutine(), "StartTournamentRoutine");
}

void GetTop::DisagreeTournament() {
    Buttons* hub = Hub();
    // Declining closes the panel; it never opens it.
    if (hub && hub->TournamentPanelSwitchedON) hub->StartTournament();
}

engine::Routine GetTop::StartTournamentRoutine() {
    engine::web::Fields fields;
    fields.emplace_back("name", DataHelper::PlayerName);
    fields.emplace_back("playerid", std::to_string(DataHelper::PlayerID));
    fields.emplace_back("hash", DataHelper::RequestHash(std::to_string(DataHelper::PlayerID) + DataHelper::SecretKey));
    const engine::web::Reply reply = co_await engine::web::Post(PHP_StartTournament_Url, std::move(fields));
    if (reply.isError) {
        engine::LogWarning("the tournament sign-up did not get through: " + reply.error);
        co_return;
    }
    if (reply.text == "Done") {
        // Start reads this flag when the screen is next built; the lines below bring the screen
        // now shown to the same state.
        DataHelper::TournamentAccepted = true;
        Buttons* hub = Hub();
        SetInteractable(hub && hub->TournamentButton ? hub->TournamentButton : TournamentButton, false);
        engine::PlayClip(TournamentSign, "TextEnd");
        engine::SwitchOn(TournamentAgreed, true);
        engine::PlayClip(TournamentAgreed, "TextStart");
        // Read anew so that the own row carries the tournament field as the server now reports it.
        // GetTopList stops only the two list routines, so this one goes on to close the panel.
        GetTopList();
        engine::Log("Tournament Accepted!");
    }
    // Whatever the answer, the panel closes (it may have been closed already).
    if (Buttons* hub = Hub(); hub && hub->TournamentPanelSwitchedON) hub->StartTournament();
}
