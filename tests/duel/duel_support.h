/*
 * Each test starts from one known state: SetUp installs a fixed random source, puts the static
 * game data to set values, gives the fake server its usual replies and then builds the player
 * object. From there MakeRecord creates the persistent object that holds the riddles, and
 * EnterBotDuel goes through the results scene to the board. RiddleOpen, Solve and Tap play it
 * through the components on the scene's Canvas. What happened is read back from two logs, the
 * server's requests and the engine's animations.
 */
#pragma once
// A duel on "PVPRiddle" and its results on "PVPAFTERGAME", played through the fake
// server as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/AchievementData.h"
#include "core/AvatarHandle.h"
#include "core/DataHelper.h"
#include "core/ProgressBar.h"
#include "duel/GameHandler.h"
#include "duel/HostJoinGame.h"
#include "duel/MultiplayerSession.h"
#include "duel/PvPController.h"
#include "duel/PvpGameEndController.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "play/LetterVariant.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/support/Harness.h"
#include "tutorials/Learning.h"
#include "tutorials/LearningGame.h"

namespace dueltest {

using engine::GameObject;
using Fields = std::vector<std::pair<std::string, std::string>>;

// MakeRecord compares a riddle's type with kQuiz alone; a pair with another type string takes the
// letter-riddle branch.
inline const std::string kLetter = "ЗАГАДКА";
inline const std::string kQuiz = "ВИКТОРИНА";

// The same raw number for every draw: GR(min, max) gives min + value % (max - 1 - min).
class SteadyRandom : public engine::RandomSource {
public:
    explicit SteadyRandom(uint32_t v) : v_(v) {}
    uint32_t Next() override { return v_; }
    // Takes effect from the next draw, so a test picks an outcome by setting the number before the
    // step that draws.
    void Set(uint32_t v) { v_ = v; }

private:
    uint32_t v_;
};

class DuelTest : public vtest::GameTest {
protected:
    // Not owned: the engine holds the source after SetUp, and this pointer is good only while that
    // source stays installed.
    SteadyRandom* random = nullptr;

    void SetUp() override {
        auto r = std::make_unique<SteadyRandom>(0);
        // Taken before the move, because r is null afterwards.
        random = r.get();
        eng().SetRandom(std::move(r));
        ResetState();
        engine::BuildScope scope;
        scenes::BuildPlayerInfo();
    }
    // These values are static and outlive the fixture, so a later test in the same process would
    // otherwise start with this one's score and duel.
    void TearDown() override {
        DataHelper::SetDefaults();
        AchievementData::SetDefaults();
        MultiplayerSession::SetDefaults();
    }

    // Defaults come first and the duel's own values after them; in the other order SetDefaults
    // could wipe what was just assigned.
    void ResetState() {
        DataHelper::SetDefaults();
        AchievementData::SetDefaults();
        AchievementData::SetAchieveConditions();
        MultiplayerSession::SetDefaults();
        HostJoinGame::curGameRoom.clear();
        Learning::SetDefaults();
        LearningGame::LoseOn = LearningGame::WinOn = false;
        PvpGameEndController::NewLevelReached = false;
        ProgressBar::UpdateProgressBar = false;
        scenes::RegisterAll();

        DataHelper::NameCourutineStarted = "";
        DataHelper::CurLanguage = "Russian";
        DataHelper::SysLanguage = "Russian";
        DataHelper::PlayerID = 7;
        DataHelper::PlayerName = "Аня";
        DataHelper::SecretKey = "k3y";
        DataHelper::Score = 1000;
        DataHelper::LevelOfPlayer = 10;
        DataHelper::LevelCAP = 30;
        DataHelper::StartPercentBonusScore = 10;
        DataHelper::StartPercentUnScore = 10;
        DataHelper::MaxLevelTimeToAnswer = 10;
        DataHelper::LevelOfTimeToAnswer = 0;
        // Called once the level and percentage fields are filled in, so that whatever it derives
        // from them uses these numbers.
        DataHelper::RefreshStats();
        DataHelper::UseAlpabetOrder = true;
        AvatarHandle::CurrentAvatar = 3;

        // A score save is answered with the value it sent, as if the server had accepted that
        // total; other saves get a plain "success". The value field is dereferenced without a
        // check, so a score request has to carry one.
        server().On("/save_info.php", [](const engine::web::Request& r) {
            const auto type = vtest::FakeServer::Field(r, "valuetype");
            if (type && *type == "score") return vtest::FakeReply::Text(*vtest::FakeServer::Field(r, "value"));
            return vtest::FakeReply::Text("success");
        });
        server().Reply("/save_achieve_progress.php", "noted");
        server().Reply("/check_main_achieves.php", "Nothing");
        server().Reply("/new_friend.php", "NOT FRIEND");
        server().Reply("/pvp_replicas.php", "DONE|0");
        server().Reply("/pvp_close.php", "OK");
        server().Reply("/pvp_tech_close.php", "OK");
        server().Reply("/pvp_update.php", "STARTED");
        server().Reply("/pvp_update_bot.php", "OK");
        server().Reply("/pvp_decline_check.php", "WAIT");
        server().Reply("/pvp_ads_gift.php", "Done");
        // EnterBotDuel depends on this reply to get from the results scene to the board.
        server().Reply("/pvp_find_bot.php", "BOT FINDED|501|Бот Вася|9");
    }

