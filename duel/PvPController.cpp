/*
 * Runs a duel of up to five riddles, from the start banner to the handover to the room's
 * GameHandler. StartNewGame prepares panels and clocks and schedules RiddleSetUp; answers, the
 * bot's moves and the expired countdown go out through GameHandler::Iwin, and WinHandle applies a
 * winner, then schedules the next set-up or ends the duel. The flags setupPending_, riddleOpen_
 * and ended_ hold the phase, and the entry points test them first because timers, clicks and
 * network reports may come in any order. The outcome leaves through MultiplayerSession::GameResult
 * and WinnerId, with the room closed one frame later.
 */
#include "duel/PvPController.h"

#include <algorithm>
#include <cmath>

#include "core/AchievementData.h"
#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "duel/GameHandler.h"
#include "duel/MultiplayerSession.h"
#include "engine/runtime/Log.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "play/LetterAnswer.h"
#include "play/RiddleBoard.h"

namespace txt = engine::text;
using engine::GameObject;

namespace {

// RiddleGameType is compared with this exact text, and whatever differs from it gets the letter
// board.
const char* const kQuiz = "ВИКТОРИНА";

// The player's own answer clock: the answer-time level plus 30 s and the two achievements.
float OwnClock() {
    // A level of 10 with both achievements gives 10 + 30 + 5 + 1 = 46 s. The same 36 s on top of
    // the level stand in BoundClock's upper limit, so the two must change together.
    float t = static_cast<float>(DataHelper::LevelOfTimeToAnswer) + 30.0f;
    if (AchievementData::Achieve_Tochniy) t += 5;
    if (AchievementData::Achieve_Potok) t += 1;
    return t;
}

}  // namespace

// Mode 3 is cooperation; any other value is played as domination.
bool PvPController::IsCooperation() const { return MultiplayerSession::PVPGameType == 3; }

// Looks up just the references that are still empty, so it can be called again at no risk to those
// already held. The result covers the session and the room but not the button hub, which is why
// callers test the hub for null themselves.
bool PvPController::Take() {
    if (!ButtonsScript) ButtonsScript = engine::FindObjectOfType<Buttons>();
    if (!curMultiplayerSession) curMultiplayerSession = MultiplayerSession::Find();
    if (!curGameHandler) curGameHandler = gameObject()->GetComponent<GameHandler>();
    if (!curGameHandler) curGameHandler = engine::FindObjectOfType<GameHandler>();
    return curMultiplayerSession && curGameHandler;
}

void PvPController::Start() {
    if (botGame_) return;  // the room started the bot duel already
    if (!Take()) {
        // No duel can run without the session and the room, so the scene is left at once.
        if (Buttons* hub = ButtonsScript.get()) hub->MainScene(false, false);
        return;
    }
    if (curGameHandler->BotGameStarted) return;
    if (Buttons* hub = ButtonsScript.get())
        hub->StartGearAnimation(DataHelper::FriendID != 0 ? DataHelper::LR("Ожидаем друга...", "Waiting for a friend ...")
                                                          : DataHelper::LR("Ищем соперника...", "Looking for an opponent..."),
                                0.4f);
}

// Rounds to whole seconds before splitting, so 59.6 becomes 60 and reads "01:00", not "00:60";
// 75.4 reads "01:15". Minutes are not capped at an hour.
std::string PvPController::NiceTime(float TimeToConvert) {
    const int total = txt::RoundHalfEven(TimeToConvert);
    const int m = total / 60, s = total % 60;
    auto two = [](int v) { return (v < 10 && v >= 0 ? "0" : "") + std::to_string(v); };
    return two(m) + ":" + two(s);
}

