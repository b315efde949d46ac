// Writing a riddle: the two steps, the inputs, the spell check, the checks before
// sending and the write request, as a player does it.
#include <string>

#include "community/NewRiddle.h"
#include "engine/runtime/Engine.h"
#include "tests/community/riddle_support.h"

namespace {

using riddletest::Fields;
using riddletest::kNew;
using riddletest::kSpeller;
using vtest::FakeServer;

// Tests act through widgets named by string and read the outcome from shown texts, the screen's
// own members, the DataHelper statics and the requests the fake server recorded. Both steps live
// in the one engine scene "NewRiddle"; only DataHelper::CurrentScene tells them apart, as
// "NewRiddle" and "NewRiddle2". Switching steps or language versions takes a second to finish,
// hence the waits of 1.1 before the widgets are checked.
class NewRiddleTest : public riddletest::RiddleTest {
protected:
    // A queued key needs a frame to be handled, so the caller can check the result as soon as this
    // returns.
    void BackKey() {
        eng().QueueKey(engine::Key::Escape);
        Frame();
    }
    // A letter riddle on step 2 with its three texts.
    void WriteLetter(const std::string& question, const std::string& tip, const std::string& answer) {
        // Opening the scene here gives each call a new riddle, which lets the table-driven tests
        // call this once per case.
        Open("NewRiddle");
        ToStep2();
        Type("QuestionInput", question);
        // An empty hint leaves the input untouched; letter riddles and secrets may go without one.
        if (!tip.empty()) Type("TipInput", tip);
        Type("AnswerInput", answer);
    }
    // A quiz on step 2, answer `correct` marked (0: none).
    void WriteQuiz(const std::string& question, const std::string& tip, const std::string (&answers)[4], int correct) {
        // The type has to be chosen on step 1, because it decides which block of inputs step 2
        // shows. Quizzes use QuestionInput2, TipInput2 and AnswerInput1 to AnswerInput4; the other
        // types use QuestionInput, TipInput and the unnumbered AnswerInput.
        Open("NewRiddle");
        ChooseType(1);
        ToStep2();
        if (!question.empty()) Type("QuestionInput2", question);
        if (!tip.empty()) Type("TipInput2", tip);
        // The array counts from 0 and the widgets from 1: answers[2] goes to AnswerInput3. Empty
        // texts are skipped, so a case can leave out any single answer.
        for (int i = 0; i < 4; ++i)
            if (!answers[i].empty()) Type("AnswerInput" + std::to_string(i + 1), answers[i]);
        if (correct) Press("Correct" + std::to_string(correct) + "Box");
    }
    // Gives the fields of the latest request to that path, so a test has to let a frame pass after
    // confirming before it reads them.
    Fields Sent(const char* path = kNew) { return server().Last(path).fields; }
};

TEST_F(NewRiddleTest, ALetterRiddleGoesOutWithEveryFieldInOrderAndOpensMyRiddles) {
    Open("NewRiddle");
    EXPECT_EQ(DataHelper::CurrentScene, "NewRiddle");
    EXPECT_EQ(InputText("CostInput"), "100") << "a new riddle starts at the highest cost";
    // Option 1 is "НАУКА" in the expected request; leaving the list alone would send option 0,
    // "ИСТОРИЯ", as the quiz test shows.
    ASSERT_TRUE(engine::ui::SelectOption("TopicDropDown", 1));
    Type("CostInput", "25");
    Frame();
    ToStep2();
    EXPECT_EQ(DataHelper::CurrentScene, "NewRiddle2");
    EXPECT_EQ(DataHelper::PreviosScene, "NewRiddle");
    EXPECT_FALSE(Shown("QuestionBlock")) << "step 1 is switched off a second later";
    EXPECT_FALSE(Shown("VictorinaBlock"));
    Type("QuestionInput", "Зимой и летом\nодним цветом");
    Type("TipInput", "Дерево");
    Type("AnswerInput", "ель");
    // Only the answer is put in upper case while typing; the question and the hint go out exactly
    // as written, line break included.
    EXPECT_EQ(InputText("AnswerInput"), "ЕЛЬ");

    server().Reply(kNew, "Done");
    Press("AgreeButton");
    EXPECT_TRUE(Screen().CoroutineStarted);
    // The confirm marks the screen busy at once, but the request is looked for only after a frame.
    Frame();
    // The whole list is compared, so an additional field fails the test just like a missing or
    // changed one. A letter riddle still sends the quiz fields: empty texts for the other answers
    // and the second version, and "0" for havealter and correctanswer.
    const Fields expected = {
        {"name", "Анна"},     {"language", "RUSSIAN"}, {"question", "Зимой и летом\nодним цветом"},
        {"answer", "ЕЛЬ"},    {"answer2", ""},         {"answer3", ""},
        {"answer4", ""},      {"questionA", ""},       {"answerA", ""},
        {"answer2A", ""},     {"answer3A", ""},        {"answer4A", ""},
        {"tipA", ""},         {"havealter", "0"},      {"correctanswer", "0"},
        {"topic", "НАУКА"},   {"tip", "Дерево"},       {"cost", "25"},
        {"playerid", "42"},   {"typeofriddle", "ЗАГАДКА"}, {"maxlosses", "0"},
        {"maxwins", "0"},     {"moderated", "0"},
    };
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(server().Count(riddletest::kEdit), 0);
    Frame();
    EXPECT_TRUE(Screen().CoroutineStarted) << "busy until the scene changes";
    AwaitScene("ListOfRiddles");
    // The scene left behind is recorded under the name of step 2, although the engine scene was
    // "NewRiddle" throughout.
    EXPECT_EQ(DataHelper::PreviosScene, "NewRiddle2");
}

// Changing the type hides the quiz inputs without clearing them. "кот", typed as the second quiz
// answer, therefore still travels as answer2 "КОТ" in a secret, while answer comes from the letter
// input, "КОШКА".
TEST_F(NewRiddleTest, ALetterRiddleCarriesWhatTheHiddenQuizInputsHold) {
    Open("NewRiddle");
    ChooseType(1);
    ToStep2();
    Type("AnswerInput2", "кот");
    Press("BackButton");
    // The way back to step 1 must finish before the type is changed there.
    Advance(1.1);
    ChooseType(2);  // a secret
    ToStep2();
    EXPECT_FALSE(Shown("VictorinaBlock"));
    Type("QuestionInput", "Мяукает");
    Type("AnswerInput", "кошка");
    server().Reply(kNew, "Done");
    Press("AgreeButton");
    Frame();
    const auto request = server().Last(kNew);
    EXPECT_EQ(FakeServer::Field(request, "typeofriddle"), "СЕКРЕТ");
    EXPECT_EQ(FakeServer::Field(request, "answer"), "КОШКА");
    EXPECT_EQ(FakeServer::Field(request, "answer2"), "КОТ");
    EXPECT_EQ(FakeServer::Field(request, "tip"), "") << "a hint is optional outside quizzes";
}

// havealter is "1" when the second version has its question and its answers, and "0" when the
// question or answer 4 is missing. The incomplete texts are sent all the same, so havealter alone
// tells the server whether that version counts.
TEST_F(NewRiddleTest, AQuizWithItsSecondLanguageVersion) {
    struct Case {
        const char* name;
        const char* questionA;
        const char* answerA4;
        const char* haveAlter;
    };
    const Case cases[] = {
        {"complete", "Which planet?", "venus", "1"},
        {"answer 4 missing", "Which planet?", "", "0"},
        {"no question", "", "venus", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string answers[4] = {"марс", "земля", "юпитер", "венера"};
        // The right answer is marked here, in the first version, and is not marked again in the
        // second; correctanswer still arrives as "1".
        WriteQuiz("Какая планета красная?", "Бог войны", answers, 1);
        EXPECT_EQ(TextOf("RIDDLETEXT2_TEXT"), "ТЕКСТ ВИКТОРИНЫ");

        Press("TurnAltButton");
        // The flag turns at once, while the caption and the inputs are checked only after the
        // wait. Both versions share the same input widgets, so typing before the turn is over
        // could mix their texts.
        EXPECT_TRUE(NewRiddle::ThisIsAlt);
        Advance(1.1);
        EXPECT_EQ(TextOf("RIDDLETEXT2_TEXT"), "ТЕКСТ ВИКТОРИНЫ (ПО-АНГЛИЙСКИ)");
        EXPECT_EQ(InputText("QuestionInput2"), "") << "the second version starts empty";
        EXPECT_EQ(InputText("AnswerInput1"), "");
        // Looks at the first character: an empty C string starts with its terminator, so the field
        // is left alone in that case.
        if (*c.questionA) Type("QuestionInput2", c.questionA);
        Type("TipInput2", "God of war");
        Type("AnswerInput1", "mars");
        Type("AnswerInput2", "earth");
        Type("AnswerInput3", "jupiter");
        if (*c.answerA4) Type("AnswerInput4", c.answerA4);

        // Back to the first version: the inputs show it again.
        Press("TurnAltButton");
        Advance(1.1);
        EXPECT_EQ(InputText("QuestionInput2"), "Какая планета красная?");
        EXPECT_EQ(InputText("AnswerInput3"), "ЮПИТЕР");

        server().Reply(kNew, "Done");
        Press("AgreeButton");
        Frame();
        const Fields sent = Sent();
        const Fields expected = {
            {"name", "Анна"},
            {"language", "RUSSIAN"},
            {"question", "Какая планета красная?"},
            {"answer", "МАРС"},
            {"answer2", "ЗЕМЛЯ"},
            {"answer3", "ЮПИТЕР"},
            {"answer4", "ВЕНЕРА"},
            {"questionA", c.questionA},
            {"answerA", "MARS"},
            {"answer2A", "EARTH"},
            {"answer3A", "JUPITER"},
            {"answer4A", *c.answerA4 ? "VENUS" : ""},
            {"tipA", "God of war"},
            {"havealter", c.haveAlter},
            {"correctanswer", "1"},
            {"topic", "ИСТОРИЯ"},
            {"tip", "Бог войны"},
            {"cost", "100"},
            {"playerid", "42"},
            {"typeofriddle", "ВИКТОРИНА"},
            {"maxlosses", "0"},
            {"maxwins", "0"},
            {"moderated", "0"},
        };
        EXPECT_EQ(sent, expected);
        // Drops this case's request so that the next pass cannot read it as its own.
        server().ClearRequests();
    }
}

// Only the exact text "Done" counts as accepted. Any other answer keeps the player on the screen
// and frees the confirm button; just the transport error also shows a message and writes to the
// log.
TEST_F(NewRiddleTest, TheServersAnswerDecidesWhatFollows) {
    struct Case {
        const char* name;
        vtest::FakeReply reply;
        bool leaves;
        std::string message;
    };
    const Case cases[] = {
        {"accepted", vtest::FakeReply::Text("Done"), true, ""},
        {"refused", vtest::FakeReply::Text("ERROR: too long"), false, ""},
        {"a longer text is no acceptance", vtest::FakeReply::Text("Done!"), false, ""},
        {"transport error", vtest::FakeReply::Error("could not connect"), false,
         "Возникла ошибка при добавлении загадки!\nВозможно вы не в сети!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        WriteLetter("Висит груша", "", "лампочка");
        server().On(kNew, c.reply);
        Press("AgreeButton");
        Advance(0.1);
        // Checked 0.1 seconds after the confirm, when the answer is in but the scene has not
        // changed yet. An accepted riddle is still busy at that point, which keeps it from being
        // sent twice during the transition.
        EXPECT_EQ(Screen().CoroutineStarted, c.leaves) << "confirm works again unless the scene changes";
        EXPECT_EQ(Message(), c.message);
        // The logged error and the shown message go together, so one condition serves both:
        // present for the transport error, absent for the other three cases.
        EXPECT_EQ(log().ContainsError("could not connect"), !c.message.empty());
        EXPECT_EQ(InputText("AnswerInput"), "ЛАМПОЧКА") << "the texts stay on screen";
        Advance(1.1);
        EXPECT_EQ(Scene(), c.leaves ? "ListOfRiddles" : "NewRiddle");
    }
}

TEST_F(NewRiddleTest, ASecondConfirmWhileTheRequestIsUnderWayDoesNothing) {
    WriteLetter("Висит груша", "", "лампочка");
    // A request that never gets its answer keeps the screen busy for good. The second press comes
    // right after the first and the third two seconds later, so neither a quick double press nor a
    // late one gets through.
    server().Never(kNew);
    Press("AgreeButton");
    Press("AgreeButton");
    Advance(2);
    Press("AgreeButton");
    EXPECT_EQ(server().Count(kNew), 1);
}

// The messages come in a fixed order, joined by line breaks: question, hint, right answer, then
// the answers from first to fourth. The hint and the right answer are asked for in quizzes only.
TEST_F(NewRiddleTest, WhatIsMissingIsListedAndNothingIsSent) {
    struct Case {
        const char* name;
        bool quiz;
        const char* question;
        const char* tip;
        std::string answers[4];  // the quiz's; [0] alone for a letter riddle
        int correct;
        std::string expected;
    };
    // The answer "7" counts as missing because the input drops characters that are not letters:
    // what is left is empty, although the player did type something.
    const Case cases[] = {
        {"quiz without a hint", true, "Вопрос", "", {"А", "Б", "В", "Г"}, 2, "Вы не указали подсказку!"},
        {"quiz without question and hint", true, "", "", {"А", "Б", "В", "Г"}, 2,
         "Вы не указали вопрос!\nВы не указали подсказку!"},
        {"empty quiz", true, "", "", {"", "", "", ""}, 0,
         "Вы не указали вопрос!\nВы не указали подсказку!\nВы не определили какой ответ - правильный!\n"
         "Вы не ввели первый ответ!\nВы не ввели второй ответ!\nВы не ввели третий ответ!\n"
         "Вы не ввели четвертый ответ!"},
        {"quiz without its third answer", true, "Вопрос", "Подсказка", {"А", "Б", "", "Г"}, 1,
         "Вы не ввели третий ответ!"},
        {"letter riddle without an answer", false, "Вопрос", "", {"7"}, 0, "Вы не ввели ответ!"},
        {"empty letter riddle", false, "", "", {""}, 0, "Вы не указали вопрос!\nВы не ввели ответ!"},
    };
    // The server would accept a riddle, so a count of zero shows that the screen itself held it
    // back.
    server().Reply(kNew, "Done");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.quiz)
            WriteQuiz(c.question, c.tip, c.answers, c.correct);
        else
            WriteLetter(c.question, c.tip, c.answers[0]);
        Press("AgreeButton");
        Frame();
        EXPECT_EQ(Message(), c.expected);
        EXPECT_EQ(server().Count(kNew), 0);
        EXPECT_FALSE(Screen().CoroutineStarted);
    }
}

// The Russian texts name the first to the fourth answer, the English ones do not. Four empty
// answers therefore give the same line four times, not one line for all of them. Question, hint
// and right answer are filled in to keep other lines out.
TEST_F(NewRiddleTest, TheEnglishInterfaceNamesEveryMissingAnswerAlike) {
    DataHelper::CurLanguage = "English";
    const std::string none[4] = {"", "", "", ""};
    WriteQuiz("What?", "Hint", none, 1);
    Press("AgreeButton");
    EXPECT_EQ(Message(),
              "You did not enter the answer!\nYou did not enter the answer!\nYou did not enter the answer!\n"
              "You did not enter the answer!");
}

// The value is corrected in the frame after typing, not by refusing keys: empty, "-3" and "0"
// become 1, "250" becomes 100. "99999999999" does not fit in 32 bits and must still end at 100, so
// reading the number may neither fail nor wrap round.
TEST_F(NewRiddleTest, TheCostStaysAWholeNumberFromOneToAHundred) {
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {{"", "1"}, {"250", "100"}, {"-3", "1"}, {"0", "1"}, {"42", "42"}, {"99999999999", "100"}};
    Open("NewRiddle");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type("CostInput", c.typed);
        Frame();
        EXPECT_EQ(InputText("CostInput"), c.shown);
    }
}

