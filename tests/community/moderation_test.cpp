// Moderation as a moderator meets it: a riddle fetched and shown in its versions,
// corrected, approved (with the pay) or removed, and every reply that goes wrong.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "community/ModerateRiddle.h"
#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/community/moderation_support.h"

#include "tests/support/ServerTotal.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;
// These paths have two uses: they key the fake server's replies and counts, and ProgressSent and
// ScoresSent look for them as substrings of recorded URLs.
constexpr const char* kFetch = "/get_moderate_riddle.php";
constexpr const char* kApprove = "/moderate_riddle.php";
constexpr const char* kRemove = "/delete_moderate_riddle.php";
constexpr const char* kProgress = "/save_achieve_progress.php";
constexpr const char* kSave = "/save_info.php";

// The fetch reply's 19 fields after "ACCESS GRANTED".
struct Riddle {
    // The question holds a backslash followed by the letter n, and questionA a backslash before
    // its apostrophe, as two characters each. The screen has to turn them into a real line break
    // and a plain apostrophe, which the first test checks in the input fields.
    std::string id = "501", type = "ЗАГАДКА", question = "Зимой и летом\\nодним цветом", answer = "ЁЛКА";
    std::string answer2, answer3, answer4;
    std::string questionA = "Green in winter\\'s cold", answerA = "FIR", answer2A, answer3A, answer4A;
    std::string correct = "0", cost = "15", topic = "НАУКА", tip = "дерево", tipA = "a tree", haveAlter = "1";
    std::string language = "RUSSIAN";

    // Builds the whole reply from the current field values, so a test changes the fields first and
    // calls this last. The order of the array is the wire order; moving an entry shifts the
    // meaning of those after it.
    std::string Reply() const {
        const std::string f[] = {"ACCESS GRANTED", id, type, question, answer, answer2, answer3, answer4, questionA,
                                 answerA, answer2A, answer3A, answer4A, correct, cost, topic, tip, tipA, haveAlter,
                                 language};
        std::string out;
        // The separator is left out only while out is empty, which holds for the first entry alone
        // because that one has text. Later empty fields still get their bar: the default answers 2
        // to 4 give "ЁЛКА||||Green in winter", so positions stay fixed.
        for (const auto& s : f) out += (out.empty() ? "" : "|") + s;
        return out;
    }
};

// Starts from the default riddle and overwrites what differs. Id, cost, topic, tip and language
// stay, which is why the quiz test still expects a cost of 15.
Riddle Quiz() {
    Riddle q;
    q.type = "ВИКТОРИНА";
    q.question = "Столица Франции?";
    q.answer = "Париж";
    q.answer2 = "Лион";
    q.answer3 = "Ницца";
    q.answer4 = "Марсель";
    q.questionA = "";
    // The default riddle carries an English version, so its texts have to be emptied along with
    // haveAlter set to "0"; otherwise the reply would deny a second version and still contain one.
    q.answerA = q.answer2A = q.answer3A = q.answer4A = "";
    q.correct = "1";
    q.haveAlter = "0";
    q.tipA = "";
    return q;
}

