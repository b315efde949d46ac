#pragma once
// The main menus with their entry checks and competitions, as a player meets them: the
// scene built by its builder, on the fake server, the persistent player object in place
// (as the login left it), every check answered "nothing to do" unless a test says otherwise.
#include <string>

#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "duel/FinishTournament.h"
#include "duel/MultiplayerSession.h"
#include "duel/StartGame.h"
#include "engine/runtime/Engine.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Ui.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/core/CoreTest.h"

namespace menutest {

inline const char* const kCheckExit = "/check_exit.php";
inline const char* const kWinLose = "/check_win_lose.php";
inline const char* const kResults = "/check_tournament.php";
inline const char* const kProgress = "/tournament_progress.php";
inline const char* const kBoosters = "/get_boosters.php";
inline const char* const kMainAchieves = "/check_main_achieves.php";
inline const char* const kProgressSave = "/save_achieve_progress.php";

using Fields = std::vector<std::pair<std::string, std::string>>;

class MainMenuTest : public vtest::CoreTest {
protected:
    MainMenuTest() {
        AchievementData::SetDefaults();
        AchievementData::SetAchieveConditions();
        FinishTournament::ResetStatics();
        MultiplayerSession::NoGamesFound = false;
        MultiplayerSession::PVPGameType = 0;
        scenes::RegisterAll();
        config().Set("server", "base", "http://game.test");
        config().Set("keys", "request_key", "k3y");
        config().Set("links", "store_page", "https://store.test/vardelo");
        DataHelper::CurLanguage = "Russian";
        DataHelper::PlayerID = 42;
        DataHelper::PlayerName = "Anna";
        DataHelper::MusicOn = "no";
        DataHelper::NeedToCheckExit = false;
        DataHelper::BoostersUpdated = true;
        server().Reply(kCheckExit, "NoExitsFind");
        server().Reply(kWinLose, "NONE");
        server().Reply(kResults, "NONE");
        server().Reply(kMainAchieves, "NONE");
        server().Reply(kProgressSave, "fail");
        engine::BuildScope scope;
        engine::DontDestroyOnLoad(scenes::BuildPlayerInfo());
    }
    ~MainMenuTest() override {
        FinishTournament::ResetStatics();
        MultiplayerSession::NoGamesFound = false;
        MultiplayerSession::PVPGameType = 0;
    }

    // Opens a menu as the hub does: the scene names first, then the load and its start.
    void Open(const std::string& scene) {
        DataHelper::PreviosScene = DataHelper::CurrentScene;
        DataHelper::CurrentScene = scene;
        LoadScene(scene);
        Frame();
    }
    engine::GameObject* Canvas() { return engine::Find("Canvas"); }
    Buttons& Hub() { return *Canvas()->GetComponent<Buttons>(); }
    FinishTournament& Ft() { return *Canvas()->GetComponent<FinishTournament>(); }
    StartGame& Start() { return *Canvas()->GetComponent<StartGame>(); }

    // The message panel's text while a message is shown ("" otherwise).
    std::string Message() { return Hub().ErrorDescrSwitchedON ? Hub().ErrorMessageText->text : std::string("-"); }
    // Whether an object of the scene is on screen (active in the hierarchy).
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::Text>& t) { return t && t->gameObject()->activeInHierarchy(); }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text : std::string(); }
    static std::string TextOf(const engine::Ref<engine::GameObject>& o) {
        auto* t = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text : std::string();
    }
    // The notice in the message panel, as the player reads it: title | body | amount.
    std::string Notice() {
        FinishTournament& f = Ft();
        if (!Hub().ErrorDescrSwitchedON || !Hub().ErrorMessageText->text.empty() || !Shown(f.CongratsText)) return "";
        return TextOf(f.CongratsText) + " | " + TextOf(f.CommonText) + " | " + TextOf(f.MoneyPointsText);
    }
    std::string ShownAvatar() {
        auto* img = Ft().AvatarImage->GetComponent<engine::Image>();
        return img ? img->sprite : "";
    }
    // Which clips were played on an object, in order, since the log was cleared.
    std::string Played(const std::string& object) {
        std::string out;
        for (const auto& p : eng().animationLog())
            if (p.object == object) out += (out.empty() ? "" : ",") + p.clip;
        return out;
    }
};

}  // namespace menutest