// The cost check at confirm is needed because the per-frame correction can come too late.
TEST_F(NewRiddleTest, ACostClearedJustBeforeConfirmIsRefused) {
    WriteLetter("Вопрос", "", "ответ");
    // The cost input belongs to step 1, so the player has to go back to empty it. The confirm
    // button is hidden there, which is why the test calls the confirm method directly.
    Press("BackButton");
    Advance(1.1);
    Type("CostInput", "");
    // Confirm in the same frame, before the input is set back to 1.
    Screen().PutRiddleInQueue();
    EXPECT_EQ(Message(), "Вы не указали стоимость загадки!");
    EXPECT_EQ(server().Count(kNew), 0);
}

// The second version takes the other language than the interface. Spaces are kept, digits and
// punctuation are dropped, and so is "ё". With an English interface, the second version turns
// "ёжик 7 dog" into "ЖИК" and two spaces: the letters of "ёжик" without the first, then the space
// on either side of the dropped 7.
TEST_F(NewRiddleTest, AnswersKeepOnlyTheLettersOfTheirVersionsLanguage) {
    struct Case {
        const char* language;
        bool alt;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"Russian", false, "ёжик 7", "ЖИК "},
        {"Russian", true, "ёж cat", " CAT"},
        {"Russian", false, "Ёлка, cat!", "ЛКА "},
        {"English", false, "ёж cat", " CAT"},
        {"English", true, "ёжик 7 dog", "ЖИК  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.alt ? ", second version: " : ": ") + c.typed);
        DataHelper::CurLanguage = c.language;
        Open("NewRiddle");
        ToStep2();
        if (c.alt) {
            Press("TurnAltButton");
            Advance(1.1);
        }
        Type("AnswerInput", c.typed);
        EXPECT_EQ(InputText("AnswerInput"), c.kept);
        // Each version has its own member for the answer. The next check makes sure that typing in
        // one leaves the other empty.
        EXPECT_EQ(c.alt ? Screen().AnswerA : Screen().Answer, c.kept);
        EXPECT_EQ(c.alt ? Screen().Answer : Screen().AnswerA, "");
    }
}