float PvPController::BoundClock(float clock) {
    const float least = 30.0f;
    // Taking the larger of the table's top and this player's own level keeps the limit from
    // falling below what OwnClock can give here. With a top level of 20 the limit is 56 s: 500
    // becomes 56 and 12 becomes 30.
    const float most = static_cast<float>(std::max(DataHelper::MaxLevelTimeToAnswer, DataHelper::LevelOfTimeToAnswer)) + 36.0f;
    // Comparisons with NaN are false, so std::clamp would hand it back unchanged and it would
    // spoil the shared countdown.
    if (std::isnan(clock)) return least;
    return std::clamp(clock, least, most);
}

void PvPController::StartNewGame(bool BotGame) {
    // A duel starts once on a scene, whatever arrives later.
    if (started_) {
        engine::LogWarning("duel: a second start of the duel is ignored");
        return;
    }
    if (BotGame) {
        // Set before Take, so that a Start that runs later returns at once. For that reason this
        // branch has to leave the scene itself when Take fails.
        botGame_ = true;
        if (!Take()) {
            if (Buttons* hub = ButtonsScript.get()) hub->MainScene(false, false);
            return;
        }
    } else if (!Take()) {
        // started_ is still false here, so a later call may try again.
        return;
    }
    started_ = true;
    MultiplayerSession& rec = *curMultiplayerSession;
    Buttons* hub = ButtonsScript.get();
    if (hub) hub->SendFriendshipRequest(rec.Opponentid, 0);

    DataHelper::NeedToCheckExit = true;
    // The tick subtracts this value from the remaining time, so a leftover from before would
    // shorten the first riddle.
    DataHelper::TimeToDecrease = 0;
    CurStake = rec.TotalCost;
    engine::Caption(StakeText, std::to_string(CurStake));
    if (hub) hub->StopGearAnimation();
    engine::SwitchOn(QuestionPanel, true);
    engine::PlayClip(QuestionPanel, "StandartSliderDown");
    engine::SwitchOn(StakePanel, true);
    engine::PlayClip(StakePanel, "StakePanelStart");
    // Between riddles this is the zero-based index of the next one; RiddleSetUp raises it, so
    // during a riddle it is that riddle's number from 1 to 5.
    curRiddlePlayed = 0;
    Player1Wins = Player2Wins = 0;
    ended_ = false;

    // Has to precede StartClocks, which adds it to the opponent's clock.
    rec.MyTimer = OwnClock();
    if (botGame_) curGameHandler->BotStart();

    curGameHandler->ShowGreetings();
    ShowStartBanner();
    StartClocks();
    // RiddleSetUp does nothing unless this flag is up, so it is raised together with the timer.
    // The 8 s leave time for the banner, which starts to fade at 7.3 s.
    setupPending_ = true;
    Invoke("FirstRiddle", [this] { FirstRiddle(); }, 8.0);
}

void PvPController::ShowStartBanner() {
    const auto LR = DataHelper::LR;
    const MultiplayerSession& rec = *curMultiplayerSession;
    engine::SwitchOn(RiddlerFromScroll, true);
    engine::Caption(GameTypeINFOScroll, IsCooperation() ? LR("Режим:\nКооперация!", "Mode:\nСooperation!")
                                                        : LR("Режим:\nПревосходство!", "Mode:\nDomination!"));
    engine::Caption(YourOpponentINFOScroll, (IsCooperation() ? LR("Ваш напарник:\n", "Your teammate:\n")
                                                             : LR("Ваш соперник:\n", "Your opponent:\n")) +
                                                rec.Opponentname);
    if (GameObject* a = YourOpponentAvatarScroll.get())
        if (auto* show = a->GetComponent<AvatarShow>()) show->ShowSelectedAvatar(rec.OpponentAvatarID);
    engine::PlayClip(RiddlerFromScroll, "RiseObject");
    ObjRef banner = RiddlerFromScroll;
    Invoke("BannerFade", [banner] { engine::PlayClip(banner, "FadeObject"); }, 7.3);
}