// Drives the screen through its named buttons and inputs and reads back what is displayed and what
// was posted. The usual order is Open, Fetch, a decision by Press, then Advance to let replies,
// saves and panel changes happen before the checks.
class ModerationTest : public moderationtest::ModerationScreen {
protected:
    // The scene name is set by hand as well as loaded, since the test that leaves the screen waits
    // for CurrentScene to differ from it. Tests that loop call this again to get a newly loaded
    // screen.
    void Open() {
        DataHelper::CurrentScene = "Z_ModerateRiddle";
        LoadScene("Z_ModerateRiddle");
        Frame();
        Frame();
    }
    // Replaces the fetch reply before pressing, then gives it half a second to arrive. It does not
    // check that a riddle appeared, so a test that depends on one has to check that itself.
    // Replies delayed longer than that need their own Press and Advance.
    void Fetch(const std::string& reply) {
        server().Reply(kFetch, reply);
        Press("NewModerButton");
        Advance(0.5);
    }
    // A failed ASSERT returns from this helper only: the test is marked failed but goes on with
    // its next line, so later failures may merely follow from a missed click. The same holds for
    // Type.
    void Press(const std::string& name) { ASSERT_TRUE(engine::ui::Click(name)) << name; }
    void Type(const std::string& name, const std::string& text) { ASSERT_TRUE(engine::ui::Type(name, text)) << name; }
    // Looks the component up anew on each call, so it follows a reloaded scene. It needs a Canvas
    // with this component, so call it after Open and before leaving the screen; Hub has the same
    // condition.
    ModerateRiddle& Screen() { return *engine::Find("Canvas")->GetComponent<ModerateRiddle>(); }
    Buttons& Hub() { return *engine::Find("Canvas")->GetComponent<Buttons>(); }
    // The text counts only while the error window is on. An empty result therefore means that no
    // message is up, even if the text object still holds an old one.
    std::string Message() { return Hub().ErrorDescrSwitchedON ? Hub().ErrorMessageText->text : std::string(); }
    // A missing field yields a marker text instead of an empty string, so a hidden input cannot
    // pass for an empty one. The removal test relies on this for "<CostInput not shown>".
    static std::string Input(const std::string& name) {
        engine::GameObject* o = engine::Find(name);
        return o ? o->GetComponent<engine::InputField>()->text() : "<" + name + " not shown>";
    }
    // Takes the object's own text if it has one and otherwise a text among its children, so the
    // same helper reads plain labels and buttons whose caption is a child object.
    static std::string Caption(const std::string& name) {
        engine::GameObject* o = engine::Find(name);
        if (!o) return "<" + name + " not shown>";
        auto* t = o->GetComponent<engine::Text>();
        if (!t) t = o->GetComponentInChildren<engine::Text>(true);
        return t->text;
    }
    static bool Shown(const std::string& name) { return engine::Find(name) != nullptr; }
    // False both for a disabled button and for one that is not found, so a failed check alone does
    // not tell the two apart.
    static bool Usable(const std::string& name) {
        engine::GameObject* o = engine::Find(name);
        return o && o->GetComponent<engine::Button>()->interactable;
    }
    // Lists the progress posts in the order sent, as "Defender=4". It covers all requests since
    // the last ClearRequests, so a loop must clear them between cases. Both fields are
    // dereferenced, so a progress post has to carry both.
    std::vector<std::string> ProgressSent() {
        std::vector<std::string> out;
        for (const auto& r : server().requests())
            if (r.url.find(kProgress) != std::string::npos)
                out.push_back(*vtest::FakeServer::Field(r, "achieveid") + "=" +
                              *vtest::FakeServer::Field(r, "progressamount"));
        return out;
    }
    // The values are whole totals, not increments: a pay of 20 on top of 100 appears as "120".
    std::vector<std::string> ScoresSent() {
        std::vector<std::string> out;
        for (const auto& r : server().requests())
            if (r.url.find(kSave) != std::string::npos) out.push_back(*vtest::FakeServer::Field(r, "value"));
        return out;
    }
};