    // The persistent record, made as the lobby makes it, with five riddles of cost 10 each.
    MultiplayerSession* MakeRecord(const std::vector<std::pair<std::string, std::string>>& riddles = {}) {
        GameObject* o = engine::Instantiate(engine::Template{"MultiplayerObject"}, nullptr);
        o->name = "MultiplayerObject";
        engine::DontDestroyOnLoad(o);
        auto* rec = o->GetComponent<MultiplayerSession>();
        Frame();  // it starts: resets, asks for the phrases
        Frame();
        // Written only after the two frames above, since the reset at the object's start would
        // wipe it.
        rec->GameRoom = "room42";
        // Five riddles of cost 10. It is a fixed number: a test passing three riddles still gets
        // 50 unless it sets the total itself.
        rec->TotalCost = 50;
        rec->Language = "RUSSIAN";
        const std::vector<std::pair<std::string, std::string>> defaults = {
            {kLetter, "КОТ"}, {kLetter, "ДОМ"}, {kLetter, "ЛЕС"}, {kLetter, "СОК"}, {kLetter, "МЯЧ"}};
        // An empty list means the default five, so this helper cannot make a record without
        // riddles.
        const auto& list = riddles.empty() ? defaults : riddles;
        int id = 100;
        for (const auto& [type, answer] : list) {
            // Raised before use: the first riddle is 101 and the default five run to 105.
            ++id;
            // A quiz ignores the pair's second string, its four choices being fixed. A letter
            // riddle's text holds a backslash and an "n" as two characters, not a line break.
            if (type == kQuiz)
                rec->AddRiddle(id, kQuiz, "Вопрос " + std::to_string(id), "Один", "Два", "Три", "Четыре", 2, 10,
                               "ЛОГИЧЕСКАЯ", "");
            else
                rec->AddRiddle(id, type, "Загадка\\nномер " + std::to_string(id), answer, "", "", "", 0, 10,
                               "ОБЫЧНАЯ", "");
        }
        return rec;
    }

    // The state the room leaves when it switched to a bot: the results screen then looks for one.
    void EnterBotDuel(int gameType = 2) {
        MultiplayerSession::PVPGameType = gameType;
        MultiplayerSession::botGame = true;
        DataHelper::CurrentScene = "PVPAFTERGAME";
        LoadScene("PVPAFTERGAME");
        // A failed ASSERT returns from this helper only; the calling test runs on unless it checks
        // HasFatalFailure.
        ASSERT_TRUE(AdvanceUntil([] { return engine::ActiveSceneName() == "PVPRiddle"; }, 5));
        Frame();
    }

    // The canvas is looked up on each call and not kept, so these follow a scene change. Without a
    // canvas the three component getters give null.
    static GameObject* Canvas() { return engine::Find("Canvas"); }
    static PvPController* Play() { return Canvas() ? Canvas()->GetComponent<PvPController>() : nullptr; }
    static GameHandler* Room() { return Canvas() ? Canvas()->GetComponent<GameHandler>() : nullptr; }
    static PvpGameEndController* Results() {
        return Canvas() ? Canvas()->GetComponent<PvpGameEndController>() : nullptr;
    }

    GameObject* Tile(const std::string& letter) {
        // Takes the first active tile with the letter and needs the board to be up, as Play() is
        // not checked. For a letter used twice, the second lookup reaches another tile only if the
        // first click deactivated its tile.
        for (const auto& t : Play()->vBlocks)
            if (t && t->activeInHierarchy() && t->GetComponent<LetterVariant>()->letter == letter) return t.get();
        ADD_FAILURE() << "no tile " << letter;
        return nullptr;
    }
    void Tap(const std::string& letters) {
        // Split into characters, not bytes, since a Cyrillic letter takes two bytes in UTF-8. A
        // missing tile is recorded as a failure and skipped, and the remaining letters are still
        // clicked.
        for (const std::string& ch : engine::text::Chars(letters))
            if (GameObject* t = Tile(ch)) engine::ui::Click(t);
        Frame();
    }
    // Solves the riddle now open on the board (its answer is the shared riddle answer).
    void Solve() {
        Frame();  // the new tiles start
        Tap(DataHelper::RiddleAnswer);
    }
    // Waits for riddle k to be set up.
    bool RiddleOpen(int k, double limit = 20) {
        return AdvanceUntil([k] { return Play() && Play()->curRiddlePlayed == k && Play()->RiddleOpen(); }, limit);
    }

    static std::string TextOf(const engine::Ref<GameObject>& obj) {
        // The placeholders let a comparison fail with readable text where a null pointer would
        // crash the run.
        GameObject* o = obj.get();
        if (!o) return "<none>";
        engine::Text* t = o->GetComponent<engine::Text>();
        if (!t) t = o->GetComponentInChildren<engine::Text>(true);
        return t ? t->text : "<no text>";
    }
    static bool Shown(const engine::Ref<GameObject>& obj) { return obj && obj->activeInHierarchy(); }
    static std::string Field(const engine::web::Request& r, const std::string& name) {
        return vtest::FakeServer::Field(r, name).value_or("<missing>");
    }
    // The achievement progress sent, as "id=amount", in order.
    std::vector<std::string> Progress() {
        std::vector<std::string> out;
        for (const auto& r : server().requests())
            if (r.url.find("/save_achieve_progress.php") != std::string::npos)
                out.push_back(Field(r, "achieveid") + "=" + Field(r, "progressamount"));
        return out;
    }
    bool Sent(const std::string& achievement) {
        for (const auto& p : Progress())
            if (p.rfind(achievement + "=", 0) == 0) return true;
        return false;
    }
    bool Played(const std::string& object, const std::string& clip) {
        // Searches the whole log, so a clip played earlier in the test counts too.
        for (const auto& p : eng().animationLog())
            if (p.object == object && p.clip == clip) return true;
        return false;
    }
};

}  // namespace dueltest