// Shows both clocks and their sum: 46 s and 40 s give a common timer of "01:26". Nothing counts
// down yet; RiddleSetUp computes the sum again and starts the tick.
void PvPController::StartClocks() {
    const MultiplayerSession& rec = *curMultiplayerSession;
    engine::SwitchOn(pTimer1, true);
    engine::SwitchOn(pTimer2, true);
    engine::Caption(pTimer1, NiceTime(rec.MyTimer));
    engine::Caption(pTimer2, NiceTime(rec.OpponentTimer));
    engine::PlayClip(pTimer1, "Player1TimerStart");
    engine::PlayClip(pTimer2, "Player2TimerStart");
    curTimeToAnswer = rec.MyTimer + rec.OpponentTimer;
    DataHelper::curTimeToAnswer = curTimeToAnswer;
    TimeAtStart = curTimeToAnswer;
    engine::SwitchOn(pTimer, true);
    engine::Caption(pTimer, NiceTime(curTimeToAnswer));
    ObjRef timer = pTimer;
    Invoke("CommonTimerStart", [timer] { engine::PlayClip(timer, "CommonTimerStart"); }, 3.0);
}

void PvPController::FirstRiddle() { RiddleSetUp(); }

// Raising the flag at once, not when the timer fires, lets WinHandleFor bring the set-up forward
// if a report for the next riddle comes within these 3 s.
void PvPController::NextRiddleLater() {
    setupPending_ = true;
    Invoke("NextRiddle", [this] { RiddleSetUp(); }, 3.0);
}

// Opens the next riddle, called by a timer or by WinHandleFor. One raised setupPending_ pays for
// one set-up, so whichever caller comes second returns here.
void PvPController::RiddleSetUp() {
    if (!setupPending_ || ended_) return;
    setupPending_ = false;
    // One riddle timer: a set-up that came early (the host's report overtook it) is the one.
    CancelInvoke("FirstRiddle");
    CancelInvoke("NextRiddle");
    MultiplayerSession& rec = *curMultiplayerSession;
    const int k = curRiddlePlayed;
    // The tick is started with the first riddle alone and then repeats through the whole duel,
    // since a start per riddle would stack up timers. Between riddles it returns early because
    // riddleOpen_ is false.
    if (k == 0) {
        GameFinished = Win = Lose = Draw = DrawReset = false;
        InvokeRepeating("decreaseTimeRemaining", [this] { decreaseTimeRemaining(); }, 1.0, 1.0);
    }
    if (!rec.GetRiddleSettings(k)) return;

    // The riddle text may carry line breaks as a backslash and a letter, two characters each; they
    // become real control characters before display.
    DataHelper::RiddleText = txt::ReplaceAll(txt::ReplaceAll(DataHelper::RiddleText, "\\n", "\n"), "\\r", "\r");
    RiddleText = DataHelper::RiddleText;
    engine::Caption(pTextOfRiddle, RiddleText);

    // The last riddle's letters go even when a quiz follows, since Quiz does not touch these lists
    // and TurnOffPlayPanels walks them.
    for (auto& o : aBlocks)
        if (GameObject* g = o.get()) engine::Destroy(g);
    for (auto& o : vBlocks)
        if (GameObject* g = o.get()) engine::Destroy(g);
    aBlocks.clear();
    vBlocks.clear();

    // The full sum is given anew for this riddle; time left over from the last one is not carried
    // on.
    curTimeToAnswer = rec.MyTimer + rec.OpponentTimer;
    DataHelper::curTimeToAnswer = curTimeToAnswer;
    TimeAtStart = curTimeToAnswer;
    engine::Caption(pTimer, NiceTime(curTimeToAnswer));
    Level = DataHelper::CurRiddleLanguage == "RUSSIAN" ? 4 : 3;

    isQuiz_ = DataHelper::RiddleGameType == kQuiz;
    if (isQuiz_)
        Quiz();
    else
        LetterBoard();

    DataHelper::SetNewGameStartStamp(CurStake);  // the duel's stake, for the unfinished-session check
    // Read after the stamp is set, because the tick counts elapsed seconds from this value. An
    // older stamp would take the previous riddle's time off this one.
    NewGameStart = engine::Prefs::GetInt("NewGameStart", 0);

    DrawReset = false;
    // The number is raised before the riddle opens and before the bot starts, since reports and
    // the bot's timer are matched against it. reportTaken_ is cleared here so the host can take
    // one report for the new riddle.
    curRiddlePlayed = k + 1;
    riddleOpen_ = true;
    reportTaken_ = false;
    myVictorinaAnswer = false;
    if (botGame_) BotRiddleStart(curRiddlePlayed);
}