TEST_F(ModerationTest, ALetterRiddleIsShownInBothVersionsCorrectedAndApproved) {
    DataHelper::CurLanguage = "English";
    // A starting count of 3 makes the later "Defender=4" show that the approval adds one to the
    // existing progress instead of sending a fixed number.
    AchievementData::AchieveProgress_Defender = 3;
    Open();
    EXPECT_EQ(Caption("NewModerButton"), "CHECK A NEW RIDDLE");
    // Pressed before the fetch because the flag travels with it. The approval below is expected to
    // carry the same onlybanned value of 1.
    Press("OnlyBannedButton");
    Fetch(Riddle().Reply());
    // The comparison is between ordered vectors, so the order of the posted fields matters as well
    // as their values.
    EXPECT_EQ(server().Last(kFetch).fields, (Fields{{"playerid", "42"}, {"onlybanned", "1"}}));
    ASSERT_TRUE(ModerateRiddle::QuestionShowed);
    ASSERT_TRUE(Shown("ModerationPanel"));
    EXPECT_FALSE(Shown("ModerationVictorinaPanel"));
    EXPECT_FALSE(Usable("NewModerButton"));
    EXPECT_EQ(Caption("RIDDLETEXT2_TEXT"), "RIDDLE TEXT (IN RUSSIAN)");
    EXPECT_EQ(Input("QuestionInput"), "Зимой и летом\nодним цветом");
    EXPECT_EQ(Input("AnswerInput"), "ЁЛКА");
    EXPECT_EQ(Input("TipInput"), "дерево");
    EXPECT_EQ(Input("CostInput"), "15");
    // The reply names the topic in Russian, "НАУКА", the second entry of TopicList. With English
    // chosen, the dropdown shows the second entry of TopicListEnglish instead.
    EXPECT_EQ(engine::Find("TopicDropDown")->GetComponent<engine::Dropdown>()->caption, "SCIENCE");
    EXPECT_TRUE(Shown("HaveAlterButton1"));
    EXPECT_EQ(Caption("AgreeButton"), "CONFIRM");
    EXPECT_EQ(Caption("DeclineButton"), "REMOVE");

    // The other version, a second later.
    Press("HaveAlterButton1");
    // The panel comes back about a second after the press, so 1.5 seconds see the switch through;
    // reading the inputs sooner could catch the middle of it.
    Advance(1.5);
    ASSERT_TRUE(Shown("ModerationPanel"));
    EXPECT_EQ(Caption("RIDDLETEXT2_TEXT"), "RIDDLE TEXT (IN ENGLISH)");
    EXPECT_EQ(Input("QuestionInput"), "Green in winter's cold");
    EXPECT_EQ(Input("AnswerInput"), "FIR");
    Type("AnswerInput", "spruce");
    Frame();
    // Answers of a letter riddle are raised to capitals, checked one frame after typing. The quiz
    // test below expects the opposite for quiz answers.
    EXPECT_EQ(Input("AnswerInput"), "SPRUCE");
    Type("TipInput", "an evergreen");
    // And back to the first, corrected there too.
    Press("HaveAlterButton1");
    // Switching back must keep the English edits although the inputs now show the Russian text.
    // That is proved by the post below, where answerA is "SPRUCE" and tipA "an evergreen".
    Advance(1.5);
    EXPECT_EQ(Caption("RIDDLETEXT2_TEXT"), "RIDDLE TEXT (IN RUSSIAN)");
    Type("QuestionInput", "Зимой и летом одним цветом");
    Type("CostInput", "40");
    // Option 0 is captioned in English here, yet the post is expected to carry "ИСТОРИЯ": the
    // server gets the Russian topic name whatever the interface language.
    ASSERT_TRUE(engine::ui::SelectOption("TopicDropDown", 0));

    server().Reply(kApprove, "Done");
    server().ClearRequests();
    Press("AgreeButton");
    Advance(0.2);
    // One post carries both versions, edited and unedited fields alike. The apostrophe in
    // questionA goes out plain, without the backslash it arrived with.
    EXPECT_EQ(server().Last(kApprove).fields,
              (Fields{{"onlybanned", "1"},
                      {"questionid", "501"},
                      {"question", "Зимой и летом одним цветом"},
                      {"answer", "ЁЛКА"},
                      {"answer2", ""},
                      {"answer3", ""},
                      {"answer4", ""},
                      {"questionA", "Green in winter's cold"},
                      {"answerA", "SPRUCE"},
                      {"answer2A", ""},
                      {"answer3A", ""},
                      {"answer4A", ""},
                      {"tipA", "an evergreen"},
                      {"havealter", "1"},
                      {"correctanswer", "0"},
                      {"topic", "ИСТОРИЯ"},
                      {"tip", "дерево"},
                      {"cost", "40"}}));
    EXPECT_EQ(Message(), "The riddle was successfully placed in the queue!");
    // Three more seconds let the progress save, the score save and the closing of the panel and
    // message finish, so the checks below see the settled screen.
    Advance(3);
    EXPECT_EQ(ProgressSent(), (std::vector<std::string>{"Defender=4"}));
    EXPECT_EQ(ScoresSent(), (std::vector<std::string>{"120"}));
    EXPECT_EQ(DataHelper::Score, 120);
    EXPECT_FALSE(ModerateRiddle::QuestionShowed);
    EXPECT_FALSE(Shown("ModerationPanel"));
    EXPECT_TRUE(Usable("NewModerButton"));
    EXPECT_EQ(Screen().QuestionID, 0);
    EXPECT_EQ(Message(), "");
}