// At level 2 a correction stops the sending: the corrected text replaces the typed one and the
// player has to confirm again. The second confirm gets through because the speller finds nothing
// more to change in "подсказка тут".
TEST_F(NewRiddleTest, StrictSpellingShowsTheCorrectedHintAndSendsOnTheNextConfirm) {
    DataHelper::StrongSpellCheck = 2;
    Speller({{"падсказка", "подсказка"}});
    server().Reply(kNew, "Done");
    WriteLetter("Вопрос", "падсказка тут", "ответ");
    Press("AgreeButton");
    EXPECT_EQ(Message(), "В подсказке допущена ошибка!\n Текст автоматически исправлен! \n Проверьте ещё и повторите!");
    EXPECT_EQ(server().Count(kNew), 0);
    EXPECT_EQ(InputText("TipInput"), "подсказка тут");
    EXPECT_EQ(SpellerInputs(), (std::vector<std::string>{"Вопрос", "падсказка тут", "ответ"}))
        << "question, hint, then the answer in lower case";

    // The message is closed first, as the player would do before trying again.
    Hub().CloseError();
    Press("AgreeButton");
    Frame();
    ASSERT_EQ(server().Count(kNew), 1);
    EXPECT_EQ(FakeServer::Field(server().Last(kNew), "tip"), "подсказка тут");
}