void PvPController::LetterBoard() {
    engine::SwitchOn(VictorinaPanel, false);
    engine::SwitchOn(pVariants, true);
    engine::SwitchOn(pAnswer, true);
    FullSLOVO = RiddleBoard::BoardAnswer(DataHelper::RiddleAnswer);
    SLOVO = RiddleBoard::WordOf(FullSLOVO);
    CorrectAnswerText = SLOVO;
    SlovoLenght = txt::Length(SLOVO);
    DataHelper::SlovoLenght = SlovoLenght;
    // CheckWord compares these two with the new word, so the last riddle's letters must not remain
    // in them.
    DataHelper::CurSlovoAnswered = "";
    DataHelper::SlovoLenghtAnswered = 0;
    RiddleBoard::Board board =
        RiddleBoard::Build(FullSLOVO, Level, DataHelper::CurRiddleLanguage, DataHelper::UseAlpabetOrder, pAnswer.get(),
                           pVariants.get(), BlankLetter, AnswerLetter, VariantLetter,
                           pCanvas ? pCanvas.get() : gameObject());
    OptmumRow = board.size.rows;
    aBlocks = board.slots;
    vBlocks = board.tiles;
    // back() is undefined on an empty vector, so a board without slots or tiles gives an empty
    // reference instead.
    aBlock = aBlocks.empty() ? ObjRef() : aBlocks.back();
    vBlock = vBlocks.empty() ? ObjRef() : vBlocks.back();
}

void PvPController::Quiz() {
    engine::SwitchOn(VictorinaPanel, true);
    engine::SwitchOn(pVariants, false);
    engine::SwitchOn(pAnswer, false);
    CorrectAnswerNum = DataHelper::RiddleCorrectAnswer;
    // LayQuiz receives the texts, labels and buttons in the same order and hands buttons back
    // through the callback. ShowVar staggers them by 0.2 s per step, so k = 3 appears after 0.6 s.
    RiddleBoard::Quiz quiz = RiddleBoard::LayQuiz(
        CorrectAnswerNum,
        {&DataHelper::RiddleAnswer, &DataHelper::RiddleAnswer2, &DataHelper::RiddleAnswer3, &DataHelper::RiddleAnswer4},
        {Answer1.get(), Answer2.get(), Answer3.get(), Answer4.get()},
        {AnswerObject1, AnswerObject2, AnswerObject3, AnswerObject4}, [this](int k, const ObjRef& button) {
            StartRoutine(ShowVar(static_cast<float>(k) * 0.2f, button), "ShowVar");
        });
    CorrectAnswerObject = quiz.correct;
    CorrectAnswerText = quiz.correctText;
    WrongVariants = std::move(quiz.wrong);
    // WinHandle appends SLOVO to its messages for both kinds of riddle, so the quiz stores its
    // right answer there too.
    SLOVO = CorrectAnswerText;
    FullSLOVO = CorrectAnswerText;
}

engine::Routine PvPController::ShowVar(float delay, ObjRef obj) {
    co_await engine::Seconds(delay);
    // The reference is resolved after the wait, because the object may have been destroyed
    // meanwhile.
    if (GameObject* o = obj.get()) {
        o->SetActive(true);
        engine::PlayClip(o, "RiseObject");
    }
}

// Kind 1 fades a quiz button, any other kind a letter; TurnOffPlayPanels passes 2 for letters.
engine::Routine PvPController::HideVar(float delay, ObjRef obj, int kind) {
    co_await engine::Seconds(delay);
    if (GameObject* o = obj.get()) {
        o->SetActive(true);
        engine::PlayClip(o, kind == 1 ? "FadeObject" : "FadeVariant");
    }
}

