/*
 * Brings the main menu up to date: it finds or creates the save object, shows the score and
 * settles with the server what happened while the player was away. Awake must run before Start,
 * which uses the save object it stores. Start launches the server checks as routines and raises
 * MenuChecked without waiting for them; their results are shown through the FinishTournament on
 * the same object. The menu's offline riddle is also picked here.
 */
#include "duel/StartGame.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/bl_SaveInfo.h"
#include "duel/FinishTournament.h"
#include "duel/MultiplayerSession.h"
#include "engine/runtime/Log.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "play/ContinueGame.h"

namespace txt = engine::text;

namespace {

const auto LR = DataHelper::LR;

// The settled score of the check's reply: a whole number, or a decimal with "." whose
// fraction is dropped.
int SettledScore(const std::string& field) {
    // "12" gives 12, "12.9" gives 12 and "-3.7" gives -3.
    if (const auto whole = txt::ParseInt(txt::Trim(field))) return *whole;
    const auto v = txt::ParseDecimal(txt::Trim(field));
    // The limits lie one past the range of int because the fraction is dropped afterwards:
    // -2147483648.5 still becomes -2147483648. Converting anything beyond them would be undefined,
    // so it is thrown as a malformed reply, which CheckExit catches.
    if (!v || !std::isfinite(*v) || *v >= 2147483648.0 || *v <= -2147483649.0)
        throw txt::ReplyError("the settled score is not a number: \"" + field + "\"");
    return static_cast<int>(std::trunc(*v));
}

std::string NameOrGuest(const std::string& name, int id) {
    // Id 41 without a name becomes "Guest42". The sum is made in 64 bits, so the largest int does
    // not overflow.
    return name.empty() ? "Guest" + std::to_string(static_cast<int64_t>(id) + 1) : name;
}

}  // namespace

void StartGame::ShowScore() {
    engine::Caption(Score, std::to_string(DataHelper::Score));
}

void StartGame::Awake() {
    // An object already bearing the name is reused, and the name given below is what lets a later
    // search find the new one. If neither step yields an object, m_SaveInfo is null, which its
    // users here check for.
    engine::GameObject* info = engine::Find(bl_SaveInfo::SaveInfoName);
    if (!info) {
        info = engine::Instantiate(PlayerInfo);
        if (info) info->name = bl_SaveInfo::SaveInfoName;  // without "(Clone)"
    }
    m_SaveInfo = info ? info->GetComponent<bl_SaveInfo>() : nullptr;
    DataHelper::GuestRegistration = false;

    // Offline the score comes from the device, 500 if none is stored, and the boosters and the
    // update button are skipped.
    if (DataHelper::OFFLINEGAME) {
        DataHelper::Score = engine::Prefs::GetInt("Score", 500);
        ShowScore();
        DataHelper::InitializeResources();
        return;
    }
    if (!DataHelper::BoostersUpdated && m_SaveInfo) m_SaveInfo->GetBoosters();
    engine::SwitchOn(UpdateButton, DataHelper::UpdateReleased);
}

GameSignal<engine::GameObject&>& StartGame::MenuChecked() {
    // Created on the first call and shared by all callers, so a listener can subscribe before any
    // menu exists.
    static GameSignal<engine::GameObject&> signal;
    return signal;
}

void StartGame::Start() {
    DataHelper::ResetGameSession();
    // The first entrance after a silent guest registration runs no checks.
    if (DataHelper::FirstEntrance) {
        // Cleared so that the next menu start runs the checks. This return also skips MenuChecked.
        DataHelper::FirstEntrance = false;
        return;
    }
    Buttons* hub = gameObject()->GetComponent<Buttons>();
    if (MultiplayerSession::NoGamesFound) {
        if (hub)
            hub->ShowError(LR("Загадки с выбранными фильтрами не найдены! \n Измените пожалуйста фильтры и повторите "
                              "попытку!",
                              "Riddles with selected filters are not found! \n Please change the filters and try "
                              "again!"),
                           false);
        MultiplayerSession::NoGamesFound = false;
    }
    // This reset and the notice above come before the offline return, so an offline menu gets them
    // too.
    if (MultiplayerSession::PVPGameType != 0) {
        if (engine::GameObject* mo = engine::Find("MultiplayerObject")) curMultiplayerSession = mo->GetComponent<MultiplayerSession>();
        if (curMultiplayerSession) curMultiplayerSession->ResetVars();
    }
    if (DataHelper::OFFLINEGAME) return;
    // The two checks run side by side; neither waits for the other. Coins a killed run
    // still owes go out once the unfinished-session check has settled the session.
    if (DataHelper::NeedToCheckExit)
        StartRoutine(CheckExitThenPayOwed(), "CheckExit");
    else if (m_SaveInfo)
        m_SaveInfo->PayOwedOfEarlierRuns();
    StartRoutine(CheckWinLose(), "CheckWinLose");

    AchievementData::UpdateIngameProgress();
    using A = AchievementData;
    // Skipped only once every listed achievement is held and the progress has reached 20.
    if (!A::Achieve_Champion || !A::Achieve_Uchastie || !A::Achieve_Prevoshodstvo || !A::Achieve_Riddler ||
        !A::Achieve_Znamenit || !A::Achieve_Nenasitniy || !A::Achieve_OldFriend || A::AchieveProgress_Nenasitniy < 20)
        A::CheckMainAchieves();

    if (!DataHelper::ShowErrorAtMain.empty()) {
        if (hub) hub->ShowError(DataHelper::ShowErrorAtMain, false);
        DataHelper::ShowErrorAtMain.clear();
    }
    if (!FinishTournament::ResultsChecked)
        if (auto* t = gameObject()->GetComponent<FinishTournament>()) t->RefreshTournamentsResult();
    // The routines started above may still be waiting for their replies, so a listener cannot
    // count on a settled score.
    MenuChecked().Raise(*gameObject());
}

