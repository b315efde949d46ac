#pragma once
// One slot of My riddles: its number, whether the player's level opens it, its
// pictures and caption, and the riddle it holds (id 0: empty).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class MyRiddle : public engine::Component {
public:
    using Obj = engine::Ref<engine::GameObject>;

    // ---- scene data
    int RiddleInROW = 1;  // 1 to 5
    Obj MAIN_IMAGE;       // the open slot; blinks while selected
    Obj LOCKED_IMAGE, LOCK_IMAGE;  // the closed slot
    Obj TEXT;                      // the caption (a Text)
    ENGINE_REQUIRED(MAIN_IMAGE, LOCKED_IMAGE, LOCK_IMAGE, TEXT)

    bool Locked = false;

    // ---- the riddle
    int RiddleID = 0;
    std::string Topic, Question, Answer, Tip, Answer2, Answer3, Answer4;
    std::string QuestionA, AnswerA, TipA, AnswerA2, AnswerA3, AnswerA4;
    int CorrectAnswer = 0;
    std::string TypeOfRiddle;
    int Cost = 0, Wins = 0, Losses = 0, BanPoints = 0, MaxWins = 0, MaxLosses = 0, Closed = 0, Moderated = 0;

    void Start() override;  // the lock by the player's slot perk

    // The caption's text ("" when there is no caption object).
    std::string Caption() const;
    void SetCaption(const std::string& text);
    // The open slot's picture blinks in a loop; stopping lets the current cycle end.
    void StartBlink();
    void StopBlinkAtCycleEnd();

private:
    int blinkSerial_ = 0;
};