// ---------------------------------------------------------------- answers

void PvPController::CheckWord() {
    if (isQuiz_ || !riddleOpen_ || DrawReset || ended_ || !curGameHandler) return;
    if (SlovoLenght == DataHelper::SlovoLenghtAnswered || DataHelper::CurSlovoAnswered == SLOVO) {
        // Despite the name it is set for letter riddles as well: it records that this device gave
        // an answer, and WinHandle chooses its message by it.
        myVictorinaAnswer = true;
        curGameHandler->Iwin(DataHelper::PlayerID);
    }
}

void PvPController::VictorinaClicked(int varnum) {
    if (!isQuiz_ || !riddleOpen_ || DrawReset || ended_ || !curGameHandler || !curMultiplayerSession) return;
    myVictorinaAnswer = true;
    const MultiplayerSession& rec = *curMultiplayerSession;
    // A wrong choice also decides the riddle. In cooperation it reports 0, which loses the duel
    // for both; in domination the point goes to the other player, so with ids 7 and 9 a wrong
    // click by 7 reports 9.
    if (varnum == CorrectAnswerNum)
        curGameHandler->Iwin(DataHelper::PlayerID);
    else if (IsCooperation())
        curGameHandler->Iwin(0);
    else
        curGameHandler->Iwin(DataHelper::PlayerID == rec.Player1id ? rec.Player2id : rec.Player1id);
}

bool PvPController::TakeWinnerReport(int riddle) {
    if (!riddleOpen_ || reportTaken_ || ended_ || riddle != curRiddlePlayed) return false;
    // Stays set until RiddleSetUp opens the next riddle.
    reportTaken_ = true;
    return true;
}

void PvPController::decreaseTimeRemaining() {
    if (Win || Lose || Draw || !riddleOpen_ || DrawReset) return;
    if (curTimeToAnswer > 0) {
        const int64_t now = DataHelper::CurTimeStamp();
        // The rest is computed from time stamps, not by taking one second off per tick, so late or
        // missed ticks do not lengthen the riddle. With 80 s at the start and 25 s gone it shows
        // 55 s.
        float t = TimeAtStart - DataHelper::TimeToDecrease - static_cast<float>(now - NewGameStart);
        if (t < 0) t = 0;
        curTimeToAnswer = t;
        DataHelper::curTimeToAnswer = t;
        engine::Caption(pTimer, NiceTime(t));
        // A tick that reaches zero still returns here and shows "00:00"; the next one, a second
        // later, finds the time used up and goes on below.
        return;
    }
    // Blocks further answers and ticks on this device. The host or a bot game then reports 0,
    // meaning nobody; a guest waits for the host's report.
    DrawReset = true;
    if ((MultiplayerSession::IMHOST || botGame_) && curGameHandler) curGameHandler->Iwin(0);
}

// ---------------------------------------------------------------- results

void PvPController::LightLamp(int n) {
    ObjRef* lamps[5] = {&Lamp1, &Lamp2, &Lamp3, &Lamp4, &Lamp5};
    // Lamps are numbered from 1 to 5; other numbers are ignored.
    if (n < 1 || n > 5) return;
    StartRoutine(LampRoutine(*lamps[n - 1]), "Lamp");
}

engine::Routine PvPController::LampRoutine(ObjRef lamp) {
    engine::PlayClip(lamp, "LampStart");
    co_await engine::Seconds(0.25);
    engine::PlayClip(lamp, "LampGlow");
}

void PvPController::LightDominationLamps() {
    // Each device lights its own player's wins from the left, the other's from the right.
    const bool player1Here = MultiplayerSession::IMHOST;
    // With two wins for player 1 and one for player 2, the host lights lamps 1, 2 and 5, the other
    // device 5, 4 and 1. Five riddles give five wins at most, so the two sides do not meet.
    for (int i = 1; i <= Player1Wins && i <= 5; ++i) LightLamp(player1Here ? i : 6 - i);
    for (int i = 1; i <= Player2Wins && i <= 5; ++i) LightLamp(player1Here ? 6 - i : i);
}

