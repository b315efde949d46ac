/*
 * Registers a small scene for tests of the save service and wraps it in a fixture. SetUp sets the
 * server address and request key, resets the game's statics, names the player and then loads the
 * scene. Tests act through the components found on the scene's objects, call Settle so that
 * replies are handled, and compare the fields the fake server received.
 */
#pragma once
// A screen with the persistent "PlayerInfo" (its save service configured against the
// fake server), the hub's "Canvas" with its score panel and the achievement notice.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "accounts/bl_LoginManager.h"
#include "core/GameStatics.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/ProgressBar.h"
#include "core/ScoreUpdate.h"
#include "core/bl_SaveInfo.h"
#include "duel/PvpGameEndController.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "play/AchieveShow.h"
#include "core/AchievementData.h"
#include "play/GameControl.h"
#include "play/LevelUp.h"
#include "scenes/AchieveNotice.h"
#include "scenes/Canvas.h"
#include "scenes/PlayerInfo.h"
#include "scenes/ScorePanelParts.h"
#include "tests/core/CoreTest.h"

namespace vtest {

inline constexpr const char* kSavesScene = "SavesTestScreen";

inline void RegisterSavesScreen() {
    engine::Scenes::Register(kSavesScene, [] {
        // The player object survives scene loads, so a second load must not build another save
        // service beside the first.
        if (!engine::Find(bl_SaveInfo::SaveInfoName)) scenes::BuildPlayerInfo();
        scenes::CanvasOptions o;
        o.scorePanel = true;
        scenes::CanvasParts c = scenes::BuildCanvas(o);
        if (!c.scorePanel->GetComponent<ScoreUpdate>())
            scenes::BuildScorePanelParts(c.scorePanel, c.hub->LevelProgressBar.get());
        if (!c.canvas->GetComponent<AchieveShow>()) scenes::BuildAchieveNotice(c.canvas);
    });
}

using FieldList = std::vector<std::pair<std::string, std::string>>;

class SaveTest : public CoreTest {
protected:
    void SetUp() override {
        config().Set("server", "base", "http://game.test");
        config().Set("keys", "request_key", "k3y");
        // Must come before the player's ID and name are set, since it puts the statics back to
        // their defaults.
        ResetSaves();
        DataHelper::PlayerID = 42;
        DataHelper::PlayerName = "Аня";
        RegisterSavesScreen();
        LoadScene(kSavesScene);
        Frame();  // Start of the screen's components
    }
    void TearDown() override { ResetSaves(); }

    static void ResetSaves() {
        game::ResetStatics();
        DataHelper::PublicIP = "";  // no address looked up
    }

    bl_SaveInfo& save() { return *engine::Find(bl_SaveInfo::SaveInfoName)->GetComponent<bl_SaveInfo>(); }
    Buttons& hub() { return *engine::Find("Canvas")->GetComponent<Buttons>(); }
    ScoreUpdate& counter() { return *hub().ScorePanel->GetComponent<ScoreUpdate>(); }
    AchieveShow& notice() { return *engine::Find("Canvas")->GetComponent<AchieveShow>(); }

    // The message the hub shows now ("" when none).
    std::string Message() {
        Buttons& h = hub();
        if (!h.ErrorDescrSwitchedON || !h.ErrorMessageText) return "";
        return h.ErrorMessageText->text;
    }

    FieldList FieldsOf(const std::string& path) { return server().Last(path).fields; }
    std::string FieldOf(const std::string& path, const std::string& name) {
        return FakeServer::Field(server().Last(path), name).value_or("<none>");
    }
    // Lets a reply that has arrived be handled.
    void Settle() { Advance(0.1); }

    // MD5 of the player ID followed by the request key, both as SetUp sets them; change either
    // there and this text must follow.
    std::string Hash() { return engine::text::Md5Hex("42k3y"); }
};

}  // namespace vtest
