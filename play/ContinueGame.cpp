/*
 * Runs an online search as one chain: GetRiddleFromQueue raises CoroutineStarted,
 * CheckExitAndSearch posts the exit check if one is due, FindRiddle posts the filters, and
 * ReadRiddle moves the reply into DataHelper before the scene changes. The filters are taken from
 * DataHelper, so they must be there before the chain starts. A timer armed beside the request
 * closes the screen, and EndSearch undoes that after a miss. GetOffLineRiddle is a separate path
 * that sends no request and leaves both flags alone.
 */
#include "play/ContinueGame.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/GameStatics.h"
#include "core/HubScreen.h"
#include "core/bl_SaveInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/web/Web.h"
#include "play/RiddleBoard.h"

namespace txt = engine::text;

bool ContinueGame::CoroutineStarted = false;
bool ContinueGame::ExitCheckInFlight = false;

namespace {

std::string RemoveBackslashes(const std::string& s) { return txt::ReplaceAll(s, "\\", ""); }

// The riddle of a search reply, read whole before anything is stored.
struct FoundRiddle {
    int SessionID = 0, RiddlerID = 0, RiddleID = 0;
    std::string RiddleGameType, RiddleText, RiddleAnswer, RiddleAnswer2, RiddleAnswer3, RiddleAnswer4;
    int RiddleCorrectAnswer = 0, CurStake = 0;
    std::string RiddleCategory, RiddleTip, RiddlerName;
    int RiddlerIsBot = 0;
    std::string CurRiddleLanguage;
    int OpponentAvatarID = 0;
    bool RiddlerISFRIEND = false;
};

// Fields are read by position; field 0 is the status word that ReadRiddle has already matched. The
// result is a local value, so a ReplyError thrown halfway leaves DataHelper as it was.
FoundRiddle ReadFound(const txt::ReplyFields& f) {
    FoundRiddle r;
    r.SessionID = f.Int(1);
    r.RiddlerID = f.Int(2);
    r.RiddleID = f.Int(3);
    r.RiddleGameType = f.Str(4);
    r.RiddleText = DataHelper::UnescapeQuestion(f.Str(5));
    r.RiddleAnswer = f.Str(6);
    r.RiddleAnswer2 = f.Str(7);
    r.RiddleAnswer3 = f.Str(8);
    r.RiddleAnswer4 = f.Str(9);
    r.RiddleCorrectAnswer = f.Int(10);
    r.CurStake = f.Int(11);
    r.RiddleCategory = f.Str(12);
    r.RiddleTip = RemoveBackslashes(f.Str(13));
    r.RiddlerName = f.Str(14);
    r.RiddlerIsBot = f.Int(15);
    r.CurRiddleLanguage = f.Str(16);
    r.OpponentAvatarID = f.Int(17);
    r.RiddlerISFRIEND = f.Int(18) == 1;
    return r;
}

void Store(const FoundRiddle& r) {
    DataHelper::SessionID = r.SessionID;
    DataHelper::RiddlerID = r.RiddlerID;
    DataHelper::RiddleID = r.RiddleID;
    DataHelper::RiddleGameType = r.RiddleGameType;
    DataHelper::RiddleText = r.RiddleText;
    DataHelper::RiddleAnswer = r.RiddleAnswer;
    DataHelper::RiddleAnswer2 = r.RiddleAnswer2;
    DataHelper::RiddleAnswer3 = r.RiddleAnswer3;
    DataHelper::RiddleAnswer4 = r.RiddleAnswer4;
    DataHelper::RiddleCorrectAnswer = r.RiddleCorrectAnswer;
    DataHelper::CurStake = r.CurStake;
    DataHelper::RiddleCategory = r.RiddleCategory;
    DataHelper::RiddleTip = r.RiddleTip;
    DataHelper::RiddlerName = r.RiddlerName;
    DataHelper::RiddlerIsBot = r.RiddlerIsBot;
    DataHelper::CurRiddleLanguage = r.CurRiddleLanguage;
    DataHelper::OpponentAvatarID = r.OpponentAvatarID;
    DataHelper::RiddlerISFRIEND = r.RiddlerISFRIEND;
    // The level is not part of the reply. GamePreparings copies it, then replaces the copy by 3 or
    // 4 in an online game.
    DataHelper::RiddleLevel = 1;
}

// The settled score of an exit-check reply: a whole or decimal number ("."), truncated.
int SettledScore(const std::string& field) {
    const auto v = txt::ParseDecimal(txt::Trim(field));
    // The bounds admit the values that truncate into the range of int: 2147483647.9 gives
    // 2147483647 and -2147483648.5 gives -2147483648. The cast below is undefined for a double
    // beyond them, and isfinite refuses NaN and infinity.
    if (!v || !std::isfinite(*v) || *v >= 2147483648.0 || *v <= -2147483649.0)
        throw txt::ReplyError("the settled score is not a number: \"" + field + "\"");
    return static_cast<int>(std::trunc(*v));
}

}  // namespace