TEST_F(ModerationTest, AQuizPostsItsCorrectedFirstAnswerAndKeepsTheCaseOfAnswers) {
    Open();
    Fetch(Quiz().Reply());
    ASSERT_TRUE(Shown("ModerationVictorinaPanel"));
    EXPECT_FALSE(Shown("HaveAlterButton2"));
    EXPECT_EQ(Caption("RIDDLETEXT2_TEXT"), "ТЕКСТ ВИКТОРИНЫ (ПО-РУССКИ)");
    EXPECT_EQ(Input("AnswerInput1"), "Париж");
    EXPECT_TRUE(Shown("Correct1"));
    EXPECT_FALSE(Shown("Correct3"));
    Type("AnswerInput1", "Парижъ");
    // The correct answer is a single choice: ticking the third box must also clear the first, and
    // the post then carries "3" in place of the "1" that was fetched.
    Press("Correct3Box");
    EXPECT_TRUE(Shown("Correct3"));
    EXPECT_FALSE(Shown("Correct1"));

    server().Reply(kApprove, "Done");
    Press("AgreeButton");
    Advance(0.2);
    const auto sent = server().Last(kApprove);
    EXPECT_EQ(vtest::FakeServer::Field(sent, "answer"), "Парижъ");
    EXPECT_EQ(vtest::FakeServer::Field(sent, "answer2"), "Лион");
    EXPECT_EQ(vtest::FakeServer::Field(sent, "correctanswer"), "3");
    EXPECT_EQ(vtest::FakeServer::Field(sent, "havealter"), "0");
    EXPECT_EQ(vtest::FakeServer::Field(sent, "cost"), "15");

    // The next riddle has a second version: its button shows.
    Advance(3);
    Riddle next = Quiz();
    next.questionA = "Capital of France?";
    next.answerA = "Paris";
    next.answer2A = "Lyon";
    next.answer3A = "Nice";
    next.answer4A = "Marseille";
    next.haveAlter = "1";
    Fetch(next.Reply());
    // The previous quiz hid this button, so the check also shows that its state is set anew for
    // each fetched riddle and not left over.
    EXPECT_TRUE(Shown("HaveAlterButton2"));
}