// Level 3 holds the riddle back as level 2 does. In English the lines for question and answer are
// both kept, followed by one closing sentence for the whole text.
TEST_F(NewRiddleTest, StrictSpellingInEnglishListsEachCorrection) {
    DataHelper::CurLanguage = "English";
    DataHelper::StrongSpellCheck = 3;
    // The wrong answer is listed in both cases of writing, so this test does not depend on the
    // case in which the answer reaches the speller.
    Speller({{"qestion", "question"}, {"ANSWR", "answer"}, {"answr", "answer"}});
    WriteLetter("a qestion", "", "answr");
    Press("AgreeButton");
    EXPECT_EQ(Message(),
              "There is a mistake in the question!\nThere is a mistake in the answer!Text has been corrected!");
    EXPECT_EQ(InputText("AnswerInput"), "ANSWER") << "the corrected answer, in upper case";
    EXPECT_EQ(InputText("QuestionInput"), "a question");
}

// At level 1 a single confirm both corrects and sends. The corrected texts must be in place before
// the request is built, since the request carries "молоко" and not the typed "малако".
TEST_F(NewRiddleTest, MildSpellingCorrectsSilentlyAndSends) {
    DataHelper::StrongSpellCheck = 1;
    Speller({{"малако", "молоко"}, {"карова", "корова"}});
    server().Reply(kNew, "Done");
    WriteLetter("Даёт малако", "", "карова");
    Press("AgreeButton");
    Frame();
    EXPECT_EQ(Message(), "");
    const auto request = server().Last(kNew);
    EXPECT_EQ(FakeServer::Field(request, "question"), "Даёт молоко");
    EXPECT_EQ(FakeServer::Field(request, "answer"), "КОРОВА");
    EXPECT_EQ(InputText("QuestionInput"), "Даёт молоко");
}

