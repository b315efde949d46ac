// The captions of the main menus and the play screens in both languages, and their
// relabelling when the player switches the language.
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Ui.h"
#include "play/MainLocalization.h"
#include "play/MainOfflineLocalization.h"
#include "play/PlayOfflineLocalization.h"
#include "play/PlayOnlineLocalization.h"
#include "tests/play/search_support.h"

namespace {

// Keeps the list order, so comparing the result also checks each option's position, which is what
// SelectOption() chooses by.
std::vector<std::string> Options(const engine::Dropdown& d) {
    std::vector<std::string> out;
    for (const auto& o : d.options) out.push_back(o.text);
    return out;
}

// Adds a real language switch through the settings panel to the menu fixture. A test opens its
// scene, stores the load count in loads_, and may then call SwitchLanguage() as often as it likes.
class CaptionsTest : public searchtest::MenuTest {
protected:
    // Returns a marker instead of failing, so that a missing object and an object without text
    // show up differently in the comparison.
    std::string Caption(const std::string& object) {
        engine::GameObject* o = engine::Find(object);
        if (!o) return "<missing>";
        auto* t = o->GetComponentInChildren<engine::Text>(true);
        return t ? t->text : "<no text>";
    }
    // Toggles between the two languages. The panel is reached by two clicks in order: the arrow,
    // then the settings button.
    void SwitchLanguage() {
        ASSERT_TRUE(engine::ui::Click("ScoreArrow"));
        ASSERT_TRUE(engine::ui::Click("ScoreSettingsButton"));
        // Option 0 is Russian and option 1 is English, so the index picked is the one for the
        // language not in use.
        ASSERT_TRUE(engine::ui::SelectOption("LanguageDrop", DataHelper::CurLanguage == "Russian" ? 1 : 0));
        // The switch loads the same scene again, so its name cannot show that anything happened. A
        // load count above loads_ does, and the wait gives up after 3 seconds.
        ASSERT_TRUE(AdvanceUntil([&] { return eng().sceneLoads() > loads_; }, 3));
        // Without storing the new count, a second switch would see the earlier load and stop
        // waiting at once.
        loads_ = eng().sceneLoads();
        Frame();
    }
    // Number of scene loads already accounted for. It must be set after the scene is opened, or
    // the opening itself would pass for the reload.
    int loads_ = 0;
};

TEST_F(CaptionsTest, TheMainMenuRelabelsItselfInTheOtherLanguage) {
    Open("Main");
    loads_ = eng().sceneLoads();
    EXPECT_EQ(Caption("BigButton"), "ОТГАДАТЬ");
    EXPECT_EQ(Caption("NewRiddleButton"), "ЗАГАДАТЬ");
    auto* captions = engine::Find("Canvas")->GetComponent<MainLocalization>();
    // Holds pointers to the component's fields, so the table is valid only as long as this scene's
    // component. The English table below is therefore built afresh.
    const std::pair<engine::Ref<engine::Text>*, const char*> russian[] = {
        {&captions->Type_TEXT, "ТИП"},
        {&captions->Language_TEXT, "ЯЗЫК"},
        {&captions->Tematika_TEXT, "ТЕМАТИКА"},
        {&captions->Difficult_TEXT, "СЛОЖНОСТЬ"},
        {&captions->From_TEXT, "ОТ"},
        {&captions->To_TEXT, "ДО"},
        {&captions->TIP_TEXT, "ТУТ ДОЛЖЕН БЫТЬ ТЕКСТ СООБЩЕНИЯ!"},
        {&captions->Competitor_TEXT, "Соперник"},
        {&captions->Retrieving_players_TEXT, "Получаем список игроков..."},
        {&captions->Error_TEXT, "Обнаружена ошибка!"},
    };
    for (const auto& [text, expected] : russian) EXPECT_EQ((*text)->text, expected);
    auto& f = Filters();
    EXPECT_EQ(Options(*f.TypeDropDown), (std::vector<std::string>{"ЛЮБАЯ", "ЗАГАДКА", "ВИКТОРИНА", "СЕКРЕТ"}));
    EXPECT_EQ(Options(*f.LanguageDropDown), (std::vector<std::string>{"ЛЮБОЙ", "РУССКИЙ", "АНГЛИЙСКИЙ"}));
    EXPECT_EQ(Options(*f.PVPTypeDropDown),
              (std::vector<std::string>{"СЛУЧАЙНАЯ", "ПРЕВОСХОДСТВО", "КООПЕРАТИВ"}));
    EXPECT_EQ(Options(*f.TopicDropDown), (std::vector<std::string>{"ЛЮБАЯ", "ИСТОРИЯ", "НАУКА"}));

    SwitchLanguage();
    ASSERT_EQ(Scene(), "Main");
    EXPECT_EQ(DataHelper::CurLanguage, "English");
    EXPECT_EQ(Caption("BigButton"), "GUESS A RIDDLE");
    EXPECT_EQ(Caption("NewRiddleButton"), "MAKE A RIDDLE");
    // The reload rebuilt the canvas, so the component is looked up again; the earlier pointer
    // belongs to the previous scene.
    captions = engine::Find("Canvas")->GetComponent<MainLocalization>();
    const std::pair<engine::Ref<engine::Text>*, const char*> english[] = {
        {&captions->Type_TEXT, "TYPE"},
        {&captions->Language_TEXT, "LANGUAGE"},
        {&captions->Tematika_TEXT, "TOPIC"},
        {&captions->Difficult_TEXT, "COMPLEXITY"},
        {&captions->From_TEXT, "FROM"},
        {&captions->To_TEXT, "TO"},
        {&captions->TIP_TEXT, "HERE SHOULD BE A MESSAGE TEXT!"},
        {&captions->Competitor_TEXT, "Riddler"},
        {&captions->Retrieving_players_TEXT, "Getting the list of riddlers..."},
        {&captions->Error_TEXT, "Error!"},
    };
    for (const auto& [text, expected] : english) EXPECT_EQ((*text)->text, expected);
    // Fetched again for the same reason as the captions: the dropdowns read earlier went away with
    // the old scene.
    auto& g = Filters();
    EXPECT_EQ(Options(*g.TypeDropDown), (std::vector<std::string>{"ANY", "RIDDLE", "QUIZ", "SECRET"}));
    EXPECT_EQ(Options(*g.LanguageDropDown), (std::vector<std::string>{"ANY", "RUSSIAN", "ENGLISH"}));
    EXPECT_EQ(Options(*g.PVPTypeDropDown), (std::vector<std::string>{"RANDOM", "DOMINATION", "COOPERATIVE"}));
    EXPECT_EQ(Options(*g.TopicDropDown), (std::vector<std::string>{"ANY", "HISTORY", "SCIENCE"}));

    // The way back covers the other option index and a second reload in the same test.
    SwitchLanguage();
    EXPECT_EQ(Caption("BigButton"), "ОТГАДАТЬ");
}

TEST_F(CaptionsTest, TheOfflineMenuRelabelsItselfInTheOtherLanguage) {
    DataHelper::OFFLINEGAME = true;
    Open("MainOffline");
    loads_ = eng().sceneLoads();
    EXPECT_EQ(Caption("BigButton"), "НАЧАТЬ ИГРУ");
    // Finds the component on every call, so the same lambda still works after the switch has
    // reloaded the scene.
    auto help = [] { return engine::Find("Canvas")->GetComponent<MainOfflineLocalization>()->HELP_TEXT->text; };
    // rfind() with position 0 can match only at the very start, which makes this a "starts with"
    // check. The full text is printed on failure.
    EXPECT_EQ(help().rfind("В оффлайн режиме вы не сможете составлять свои загадки", 0), 0u) << help();
    EXPECT_NE(help().find("\n\nНо зато"), std::string::npos);
    SwitchLanguage();
    ASSERT_EQ(Scene(), "MainOffline");
    EXPECT_EQ(Caption("BigButton"), "NEW GAME");
    EXPECT_EQ(help().rfind("In offline mode, you will not be able to make your riddles", 0), 0u) << help();
}

// Runs the components on bare objects, without a scene or the fixture, and calls
// UpdateLocalization() directly after each change of language.
TEST(CaptionComponents, ThePlayScreensAndAnUnknownLanguage) {
    engine::Engine eng;
    // The objects belong to the local engine, which must outlive every use of the returned
    // components.
    auto text = [&](const char* name) { return eng.CreateObject(name)->AddComponent<engine::Text>(); };
    auto drop = [&](const char* name) { return eng.CreateObject(name)->AddComponent<engine::Dropdown>(); };

    auto* online = eng.CreateObject("Online")->AddComponent<PlayOnlineLocalization>();
    online->REMOVEWRONGLETTER_TEXT = text("a");
    online->RiddleRecieved_TEXT = text("b");
    online->ADSLose_TEXT = text("c");
    auto* offline = eng.CreateObject("Offline")->AddComponent<PlayOfflineLocalization>();
    offline->REMOVEWRONGLETTER_TEXT = text("d");
    offline->SHOWHINT_TEXT = text("e");

    // CurLanguage is static and no fixture resets it here, so it is put back at the end. The
    // checks in between are all EXPECTs, which do not leave the test early and skip that.
    const std::string saved = DataHelper::CurLanguage;
    DataHelper::CurLanguage = "English";
    online->UpdateLocalization();
    offline->UpdateLocalization();
    EXPECT_EQ(online->REMOVEWRONGLETTER_TEXT->text, "Hide wrong characters: 100");
    EXPECT_EQ(online->RiddleRecieved_TEXT->text, "A riddle from:");
    EXPECT_EQ(online->ADSLose_TEXT->text, "Reduce losses:");
    // The offline screen words this caption differently from the online one, "Remove wrong
    // letters" against "Hide wrong characters", so the two are checked separately.
    EXPECT_EQ(offline->REMOVEWRONGLETTER_TEXT->text, "Remove wrong letters: 100");
    EXPECT_EQ(offline->SHOWHINT_TEXT->text, "Show a hint: 100");

    DataHelper::CurLanguage = "Russian";
    online->UpdateLocalization();
    offline->UpdateLocalization();
    // The Russian caption ends in a space and the English one does not; the comparison is exact,
    // so the space counts.
    EXPECT_EQ(online->RiddleRecieved_TEXT->text, "Получена загадка от: ");
    EXPECT_EQ(offline->REMOVEWRONGLETTER_TEXT->text, "Убрать лишние буквы: 100");

    // A Russian-family language reads the Russian captions, but only "Russian" and
    // "English" have filter options.
    auto* main = eng.CreateObject("Main")->AddComponent<MainLocalization>();
    // Only this text and one dropdown are set. The component's other references stay empty, and
    // the update has to cope with that.
    main->Type_TEXT = text("f");
    main->TypeDropDown = drop("g");
    // The old entry gives the update something to remove. Without it, an empty list at the end
    // could just mean that nothing was touched.
    main->TypeDropDown->AddOptions({"old"});
    DataHelper::CurLanguage = "Ukrainian";
    main->UpdateLocalization();
    EXPECT_EQ(main->Type_TEXT->text, "ТИП");
    EXPECT_TRUE(main->TypeDropDown->options.empty());
    DataHelper::CurLanguage = saved;
}

}  // namespace
