/*
 * Opens the level-up screen for a player with a fixed perk table, taps it as the player would and
 * reads back both its texts and the saves it sent. SetUp fills the static game data and registers
 * the server's replies before a test calls Open, and the screen helpers need that call first.
 * Clicks run one frame before returning, while Settle gives replies time to arrive. Two public
 * members steer the server's answers and can be changed in the middle of a test.
 */
#pragma once
// The level-up screen built through its scene, with the persistent "PlayerInfo" and a
// fake server that confirms every save unless a test says otherwise.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "accounts/bl_LoginManager.h"
#include "core/GameStatics.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "core/ProgressBar.h"
#include "core/bl_SaveInfo.h"
#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Ads.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "core/AchievementData.h"
#include "play/LevelUp.h"
#include "play/LevelUpLocalization.h"
#include "play/PerkDescriptions.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/support/Harness.h"
#include "tutorials/Learning.h"
#include "tutorials/LearningLevelUp.h"

namespace leveluptest {

using engine::GameObject;
using Fields = std::vector<std::pair<std::string, std::string>>;

// One perk of the table as the login reply would load it.
struct PerkRow {
    const char* id;
    // The cost columns are per level: 2*1 + 3*2 + 3*3 + 1*5 = 22 points for the table below, and a
    // player of level 40 has 40 - 1 - 22 = 17 left.
    int level, boosted, max, cost, boostCost;
    // An effect is start + (level + boosted) * step, so TimeToAnswer gives 60 + (2 + 1) * 5 = 75
    // and PercentBonusScore 0 + 3 * 2.5 = 7.5.
    float step, start;
};

// Level 40 and 22 level points spent: 17 unspent.
inline const PerkRow kTable[] = {
    {"TimeToAnswer", 2, 1, 5, 1, 150, 5, 60},      // 75 s, booster 150
    {"TournamentReturn", 0, 0, 5, 1, 100, 2, 0},   //
    {"PercentBonusScore", 3, 0, 10, 2, 200, 2.5f, 0},  // 7.5 %
    {"PercentUnScore", 0, 0, 10, 2, 200, 2.5f, 25},
    {"BoosterLong", 3, 0, 3, 3, 300, 1, 1},        // at its limit
    {"SecretsOpen", 1, 0, 4, 5, 500, 1, 1},
    {"CostDecrease", 0, 0, 10, 3, 250, 2.5f, 0},
    {"UnBurnedHelpPoint", 0, 0, 1, 5, 400, 1, 0},
    {"MaxHelpPoints", 0, 0, 3, 2, 300, 1, 0},
    {"AdsIncome", 0, 0, 5, 1, 100, 5, 10},
};

// The details of a perk as the player reads them.
struct Details {
    // Read fills these by position, so a change in their order must be made there as well.
    std::string description, level, presentPrefix, present, nextPrefix, next, booster, improve;
    // Compares member by member, which lets a test check the whole panel with one EXPECT_EQ.
    bool operator==(const Details&) const = default;
};

// The reply settings are read at the moment a request is handled, so setting one after SetUp
// affects the saves that follow.
class LevelUpTest : public vtest::GameTest {
public:
    // How the fake server answers the value saves.
    std::string perkReply = "success";
    // Makes score saves fail with an error, while other value saves still answer with perkReply.
    bool scoreFails = false;

protected:
    void SetUp() override {
        // Goes first, because it would wipe the player and perk values set below.
        ResetState();
        config().Set("server", "base", "http://game.test");
        // Hash joins this key to the player's ID, so a change to the key or to PlayerID must be
        // repeated there.
        config().Set("keys", "request_key", "k3y");
        config().Set("links", "rate_app", "https://store.test/vardelo");
        scenes::RegisterAll();

        DataHelper::PublicIP = "203.0.113.5";
        DataHelper::CurLanguage = "Russian";
        DataHelper::PlayerID = 7;
        DataHelper::PlayerName = "Аня";
        DataHelper::Score = 20000;
        DataHelper::LevelOfPlayer = 40;
        DataHelper::LevelCAP = 50;
        DataHelper::ExpAmountPerlevel = 1000;
        // Each call writes one named value of one perk, and the whole numbers are cast because the
        // table shares one float setter.
        for (const PerkRow& p : kTable) {
            DataHelper::NewPerkValueByID(p.id, "Level", static_cast<float>(p.level));
            DataHelper::NewPerkValueByID(p.id, "BoostedLevel", static_cast<float>(p.boosted));
            DataHelper::NewPerkValueByID(p.id, "MaxLevel", static_cast<float>(p.max));
            DataHelper::NewPerkValueByID(p.id, "CostAmount", static_cast<float>(p.cost));
            DataHelper::NewPerkValueByID(p.id, "BoostCostAmount", static_cast<float>(p.boostCost));
            DataHelper::NewPerkValueByID(p.id, "UpgradeAmount", p.step);
            DataHelper::NewPerkValueByID(p.id, "StartAmount", p.start);
        }
        // Follows the perk table and the player's level, so that the stats are worked out from
        // them.
        DataHelper::RefreshStats();
        AchievementData::SetAchieveConditions();
        DataHelper::CurrentScene = "LevelUp";

        // Captures the fixture itself rather than copies of its settings, which is what lets a
        // test change them later.
        server().On("/save_info.php", [this](const engine::web::Request& r) {
            const auto type = vtest::FakeServer::Field(r, "valuetype");
            if (type && *type == "score") {
                if (scoreFails) return vtest::FakeReply::Error();
                return vtest::FakeReply::Text(*vtest::FakeServer::Field(r, "value"));
            }
            return vtest::FakeReply::Text(perkReply);
        });
        server().Reply("/save_booster.php", "Done");
        server().Reply("/reset_stats.php", "success");
        server().Reply("/save_purchase.php", "success");
        server().Reply("/save_achieve_progress.php", "noted");

        // Declared last, so the scope covers just the building of PlayerInfo and ends with SetUp.
        engine::BuildScope scope;
        scenes::BuildPlayerInfo();
    }