// In Russian a later message about an answer replaces the earlier one. Answers 1 and 3 are both
// corrected, in the inputs as well, but the player reads only about the third.
TEST_F(NewRiddleTest, AQuizKeepsTheMessageOfItsLastCorrectedAnswer) {
    DataHelper::StrongSpellCheck = 2;
    Speller({{"кашка", "кошка"}, {"сабака", "собака"}});
    const std::string answers[4] = {"кашка", "мышь", "сабака", "ёж"};
    WriteQuiz("Кто лает?", "Друг", answers, 3);
    Press("AgreeButton");
    EXPECT_EQ(Message(), "В третьем ответе допущена ошибка!\n Текст автоматически исправлен! \n Проверьте ещё и повторите!");
    EXPECT_EQ(InputText("AnswerInput1"), "КОШКА");
    EXPECT_EQ(InputText("AnswerInput3"), "СОБАКА");
    EXPECT_EQ(Screen().Answer3, "СОБАКА");
}

// A speller that cannot be reached blocks the riddle, and the player sees the same text as for a
// failed write request. The check gives up at the question, so the answer is never looked at and
// the typed texts stay as they were.
TEST_F(NewRiddleTest, WithoutTheSpellerNothingChangesAndNothingIsSent) {
    DataHelper::StrongSpellCheck = 2;
    server().Fail(kSpeller);
    server().Reply(kNew, "Done");
    WriteLetter("Вапрос", "", "атвет");
    Press("AgreeButton");
    EXPECT_EQ(Message(), "Возникла ошибка при добавлении загадки!\nВозможно вы не в сети!");
    EXPECT_EQ(server().Count(kNew), 0);
    EXPECT_EQ(Screen().Question, "Вапрос");
    EXPECT_EQ(InputText("AnswerInput"), "АТВЕТ");
    EXPECT_EQ(SpellerInputs().size(), 1u) << "the first failed check is enough";
}

