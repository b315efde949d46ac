// The administrators' riddle tool: what it posts, the drawn cost, the bounds it refuses,
// and one request at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "community/AddRiddle.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/ui/Ui.h"
#include "scenes/GameScenes.h"
#include "tests/core/CoreTest.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;
// Matched as a substring of the request URL in PostedCosts, and also the key for the fake server's
// replies and counts.
constexpr const char* kPath = "/add_riddle.php";

// Drives the Z_AddRiddle scene through its named objects and reads back what the fake server
// received. The lookup helpers use what they find without a null check, so a renamed object
// crashes the test instead of failing an expectation.
class AddRiddleTest : public vtest::CoreTest {
protected:
    AddRiddleTest() {
        scenes::RegisterAll();
        DataHelper::CurLanguage = "Russian";
        // The two topic lists pair up by position: index 1 is НАУКА in one and SCIENCE in the
        // other. The topic checks rely on that order.
        DataHelper::TopicList = "ИСТОРИЯ,НАУКА";
        DataHelper::TopicListEnglish = "HISTORY,SCIENCE";
        DataHelper::MusicOn = "no";
    }
    void Open() {
        DataHelper::CurrentScene = "Z_AddRiddle";
        LoadScene("Z_AddRiddle");
        Frame();
        Frame();
    }
    static std::string Input(const std::string& name) {
        return engine::Find(name)->GetComponent<engine::InputField>()->text();
    }
    // The object's own Text wins; otherwise the label is taken from a child, as for a button whose
    // caption is a separate object. One of the two must exist.
    static std::string Caption(const std::string& name) {
        engine::GameObject* o = engine::Find(name);
        auto* t = o->GetComponent<engine::Text>();
        if (!t) t = o->GetComponentInChildren<engine::Text>(true);
        return t->text;
    }
    static engine::Dropdown* Drop(const std::string& name) {
        return engine::Find(name)->GetComponent<engine::Dropdown>();
    }
    Buttons& Hub() { return *engine::Find("Canvas")->GetComponent<Buttons>(); }
    // Empty while the error switch is off, so text left over from a closed message is not mistaken
    // for a current one.
    std::string Message() { return Hub().ErrorDescrSwitchedON ? Hub().ErrorMessageText->text : std::string(); }
    // A failed ASSERT here or in Confirm leaves only the helper: the failure is recorded, but the
    // calling test goes on.
    void Type(const std::string& input, const std::string& text) { ASSERT_TRUE(engine::ui::Type(input, text)); }
    void Confirm() {
        ASSERT_TRUE(engine::ui::Click("ConfirmButton"));
        Frame();
    }
    // Costs in the order they were posted since the last ClearRequests. Each matching request must
    // carry a whole-number cost field, as it is dereferenced and parsed unchecked.
    std::vector<int> PostedCosts() {
        std::vector<int> out;
        for (const auto& r : server().requests())
            if (r.url.find(kPath) != std::string::npos) out.push_back(std::stoi(*vtest::FakeServer::Field(r, "cost")));
        return out;
    }
};

