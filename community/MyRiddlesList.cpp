/*
 * Loads the player's riddles from the server into five slots, shows the selected one's counters
 * and moderation status on a result panel, and hands it over for editing or deletes it. Start
 * posts the request, and the reply is cut into records of 26 fields, copied to the slots in reply
 * order. A press on a slot sets CURRENT_RIDDLE, which editing and deletion work on, while
 * PREVIOS_RIDDLE remembers the slot pressed before, so that its blinking can be stopped. A
 * successful deletion clears the slots and loads the list again.
 */
#include "community/MyRiddlesList.h"

#include <utility>

#include "community/MyRiddle.h"
#include "community/NewRiddle.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Log.h"
#include "engine/text/Counted.h"
#include "engine/text/Text.h"
#include "engine/ui/Wired.h"
#include "engine/web/Web.h"
#include "tutorials/LearningListOfRiddles.h"

namespace txt = engine::text;

namespace {

std::string LR(const std::string& rus, const std::string& eng) { return DataHelper::LR(rus, eng); }

// Fields of one riddle of the list reply.
constexpr int kRecordFields = 26;
// Must agree with the cases of Slot(), which has no slot beyond 5.
constexpr int kSlots = 5;

}  // namespace

// Numbers run from 1, not 0. Any number outside 1 to 5 gives null, which the methods taking a slot
// accept by doing nothing.
MyRiddle* MyRiddlesList::Slot(int number) const {
    switch (number) {
        case 1: return FIRST_RIDDLE.get();
        case 2: return SECOND_RIDDLE.get();
        case 3: return THIRD_RIDDLE.get();
        case 4: return FOURTH_RIDDLE.get();
        case 5: return FIFTH_RIDDLE.get();
        default: return nullptr;
    }
}

void MyRiddlesList::Start() {
    NewRiddle::ThisIsAlt = false;
    GetMyRiddles();
}

// ---------------------------------------------------------------- the list

void MyRiddlesList::GetMyRiddles() {
    // Copied again at each load, so the reload after a deletion also asks for the current player.
    PlayerID = DataHelper::PlayerID;
    StartRoutine(GettingRiddleProcess(), "GettingRiddleProcess");
}

engine::Routine MyRiddlesList::GettingRiddleProcess() {
    engine::web::Fields fields;
    fields.emplace_back("playerid", std::to_string(PlayerID));
    fields.emplace_back("secretsopen", std::to_string(txt::RoundHalfEven(DataHelper::SecretsOpen)));
    const engine::web::Reply reply = co_await engine::web::Post(PHP_Url, std::move(fields));
    if (reply.isError) {
        engine::LogError("the list of the player's riddles could not be had: " + reply.error);
        // The text is left in DataHelper instead of being shown here, because the hub is told to
        // close right afterwards.
        DataHelper::ShowErrorAtMain = LR("Не удаётся получить данные о загадках!\nВозможно вы не в сети!",
                                         "Can't get data on riddles!\n Maybe you are not online!");
        Buttons* hub = pCanvas ? pCanvas->GetComponent<Buttons>() : gameObject()->GetComponent<Buttons>();
        if (hub) hub->Close();
        co_return;
    }

    // A short record or a non-number ends the reading there; the slots filled stay filled.
    const txt::ReplyFields r(reply.text);
    // Field 0 is the status and field 1 the number of riddles. With any other status the slots
    // stay as they are and only the log tells of it.
    if (r.Str(0) != "ACCESS GRANTED") {
        engine::Log("the list of the player's riddles was refused: " + r.Str(0));
        co_return;
    }
    const int count = txt::ListRows(r.Int(1), "riddle list");
    // Only five slots: the riddles after the fifth are not read.
    for (int i = 0; i < count && i < kSlots; ++i) {
        // Records start at field 2, after the status and the count. For i = 0 the base is 1, so
        // position 1 is field 2; for i = 1 the base is 27, so position 1 is field 28, just past
        // the first record's last field, 27.
        const int base = 2 + kRecordFields * i - 1;  // + position in the record, from 1
        auto text = [&](int p) -> const std::string& { return r.Str(base + p); };
        auto number = [&](int p) { return r.Int(base + p); };
        // Losses and wins may come empty, which counts as 0 here instead of being read as a
        // number.
        auto count0 = [&](int p) { return r.Str(base + p).empty() ? 0 : r.Int(base + p); };
        auto noBackslash = [](const std::string& s) { return txt::ReplaceAll(s, "\\", ""); };

        // The whole record is read into locals before the slot is touched, so a record that breaks
        // off midway leaves its slot unchanged instead of half filled. Positions 25 and 26 are not
        // read, but still count in the record's length.
        const int id = number(1);
        const std::string question = DataHelper::UnescapeQuestion(text(2));
        const std::string answer = text(3), answer2 = text(4), answer3 = text(5), answer4 = text(6);
        const std::string questionA = DataHelper::UnescapeQuestion(text(7));
        const std::string answerA = text(8), answerA2 = text(9), answerA3 = text(10), answerA4 = text(11);
        const int correct = number(12);
        const int cost = number(13);
        const int maxLosses = number(14);
        const int maxWins = number(15);
        const std::string topic = text(16);
        const int banPoints = number(17);
        const std::string tip = noBackslash(text(18));
        const std::string tipA = noBackslash(text(19));
        const std::string type = text(20);
        const int closed = number(21);
        const int moderated = number(22);
        const int losses = count0(23);
        const int wins = count0(24);
        FillRiddlesOnForm(Slot(i + 1), id, question, answer, answer2, answer3, answer4, questionA, answerA, answerA2,
                          answerA3, answerA4, correct, cost, maxLosses, maxWins, topic, banPoints, tip, tipA, type,
                          closed, moderated, losses, wins);
    }
}