void PvPController::WinHandleFor(int PlayerWinner, int riddle) {
    if (ended_) return;
    // The host's report may overtake this device's own set-up of the riddle it names.
    if (!riddleOpen_ && setupPending_ && !botGame_ && !MultiplayerSession::IMHOST && riddle == curRiddlePlayed + 1)
        RiddleSetUp();
    if (!riddleOpen_ || riddle != curRiddlePlayed) {
        engine::LogWarning("duel: a winner report for riddle " + std::to_string(riddle) + " is ignored (riddle " +
                           std::to_string(curRiddlePlayed) + (riddleOpen_ ? " is open)" : " is decided)"));
        return;
    }
    WinHandle(PlayerWinner);
}

// Applies the winner of the open riddle; PlayerWinner is a player id, or 0 when nobody solved it.
void PvPController::WinHandle(int PlayerWinner) {
    if (ended_ || !curMultiplayerSession) return;
    if (!riddleOpen_) {
        engine::LogWarning("duel: a winner report for no open riddle is ignored");
        return;
    }
    // Closed before anything is counted, so a second report for the same riddle is turned away
    // above and no win counts twice.
    riddleOpen_ = false;
    const auto LR = DataHelper::LR;
    const MultiplayerSession& rec = *curMultiplayerSession;
    // A BotAnswer timer may still be running; its callback checks this flag and then does nothing
    // but log.
    if (botGame_) StopAI = true;

    if (IsCooperation()) {
        if (PlayerWinner == 0) {
            // In cooperation -1 stands for a lost duel and 0 for one won together. CloseAfterEnd
            // passes the value on to CloseGame.
            WinnerId = -1;
            Lose = true;
            PlayLose();
            return;
        }
        LightLamp(curRiddlePlayed);
        // The first unsolved riddle has already ended a cooperation duel above, so reaching the
        // fifth here means that all were solved.
        if (curRiddlePlayed >= 5) {
            WinnerId = 0;
            Win = true;
            PlayWin(false);
            return;
        }
        ShowScroll(PlayerWinner == DataHelper::PlayerID
                       ? LR("Правильный ответ!\n\nПриготовьтесь к новому вопросу!",
                            "Correct answer!\n\nPrepare for a new question!")
                       : LR("Ваш напарник дал верный ответ:\n\n", "Your partner gave the right answer:\n\n") + SLOVO);
        NextRiddleLater();
        return;
    }

    if (PlayerWinner != 0) {
        if (PlayerWinner == rec.Player1id)
            ++Player1Wins;
        else
            ++Player2Wins;
        LightDominationLamps();
    } else {
        DrawReset = true;
    }
    // Three wins cannot be overtaken in five riddles, so the duel stops there, for example at 3:1
    // after four. A 2:2 with one unsolved riddle leaves WinnerId at 0, a draw.
    if (curRiddlePlayed >= 5 || Player1Wins == 3 || Player2Wins == 3) {
        WinnerId = Player1Wins > Player2Wins ? rec.Player1id : Player2Wins > Player1Wins ? rec.Player2id : 0;
        if (WinnerId == 0) {
            Draw = true;
            PlayDraw();
        } else if (WinnerId == DataHelper::PlayerID) {
            Win = true;
            PlayWin(false);
        } else {
            Lose = true;
            PlayLose();
        }
        return;
    }
    const std::string correct = LR("\n\nПравильный ответ:\n\n", "\n\nCorrect answer:\n\n") + SLOVO;
    std::string msg;
    // The winner's id alone does not tell how the riddle was decided. A win without an own answer
    // means the opponent erred, and a loss after an own answer means this player did.
    if (PlayerWinner == 0)
        msg = LR("Никто не смог дать правильный ответ:\n\n", "Nobody could give the right answer:\n\n") + SLOVO;
    else if (PlayerWinner == DataHelper::PlayerID)
        msg = myVictorinaAnswer ? LR("Правильный ответ!", "Correct answer!")
                                : LR("Ваш соперник ошибся!", "Your opponent was wrong!") + correct;
    else
        msg = myVictorinaAnswer ? LR("Вы ошиблись!", "You are mistaken!") + correct
                                : LR("Ваш соперник дал верный ответ:\n\n", "Your partner gave the right answer:\n\n") + SLOVO;
    ShowScroll(msg + LR("\n\nПриготовьтесь к новому вопросу!", "\n\nPrepare for a new question!"));
    myVictorinaAnswer = false;
    NextRiddleLater();
}