TEST_F(AddRiddleTest, PostsTheLetterRiddleAndKeepsAllButTheQuestionAfterDone) {
    struct Case {
        const char* language;
        const char* topic;
        const char* topicSent;
        const char* confirm;
        const char* question;
    };
    // The English row picks SCIENCE on screen yet expects НАУКА in the post: the topic is sent by
    // its Russian name whatever the interface language.
    const Case cases[] = {{"Russian", "НАУКА", "НАУКА", "ПОДТВЕРДИТЬ", "ТЕКСТ ЗАГАДКИ"},
                          {"English", "SCIENCE", "НАУКА", "CONFIRM", "RIDDLE TEXT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Without this the second language's count would include the first one's post.
        server().ClearRequests();
        DataHelper::CurLanguage = c.language;
        server().Reply(kPath, "Done");
        Open();
        EXPECT_EQ(Input("CostMin"), "50");
        EXPECT_EQ(Input("CostMax"), "150");
        EXPECT_EQ(Input("Lvl"), "1");
        EXPECT_EQ(Caption("ConfirmButton"), c.confirm);
        EXPECT_EQ(Caption("RIDDLETEXT_TEXT"), c.question);
        ASSERT_EQ(Drop("TopicDropDown")->options.size(), 2u);

        ASSERT_TRUE(engine::ui::SelectOption("TopicDropDown", 1));
        // This choice, not the interface language, decides the posted language, so ENGLISH is
        // expected in both passes.
        ASSERT_TRUE(engine::ui::SelectOption("LanguageDropDown", 1));
        Type("QuestionInput", "Зимой и летом одним цветом");
        Type("TipInput", "дерево");
        Type("AnswerInput", "ёлка зелёная");
        Frame();
        EXPECT_EQ(Input("AnswerInput"), "ЁЛКАЗЕЛЁНАЯ");  // two words stay joined, upper-cased
        Type("Lvl", "3");
        Confirm();
        ASSERT_EQ(server().Count(kPath), 1);
        const auto& sent = server().Last(kPath).fields;
        // Guards the index 6 used below for the cost.
        ASSERT_EQ(sent.size(), 10u);
        const int cost = std::stoi(sent[6].second);
        EXPECT_GE(cost, 50);
        EXPECT_LT(cost, 150);
        // The cost is random, so after its range check the sent value is put back into the
        // expected list. The rest is compared exactly, field order included.
        EXPECT_EQ(sent, (Fields{{"question", "Зимой и летом одним цветом"},
                                {"answer", "ЁЛКАЗЕЛЁНАЯ"},
                                {"topic", c.topicSent},
                                {"tip", "дерево"},
                                {"level", "3"},
                                {"language", "ENGLISH"},
                                {"cost", sent[6].second},
                                {"typeofriddle", "ЗАГАДКА"},
                                {"maxlosses", "998"},
                                {"maxwins", "998"}}));
        Frame();
        EXPECT_EQ(Input("QuestionInput"), "");
        EXPECT_EQ(Input("AnswerInput"), "ЁЛКАЗЕЛЁНАЯ");
        EXPECT_EQ(Input("TipInput"), "дерево");
        EXPECT_EQ(Input("Lvl"), "3");
        EXPECT_EQ(Drop("TopicDropDown")->caption, c.topic);
        EXPECT_EQ(Message(), "");
    }
}

TEST_F(AddRiddleTest, TheCostIsDrawnFromTheLowerBoundUpToButNotTheUpper) {
    server().Reply(kPath, "Done");
    // Raw draws 0, 99 and 100 over a span of 100: the ends of the range, then round again.
    eng().SetRandom(std::make_unique<engine::ScriptedRandom>(std::vector<uint32_t>{0, 99, 100}));
    Open();
    // The extra frame lets the reply be handled before the next press, since a press during a
    // running request posts nothing.
    for (int i = 0; i < 3; ++i) Confirm(), Frame();
    EXPECT_EQ(PostedCosts(), (std::vector<int>{50, 149, 50}));

    server().ClearRequests();
    // Equal bounds are accepted and give that very value, 70. The pair 10 and 12 then spans two
    // values, so only 10 and 11 can come out.
    Type("CostMin", "70");
    Type("CostMax", "70");
    Confirm();
    Frame();
    Type("CostMin", "10");
    Type("CostMax", "12");
    for (int i = 0; i < 2; ++i) Confirm(), Frame();
    EXPECT_EQ(PostedCosts(), (std::vector<int>{70, 10, 11}));
}

TEST_F(AddRiddleTest, UnreadableOrReversedBoundsAreRefusedWithAMessage) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // In turn: an empty bound, a number not written as a plain integer, one too large for a 32-bit
    // int, and bounds in reverse order.
    const Case cases[] = {{"", "150", "Границы стоимости должны быть целыми числами!"},
                          {"50", "1e3", "Границы стоимости должны быть целыми числами!"},
                          {"99999999999", "150", "Границы стоимости должны быть целыми числами!"},
                          {"150", "50", "Нижняя граница стоимости больше верхней!"}};
    server().Reply(kPath, "Done");
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        // Closes the previous case's message, so the text checked below must have been raised by
        // this case.
        Hub().CloseError();
        Advance(1.1);
        // Set as typed text would be, past the input's own filter.
        engine::Find("CostMin")->GetComponent<engine::InputField>()->SetText(c.from);
        engine::Find("CostMax")->GetComponent<engine::InputField>()->SetText(c.to);
        Confirm();
        // Requests are not cleared between cases, so zero means that no case so far has posted.
        EXPECT_EQ(server().Count(kPath), 0);
        EXPECT_EQ(Message(), c.message);
    }
}

TEST_F(AddRiddleTest, OneRequestAtATimeAndFailuresKeepTheTexts) {
    // The failure arrives after two seconds, which keeps the first request open across the second
    // press; the 2.5 seconds advanced later carry the test past it.
    server().On(kPath, vtest::FakeReply::Error().After(2));
    Open();
    Type("QuestionInput", "Вопрос");
    Confirm();
    Confirm();  // while the first is under way
    EXPECT_EQ(server().Count(kPath), 1);
    Advance(2.5);
    EXPECT_EQ(Message(), "Возникла ошибка при добавлении загадки!\nВозможно вы не в сети!");
    EXPECT_EQ(Input("QuestionInput"), "Вопрос");

    Hub().CloseError();
    server().Reply(kPath, "Error: duplicate");
    Confirm();
    Frame();
    // The count runs on from the failed request, so 2 shows that a failure frees the tool for
    // another post.
    EXPECT_EQ(server().Count(kPath), 2);
    EXPECT_EQ(Input("QuestionInput"), "Вопрос");  // any other reply changes nothing
    EXPECT_EQ(Message(), "");
    Confirm();
    EXPECT_EQ(server().Count(kPath), 3);  // and the tool works again
}

}  // namespace
