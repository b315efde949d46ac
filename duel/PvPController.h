#pragma once
// The duel play on "PVPRiddle": up to five riddles of the duel record under one shared
// countdown (both players' clocks added), the letter board or the four-answer quiz, five
// result lamps and a result scroll. It sits beside the room GameHandler. The bot's moves
// of a bot duel are made here too.
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Ui.h"
#include "play/LetterVariant.h"

class Buttons;
class GameHandler;
class MultiplayerSession;

class PvPController : public engine::Component, public IBoardDuel {
public:
    using ObjRef = engine::Ref<engine::GameObject>;

    int NewGameStart = 0;
    int Level = 4;
    int CurStake = 0;
    float TimeAtStart = 0;
    std::string RiddleText;
    std::string SLOVO, FullSLOVO;
    int SlovoLenght = 0;
    int OptmumRow = 3;

    ObjRef QuestionPanel, StakePanel, VictorinaPanel;
    ObjRef StakeText;  // the stake block's number
    std::string CorrectAnswerText;
    int CorrectAnswerNum = 0;
    ObjRef CorrectAnswerObject;
    ObjRef AnswerObject1, AnswerObject2, AnswerObject3, AnswerObject4;
    engine::Ref<engine::Text> Answer1, Answer2, Answer3, Answer4;
    std::vector<ObjRef> WrongVariants;
    ObjRef pVariants, pAnswer, pTextOfRiddle, pCanvas;
    ObjRef pTimer, pTimer1, pTimer2;
    engine::Template AnswerLetter, VariantLetter, BlankLetter;
    ObjRef aBlock, vBlock;
    std::vector<ObjRef> aBlocks, vBlocks;
    ObjRef GameTypeINFOScroll, YourOpponentINFOScroll, RiddlerFromScroll, YourOpponentAvatarScroll;
    ObjRef Lamp1, Lamp2, Lamp3, Lamp4, Lamp5;

    bool Win = false, Lose = false, Draw = false;
    bool DrawReset = false;
    bool GameFinished = false;
    engine::Ref<Buttons> ButtonsScript;
    engine::Ref<GameHandler> curGameHandler;
    engine::Ref<MultiplayerSession> curMultiplayerSession;
    int curRiddlePlayed = 0;
    int Player1Wins = 0, Player2Wins = 0;
    int WinnerId = 0;
    float curTimeToAnswer = 60;
    bool StopAI = false;
    bool botcanWin = false;
    bool ScollShown = false;
    ObjRef Scroll;
    ObjRef Scroll_Text;
    ENGINE_REQUIRED(QuestionPanel, StakePanel, VictorinaPanel, StakeText, AnswerObject1, AnswerObject2, AnswerObject3,
                    AnswerObject4, Answer1, Answer2, Answer3, Answer4, pVariants, pAnswer, pTextOfRiddle, pCanvas,
                    pTimer, pTimer1, pTimer2, GameTypeINFOScroll, YourOpponentINFOScroll, RiddlerFromScroll,
                    YourOpponentAvatarScroll, Lamp1, Lamp2, Lamp3, Lamp4, Lamp5, Scroll, Scroll_Text)
    bool myVictorinaAnswer = false;

    void Start() override;

    void StartNewGame(bool BotGame);
    void CheckWord() override;
    void VictorinaClicked(int varnum);
    void WinHandle(int PlayerWinner);
    // A winner report of a network duel, for riddle number `riddle`: applied only to that
    // riddle while it is open (a report may overtake this device's own set-up of it).
    void WinHandleFor(int PlayerWinner, int riddle);
    void PlayWin(bool OpponentLeft);
    void PlayLose();
    void PlayDraw();
    void TurnOffPlayPanels();
    static std::string NiceTime(float TimeToConvert);
    // An opponent's answer clock within the duel's own limits: from 30 s (no answer-time
    // perk) to the perk table's top level + 30 s + 6 s of the two achievements; what is
    // not a number counts as the least.
    static float BoundClock(float clock);

    // The countdown tick (every second once the first riddle is set up).
    void decreaseTimeRemaining();
    void ShowScroll(const std::string& text);

    // The host takes one winner report per open riddle: false for a second one, for one
    // that names another riddle, or for one that comes while no riddle is open.
    bool TakeWinnerReport(int riddle);
    // A riddle is open: set up and not yet decided.
    bool RiddleOpen() const { return riddleOpen_; }
    bool IsBotGame() const { return botGame_; }
    bool IsCooperation() const;
    // The duel ends here without a result of its own (surrender, the relay lost): no more
    // riddles, reports or countdown.
    void StopPlay();
    // The duel has its outcome (won, lost, drawn, or left).
    bool Decided() const { return ended_; }

private:
    bool Take();
    void ShowStartBanner();
    void StartClocks();
    void FirstRiddle();
    void RiddleSetUp();
    void NextRiddleLater();
    void LetterBoard();
    void Quiz();
    void LightLamp(int n);
    void LightDominationLamps();
    void EndNextFrame(bool opponentLeft);
    void BotRiddleStart(int k);
    void BotAnswer(int k);
    engine::Routine ShowVar(float delay, ObjRef obj);
    engine::Routine HideVar(float delay, ObjRef obj, int kind);
    engine::Routine ScrollRoutine(std::string text);
    engine::Routine LampRoutine(ObjRef lamp);
    engine::Routine CloseAfterEnd(bool opponentLeft);
    bool botGame_ = false;
    bool started_ = false;
    bool riddleOpen_ = false;
    bool reportTaken_ = false;
    bool setupPending_ = false;
    bool ended_ = false;
    bool isQuiz_ = false;
};