void PvPController::ShowScroll(const std::string& text) { StartRoutine(ScrollRoutine(text), "ShowScroll"); }

// The text is taken by value because the routine outlives the caller's string. While another
// scroll is up it tries again a frame later, so messages follow one another; one takes 4 s in all.
engine::Routine PvPController::ScrollRoutine(std::string text) {
    if (ScollShown) {
        co_await engine::NextFrame();
        ShowScroll(text);
        co_return;
    }
    ScollShown = true;
    engine::SwitchOn(Scroll, true);
    engine::Caption(Scroll_Text, text);
    engine::PlayClip(Scroll, "RiseObject");
    co_await engine::Seconds(3);
    engine::PlayClip(Scroll, "FadeObject");
    co_await engine::Seconds(1);
    engine::SwitchOn(Scroll, false);
    ScollShown = false;
}

void PvPController::PlayWin(bool OpponentLeft) {
    if (ended_) return;
    // The end screen picks its panel by this string. The ended_ test above makes the first outcome
    // final, here and in the two methods below.
    MultiplayerSession::GameResult = "Win";
    EndNextFrame(OpponentLeft);
}

void PvPController::PlayLose() {
    if (ended_) return;
    MultiplayerSession::GameResult = "Lose";
    EndNextFrame(false);
}

void PvPController::PlayDraw() {
    if (ended_) return;
    MultiplayerSession::GameResult = "Draw";
    EndNextFrame(false);
}

// Unlike EndNextFrame it sets no GameResult and starts no CloseAfterEnd, so closing the room is
// left to the caller.
void PvPController::StopPlay() {
    ended_ = true;
    riddleOpen_ = false;
    setupPending_ = false;
    GameFinished = true;
    StopAI = true;
    CancelInvoke("FirstRiddle");
    CancelInvoke("NextRiddle");
    CancelInvoke("decreaseTimeRemaining");
}

void PvPController::EndNextFrame(bool opponentLeft) {
    // The flags change now though the room closes a frame later, so reports arriving in between
    // are ignored.
    ended_ = true;
    riddleOpen_ = false;
    setupPending_ = false;
    GameFinished = true;
    CancelInvoke("NextRiddle");
    StartRoutine(CloseAfterEnd(opponentLeft), "CloseAfterEnd");
}

engine::Routine PvPController::CloseAfterEnd(bool opponentLeft) {
    co_await engine::NextFrame();
    // Both references are read after the wait, since either object may be gone by then.
    GameHandler* room = curGameHandler.get();
    const MultiplayerSession* rec = curMultiplayerSession.get();
    if (!room || !rec) co_return;
    if (opponentLeft) {
        // The last two arguments stand for player 1 and player 2, and the side that left gets 0:
        // if the opponent is player 1, they are 0 and 1.
        const bool iAmPlayer2 = rec->Opponentid == rec->Player1id;
        room->CloseGame(DataHelper::PlayerID, iAmPlayer2 ? 0 : 1, iAmPlayer2 ? 1 : 0);
    } else if (MultiplayerSession::IMHOST || botGame_) {
        room->CloseGame(WinnerId, 1, 1);
    } else {
        room->CorrectExit();
    }
}