void MyRiddlesList::FillRiddlesOnForm(MyRiddle* slot, int id, const std::string& question, const std::string& answer,
                                      const std::string& answer2, const std::string& answer3,
                                      const std::string& answer4, const std::string& questionA,
                                      const std::string& answerA, const std::string& answerA2,
                                      const std::string& answerA3, const std::string& answerA4, int correctAnswer,
                                      int cost, int maxLosses, int maxWins, const std::string& topic, int banPoints,
                                      const std::string& tip, const std::string& tipA, const std::string& type,
                                      int closed, int moderated, int losses, int wins) {
    // Only the slot's data and caption change here; the result panel is refreshed separately, by
    // UpdateRiddleStatement.
    if (!slot) return;
    slot->RiddleID = id;
    slot->Question = question;
    slot->Answer = answer;
    slot->Answer2 = answer2;
    slot->Answer3 = answer3;
    slot->Answer4 = answer4;
    slot->QuestionA = questionA;
    slot->AnswerA = answerA;
    slot->AnswerA2 = answerA2;
    slot->AnswerA3 = answerA3;
    slot->AnswerA4 = answerA4;
    slot->CorrectAnswer = correctAnswer;
    slot->Cost = cost;
    slot->MaxLosses = maxLosses;
    slot->MaxWins = maxWins;
    slot->Topic = topic;
    slot->BanPoints = banPoints;
    slot->Tip = tip;
    slot->TipA = tipA;
    slot->TypeOfRiddle = type;
    slot->Closed = closed;
    slot->Moderated = moderated;
    slot->Losses = losses;
    slot->Wins = wins;

    // The caption is the riddle's (correct) answer.
    if (type == "ВИКТОРИНА") {
        // The number counts from 1: with 3 the caption becomes answer3. A number outside 1 to 4
        // leaves the caption as it was.
        switch (correctAnswer) {
            case 1: slot->SetCaption(answer); break;
            case 2: slot->SetCaption(answer2); break;
            case 3: slot->SetCaption(answer3); break;
            case 4: slot->SetCaption(answer4); break;
            default: break;
        }
    } else {
        slot->SetCaption(answer);
    }
}

// ---------------------------------------------------------------- selection and statistics

void MyRiddlesList::FIRST_BUTTON_PRESSED() { BUTTON_PRESSED(Slot(1)); }
void MyRiddlesList::SECOND_BUTTON_PRESSED() { BUTTON_PRESSED(Slot(2)); }
void MyRiddlesList::THIRD_BUTTON_PRESSED() { BUTTON_PRESSED(Slot(3)); }
void MyRiddlesList::FOURTH_RIDDLE_PRESSED() { BUTTON_PRESSED(Slot(4)); }
void MyRiddlesList::FIFTH_RIDDLE_PRESSED() { BUTTON_PRESSED(Slot(5)); }

// The switch-off is delayed so that the panel's end clip can be seen; an inactive panel would
// vanish at once.
void MyRiddlesList::SwitchResultPanelOffLater() { FadeMyRiddlePanelStop.SwitchOffLater(*this, {MyRiddlesResultPanel}, 0.9); }