void ContinueGame::Start() { ButtonsScript = gameObject()->GetComponent<Buttons>(); }

Buttons* ContinueGame::Hub() {
    // Looks the hub up again while the reference is empty, which covers a call made before Start.
    // The result can still be null, so callers test it.
    if (!ButtonsScript) ButtonsScript = gameObject()->GetComponent<Buttons>();
    return ButtonsScript.get();
}

void ContinueGame::GetRiddleFromQueue() {
    if (CoroutineStarted) return;
    // Busy from the exit check on: a second press while the check is out would send
    // it twice and count a desertion twice.
    CoroutineStarted = true;
    StartRoutine(CheckExitAndSearch(), "GetRiddleFromQueue");
}

engine::Routine ContinueGame::CheckExitAndSearch() {
    // Cleared unless the search takes the busy flag over.
    struct Busy {
        // A destructor covers the early co_return paths as well as an exception. After the
        // handover it must leave the flag alone, because a successful search keeps it set beyond
        // the end of this routine.
        bool handedOver = false;
        ~Busy() {
            if (!handedOver) CoroutineStarted = false;
        }
    } busy;

    // The main menu's entry check may be out already: its reply decides whether one is still due.
    while (ContinueGame::ExitCheckInFlight) co_await engine::Until([] { return !ContinueGame::ExitCheckInFlight; });
    // Tested after the wait, because the check that was out may have cleared NeedToCheckExit in
    // the meantime.
    if (DataHelper::NeedToCheckExit && !DataHelper::OFFLINEGAME) {
        // Scoped to this block, so the flag falls before the search begins and also when the block
        // is left by co_return. Until then another routine stays in the waiting loop above.
        struct InFlight {
            InFlight() { ExitCheckInFlight = true; }
            ~InFlight() { ExitCheckInFlight = false; }
        } inFlight;
        // Read once, so the value sent to the server is also the one tested for the desertion
        // count after the reply, whatever happens to the preference while the request is out.
        const int sessionWinned = engine::Prefs::GetInt("SessionWinned", 0);
        engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                                      {"sessionwinned", std::to_string(sessionWinned)}};
        const auto reply = co_await engine::web::Post(PHP_CheckExit, std::move(fields));
        // A failed request leaves NeedToCheckExit set, so the next press checks again, but the
        // present search still goes ahead.
        if (reply.isError) {
            engine::LogWarning("exit check: " + reply.error);
            bl_SaveInfo::DoubtScore("the exit check");  // the server may have settled the game
        } else {
            // Any reply that arrives clears the need, including those below that end the attempt;
            // the next press then goes straight to the search.
            DataHelper::NeedToCheckExit = false;
            const txt::ReplyFields f(reply.text);
            if (reply.text == "NoExitsFind") {
                engine::Log("Все сессии завершены корректно!");
                engine::Prefs::SetInt("SessionWinned", 0);
            } else if (f.Has(0) && f.Str(0) == "DONE") {
                // Stays empty when the score cannot be read, which keeps that case apart from a
                // settled score of 0.
                std::optional<int> settled;
                try {
                    settled = SettledScore(f.Str(1));
                } catch (const txt::ReplyError& e) {
                    engine::LogWarning(std::string("exit check: malformed reply: ") + e.what());
                }
                if (!settled) {
                    // Settled, to a total unread: the attempt ends here, the next save reads it.
                    bl_SaveInfo::DoubtScore("the exit check");
                    co_return;
                }
                // The reply carries a total, so it replaces the local score and is not added to
                // it.
                DataHelper::Score = *settled;
                // The last game was left before its end.
                if (sessionWinned == 0) AchievementData::CountDesertion();
                engine::Log("Сессии завершены не корректно! С игрока списаны очки!");
                engine::Prefs::SetInt("SessionWinned", 0);
            } else {
                // Not understood: no search; the player starts again.
                engine::LogWarning("exit check: unexpected reply \"" + reply.text + "\"");
                bl_SaveInfo::DoubtScore("the exit check");
                co_return;
            }
        }
    }
    // Set before the await: from here a miss clears CoroutineStarted in EndSearch, and a hit
    // leaves it set for the play screen.
    busy.handedOver = true;
    co_await FindRiddle();
}

