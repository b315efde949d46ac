#pragma once
// The main menus as a player meets them: "Main" with its search filters and
// "MainOffline", on the fake server, with the persistent player object.
#include <string>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "play/ContinueGame.h"
#include "play/FindNewRiddle.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/core/CoreTest.h"

namespace searchtest {

// A hit with a letter riddle: 19 fields as the server sends them.
inline const std::string kHit =
    "ACCESS GRANTED|901|55|1234|ЗАГАДКА|Что\\nэто\\r?\\x|ОТВЕТ||||0|25|ИСТОРИЯ|Под\\сказка|Анна|0|RUSSIAN|7|1";

class MenuTest : public vtest::CoreTest {
protected:
    MenuTest() {
        AchievementData::SetAchieveConditions();
        scenes::RegisterAll();
        config().Set("server", "base", "http://game.test");
        DataHelper::CurLanguage = "Russian";
        DataHelper::PlayerID = 42;
        DataHelper::TopicList = "ИСТОРИЯ,НАУКА";
        DataHelper::TopicListEnglish = "HISTORY,SCIENCE";
        DataHelper::ModerationRequired = 1;
        DataHelper::MusicOn = "no";
        DataHelper::NeedToCheckExit = false;
        DataHelper::BoostersUpdated = true;  // the menu's start fetches no boosters
        engine::BuildScope scope;
        engine::DontDestroyOnLoad(scenes::BuildPlayerInfo());
    }

    // Opens a menu as the hub would have: the scene names first, then the load and its start.
    void Open(const std::string& scene) {
        DataHelper::PreviosScene = DataHelper::CurrentScene;
        DataHelper::CurrentScene = scene;
        LoadScene(scene);
        Frame();
    }
    Buttons& Hub() { return *engine::Find("Canvas")->GetComponent<Buttons>(); }
    FindNewRiddle& Filters() { return *engine::Find("Canvas")->GetComponent<FindNewRiddle>(); }
    ContinueGame& Search() { return *engine::Find("Canvas")->GetComponent<ContinueGame>(); }
    std::string Message() { return Hub().ErrorDescrSwitchedON ? Hub().ErrorMessageText->text : std::string(); }
    std::string Scene() { return engine::ActiveSceneName(); }
    // Which clips were played on an object, in order, since the log was cleared.
    std::string Played(const std::string& object) {
        std::string out;
        for (const auto& p : eng().animationLog())
            if (p.object == object) out += (out.empty() ? "" : ",") + p.clip;
        return out;
    }
    // The search settings open, as the player opens them.
    void OpenSettings() {
        ASSERT_TRUE(engine::ui::Click("AnswerSettingsButton"));
        ASSERT_TRUE(Hub().AnswerSettingsPanelSwitchedON);
    }
    void Play() { ASSERT_TRUE(engine::ui::Click("BigButton")); }
};

}  // namespace searchtest