// Selects a slot and opens, keeps or closes the result panel. Pressing slot 2 opens the panel;
// pressing slot 3 then keeps it open, stops slot 2's blinking and starts slot 3's; pressing slot 3
// again closes it. A locked slot is ignored, but an empty one can be selected.
void MyRiddlesList::BUTTON_PRESSED(MyRiddle* slot) {
    if (!slot || slot->Locked) return;
    CURRENT_RIDDLE = slot;
    UpdateRiddleStatement(slot);

    if (MyRiddlesResultPanelSwitchedON) {
        LearningListOfRiddles::RiddleClicked = false;
        if (PREVIOS_RIDDLE) PREVIOS_RIDDLE->StopBlinkAtCycleEnd();
        // Compares with the slot of the last press, so PREVIOS_RIDDLE may be updated only at the
        // end of the method. Set earlier, it would make every press on an open panel look like a
        // second press on the same slot.
        if (PREVIOS_RIDDLE == slot) {
            Buttons::PlayClip(MyRiddlesResultPanel, "MyRiddlesResultEnd");
            SwitchResultPanelOffLater();
            MyRiddlesResultPanelSwitchedON = false;
        } else {
            slot->StartBlink();
        }
    } else {
        LearningListOfRiddles::RiddleClicked = true;
        engine::SwitchOn(MyRiddlesResultPanel, true);
        FadeMyRiddlePanelStop.Opened();
        Buttons::PlayClip(MyRiddlesResultPanel, "MyRiddlesResultStart");
        MyRiddlesResultPanelSwitchedON = true;
        slot->StartBlink();
    }

    // The lesson moves on only after RiddleExists and RiddleClicked have been set for this press.
    if (auto* lesson = gameObject()->GetComponent<LearningListOfRiddles>()) lesson->NextLearning();
    PREVIOS_RIDDLE = CURRENT_RIDDLE;
}

// Writes one slot's figures to the shared result panel. An empty slot, with id 0, needs no
// moderation and gets no delete button.
void MyRiddlesList::UpdateRiddleStatement(MyRiddle* slot) {
    if (!slot) return;
    const bool filled = slot->RiddleID != 0;
    engine::Caption(RiddleWinStatement_TEXT, std::to_string(slot->Wins));
    engine::Caption(RiddleLoseStatement_TEXT, std::to_string(slot->Losses));
    engine::Caption(RiddleBanStatement_TEXT, std::to_string(slot->BanPoints));
    if (RiddleModerationStatement_TEXT) {
        std::string status;
        // The order decides: a riddle with both Closed and Moderated at 1 shows as failed, and one
        // with neither is still awaited. If moderation is not required, neither flag matters.
        if (DataHelper::ModerationRequired == 0 || !filled)
            status = LR("НЕ НУЖНА", "NO NEED");
        else if (slot->Closed == 1)
            status = LR("НЕ ПРОЙДЕНА", "FAILED");
        else if (slot->Moderated == 1)
            status = LR("ПРОЙДЕНА", "PASSED");
        else
            status = LR("ОЖИДАЕТСЯ", "EXPECTED");
        RiddleModerationStatement_TEXT->text = status;
    }
    engine::SwitchOn(DeleteButton, filled);
    LearningListOfRiddles::RiddleExists = filled;
}

// Does nothing when the panel is already closed, so the end clip is not started twice. With
// CURRENT_RIDDLE null, EditRiddle and DeleteRiddle return early until a slot is pressed again.
void MyRiddlesList::CloseMyRiddleResult() {
    if (!MyRiddlesResultPanelSwitchedON) return;
    SwitchResultPanelOffLater();
    CURRENT_RIDDLE = nullptr;
    if (PREVIOS_RIDDLE) PREVIOS_RIDDLE->StopBlinkAtCycleEnd();
    Buttons::PlayClip(MyRiddlesResultPanel, "MyRiddlesResultEnd");
    MyRiddlesResultPanelSwitchedON = false;
}

// ---------------------------------------------------------------- change and deletion

void MyRiddlesList::EditRiddle() {
    MyRiddle* s = CURRENT_RIDDLE.get();
    if (!s) return;
    if (s->RiddleID > 0) {
        // The riddle travels through NewRiddle's static fields, so all of them are set before the
        // hub's NewRiddle() is called below. A field added to the slot needs its own line here to
        // reach the editor.
        NewRiddle::RiddleIDFOREDIT = s->RiddleID;
        NewRiddle::EDIT_Riddle_COST = s->Cost;
        NewRiddle::EDIT_Riddle_MAXWINS = s->MaxWins;
        NewRiddle::EDIT_Riddle_MAXLOSSES = s->MaxLosses;
        NewRiddle::EDIT_Riddle_QUESTION = s->Question;
        NewRiddle::EDIT_Riddle_ANSWER = s->Answer;
        NewRiddle::EDIT_Riddle_ANSWER2 = s->Answer2;
        NewRiddle::EDIT_Riddle_ANSWER3 = s->Answer3;
        NewRiddle::EDIT_Riddle_ANSWER4 = s->Answer4;
        NewRiddle::EDIT_Riddle_QUESTIONA = s->QuestionA;
        NewRiddle::EDIT_Riddle_ANSWER1A = s->AnswerA;
        NewRiddle::EDIT_Riddle_ANSWER2A = s->AnswerA2;
        NewRiddle::EDIT_Riddle_ANSWER3A = s->AnswerA3;
        NewRiddle::EDIT_Riddle_ANSWER4A = s->AnswerA4;
        NewRiddle::EDIT_Riddle_CORRECTANSWER = s->CorrectAnswer;
        NewRiddle::EDIT_Riddle_TIP = s->Tip;
        NewRiddle::EDIT_Riddle_TIPA = s->TipA;
        NewRiddle::EDIT_Riddle_TYPE = s->TypeOfRiddle;
        NewRiddle::EDIT_Riddle_TOPIC = s->Topic;
        NewRiddle::EDIT_Riddle_MODERATED = s->Moderated;
    } else {
        // An empty slot leads to the same screen without a riddle to edit, so the handed-over
        // values are cleared first.
        NewRiddle::ClearHandOver();
    }
    Buttons* hub = pCanvas ? pCanvas->GetComponent<Buttons>() : gameObject()->GetComponent<Buttons>();
    if (hub) hub->NewRiddle();
}

