// The complaints screen: the reasons in the interface language, the complaint sent,
// and the way back whatever the server says.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "community/BanRiddle.h"
#include "community/BanRiddlesListLocalization.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"
#include "scenes/GameScenes.h"
#include "tests/support/Harness.h"

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;
constexpr const char* kPath = "/ban_riddle.php";

class ComplaintTest : public vtest::GameTest {
protected:
    // SetDefaults comes first so that it cannot undo the values set after it. The three ids differ
    // on purpose: session 11, player 7 and riddle 22 come back as text in Complaint, so two
    // swapped form fields would fail the comparison.
    void SetUp() override {
        DataHelper::SetDefaults();
        scenes::RegisterAll();
        DataHelper::CurLanguage = "Russian";
        DataHelper::PlayerID = 7;
        DataHelper::SessionID = 11;
        DataHelper::RiddleID = 22;
        DataHelper::PreviosScene = "PlayRiddle";
        DataHelper::CurrentScene = "BanRiddle";
    }
    // DataHelper is static and outlives the fixture, so a language or offline flag set by one test
    // would otherwise reach the next.
    void TearDown() override { DataHelper::SetDefaults(); }

    // The scripted reply, the language and the offline flag must be set before this call, because
    // the screen is built here.
    void Open() {
        LoadScene("BanRiddle");
        Frame();
        Frame();
    }
    // Looked up afresh at each call: every Open loads the scene again, so a kept pointer would
    // belong to the previous one.
    static engine::Dropdown* Reasons() { return engine::Find("TypeDropDown")->GetComponent<engine::Dropdown>(); }
    static std::vector<std::string> Options() {
        std::vector<std::string> out;
        for (const auto& o : Reasons()->options) out.push_back(o.text);
        return out;
    }
    // A missing object or label gives a marker string, so a comparison fails with a readable value
    // instead of following a null pointer. The object's own text is preferred to a child's.
    static std::string TextOf(const std::string& name) {
        engine::GameObject* o = engine::Find(name);
        if (!o) return "<missing>";
        auto* t = o->GetComponent<engine::Text>();
        if (!t) t = o->GetComponentInChildren<engine::Text>(true);
        return t ? t->text : "<no text>";
    }
    bool Left(const std::string& scene) {
        return AdvanceUntil([&] { return eng().sceneName() == scene; }, 5);
    }
    // Order matters here, since two Fields vectors are equal only when their pairs match position
    // by position.
    static Fields Complaint(const std::string& reason) {
        return {{"sessionid", "11"}, {"playerid", "7"}, {"questionid", "22"}, {"reason", reason}};
    }
};

TEST_F(ComplaintTest, TheChosenReasonIsSentAsShownAndTheScreenGoesBack) {
    struct Case {
        const char* language;
        std::vector<std::string> reasons;
        const char* title;
        const char* confirm;
    };
    const Case cases[] = {
        {"Russian",
         {"ТЕКСТ СОСТАВЛЕН НЕКОРРЕКТНО", "НЕТ ОСМЫСЛЕННОГО РЕШЕНИЯ", "ПОДСКАЗКА НЕ ИМЕЕТ СМЫСЛА",
          "ОТВЕТ СОДЕРЖИТ ОШИБКУ"},
         "ОТЗЫВ ЗАГАДКИ", "ПОДТВЕРЖДАЮ"},
        {"English",
         {"THE TEXT IS INCORRECT", "NO CONSOLIDATED SOLUTION", "THE HINT DOES NOT HAVE SENSE",
          "ANSWER CONTAINS ERROR"},
         "BAN RIDDLE", "CONFIRM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The count of 1 expected below holds for the second language only because the first one's
        // request is dropped here.
        server().ClearRequests();
        DataHelper::CurLanguage = c.language;
        // The previous pass ended on the main menu, so the current scene is set back before the
        // screen loads again.
        DataHelper::CurrentScene = "BanRiddle";
        server().Reply(kPath, "Done");
        Open();
        EXPECT_EQ(Options(), c.reasons);
        EXPECT_EQ(Reasons()->caption, c.reasons[0]);
        EXPECT_EQ(TextOf("BanTITLE_TEXT"), c.title);
        EXPECT_EQ(TextOf("BanRiddleButton"), c.confirm);

        // Index 2 is not the default, so the check shows that the picked reason is sent, as its
        // text and not its number: in English, THE HINT DOES NOT HAVE SENSE.
        ASSERT_TRUE(engine::ui::SelectOption(engine::Find("TypeDropDown"), 2));
        ASSERT_TRUE(engine::ui::Click("BanRiddleButton"));
        Frame();
        ASSERT_EQ(server().Count(kPath), 1);
        EXPECT_EQ(server().Last(kPath).fields, Complaint(c.reasons[2]));
        EXPECT_TRUE(Left("Main"));
        EXPECT_FALSE(engine::Find("Canvas")->GetComponent<Buttons>()->ErrorDescrSwitchedON);
    }
}

TEST_F(ComplaintTest, AnyReplyOrNoneStillGoesBackWithoutAMessage) {
    struct Case {
        const char* name;
        bool fail;
        bool offline;
        const char* back;
    };
    const Case cases[] = {{"other reply", false, false, "Main"},
                          {"transport error", true, false, "Main"},
                          {"transport error offline", true, true, "MainOffline"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().ClearRequests();
        // Set in every pass, so no case inherits the flag from the one before. It decides which
        // menu the screen returns to.
        DataHelper::OFFLINEGAME = c.offline;
        DataHelper::CurrentScene = "BanRiddle";
        if (c.fail)
            server().Fail(kPath);
        else
            server().Reply(kPath, "Some error text");
        Open();
        ASSERT_TRUE(engine::ui::Click("BanRiddleButton"));
        Frame();
        // No option was picked, so the first reason goes out, and it is sent even with the offline
        // flag on.
        EXPECT_EQ(server().Last(kPath).fields, Complaint("ТЕКСТ СОСТАВЛЕН НЕКОРРЕКТНО"));
        EXPECT_TRUE(Left(c.back));
        EXPECT_FALSE(log().ContainsError());
    }
}

TEST_F(ComplaintTest, NoGoingBackBeforeTheServerAnswersAndTwoPressesSendTwo) {
    // The reply takes 3 seconds. The presses fall at 0 and 1, and the scene is checked at 2.5,
    // just before the first reply is due.
    server().On(kPath, vtest::FakeReply::Text("Done").After(3));
    Open();
    ASSERT_TRUE(engine::ui::Click("BanRiddleButton"));
    Advance(1);
    ASSERT_TRUE(engine::ui::Click("BanRiddleButton"));
    EXPECT_EQ(server().Count(kPath), 2);
    Advance(1.5);
    EXPECT_EQ(eng().sceneName(), "BanRiddle");  // nothing came back yet
    EXPECT_TRUE(Left("Main"));
}

TEST_F(ComplaintTest, AnotherInterfaceLanguageLeavesOneEmptyReason) {
    DataHelper::CurLanguage = "German";
    Open();
    EXPECT_EQ(Options(), (std::vector<std::string>{""}));
    EXPECT_EQ(Reasons()->caption, "");
}

}  // namespace