engine::Routine ContinueGame::FindRiddle() {
    DataHelper::ResetGameSession();
    // Raised again because the SessionReset hook at the bottom clears this flag; doing it after
    // the reset keeps the search marked as running either way.
    CoroutineStarted = true;
    // EndSearch leaves StopClosing true, and a stale true would make the new DelayedClosing return
    // at once.
    StopClosing = false;
    ClosingBegins = false;
    // A closing still armed by an earlier search that has ended belongs to that search.
    CancelInvoke("DelayedClosing");
    // The two seconds spare the player a flicker on quick replies. A miss after 1 second finds the
    // screen still open and EndSearch keeps it so; a miss after 3 seconds finds it closed and
    // EndSearch opens it again.
    Invoke("DelayedClosing", [this] { DelayedClosing(); }, 2);
    if (DataHelper::Otladka)
        if (Buttons* hub = Hub()) hub->ShowError(DataHelper::LR("Начинаем поиск загадок...", "Looking for riddles..."), false);

    engine::web::Fields fields = {{"playerid", std::to_string(DataHelper::PlayerID)},
                                  {"costmin", std::to_string(DataHelper::RiddleCostMin)},
                                  {"costmax", std::to_string(DataHelper::RiddleCostMax)},
                                  {"moderation", std::to_string(DataHelper::ModerationRequired)}};
    // A filter set to "any" is sent by leaving its field out. The language is compared in both
    // spellings, while type and topic need just the Russian word, since CopyFilters converts them.
    if (DataHelper::RiddleLanguage != "ЛЮБОЙ" && DataHelper::RiddleLanguage != "ANY")
        fields.emplace_back("language", DataHelper::RiddleLanguage);
    if (DataHelper::RiddleGameType != "ЛЮБАЯ") fields.emplace_back("typeofriddle", DataHelper::RiddleGameType);
    if (DataHelper::RiddleTopic != "ЛЮБАЯ") fields.emplace_back("topic", DataHelper::RiddleTopic);

    const auto reply = co_await engine::web::Post(FindRiddle_URL, std::move(fields));
    if (reply.isError) {
        if (Buttons* hub = Hub())
            hub->ShowError(DataHelper::LR("Возникла ошибка при получении загадки! \n Возможно вы не в сети!",
                                          "An error occurred when retrieving the puzzles!\n Maybe you're not online!"),
                           false);
        engine::LogError("riddle search: " + reply.error);
        // After the handover nothing else in this chain releases the flag on failure, so both
        // failing paths go through EndSearch; otherwise later presses would be ignored.
        EndSearch();
        co_return;
    }
    if (ReadRiddle(reply.text)) {
        // The busy flag stays set until the play screen's set-up clears it.
        if (Buttons* hub = Hub()) hub->LoadNewScene("PlayRiddle", false);
        co_return;
    }
    if (Buttons* hub = Hub())
        hub->ShowError(DataHelper::LR("Загадки с выбранными фильтрами не найдены! \n Измените пожалуйста фильтры и "
                                      "повторите попытку!",
                                      "Riddles with selected filters are not found! \n Please change the filters and "
                                      "try again!"),
                       false);
    engine::Log("Загадки не найдены!");
    EndSearch();
}

// Runs the status test, the parse and the board check before Store, so a reply refused by one of
// them changes no riddle field. An empty question is different: it is stored and still reported as
// a miss.
bool ContinueGame::ReadRiddle(const std::string& text) {
    const txt::ReplyFields f(text);
    if (!f.Has(0) || f.Str(0) != "ACCESS GRANTED") return false;
    engine::Log("Доступ разрешен. Загадка получена!");
    if (DataHelper::Otladka)
        if (Buttons* hub = Hub()) hub->CloseError();
    FoundRiddle found;
    try {
        found = ReadFound(f);
    } catch (const txt::ReplyError& e) {
        // A damaged riddle counts as none found.
        engine::LogWarning(std::string("riddle search: malformed reply: ") + e.what());
        return false;
    }
    // Quiz riddles skip this check, because their answers go to buttons through LayQuiz and not
    // onto the letter board.
    if (found.RiddleGameType == "ЗАГАДКА" || found.RiddleGameType == "СЕКРЕТ") {
        // An answer the board cannot hold would widen it without end: none found.
        const std::string why = RiddleBoard::WhyAnswerDoesNotFit(found.RiddleAnswer, found.CurRiddleLanguage);
        if (!why.empty()) {
            engine::LogWarning("riddle search: riddle " + std::to_string(found.RiddleID) + " refused: " + why);
            return false;
        }
    }
    Store(found);
    return !found.RiddleText.empty();
}