// Unlike a speller that fails, one that is not configured does not hold the riddle back: even at
// level 2 the check is skipped and the first confirm sends the text as typed.
TEST_F(NewRiddleTest, WithNoSpellerConfiguredTheRiddleGoesOutUnchecked) {
    DataHelper::StrongSpellCheck = 2;
    config().Set("speller", "base", "");
    server().Reply(kNew, "Done");
    WriteLetter("Вапрос", "", "атвет");
    Press("AgreeButton");
    Frame();
    EXPECT_EQ(Message(), "");
    EXPECT_TRUE(SpellerInputs().empty());
    ASSERT_EQ(server().Count(kNew), 1);
    EXPECT_EQ(FakeServer::Field(server().Last(kNew), "question"), "Вапрос");
}

TEST_F(NewRiddleTest, NoSpellCheckUnlessTheServerAsksForIt) {
    DataHelper::StrongSpellCheck = 0;
    // The speller would correct this word, so the unchanged question in the request shows that it
    // was not asked.
    Speller({{"Вапрос", "Вопрос"}});
    server().Reply(kNew, "Done");
    WriteLetter("Вапрос", "", "атвет");
    Press("AgreeButton");
    Frame();
    EXPECT_TRUE(SpellerInputs().empty());
    EXPECT_EQ(FakeServer::Field(server().Last(kNew), "question"), "Вапрос");
}

// The achievement flag alone turns moderated from "0", as in the requests expected above, to "1".
TEST_F(NewRiddleTest, AFamousWriterSendsItModerated) {
    AchievementData::Achieve_Znamenit = true;
    server().Reply(kNew, "Done");
    WriteLetter("Вопрос", "", "ответ");
    Press("AgreeButton");
    Frame();
    EXPECT_EQ(FakeServer::Field(server().Last(kNew), "moderated"), "1");
}