engine::Routine StartGame::CheckExit() {
    // One exit check at a time: the same unfinished session is settled once.
    while (ContinueGame::ExitCheckInFlight) co_await engine::Until([] { return !ContinueGame::ExitCheckInFlight; });
    // Asked again after the wait, since the check that was in flight may have settled the session.
    if (!DataHelper::NeedToCheckExit) co_return;
    // The destructor clears the flag on every way out, the early returns included. Nothing is
    // awaited between the loop above and this point, so no second check can slip in.
    struct InFlight {
        InFlight() { ContinueGame::ExitCheckInFlight = true; }
        ~InFlight() { ContinueGame::ExitCheckInFlight = false; }
    } inFlight;
    const int sessionWinned = engine::Prefs::GetInt("SessionWinned", 0);
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                                  {"sessionwinned", std::to_string(sessionWinned)}};
    const auto reply = co_await engine::web::Post(PHP_CheckExit, std::move(fields));
    if (reply.isError) {
        // Still due: the next main-menu start asks again. The server may have settled it.
        engine::LogWarning("unfinished-session check: " + reply.error);
        bl_SaveInfo::DoubtScore("the unfinished-session check");
        co_return;
    }
    // Once the server has answered, the check is not repeated, even if the reply proves malformed
    // below; the score is then marked as doubtful instead.
    DataHelper::NeedToCheckExit = false;
    if (reply.text == "NoExitsFind") {
        engine::Prefs::SetInt("SessionWinned", 0);
        engine::Log("Все сессии завершены корректно!");
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    if (!f.Has(0) || f.Str(0) != "DONE") {
        bl_SaveInfo::DoubtScore("the unfinished-session check");
        co_return;
    }
    int newScore = 0, avatar = 0;
    // Both values are read before anything changes, so a malformed reply leaves the shown score as
    // it was.
    try {
        newScore = SettledScore(f.Str(1));
        // The avatar is only the notice's picture: a reply without it still settles the score.
        avatar = f.Has(2) ? f.Int(2) : 0;
    } catch (const txt::ReplyError& e) {
        engine::LogWarning(std::string("unfinished-session check: malformed reply: ") + e.what());
        bl_SaveInfo::DoubtScore("the unfinished-session check");
        co_return;
    }
    // The notice needs the old score, so it comes before the assignment: going from 120 to 100
    // passes both numbers. A settled score of 0 is stored without a notice.
    if (newScore != 0)
        if (auto* t = gameObject()->GetComponent<FinishTournament>()) t->DelayedDelta(DataHelper::Score, newScore, avatar);
    DataHelper::Score = newScore;
    ShowScore();
    if (sessionWinned == 0) AchievementData::CountDesertion();  // the game was left before its end
    engine::Prefs::SetInt("SessionWinned", 0);
    engine::Log("Сессии завершены не корректно! С игрока списаны очки!");
}

engine::Routine StartGame::CheckExitThenPayOwed() {
    // The owed coins follow whatever the outcome of the check, but never before it has ended.
    co_await CheckExit();
    if (m_SaveInfo) m_SaveInfo->PayOwedOfEarlierRuns();
}

engine::Routine StartGame::CheckWinLose() {
    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)}};
    const auto reply = co_await engine::web::Post(PHP_CheckWinLose, std::move(fields));
    if (reply.isError) {
        engine::LogWarning("results-while-away check: " + reply.error);
        co_return;
    }
    const txt::ReplyFields f(reply.text);
    if (!f.Has(0)) co_return;
    const bool riddle = f.Str(0) == "DONE";
    if (!riddle && f.Str(0) != "DONE PVP") co_return;
    auto* t = gameObject()->GetComponent<FinishTournament>();
    try {
        // After the status a riddle reply holds answer, avatar, id, name, change, so the change is
        // field 5. A duel reply has no answer, and its change is field 4.
        const int at = riddle ? 2 : 1;  // the riddle's answer comes first
        const std::string answer = riddle ? f.Str(1) : std::string();
        const int avatar = f.Int(at);
        const int id = f.Int(at + 1);
        const std::string name = NameOrGuest(f.Str(at + 2), id);
        const int change = f.Int(at + 3);
        if (t) t->DelayedDelta2(change, name, answer, avatar, !riddle);
    } catch (const txt::ReplyError& e) {
        engine::LogWarning(std::string("results-while-away check: malformed reply: ") + e.what());
    }
}

void StartGame::GetRiddle() {
    Buttons* hub = gameObject()->GetComponent<Buttons>();
    if (hub)
        hub->StartGearAnimation(LR("Идёт поиск подходящих загадок...", "We are looking for suitable riddles..."), 0.4f);
    DataHelper::RiddleGameType = "ЗАГАДКА";
    DataHelper::RiddleType = "OFFLINE";
    // Emptied first because an empty text is the sign that the pick failed; a text left from an
    // earlier riddle would pass for a new one.
    DataHelper::RiddleText.clear();
    DataHelper::FindNewOffLineRiddle();
    if (DataHelper::RiddleText.empty()) {
        // The bank could not be read: stay on the menu rather than open an empty game.
        engine::LogWarning("offline riddle: none could be picked from the bank");
        // The search animation is stopped only here; after a successful pick it is left running as
        // the next scene loads.
        if (hub) hub->StopGearAnimation();
        return;
    }
    if (hub) hub->LoadNewScene("PlayRiddleOffline", false);
}