    // The same reset as at the start, so that neither the perk table nor the player reaches the
    // next test.
    void TearDown() override { ResetState(); }

    static void ResetState() {
        game::ResetStatics();
        DataHelper::PublicIP = "";  // no address looked up
    }

    // Opens the screen and runs its start (the tour shows its first part at once).
    LevelUp& Open() {
        LoadScene("LevelUp");
        Frame();
        LevelUp* s = Screen();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // Finds the screen anew each time and gives null when the Canvas or its LevelUp is absent, so
    // no pointer from an earlier scene is kept.
    LevelUp* Screen() {
        GameObject* canvas = engine::Find("Canvas");
        return canvas ? canvas->GetComponent<LevelUp>() : nullptr;
    }
    // The Buttons component sits on the same Canvas as LevelUp, so the scene must be loaded.
    Buttons& Hub() { return *engine::Find("Canvas")->GetComponent<Buttons>(); }
    // Parts of the figure are found by tag, whereas Press finds its buttons by name.
    static GameObject* Part(const std::string& tag) { return engine::FindWithTag(tag); }

    // A tap on a part of the figure, as the player makes it.
    void Tap(const std::string& tag) {
        // A click that is not taken fails the test and names the tag, but the frame still runs.
        EXPECT_TRUE(engine::ui::Click(Part(tag))) << tag;
        Frame();
    }
    // Taps the part until its details are open (a tap on the open part closes them).
    void Show(const std::string& tag) {
        Tap(tag);
        // If the part was closed, the first tap opens it and this test is false. If it was already
        // open, the first tap closed it and the second opens it again.
        if (Screen()->LastClikedLevel.get() != Part(tag)) Tap(tag);
        ASSERT_EQ(Screen()->LastClikedLevel.get(), Part(tag));
    }
    bool Press(const std::string& name) {
        // Kept from before the frame, so a test can check that a button refused the click.
        const bool took = engine::ui::Click(name);
        Frame();
        return took;
    }
    // Lets the replies that have arrived be handled, and the screen redraw.
    void Settle() { Advance(0.1); }

    // Looks on the object first and then among its children, with a bracketed word for each way of
    // finding no text.
    static std::string TextOf(const LevelUp::Obj& obj) {
        if (!obj) return "<none>";
        engine::Text* t = obj->GetComponent<engine::Text>();
        if (!t) t = obj->GetComponentInChildren<engine::Text>(true);
        return t ? t->text : "<no text>";
    }
    static std::string TextOf(const std::string& name) {
        GameObject* o = engine::Find(name);
        return o ? TextOf(LevelUp::Obj(o)) : "<missing>";
    }
    std::string Message() {
        Buttons& h = Hub();
        // An empty result means that no message is open or that it has no text object.
        return h.ErrorDescrSwitchedON && h.ErrorMessageText ? h.ErrorMessageText->text : "";
    }
    void CloseMessage() {
        Hub().CloseError();
        Frame();
    }
    Details Read() {
        // The order follows the members of Details, where the booster's cost comes before the cost
        // of a level.
        LevelUp& s = *Screen();
        return {TextOf(s.DescriptionOfPerk), TextOf(s.LevelOfPerk),    TextOf(s.PresentEffect_TEXT),
                TextOf(s.PresentEffect),     TextOf(s.WillBeEffect_TEXT), TextOf(s.WillBeEffect),
                TextOf(s.CostOfBooster),     TextOf(s.CostOfLevel)};
    }

    std::vector<std::string> Requests(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& r : server().requests())
            if (r.url.find(path) != std::string::npos) out.push_back(r.url);
        return out;
    }
    // The value saves of one type, as their posted values.
    std::vector<std::string> Saves(const std::string& valuetype) {
        std::vector<std::string> out;
        for (const auto& r : server().requests())
            if (r.url.find("/save_info.php") != std::string::npos &&
                vtest::FakeServer::Field(r, "valuetype") == valuetype)
                out.push_back(vtest::FakeServer::Field(r, "value").value_or("<none>"));
        return out;
    }
    // The MD5 of the player's ID followed directly by the request key, both as set in SetUp.
    std::string Hash() { return engine::text::Md5Hex("7k3y"); }
};

// gtest uses this to print both sides of a failed comparison. It stands in the namespace of
// Details so that argument-dependent lookup finds it, and is inline because several sources may
// include the header.
inline std::ostream& operator<<(std::ostream& os, const Details& d) {
    return os << "{" << d.description << " | " << d.level << " | " << d.presentPrefix << " | " << d.present << " | "
              << d.nextPrefix << " | " << d.next << " | " << d.booster << " | " << d.improve << "}";
}

}  // namespace leveluptest
