// My riddles: the list from the server, the slots and their statistics, deletion,
// and the hand-over of a riddle to the writing screen and back.
#include <string>
#include <vector>

#include "community/MyRiddle.h"
#include "community/MyRiddlesList.h"
#include "community/NewRiddle.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "tests/community/riddle_support.h"

namespace {

using riddletest::Fields;
using riddletest::kDelete;
using riddletest::kEdit;
using riddletest::kList;
using riddletest::ListReply;
using riddletest::Record;
using vtest::FakeServer;

// Object names in the order of the slots. Slots are counted from 1, so slot n is at index n - 1.
const char* const kSlotNames[] = {"FIRST_RIDDLE", "SECOND_RIDDLE", "THIRD_RIDDLE", "FOURTH_RIDDLE", "FIFTH_RIDDLE"};

// A record that differs from the defaults only in id, question and answer; the question repeats
// the id, so each record can be told apart.
Record Letter(const std::string& id, const std::string& answer) {
    Record r;
    r.id = id;
    r.question = "Вопрос " + id;
    r.answer = answer;
    return r;
}

// Opens the list with a scripted reply and looks at the slots by number. A slot's RiddleID is the
// main sign of its state: 0 means empty, anything else is the riddle it holds.
class MyRiddlesTest : public riddletest::RiddleTest {
protected:
    // The reply must be set before the scene opens, which sends the request. A test that wants
    // this request to fail opens the scene itself, as this would replace the failure.
    void OpenList(const std::string& reply) {
        server().Reply(kList, reply);
        Open("ListOfRiddles");
        Frame();  // the reply arrives
        Frame();
    }
    // Counts from 1 and dereferences the result, so n has to be an existing slot.
    MyRiddle& SlotAt(int n) { return *List().Slot(n); }
    std::string Caption(int n) { return SlotAt(n).Caption(); }
    void Tap(int n) { Press(kSlotNames[n - 1]); }
    bool Blinking(int n) { return SlotAt(n).MAIN_IMAGE->GetComponent<engine::Animation>()->IsPlaying("Blink"); }
};

TEST_F(MyRiddlesTest, TheListFillsTheSlotsFromTheReply) {
    Record quiz;
    quiz.id = "12";
    quiz.type = "ВИКТОРИНА";
    // Backslash and letter arrive as two characters. In a question "\n" and "\r" become the real
    // control characters and "\'" a plain apostrophe.
    quiz.question = "Что\\nэто\\r\\'?";
    quiz.questionA = "What\\nis it?";
    quiz.answer = "ПЕРВЫЙ";
    quiz.answer2 = "ВТОРОЙ";
    quiz.answer3 = "ТРЕТИЙ";
    quiz.answer4 = "ЧЕТВЁРТЫЙ";
    quiz.correct = "3";
    quiz.tip = "Под\\сказка";
    // A tip is treated differently from a question: the backslash is dropped and the letter stays,
    // so "Hi\nt" becomes "Hint" and not two lines.
    quiz.tipA = "Hi\\nt";
    quiz.cost = "77";
    quiz.bans = "2";
    quiz.losses = "";
    quiz.wins = "";
    quiz.maxWins = "998";
    // Copied after the fields above are set, so it differs only in its id and in a correct answer
    // outside 1 to 4.
    Record oddQuiz = quiz;
    oddQuiz.id = "13";
    oddQuiz.correct = "7";
    OpenList(ListReply({Letter("11", "ЕЛЬ"), quiz, oddQuiz}));

    const auto request = server().Last(kList);
    EXPECT_EQ(request.fields, (Fields{{"playerid", "42"}, {"secretsopen", "5"}}));

    EXPECT_EQ(SlotAt(1).RiddleID, 11);
    EXPECT_EQ(Caption(1), "ЕЛЬ");
    MyRiddle& q = SlotAt(2);
    EXPECT_EQ(q.RiddleID, 12);
    // The correct answer is 3, counted from 1, so the third text is taken.
    EXPECT_EQ(Caption(2), "ТРЕТИЙ") << "a quiz shows its correct answer";
    EXPECT_EQ(q.Question, "Что\nэто\r'?");
    EXPECT_EQ(q.QuestionA, "What\nis it?");
    EXPECT_EQ(q.Tip, "Подсказка");
    EXPECT_EQ(q.TipA, "Hint");
    EXPECT_EQ(q.Cost, 77);
    EXPECT_EQ(q.BanPoints, 2);
    EXPECT_EQ(q.MaxWins, 998);
    EXPECT_EQ(q.Wins, 0) << "empty counts are 0";
    EXPECT_EQ(q.Losses, 0);
    EXPECT_EQ(q.TypeOfRiddle, "ВИКТОРИНА");
    EXPECT_EQ(SlotAt(3).RiddleID, 13);
    EXPECT_EQ(Caption(3), "") << "a quiz without a valid correct answer keeps its caption";
    // Three riddles came, so the fourth slot is open but empty.
    EXPECT_EQ(SlotAt(4).RiddleID, 0);
}

// The reply may hold more riddles than there are slots: 101 to 105 are placed, and 106 and 107 are
// left out without an error.
TEST_F(MyRiddlesTest, FiveSlotsTakeTheFirstFiveOfSevenRiddles) {
    std::vector<Record> records;
    for (int i = 1; i <= 7; ++i) records.push_back(Letter(std::to_string(100 + i), "ОТВЕТ" + std::to_string(i)));
    OpenList(ListReply(records));
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(SlotAt(n).RiddleID, 100 + n);
    EXPECT_EQ(Caption(5), "ОТВЕТ5");
}

TEST_F(MyRiddlesTest, TheSlotPerkOpensSlotsAndIsSentRounded) {
    struct Case {
        float secrets;
        const char* sent;
        int open;
    };
    // One value, two roundings. Sent to the server it goes to the nearest whole number, halves to
    // the even one: 2.5 gives "2" and 3.5 gives "4". For opening slots only full units count, so
    // 3.5 opens three slots and not four.
    const Case cases[] = {{1, "1", 1}, {2.5f, "2", 2}, {3.5f, "4", 3}, {0, "0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secrets);
        // Set before the scene opens, because both the request and the locks are made from it
        // then.
        SetSlotPerk(c.secrets);
        OpenList(ListReply({Letter("5", "А")}));
        EXPECT_EQ(FakeServer::Field(server().Last(kList), "secretsopen"), c.sent);
        for (int n = 1; n <= 5; ++n) {
            const bool open = n <= c.open;
            EXPECT_EQ(SlotAt(n).Locked, !open) << "slot " << n;
            EXPECT_EQ(SlotAt(n).MAIN_IMAGE->activeSelf(), open);
            EXPECT_EQ(SlotAt(n).LOCK_IMAGE->activeSelf(), !open);
        }
    }
}

// One walk through the panel's states. The first tap opens it, a tap on another slot swaps the
// figures while it stays open, and a second tap on the same slot closes it. Each step starts from
// the selection the one before left behind.
TEST_F(MyRiddlesTest, TappingSlotsShowsTheirStatistics) {
    // Slots 1 to 3 are open, which leaves slot 4 as the locked one to tap below.
    SetSlotPerk(3);
    Record passed = Letter("21", "А");
    passed.moderated = "1";
    passed.wins = "4";
    passed.losses = "6";
    passed.bans = "1";
    OpenList(ListReply({Letter("20", "Б"), passed}));
    EXPECT_FALSE(Shown("MyRiddlesResultPanel"));

    Tap(1);
    EXPECT_TRUE(List().MyRiddlesResultPanelSwitchedON);
    EXPECT_TRUE(Shown("MyRiddlesResultPanel"));
    EXPECT_TRUE(LearningListOfRiddles::RiddleClicked);
    EXPECT_TRUE(LearningListOfRiddles::RiddleExists);
    EXPECT_EQ(TextOf("RiddleModerationStatement_TEXT"), "ОЖИДАЕТСЯ");
    EXPECT_TRUE(Blinking(1));
    EXPECT_TRUE(Shown("DeleteButton"));

    Tap(2);  // another slot: the panel stays with its figures
    EXPECT_TRUE(List().MyRiddlesResultPanelSwitchedON);
    EXPECT_EQ(TextOf("RiddleModerationStatement_TEXT"), "ПРОЙДЕНА");
    EXPECT_EQ(TextOf("RiddleWinStatement_TEXT"), "4");
    EXPECT_EQ(TextOf("RiddleLoseStatement_TEXT"), "6");
    EXPECT_EQ(TextOf("RiddleBanStatement_TEXT"), "1");
    EXPECT_TRUE(Blinking(2));
    // A blink is not cut off when the selection moves on but runs to the end of its cycle, so the
    // check waits a little over a second.
    Advance(1.1);
    EXPECT_FALSE(Blinking(1)) << "slot 1 stopped at the end of its cycle";

    Tap(3);  // an empty slot
    EXPECT_EQ(TextOf("RiddleModerationStatement_TEXT"), "НЕ НУЖНА");
    EXPECT_FALSE(Shown("DeleteButton"));
    EXPECT_FALSE(LearningListOfRiddles::RiddleExists);
    EXPECT_FALSE(LearningListOfRiddles::RiddleClicked) << "a tap while the panel was open";

    Tap(4);  // locked: nothing changes, not even the selection
    EXPECT_EQ(List().CURRENT_RIDDLE.get(), &SlotAt(3));

    Tap(3);  // the same slot again closes the panel, the selection stays
    EXPECT_FALSE(List().MyRiddlesResultPanelSwitchedON);
    // The flag falls with the tap, while the panel itself disappears later.
    Advance(1);
    EXPECT_FALSE(Shown("MyRiddlesResultPanel"));
    EXPECT_EQ(List().CURRENT_RIDDLE.get(), &SlotAt(3));
    ExpectEveryClipFound();
}

// The checks have an order. If moderation is not required, that wins over both flags. Otherwise a
// closed riddle has failed, even with moderated at "1"; then moderated decides between passed and
// still expected.
TEST_F(MyRiddlesTest, TheModerationStatus) {
    struct Case {
        const char* language;
        int required;
        const char* closed;
        const char* moderated;
        const char* shown;
    };
    const Case cases[] = {
        {"Russian", 1, "1", "1", "НЕ ПРОЙДЕНА"}, {"English", 1, "1", "1", "FAILED"},
        {"Russian", 1, "0", "1", "ПРОЙДЕНА"},    {"English", 1, "0", "1", "PASSED"},
        {"Russian", 1, "0", "0", "ОЖИДАЕТСЯ"},   {"English", 1, "0", "0", "EXPECTED"},
        {"Russian", 0, "1", "1", "НЕ НУЖНА"},    {"English", 0, "0", "0", "NO NEED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.shown);
        // Language and requirement are set before the list opens, so the screen is built with
        // them.
        DataHelper::CurLanguage = c.language;
        DataHelper::ModerationRequired = c.required;
        Record r = Letter("30", "А");
        r.closed = c.closed;
        r.moderated = c.moderated;
        OpenList(ListReply({r}));
        Tap(1);
        EXPECT_EQ(TextOf("RiddleModerationStatement_TEXT"), c.shown);
    }
}

TEST_F(MyRiddlesTest, DeletingEmptiesEverySlotAndRefillsThemFromTheNewList) {
    // With this on, the deletion announces itself in a message, which has to close again once the
    // reply is in.
    DataHelper::Otladka = true;
    OpenList(ListReply({Letter("40", "А"), Letter("41", "Б")}));
    Tap(2);
    // The delay leaves half a second in which the message can be seen.
    server().On(kDelete, vtest::FakeReply::Text("OK").After(0.5));
    // Set before the press: the list is asked for again as soon as the deletion is confirmed, and
    // the new reply no longer has riddle 41.
    server().Reply(kList, ListReply({Letter("40", "А")}));
    Press("DeleteButton");
    EXPECT_EQ(Message(), "Удаляем загадку...");
    Advance(0.6);
    EXPECT_EQ(server().Last(kDelete).fields, (Fields{{"riddleid", "41"}}));
    EXPECT_EQ(Message(), "") << "the debug message closes";
    Advance(0.2);
    // One request from opening the screen and one after the deletion.
    EXPECT_EQ(server().Count(kList), 2);
    EXPECT_EQ(SlotAt(1).RiddleID, 40);
    EXPECT_EQ(SlotAt(2).RiddleID, 0);
    EXPECT_EQ(Caption(2), "");
    EXPECT_EQ(TextOf("RiddleModerationStatement_TEXT"), "НЕ НУЖНА") << "the emptied fifth slot";
}

TEST_F(MyRiddlesTest, DeletionWithoutConnectionKeepsTheSlots) {
    OpenList(ListReply({Letter("40", "А")}));
    Press("FIRST_RIDDLE/TEXT");  // a tap on the caption reaches the slot
    server().Fail(kDelete);
    Press("DeleteButton");
    Advance(0.2);
    EXPECT_EQ(Message(), "Не удаётся удалить загадку!\nВозможно вы не в сети!\nПовторите попытку позже!");
    EXPECT_TRUE(log().ContainsError("could not connect"));
    EXPECT_EQ(SlotAt(1).RiddleID, 40);
    // No second list request: the slots are refilled only after a confirmed deletion, so a failed
    // one leaves them as they were.
    EXPECT_EQ(server().Count(kList), 1);

    // An empty slot has nothing to delete.
    server().ClearRequests();
    Tap(2);
    // Called directly, because the button is hidden for an empty slot. The method has to stop at
    // the missing riddle by itself.
    List().DeleteRiddle();
    EXPECT_EQ(server().Count(kDelete), 0);
}

TEST_F(MyRiddlesTest, WithoutConnectionTheMainMenuTellsWhy) {
    server().Fail(kList);
    DataHelper::BoostersUpdated = true;
    // Not OpenList, which would script a reply in place of the failure.
    Open("ListOfRiddles");
    AwaitScene("Main");
    // The main menu shows the message left for it.
    EXPECT_TRUE(Hub().ErrorDescrSwitchedON);
    EXPECT_EQ(Hub().ErrorMessageText->text, "Не удаётся получить данные о загадках!\nВозможно вы не в сети!");
    EXPECT_TRUE(DataHelper::ShowErrorAtMain.empty());
    EXPECT_TRUE(log().ContainsError("could not connect"));
}

// Riddles are placed one after another until the text runs out or a number does not parse. Those
// already placed stay, and the broken one leaves its slot empty, not half filled. The screen stays
// open in each case.
TEST_F(MyRiddlesTest, MalformedListsNeitherCrashNorHang) {
    const std::string good = Letter("50", "ПЕРВЫЙ").Text();
    Record bad = Letter("51", "ВТОРОЙ");
    bad.cost = "дорого";
    const std::string lastShort = [] {
        // The last record may end after its 24 read fields.
        std::string t = Letter("52", "ТРЕТИЙ").Text();
        // Drops the last two fields, which are not read. Between two records they are still
        // needed, to keep the next one in step; at the very end they may be missing.
        return t.substr(0, t.rfind("|x|y"));
    }();
    struct Case {
        const char* name;
        std::string reply;
        int filled;  // slots filled before the reading stopped
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"refused", "ACCESS DENIED|1|" + good, 0},
        {"marker only", "ACCESS GRANTED", 0},
        {"count not a number", "ACCESS GRANTED|два|" + good, 0},
        {"fewer records than counted", "ACCESS GRANTED|3|" + good, 1},
        {"a non-number in the second record", "ACCESS GRANTED|2|" + good + "|" + bad.Text(), 1},
        {"the last record without its unused fields", "ACCESS GRANTED|2|" + good + "|" + lastShort, 2},
        {"a record cut in the middle", "ACCESS GRANTED|1|50|Вопрос|ОТВЕТ", 0},
        {"a negative count", "ACCESS GRANTED|-4|" + good, 0},
        {"a huge count", "ACCESS GRANTED|2147483647|" + good, 1},
        {"a count beyond whole numbers", "ACCESS GRANTED|99999999999|" + good, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenList(c.reply);
        Advance(0.5);
        EXPECT_EQ(Scene(), "ListOfRiddles");
        // Filled slots have no gaps, so one number describes the expected state: with filled = 1,
        // slot 1 has a riddle and slots 2 to 5 have none.
        for (int n = 1; n <= 5; ++n) EXPECT_EQ(SlotAt(n).RiddleID != 0, n <= c.filled) << "slot " << n;
    }
}

TEST_F(MyRiddlesTest, CaptionsInBothLanguages) {
    struct Case {
        const char* language;
        const char* title;
        const char* wins;
        const char* seek;
        const char* helpStart;
    };
    const Case cases[] = {
        {"Russian", "МОИ ЗАГАДКИ", "ПОБЕД:", "Ищем сообщения...", "В этом разделе вы можете загадать"},
        {"English", "MY RIDDLES", "WINS:", "Looking for messages...", "In this section, you can make your own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DataHelper::CurLanguage = c.language;
        // An empty list is enough, since the captions do not depend on riddles.
        OpenList(ListReply({}));
        EXPECT_EQ(TextOf("MYRIDDLES_TEXT"), c.title);
        auto* panel = List().MyRiddlesResultPanel.get();
        EXPECT_EQ(panel->FindChild("WinsTEXT")->GetComponent<engine::Text>()->text, c.wins);
        auto* reviews = engine::Find("Canvas")->FindChild("Message_Block_Start");
        ASSERT_NE(reviews, nullptr);
        EXPECT_EQ(reviews->FindChild("SEEK_TEXT")->GetComponent<engine::Text>()->text, c.seek);
        const std::string help =
            engine::Find("Canvas")->FindChild("HelpBlock_ListOfRiddles/HELP_TEXT")->GetComponent<engine::Text>()->text;
        // True only when the text begins with helpStart, so the rest of the help may change
        // without touching this test.
        EXPECT_EQ(help.rfind(c.helpStart, 0), 0u) << help;
    }
}

// ---------------------------------------------------------------- the hand-over

class HandOverTest : public MyRiddlesTest {
protected:
    // My riddles with one riddle in slot 1, opened for a change.
    void ChangeRiddle(const Record& r) {
        OpenList(ListReply({r}));
        // Selects the slot first: EditButton hands over the selected riddle.
        Tap(1);
        Press("EditButton");
        AwaitScene("NewRiddle");
    }
};

TEST_F(HandOverTest, ALetterRiddleIsLoadedChangedAndSentAsAChange) {
    Record r = Letter("61", "ЕЛЬ");
    r.question = "Зимой\\nи летом";
    r.questionA = "Winter\\nand summer";
    r.answerA = "FIR";
    r.tip = "Дерево";
    r.tipA = "Tree";
    r.topic = "НАУКА";
    r.cost = "33";
    ChangeRiddle(r);

    EXPECT_EQ(NewRiddle::RiddleIDFOREDIT, 61);
    EXPECT_TRUE(Screen().EditMode);
    EXPECT_EQ(Get<engine::Dropdown>("TopicDropDown")->caption, "НАУКА");
    EXPECT_EQ(InputText("CostInput"), "33");
    // The topic and cost belong to the first step; question, tip and answer are looked at in the
    // second.
    ToStep2();
    EXPECT_EQ(TextOf("AgreeButton/AgreeText"), "ИЗМЕНИТЬ");
    EXPECT_EQ(InputText("QuestionInput"), "Зимой\nи летом") << "real line breaks";
    EXPECT_EQ(Screen().QuestionInput2->text(), "Зимой\nи летом") << "the hidden quiz input too";
    EXPECT_EQ(InputText("TipInput"), "Дерево");
    EXPECT_EQ(InputText("AnswerInput"), "ЕЛЬ");
    EXPECT_EQ(Screen().AnswerInput1->text(), "ЕЛЬ");

    // Typed in small letters and sent as "СОСНА", since letter riddles take capitals.
    Type("AnswerInput", "сосна");
    server().Reply(kEdit, "Done");
    Press("AgreeButton");
    Frame();
    const Fields sent = server().Last(kEdit).fields;
    // An assertion, because the lines below index into the list. The id stands in front and tells
    // the server which riddle to change.
    ASSERT_EQ(sent.size(), 24u);
    EXPECT_EQ(sent[0], (std::pair<std::string, std::string>{"riddleid", "61"}));
    EXPECT_EQ(sent[1].first, "name");
    EXPECT_EQ(FakeServer::Field(server().Last(kEdit), "answer"), "СОСНА");
    // The English version was not touched on the screen, yet it has to travel along with its line
    // break restored.
    EXPECT_EQ(FakeServer::Field(server().Last(kEdit), "questionA"), "Winter\nand summer");
    EXPECT_EQ(FakeServer::Field(server().Last(kEdit), "havealter"), "1");
    EXPECT_EQ(FakeServer::Field(server().Last(kEdit), "cost"), "33");
    EXPECT_EQ(FakeServer::Field(server().Last(kEdit), "topic"), "НАУКА");
    EXPECT_EQ(server().Count(riddletest::kNew), 0);
    AwaitScene("ListOfRiddles");
    EXPECT_EQ(NewRiddle::RiddleIDFOREDIT, 61) << "a successful write keeps the hand-over";
    ExpectEveryClipFound();
}

TEST_F(HandOverTest, AnEmptySlotOpensANewRiddle) {
    // Leftovers of an earlier edit, planted so that the test fails if the empty slot does not
    // clear them.
    NewRiddle::RiddleIDFOREDIT = 99;
    NewRiddle::EDIT_Riddle_QUESTION = "старый";
    OpenList(ListReply({}));
    Tap(1);
    Press("EditButton");
    AwaitScene("NewRiddle");
    EXPECT_EQ(NewRiddle::RiddleIDFOREDIT, 0);
    EXPECT_EQ(NewRiddle::EDIT_Riddle_QUESTION, "");
    EXPECT_FALSE(Screen().EditMode);
    // The cost a new riddle starts with, where an edit shows the cost handed over.
    EXPECT_EQ(InputText("CostInput"), "100");
    EXPECT_EQ(Get<engine::InputField>("CostInput")->interactable, true);
}

TEST_F(HandOverTest, AQuizKeepsItsTypeCorrectAnswerAndTopic) {
    Record r;
    r.id = "62";
    r.type = "ВИКТОРИНА";
    r.question = "Кто?";
    r.answer = "А";
    r.answer2 = "Б";
    r.answer3 = "В";
    r.answer4 = "Г";
    r.correct = "2";
    r.topic = "СПОРТ";
    r.tip = "Буква";
    // Set before the list opens. Captions are then translated, while TypeOfRiddle keeps the
    // Russian word the record came with.
    DataHelper::CurLanguage = "English";
    ChangeRiddle(r);
    EXPECT_EQ(Get<engine::Dropdown>("TypeDropDown")->caption, "QUIZ");
    EXPECT_EQ(Get<engine::Dropdown>("TopicDropDown")->caption, "SPORT");
    EXPECT_EQ(Screen().TypeOfRiddle, "ВИКТОРИНА");
    ToStep2();
    EXPECT_TRUE(Shown("VictorinaBlock"));
    // Handed over as "2", so the mark sits in the second box and not in the first, which would be
    // the choice of a blank quiz.
    EXPECT_TRUE(Shown("VictorinaBlock/Correct2Box/Correct2"));
    EXPECT_FALSE(Shown("VictorinaBlock/Correct1Box/Correct1"));
    EXPECT_EQ(InputText("AnswerInput4"), "Г");
}

// The dropdown stays on the entry it opened with. The moderation screen differs here: it shows an
// unknown topic as it was sent.
TEST_F(HandOverTest, ATopicNoLongerOfferedLeavesTheTopicAsItIs) {
    Record r = Letter("63", "А");
    r.topic = "АСТРОЛОГИЯ";
    ChangeRiddle(r);
    EXPECT_EQ(Get<engine::Dropdown>("TopicDropDown")->caption, "ИСТОРИЯ");
}

TEST_F(HandOverTest, AModeratedRiddleIsLockedSoNothingTypedReachesIt) {
    Record r;
    r.id = "64";
    r.type = "ВИКТОРИНА";
    r.question = "Кто?";
    r.answer = "А";
    r.answer2 = "Б";
    r.answer3 = "В";
    r.answer4 = "Г";
    r.correct = "1";
    r.tip = "Буква";
    // This field alone locks the screen. The inputs of both riddle kinds are checked, because the
    // hidden ones are filled too.
    r.moderated = "1";
    ChangeRiddle(r);
    EXPECT_FALSE(Screen().CostInput->interactable);
    EXPECT_FALSE(Screen().TypeDropDown->interactable);
    EXPECT_FALSE(Screen().TopicDropDown->interactable);
    EXPECT_FALSE(Screen().QuestionInput->interactable);
    EXPECT_FALSE(Screen().QuestionInput2->interactable);
    EXPECT_FALSE(Screen().TipInput->interactable);
    EXPECT_FALSE(Screen().AnswerInput->interactable);
    EXPECT_FALSE(Screen().AnswerInput3->interactable);
    EXPECT_FALSE(Screen().Correct4Box->interactable);
    EXPECT_TRUE(Screen().TipInput2->interactable) << "the quiz hint stays typeable";

    ToStep2();
    // Called without the fixture's helpers, because here the refusal is the expected result.
    EXPECT_FALSE(engine::ui::Type("AnswerInput2", "ЖЖЖ"));
    EXPECT_FALSE(engine::ui::Click("Correct3Box"));
    Type("TipInput2", "Другое");
    server().Reply(kEdit, "Done");
    Press("AgreeButton");
    Frame();
    const auto sent = server().Last(kEdit);
    // The quiz hint accepts typing, but the tip sent is still the one handed over.
    EXPECT_EQ(FakeServer::Field(sent, "tip"), "Буква") << "what is typed there changes nothing";
    EXPECT_EQ(FakeServer::Field(sent, "answer2"), "Б");
    EXPECT_EQ(FakeServer::Field(sent, "correctanswer"), "1");
}

// The switch builds the screen again in the other language and swaps the two versions. The typed
// answer must move along: Answer "СОСНА" with AnswerA "FIR" becomes Answer "FIR" with AnswerA
// "СОСНА".
TEST_F(HandOverTest, TheLanguageSwitchKeepsTheEditedAnswerAsTheSecondLanguagesAnswer) {
    Record r = Letter("65", "ЕЛЬ");
    r.questionA = "Green";
    r.answerA = "FIR";
    ChangeRiddle(r);
    ToStep2();
    Type("AnswerInput", "сосна");
    Press("LanguageButton");
    // Lets the delayed switch finish before the screen is read again.
    Advance(1.2);
    Frame();
    ASSERT_EQ(DataHelper::CurLanguage, "English");
    EXPECT_EQ(Screen().Question, "Green") << "the English version comes first now";
    EXPECT_EQ(Screen().Answer, "FIR");
    EXPECT_EQ(Screen().AnswerA, "СОСНА");
    EXPECT_EQ(Screen().QuestionA, "Вопрос 65");
    EXPECT_EQ(InputText("CostInput"), "10") << "the cost comes from the hand-over again";
    // The rebuilt screen is back at its first step, so the second has to be entered again to see
    // the answer.
    ToStep2();
    EXPECT_EQ(InputText("AnswerInput"), "FIR");
}

// Going back does not clear the hand-over, so two scenes later the main menu's button still opens
// riddle 66 for a change. Editing an empty slot is what resets it.
TEST_F(HandOverTest, MainsWriteButtonUsesTheLastHandOverStillHeld) {
    ChangeRiddle(Letter("66", "ЕЛЬ"));
    Press("BackButton");
    AwaitScene("ListOfRiddles");
    Press("BackButton");
    AwaitScene("Main");
    Press("NewRiddleButton");
    AwaitScene("NewRiddle");
    EXPECT_TRUE(Screen().EditMode);
    EXPECT_EQ(Screen().Answer, "ЕЛЬ");
}

}  // namespace