// Type and topic are chosen by position in the list. The captions follow the interface language,
// but the names sent stay Russian, so the server gets one set of names from both interfaces:
// position 2 gives "СЕКРЕТ" for the type and "СПОРТ" for the topic.
TEST_F(NewRiddleTest, TheEnglishInterfaceSendsRussianTypeAndTopicNames) {
    DataHelper::CurLanguage = "English";
    server().Reply(kNew, "Done");
    Open("NewRiddle");
    auto* type = Get<engine::Dropdown>("TypeDropDown");
    // Stops the test here if the list is shorter, before the options are read by index.
    ASSERT_EQ(type->options.size(), 3u);
    EXPECT_EQ(type->options[0].text, "RIDDLE");
    EXPECT_EQ(type->options[1].text, "QUIZ");
    EXPECT_EQ(type->options[2].text, "SECRET");
    EXPECT_EQ(Get<engine::Dropdown>("TopicDropDown")->caption, "HISTORY");
    ASSERT_TRUE(engine::ui::SelectOption("TopicDropDown", 2));
    ChooseType(2);
    EXPECT_EQ(Screen().TypeOfRiddle, "СЕКРЕТ");
    ToStep2();
    Type("QuestionInput", "Secret?");
    Type("AnswerInput", "key");
    Press("AgreeButton");
    Frame();
    const auto request = server().Last(kNew);
    EXPECT_EQ(FakeServer::Field(request, "language"), "ENGLISH");
    EXPECT_EQ(FakeServer::Field(request, "topic"), "СПОРТ");
    EXPECT_EQ(FakeServer::Field(request, "typeofriddle"), "СЕКРЕТ");
    EXPECT_EQ(FakeServer::Field(request, "answer"), "KEY");
}

// Each step is hidden by a delayed switch-off, and coming back to a step in time has to cancel the
// one pending for it. Here step 1 would vanish at 1.0 seconds, but the player is back at 0.5.
// Without the cancelling, the old switch-off would leave the screen without step 1.
TEST_F(NewRiddleTest, GoingToStepTwoAndBackWithinASecondKeepsStepOneOnScreen) {
    Open("NewRiddle");
    Press("NextScreenButton");
    Advance(0.5);
    Press("BackButton");  // the hub's back: step 2 to step 1, no scene change
    EXPECT_EQ(DataHelper::CurrentScene, "NewRiddle");
    EXPECT_EQ(DataHelper::PreviosScene, "NewRiddle2");
    Advance(2);
    EXPECT_EQ(Scene(), "NewRiddle");
    EXPECT_TRUE(Shown("QuestionBlock"));
    EXPECT_TRUE(Shown("NextScreenButton"));
    EXPECT_FALSE(Shown("RiddleAnswerBlock")) << "step 2 went a second after the way back";
    EXPECT_FALSE(Shown("AgreeButton"));

    // And the other way round: step 2 stays when the player comes back to it in time.
    Press("NextScreenButton");
    Advance(0.5);
    Press("BackButton");
    Advance(0.3);
    // This comes 0.8 seconds after the first press. The switch-off of step 2, begun at 0.5, would
    // fall due at 1.5 and must not happen; step 1 has to go instead.
    Press("NextScreenButton");
    Advance(2);
    EXPECT_TRUE(Shown("RiddleAnswerBlock"));
    EXPECT_TRUE(Shown("AgreeButton"));
    EXPECT_FALSE(Shown("QuestionBlock"));
    ExpectEveryClipFound();
}

// One key does three things, and the order matters: an open help panel takes the key for itself,
// otherwise step 2 returns to step 1, and only from step 1 does the player leave for the list.
TEST_F(NewRiddleTest, TheBackKeyClosesHelpFirstThenStepsBackThenLeaves) {
    Open("NewRiddle");
    Press("HelpButton");
    EXPECT_TRUE(Screen().HelpPanelSwitchedON);
    EXPECT_TRUE(Shown("HelpBlock1_NewRiddle"));
    EXPECT_TRUE(LearningNewRiddles::Pause) << "the lessons wait while the help is open";
    BackKey();
    EXPECT_FALSE(Screen().HelpPanelSwitchedON);
    EXPECT_FALSE(LearningNewRiddles::Pause);
    // The flags change with the key press; the panel itself needs about a second more to
    // disappear.
    Advance(1.1);
    EXPECT_FALSE(Shown("HelpBlock1_NewRiddle"));

    ToStep2();
    EXPECT_FALSE(Shown("HelpButton")) << "step 2 has the language switch in its place";
    EXPECT_TRUE(Shown("TurnAltButton"));
    Press("HelpStep2Button");
    EXPECT_TRUE(Shown("HelpBlock2_NewRiddle"));
    EXPECT_TRUE(Shown("HelpPanel2TEXT2")) << "the letter riddle's help";
    EXPECT_FALSE(Shown("HelpPanel2TEXT3"));
    BackKey();
    EXPECT_FALSE(Screen().HelpPanelSwitchedON);
    EXPECT_EQ(DataHelper::CurrentScene, "NewRiddle2") << "only the panel closed";
    BackKey();
    EXPECT_EQ(DataHelper::CurrentScene, "NewRiddle");
    Advance(1.1);
    EXPECT_EQ(Scene(), "NewRiddle");
    BackKey();
    AwaitScene("ListOfRiddles");
    ExpectEveryClipFound();
}