TEST_F(ModerationTest, ThePayReachesTheCounterAfterTheProgressSave) {
    struct Case {
        const char* name;
        bool defenderDone;
        std::vector<std::string> progress;
        int score;
    };
    // With Defender unfinished the approval sends one progress step and pays 20, so 100 becomes
    // 120. With Defender done no progress is sent and the pay is 50, giving 150.
    const Case cases[] = {{"Defender not yet done", false, {"Defender=1"}, 120},
                          {"Defender done", true, {}, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one test, so requests, score and achievement state are put back first;
        // otherwise the second case would count the first one's posts and start from 120.
        server().ClearRequests();
        DataHelper::Score = 100;
        AchievementData::Achieve_Defender = c.defenderDone;
        AchievementData::AchieveProgress_Defender = 0;
        // The progress save takes its time: the counter takes no change meanwhile.
        server().On(kProgress, vtest::FakeReply::Text("success").After(2));
        Open();
        Fetch(Riddle().Reply());
        server().Reply(kApprove, "Done");
        Press("AgreeButton");
        // One second falls inside the two-second progress save, so the score must not have been
        // sent yet in the first case. Once Defender is done there is no save to wait for, hence
        // the condition below.
        Advance(1);
        EXPECT_EQ(ProgressSent(), c.progress);
        if (!c.defenderDone) {
            EXPECT_TRUE(ScoresSent().empty());
        }
        Advance(3);
        EXPECT_EQ(ScoresSent(), (std::vector<std::string>{std::to_string(c.score)}));
        EXPECT_EQ(DataHelper::Score, c.score);
    }
}

TEST_F(ModerationTest, TwoApprovalsWithinOneProgressSaveArePaidAndCountedEach) {
    server().On(kProgress, vtest::FakeReply::Text("success").After(3));
    server().Reply(kApprove, "Done");
    Open();
    Fetch(Riddle().Reply());
    Press("AgreeButton");
    Advance(1.2);  // the panel is down; the first progress save is still out
    Riddle second;
    second.id = "502";
    // The second riddle is approved about 1.7 seconds after the first, still inside the
    // three-second progress save. Both steps and both pays must survive the overlap: 100 + 20 + 20
    // = 140.
    Fetch(second.Reply());
    Press("AgreeButton");
    // Long enough for both three-second saves even if they run one after the other.
    Advance(6);
    EXPECT_EQ(ProgressSent(), (std::vector<std::string>{"Defender=1", "Defender=2"}));
    EXPECT_EQ(DataHelper::Score, 140);
    ASSERT_FALSE(ScoresSent().empty());
    // Just the last total is fixed, so sending 120 and then 140, or 140 alone, both pass.
    EXPECT_EQ(ScoresSent().back(), "140");
    EXPECT_EQ(AchievementData::AchieveProgress_Defender, 2);
}

TEST_F(ModerationTest, LeavingTheScreenWhileThePayWaitsStillPaysIt) {
    server().On(kProgress, vtest::FakeReply::Text("success").After(3));
    server().Reply(kApprove, "Done");
    Open();
    Fetch(Riddle().Reply());
    Press("AgreeButton");
    Advance(0.5);
    DataHelper::PreviosScene = "Main";
    Press("BackButton");
    // The scene must change while the pay is still held back by the progress save, which began
    // about half a second earlier. The four seconds that follow let the save end, and exactly one
    // "120" shows the pay was neither dropped nor doubled.
    ASSERT_TRUE(AdvanceUntil([] { return DataHelper::CurrentScene != "Z_ModerateRiddle"; }, 5));
    Advance(4);
    EXPECT_EQ(ScoresSent(), (std::vector<std::string>{"120"}));
    EXPECT_EQ(DataHelper::Score, 120);
}

TEST_F(ModerationTest, RemovalCountsOnlyWhenTheServerConfirms) {
    Open();
    Fetch(Riddle().Reply());

    // Three outcomes are tried on the same riddle: no connection, a refusal and a confirmation.
    // The first two must leave it on screen, or the next press of DeclineButton would have nothing
    // to remove.
    server().Fail(kRemove);
    Press("DeclineButton");
    Advance(0.2);
    EXPECT_EQ(server().Last(kRemove).fields, (Fields{{"riddleid", "501"}}));
    EXPECT_EQ(Message(), "Не удаётся удалить загадку!\nВозможно вы не в сети!\nПовторите попытку позже!");
    // The window is closed between attempts so that the next Message() cannot pass on the text of
    // the previous one.
    Hub().CloseError();

    server().Reply(kRemove, "Error: no such riddle");
    Press("DeclineButton");
    Advance(0.2);
    EXPECT_EQ(Message(), "Не удаётся удалить загадку!\nПовторите попытку позже!");
    EXPECT_TRUE(ModerateRiddle::QuestionShowed);
    EXPECT_EQ(Screen().QuestionID, 501);
    Hub().CloseError();

    server().Reply(kRemove, "Done");
    Press("DeclineButton");
    Advance(0.2);
    EXPECT_EQ(Message(), "Загадка успешно заблокирована!");
    Advance(3);
    EXPECT_EQ(ProgressSent(), (std::vector<std::string>{"Defender=1"}));
    EXPECT_TRUE(ScoresSent().empty());  // a removal pays nothing
    EXPECT_FALSE(ModerateRiddle::QuestionShowed);
    EXPECT_TRUE(Usable("NewModerButton"));
    EXPECT_EQ(Input("CostInput"), "<CostInput not shown>");
    EXPECT_EQ(Screen().QuestionID, 0);
}

TEST_F(ModerationTest, ApprovalFailuresKeepTheRiddleAndPayNothing) {
    Open();
    Fetch(Riddle().Reply());
    struct Case {
        const char* name;
        vtest::FakeReply reply;
        const char* message;
    };
    const Case cases[] = {
        {"transport error", vtest::FakeReply::Error(),
         "Возникла ошибка при добавлении загадки!\nВозможно вы не в сети!"},
        {"other reply", vtest::FakeReply::Text("Error"), "Не удалось утвердить загадку!\nПовторите попытку позже!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().On(kApprove, c.reply);
        Press("AgreeButton");
        Advance(0.5);
        EXPECT_EQ(Message(), c.message);
        Hub().CloseError();
        // A successful approval takes the panel down within about 1.2 seconds. Waiting 1.6 in all
        // means a riddle wrongly dropped after a failure would be noticed here.
        Advance(1.1);
        EXPECT_TRUE(ModerateRiddle::QuestionShowed);
        EXPECT_EQ(Screen().QuestionID, 501);
    }
    // A cost that is not a whole number sends nothing.
    const int sent = server().Count(kApprove);
    // The second character is the letter O, not a zero. SetText writes it into the field directly,
    // without going through the Type helper.
    engine::Find("CostInput")->GetComponent<engine::InputField>()->SetText("1O");
    Press("AgreeButton");
    Advance(0.5);
    EXPECT_EQ(server().Count(kApprove), sent);
    EXPECT_EQ(Message(), "Сложность загадки должна быть целым числом!");
    Advance(3);
    EXPECT_TRUE(ProgressSent().empty());
    EXPECT_TRUE(ScoresSent().empty());
}

TEST_F(ModerationTest, AnApprovalWhoseReplyIsLostKeepsThePayTheServerGave) {
    // Keeps the server's own total, starting at the same 100 as the player's score, so the test
    // can let the two drift apart.
    vtest::ServerTotal bank(server(), 100);
    Open();
    Fetch(Riddle().Reply());
    // The server approves the riddle and pays the moderator, but its answer is lost.
    server().On(kApprove, [&](const engine::web::Request&) {
        bank.total += 20;
        return vtest::FakeReply::Error();
    });
    Press("AgreeButton");
    Advance(0.5);
    // No confirmation came, so the player's score stays at 100 while the server's total is already
    // 120.
    EXPECT_EQ(DataHelper::Score, 100);
    DataHelper::UpdateScore(5);  // the next score save
    Advance(1);
    EXPECT_EQ(server().Count("/top_user.php"), 1);
    // Sending 100 + 5 = 105 would wipe out the 20 the server had given. The expected value is 120
    // + 5 = 125, with one request to /top_user.php before it.
    EXPECT_EQ(ScoresSent(), (std::vector<std::string>{"125"}));
    EXPECT_EQ(bank.total, 125);
    EXPECT_EQ(DataHelper::Score, 125);
}

TEST_F(ModerationTest, ASecondPressSendsNothingWhileItsRequestIsUnderWay) {
    Open();
    // The one-second delay keeps the request open while the second press arrives; with an
    // immediate reply the test would not reach that state.
    server().On(kFetch, vtest::FakeReply::Text(Riddle().Reply()).After(1));
    Press("NewModerButton");
    Press("NewModerButton");
    Advance(1.5);
    EXPECT_EQ(server().Count(kFetch), 1);
    EXPECT_TRUE(ModerateRiddle::QuestionShowed);
    Screen().GetUnmoderateRiddle();  // a riddle is shown (and the button unusable): nothing
    EXPECT_EQ(server().Count(kFetch), 1);

    server().On(kRemove, vtest::FakeReply::Text("Error").After(1));
    Press("DeclineButton");
    Press("DeclineButton");
    // Checked before time advances, so the first removal is still waiting for its reply when the
    // second press is counted.
    EXPECT_EQ(server().Count(kRemove), 1);
    Advance(1.5);  // refused: the riddle stays for another decision
    Hub().CloseError();
    server().On(kApprove, vtest::FakeReply::Text("Done").After(1));
    Press("AgreeButton");
    Press("AgreeButton");
    EXPECT_EQ(server().Count(kRemove), 1);
    EXPECT_EQ(server().Count(kApprove), 1);
    Advance(4);
    EXPECT_EQ(ProgressSent(), (std::vector<std::string>{"Defender=1"}));
    // The doubled approval must also be settled once: one progress step and one pay of 20.
    EXPECT_EQ(ScoresSent(), (std::vector<std::string>{"120"}));
}

TEST_F(ModerationTest, ApproveAndRemoveForOneRiddleMakeOneDecision) {
    for (const bool approveFirst : {true, false}) {
        SCOPED_TRACE(approveFirst ? "approve first" : "remove first");
        server().ClearRequests();
        // Both counters start each pass at zero, since the first pass leaves a progress of 1
        // behind and both passes expect "Defender=1".
        AchievementData::AchieveProgress_Defender = ModerateRiddle::DefenderCountSent = 0;
        Open();
        Fetch(Riddle().Reply());
        server().On(kApprove, vtest::FakeReply::Text("Done").After(1));
        server().On(kRemove, vtest::FakeReply::Text("Done").After(1));
        Press(approveFirst ? "AgreeButton" : "DeclineButton");
        // The opposite decision comes while the first is still waiting for its reply, so it must
        // be dropped entirely: its count is expected to be 0, whichever button came first.
        Press(approveFirst ? "DeclineButton" : "AgreeButton");
        Advance(2);
        EXPECT_EQ(server().Count(approveFirst ? kApprove : kRemove), 1);
        EXPECT_EQ(server().Count(approveFirst ? kRemove : kApprove), 0);
        EXPECT_FALSE(ModerateRiddle::QuestionShowed);
        EXPECT_EQ(ProgressSent(), (std::vector<std::string>{"Defender=1"}));
        // The screen goes on: the next riddle comes.
        Fetch(Riddle().Reply());
        // Two fetches, the one that opened this pass and this one, because requests were cleared
        // at its start. It proves the block on further decisions does not also block the next
        // riddle.
        EXPECT_EQ(server().Count(kFetch), 2);
        EXPECT_TRUE(ModerateRiddle::QuestionShowed);
        EXPECT_TRUE(Shown("ModerationPanel"));
    }
}

TEST_F(ModerationTest, FetchFailuresShowNoRiddle) {
    Riddle shortOne;
    std::string cut = shortOne.Reply();
    // Cuts off the last bar and the language after it, leaving a reply that starts correctly but
    // is one field short.
    cut = cut.substr(0, cut.rfind('|'));  // 19 fields
    Riddle badId, badCorrect, badAlter;
    badId.id = "x1";
    badCorrect.correct = "";
    badAlter.haveAlter = "yes";
    struct Case {
        const char* name;
        vtest::FakeReply reply;
        const char* message;
    };
    const Case cases[] = {
        {"transport error", vtest::FakeReply::Error(), "Загадки не найдены!\nВозможно вы не в сети!"},
        {"refused", vtest::FakeReply::Text("NO RIDDLES"), "Новые загадки не найдены!"},
        {"empty", vtest::FakeReply::Text(""), "Новые загадки не найдены!"},
        {"short", vtest::FakeReply::Text(cut), ""},
        {"id not a number", vtest::FakeReply::Text(badId.Reply()), ""},
        {"correct answer empty", vtest::FakeReply::Text(badCorrect.Reply()), ""},
        {"second version flag not a number", vtest::FakeReply::Text(badAlter.Reply()), ""},
    };
    Open();
    // All cases run on the same open screen, so each failure also has to leave the fetch button
    // usable for the next. Replies that start with the granted mark but cannot be parsed are
    // expected to show no message at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().On(kFetch, c.reply);
        Press("NewModerButton");
        Advance(0.5);
        EXPECT_EQ(Message(), c.message);
        EXPECT_FALSE(ModerateRiddle::QuestionShowed);
        // The id must stay 0 even where the bad field comes late in the reply, as with the second
        // version flag: a partly read riddle must not remain behind.
        EXPECT_EQ(Screen().QuestionID, 0);
        EXPECT_TRUE(Usable("NewModerButton"));
        Advance(3);
        Hub().CloseError();
    }
    // The screen still works.
    Fetch(Riddle().Reply());
    EXPECT_TRUE(ModerateRiddle::QuestionShowed);
}

// A topic missing from the list must not be swapped for a listed one, or approving an untouched
// riddle would quietly change its topic.
TEST_F(ModerationTest, ATopicOutsideTheListStaysAsSentAndIsPostedBack) {
    Riddle r;
    r.topic = "КОСМОС";
    Open();
    Fetch(r.Reply());
    EXPECT_EQ(engine::Find("TopicDropDown")->GetComponent<engine::Dropdown>()->caption, "КОСМОС");
    server().Reply(kApprove, "Done");
    Press("AgreeButton");
    Advance(0.2);
    EXPECT_EQ(vtest::FakeServer::Field(server().Last(kApprove), "topic"), "КОСМОС");
}

TEST_F(ModerationTest, TwoVersionSwitchesWithinASecondEndWithThePanelShown) {
    Open();
    Fetch(Riddle().Reply());
    Press("HaveAlterButton1");
    Advance(0.5);
    // Starts the second switch half a second into the first. The method is called directly, so the
    // test does not depend on the button being on screen in mid-switch.
    Screen().ChangeRiddleTranslation();
    Advance(2.5);
    EXPECT_TRUE(ModerateRiddle::QuestionShowed);
    EXPECT_TRUE(Shown("ModerationPanel"));
    // Two switches cancel out, so the first version is back, with its line break intact and the
    // panel not left hidden by the overlapping switches.
    EXPECT_EQ(Input("QuestionInput"), "Зимой и летом\nодним цветом");
}

}  // namespace