void MyRiddlesList::DeleteRiddle() {
    MyRiddle* s = CURRENT_RIDDLE.get();
    if (!s || s->RiddleID <= 0) return;
    if (DataHelper::Otladka)
        if (Buttons* hub = pCanvas ? pCanvas->GetComponent<Buttons>() : gameObject()->GetComponent<Buttons>())
            hub->ShowError(LR("Удаляем загадку...", "Removing the riddle..."), false);
    // The id is passed by value, so selecting another slot while the request is out does not
    // change which riddle is removed.
    StartRoutine(DeleteRiddleProcess(s->RiddleID), "DeleteRiddleProcess");
}

engine::Routine MyRiddlesList::DeleteRiddleProcess(int riddleId) {
    engine::web::Fields fields;
    fields.emplace_back("riddleid", std::to_string(riddleId));
    const engine::web::Reply reply = co_await engine::web::Post(PHP_DELETE_Url, std::move(fields));
    // The hub is looked up after the wait, on pCanvas if that is set, else on this object; without
    // one, the messages are skipped.
    Buttons* hub = pCanvas ? pCanvas->GetComponent<Buttons>() : gameObject()->GetComponent<Buttons>();
    if (reply.isError) {
        if (hub)
            hub->ShowError(LR("Не удаётся удалить загадку!\nВозможно вы не в сети!\nПовторите попытку позже!",
                              "Can't remove the riddle!\nMaybe you are not online!\nPlease try again later!"),
                           false);
        // After a failed request the slots keep their riddles and no reload is made.
        engine::LogError("the riddle could not be removed: " + reply.error);
        co_return;
    }
    if (DataHelper::Otladka && hub) hub->CloseError();
    // Loading writes only the slots the reply has riddles for. If four riddles become three, slot
    // 4 would keep its old riddle unless it was emptied first.
    for (int n = 1; n <= kSlots; ++n) ClearRiddle(Slot(n));
    GetMyRiddles();
}

void MyRiddlesList::ClearRiddle(MyRiddle* slot) {
    if (!slot) return;
    slot->RiddleID = 0;
    slot->CorrectAnswer = 0;
    slot->Cost = slot->Wins = slot->Losses = slot->BanPoints = 0;
    slot->MaxWins = slot->MaxLosses = slot->Closed = slot->Moderated = 0;
    for (std::string* s : {&slot->Topic, &slot->Question, &slot->Answer, &slot->Answer2, &slot->Answer3,
                           &slot->Answer4, &slot->Tip, &slot->TypeOfRiddle})
        s->clear();
    slot->SetCaption("");
    // Writes this slot's zeros to the result panel and switches the delete button off, whichever
    // slot was selected.
    UpdateRiddleStatement(slot);
}

// ---------------------------------------------------------------- the hub

void MyRiddlesList::SceneStarted() {
    Buttons::PlayClip(LeaderBoardButton, "ListOfLeadersStart");
    Buttons::PlayClip(RepostListButton, "ListOfRepostsStart");
}

void MyRiddlesList::SceneClosing() {
    Buttons::PlayClip(LeaderBoardButton, "ListOfLeadersEnd");
    Buttons::PlayClip(RepostListButton, "ListOfRepostsEnd");
    // The closing clip depends on whether the result panel is open at that moment, so the flag
    // must follow each opening and closing.
    if (auto* hub = gameObject()->GetComponent<Buttons>())
        Buttons::PlayClip(hub->MyRiddlesResultPanel,
                          MyRiddlesResultPanelSwitchedON ? "MyRiddlesResultLongEnd" : "MyRiddlesResultMidEnd");
}