void PvPController::TurnOffPlayPanels() {
    engine::PlayClip(QuestionPanel, "StandartSliderUp");
    engine::PlayClip(StakePanel, "StakePanelEnd");
    engine::PlayClip(pTimer, "FadeTimer");
    if (isQuiz_) {
        int k = 0;
        for (const ObjRef& o : WrongVariants) StartRoutine(HideVar(0.1f * static_cast<float>(k++), o, 1), "HideVar");
        // The right answer goes last: after three wrong ones at 0, 0.1 and 0.2 s it fades at 0.3
        // s.
        StartRoutine(HideVar(0.1f * static_cast<float>(WrongVariants.size()), CorrectAnswerObject, 1), "HideVar");
        return;
    }
    int k = 0;
    for (const ObjRef& o : aBlocks) {
        const LetterAnswer* slot = o ? o->GetComponent<LetterAnswer>() : nullptr;
        // Blanks are skipped before k is raised, so they leave no pause in the wave of fading
        // letters.
        if (!slot || slot->isBlank) continue;
        StartRoutine(HideVar(0.01f * static_cast<float>(k++), o, 2), "HideVar");
    }
    k = 0;
    for (const ObjRef& o : vBlocks) StartRoutine(HideVar(0.01f * static_cast<float>(k++), o, 2), "HideVar");
}

// ---------------------------------------------------------------- the bot's moves

void PvPController::BotRiddleStart(int k) {
    GameHandler* room = curGameHandler.get();
    if (!room) return;
    botcanWin = false;
    const int type = room->BotType;
    const bool coop = IsCooperation();
    if (k == 1) {
        if (type == 2) room->botMessage(7, 0, 70, 1, 5);
        if (type == 3 || type == 4) room->botMessage(7, 0, 85, 1, 10);
    } else if (k == 5 && !coop && Player1Wins == 2 && Player2Wins == 2) {
        if (type == 3 || type == 4) room->botMessage(1, 8, 85, 9, 40);
        engine::Log("BOT SURELLY CAN WIN!");
        // WinHandle raised StopAI after the previous riddle, so it must be lowered or the bot's
        // timer would be ignored. At 2:2 on the fifth riddle the bot always goes for the answer,
        // without the draw below.
        StopAI = false;
        BotAnswer(k);
        return;
    } else if (!coop) {
        if (type == 2) room->botMessage(6, 8, 80, 9, 40);
        if (type == 3 || type == 4) room->botMessage(1, 8, 70, 9, 40);
    } else {
        if (type == 2 || type == 3) room->botMessage(8, 0, 75, 3, 8);
    }
    // On 20 or less the bot stays silent for this riddle, and the player or the countdown decides
    // it.
    if (GameHandler::GR(1, 100) > 20) {
        engine::Log("BOT CAN WIN!");
        StopAI = false;
        BotAnswer(k);
    } else {
        engine::Log("BOT CAN'T WIN!");
    }
}

void PvPController::BotAnswer(int k) {
    const int T = txt::RoundHalfEven(curTimeToAnswer);
    // The wait is drawn between 10 s and the time just set for the riddle, so with 80 s it is from
    // 10 to 80.
    const int delay = GameHandler::GR(10, T);
    botcanWin = true;
    engine::Log("BOT WILL WIN Q = " + std::to_string(k) + " IN " + std::to_string(delay) + "SEC!");
    Invoke(
        "BotAnswer" + std::to_string(k),
        [this, k] {
            // The timer is not cancelled when a riddle ends, so it checks that its own riddle is
            // still open. One left from riddle 2 finds curRiddlePlayed at 3 and only logs.
            if (!StopAI && curRiddlePlayed == k && riddleOpen_ && curGameHandler && curMultiplayerSession)
                curGameHandler->Iwin(curMultiplayerSession->Opponentid);
            else
                engine::Log("STOPPED " + std::to_string(k));
        },
        delay);
}