// Step 2 has one help panel with a text for each kind of riddle, and the chosen type decides which
// is shown.
TEST_F(NewRiddleTest, TheQuizHelpOnStepTwo) {
    Open("NewRiddle");
    ChooseType(1);
    ToStep2();
    Press("HelpStep2Button");
    EXPECT_TRUE(Shown("HelpPanel2TEXT3"));
    EXPECT_FALSE(Shown("HelpPanel2TEXT2"));
    // Going back closes it.
    Press("BackButton");
    EXPECT_FALSE(Screen().HelpPanelSwitchedON);
    Advance(1.1);
    EXPECT_FALSE(Shown("HelpBlock2_NewRiddle"));
}

TEST_F(NewRiddleTest, CaptionsInBothLanguages) {
    struct Case {
        const char* language;
        const char* next;
        const char* confirm;
        const char* cost;
        const char* quizText;
        const char* answer4;
        const char* help1Start;
    };
    const Case cases[] = {
        {"Russian", "ПЕРЕЙТИ К ТЕКСТУ ЗАГАДКИ", "ПОДТВЕРДИТЬ", "СЛОЖНОСТЬ", "ТЕКСТ ВИКТОРИНЫ", "Четвертый ответ",
         "В этом разделе вы можете определить основные критерии"},
        {"English", "EDIT RIDDLE", "CONFIRM", "COMPLEXITY", "QUIZ TEXT", "Fourth anwser",
         "In this section you can define the basic criteria"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        DataHelper::CurLanguage = c.language;
        Open("NewRiddle");
        EXPECT_EQ(TextOf("NextScreenButton/Text"), c.next);
        EXPECT_EQ(TextOf("Difficult_TEXT"), c.cost);
        // The lookup by path does not find a widget inside the closed panel, so the next check
        // goes through the screen's own pointer to it.
        EXPECT_EQ(Get<engine::Text>("HelpBlock1_NewRiddle/Help1_TEXT"), nullptr) << "help is closed";
        // A search that may start only at position 0 returns 0 just when the text begins with the
        // given words, so the rest of the help text can change without breaking the test.
        EXPECT_EQ(Screen().HelpPanel->FindChild("Help1_TEXT")->GetComponent<engine::Text>()->text.rfind(c.help1Start, 0),
                  0u);
        ChooseType(1);
        ToStep2();
        EXPECT_EQ(TextOf("AgreeButton/AgreeText"), c.confirm);
        EXPECT_EQ(TextOf("RIDDLETEXT2_TEXT"), c.quizText);
        EXPECT_EQ(Get<engine::InputField>("AnswerInput4")->placeholder, c.answer4);
    }
}

// Changing the language loads the whole scene again, so a player on step 2 lands on step 1 and
// loses the unsent texts.
TEST_F(NewRiddleTest, ChangingTheLanguageOfANewRiddleReloadsStepOne) {
    Open("NewRiddle");
    ToStep2();
    Type("QuestionInput", "Вопрос");
    Press("LanguageButton");
    EXPECT_EQ(DataHelper::CurLanguage, "English");
    Advance(1.2);  // the scene is loaded again
    Frame();
    // The checks below read the new screen, so the test stops here if the reload has not brought
    // the scene back.
    ASSERT_EQ(Scene(), "NewRiddle");
    EXPECT_EQ(DataHelper::CurrentScene, "NewRiddle");
    EXPECT_EQ(Screen().Question, "") << "a new riddle starts empty again";
    EXPECT_EQ(TextOf("NextScreenButton/Text"), "EDIT RIDDLE");
}

}  // namespace