void ContinueGame::DelayedClosing() {
    // EndSearch does not cancel the timer, so a closing that comes due after the search has ended
    // must stop here.
    if (StopClosing) return;
    ClosingBegins = true;
    Buttons* hub = Hub();
    if (!hub) return;
    hub->StartGearAnimation(
        DataHelper::LR("Идёт поиск подходящих загадок...", "We are looking for suitable riddles..."), 0.2f);
    if (DataHelper::CurrentScene == "Main")
        hub->CloseMainScene(2);
    else if (DataHelper::CurrentScene == "PlayRiddle")
        hub->ClosePlayRiddleScene(2);
}

void ContinueGame::EndSearch() {
    // Set first, so that a closing still pending cannot shut the screen once the search is over.
    StopClosing = true;
    Buttons* hub = Hub();
    if (hub) hub->StopGearAnimation();
    // Without ClosingBegins the delayed closing has not run and the screen is still up, so there
    // is nothing to reopen.
    if (ClosingBegins && hub) {
        if (DataHelper::CurrentScene == "Main")
            hub->OpenMainScene();
        else
            hub->OpenPlayRiddleScene(2);
    }
    // Released last, so no new search can start while the hub calls above are running.
    CoroutineStarted = false;
}

void ContinueGame::GetOffLineRiddle() {
    DataHelper::ResetGameSession();
    // Capitals match the form in which the language is compared elsewhere, as with "RUSSIAN" in
    // GamePreparings.
    DataHelper::RiddleLanguage = txt::ToUpper(DataHelper::CurLanguage);
    DataHelper::CurRiddleLanguage = DataHelper::RiddleLanguage;
    DataHelper::RiddleGameType = "ЗАГАДКА";
    DataHelper::RiddleType = "OFFLINE";
    DataHelper::FindNewOffLineRiddle();
    if (DataHelper::RiddleText.empty()) {
        // The bank could not be read: stay on the menu rather than open an empty game.
        engine::LogWarning("offline riddle: none could be picked from the bank");
        return;
    }
    if (Buttons* hub = Hub()) hub->LoadNewScene("PlayRiddleOffline", false);
}

// ---------------------------------------------------------------- the hub

bool ContinueGame::StartRiddle(bool offline) {
    // False leaves an online start to another hub screen; FindNewRiddle::StartRiddle takes that
    // case and refuses the offline one.
    if (!offline) return false;
    GetOffLineRiddle();
    return true;
}

namespace {
// The constant exists to run the registration during static initialisation. The predicate is
// evaluated later and is true while a search runs on the play screen, which holds the language
// toggle back.
const bool kHoldsToggle = [] {
    LanguageToggleHolds().push_back([] { return DataHelper::CurrentScene == "PlayRiddle" && ContinueGame::CoroutineStarted; });
    return true;
}();
}  // namespace

bool ContinueGame::ReloadInLanguage(bool toggle) {
    if (!toggle || DataHelper::CurrentScene != "PlayRiddle") return false;
    // Repeats the search with the filters still in DataHelper, since CopyFilters is not run on
    // this path. StartNewGame raised NeedToCheckExit, so unless that was cleared since, an exit
    // check goes out first.
    GetRiddleFromQueue();
    return true;
}

namespace {
const bool kStaticsReset = game::AddStaticsReset([] {
    ContinueGame::CoroutineStarted = false;
    ContinueGame::ExitCheckInFlight = false;
});
}  // namespace

namespace {
// Clears the search flag alone; an exit check that is out drops its own flag when its block ends.
const bool kResetHook = OnGameEvent(GameEvent::SessionReset, [] { ContinueGame::CoroutineStarted = false; });
}  // namespace
