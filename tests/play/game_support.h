/*
 * Gives play-screen tests a known player, riddle and fake server, drives the game by clicks and
 * reads back what it sent. The starting state lives in static DataHelper fields, so a test changes
 * those fields or the server's replies before Play loads the scene. The helpers that tap or list
 * tiles find the GameControl anew through Game and need the play screen open. The request readers
 * go through the server's whole log, so a test interested in later traffic clears the log first.
 */
#pragma once
// A riddle game on the play screen, played through the fake server as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/GameStatics.h"
#include "core/DataHelper.h"
#include "core/ProgressBar.h"
#include "engine/runtime/Engine.h"
#include "engine/services/Ads.h"
#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "core/AchievementData.h"
#include "play/ContinueGame.h"
#include "play/GameControl.h"
#include "play/LetterAnswer.h"
#include "play/LetterVariant.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/support/Harness.h"
#include "tutorials/Learning.h"
#include "tutorials/LearningGame.h"

namespace gametest {

using engine::GameObject;
using Fields = std::vector<std::pair<std::string, std::string>>;

// ResetState and PickOfflineRiddle both put kLetter into DataHelper::RiddleGameType, so a test of
// another type must overwrite that field after them and before Play.
inline const std::string kLetter = "ЗАГАДКА";
inline const std::string kQuiz = "ВИКТОРИНА";
inline const std::string kSecret = "СЕКРЕТ";

// Derived fixtures may call ResetState again to start a further case inside one test. It does not
// build PlayerInfo, so after a Restart the caller has to build that too.
class RiddleGameTest : public vtest::GameTest {
protected:
    void SetUp() override {
        ResetState();
        {
            // The inner braces end the BuildScope once PlayerInfo is built, before the test body
            // loads a scene.
            engine::BuildScope scope;
            scenes::BuildPlayerInfo();
        }
    }

    // The player and the riddle as each game of a table starts from; the server confirms
    // every save, a score save answering with the value it got.
    void ResetState() {
        // Several tests loop over cases and compare whole lists of saves, so requests left by the
        // previous case must go first.
        server().ClearRequests();
        // Has to come before the assignments below, which would otherwise be reset with the rest.
        game::ResetStatics();
        AchievementData::SetAchieveConditions();
        scenes::RegisterAll();

        // The player, online, with a plain perk table: +10 % on a win, 25 % kept on a loss.
        DataHelper::NameCourutineStarted = "";
        DataHelper::CurLanguage = "Russian";
        DataHelper::SysLanguage = "Russian";
        DataHelper::PlayerID = 7;
        DataHelper::PlayerName = "Аня";
        DataHelper::Score = 1000;
        DataHelper::LevelOfPlayer = 10;
        DataHelper::LevelCAP = 30;
        DataHelper::StartPercentBonusScore = 10;
        DataHelper::StartMaxHelpPoints = 3;
        DataHelper::StartTimeToAnswer = 60;
        // Called once the level and the Start values are in place, so that it works from them.
        DataHelper::RefreshStats();
        DataHelper::UseAlpabetOrder = true;
        DataHelper::secondsToUp = 5;
        DataHelper::secondsToDown = 30;
        DataHelper::CurrentScene = "PlayRiddle";

        // The riddle the search found.
        DataHelper::RiddleType = "ONLINE";
        DataHelper::SessionID = 11;
        DataHelper::RiddleID = 22;
        DataHelper::RiddlerID = 33;
        // With the 10 % bonus a win pays 40 + 4 = 44 coins, which takes the score from 1000 to
        // 1044 and gives the "1000/44/1044" that tests expect.
        DataHelper::CurStake = 40;
        DataHelper::RiddleLevel = 1;
        DataHelper::RiddleCategory = "ОБЫЧНАЯ";
        DataHelper::CurRiddleLanguage = "RUSSIAN";
        DataHelper::RiddleGameType = kLetter;
        DataHelper::RiddleText = "Кто мурлычет?";
        DataHelper::RiddleAnswer = "КОТ";
        DataHelper::RiddleTip = "";

        // Echoing the score counts as a confirmation, while other value types get a fixed word.
        // ResetState installs this handler each time, so a test's own handler for the path must be
        // registered after it.
        server().On("/save_info.php", [](const engine::web::Request& r) {
            const auto type = vtest::FakeServer::Field(r, "valuetype");
            if (type && *type == "score") return vtest::FakeReply::Text(*vtest::FakeServer::Field(r, "value"));
            return vtest::FakeReply::Text("success");
        });
        server().Reply("/save_achieve_progress.php", "noted");
        server().Reply("/check_main_achieves.php", "Nothing");
        server().Reply("/solve_riddle.php", "Points savedDone");
    }

    // The state is static and would otherwise carry over into the next test in the same process.
    void TearDown() override { game::ResetStatics(); }

    // Opens the play screen and waits for the riddle to be laid out.
    GameControl* Play(const std::string& scene = "PlayRiddle") {
        DataHelper::CurrentScene = scene;
        LoadScene(scene);
        Advance(1.2);
        GameControl* g = Game();
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one. The caller may therefore receive null after a failure.
        EXPECT_NE(g, nullptr);
        if (g) {
            EXPECT_TRUE(g->GameStarted);
        }
        return g;
    }

    // Looked up on each call, so the result belongs to the scene now loaded. It is null when there
    // is no Canvas or the Canvas carries no GameControl.
    GameControl* Game() {
        GameObject* canvas = engine::Find("Canvas");
        return canvas ? canvas->GetComponent<GameControl>() : nullptr;
    }

    // The first tile on the board showing this letter.
    GameObject* Tile(const std::string& letter) {
        // Inactive tiles are skipped, so a letter that occurs twice yields its second tile once
        // the first has gone inactive. A missing letter records a failure and returns null, and
        // the test runs on.
        for (const auto& t : Game()->vBlocks)
            if (t && t->activeInHierarchy() && t->GetComponent<LetterVariant>()->letter == letter) return t.get();
        ADD_FAILURE() << "no tile " << letter;
        return nullptr;
    }
    // Chooses by the tile's own right flag rather than by comparing letters with the answer.
    GameObject* WrongTile() {
        for (const auto& t : Game()->vBlocks)
            if (t && t->activeInHierarchy() && !t->GetComponent<LetterVariant>()->right) return t.get();
        ADD_FAILURE() << "no wrong tile";
        return nullptr;
    }
    // Splits by character, not by byte, since a Cyrillic letter takes two bytes in UTF-8: "КОТ" is
    // six bytes but three clicks. Each tile is looked up just before its click, and a single frame
    // follows the last one.
    void Tap(const std::string& letters) {
        for (const std::string& ch : engine::text::Chars(letters)) engine::ui::Click(Tile(ch));
        Frame();
    }
    // Every tile letter, in board order.
    std::vector<std::string> TileLetters() {
        std::vector<std::string> out;
        // Unlike Tile, this keeps inactive tiles, so the list has one entry for each element of
        // vBlocks.
        for (const auto& t : Game()->vBlocks) out.push_back(t->GetComponent<LetterVariant>()->letter);
        return out;
    }
    std::vector<std::string> Slots() {
        std::vector<std::string> out;
        for (const auto& s : Game()->aBlocks) out.push_back(LetterAnswer::ShownOf(s.get()));
        return out;
    }

    // Prefers a Text on the object itself and falls back to one among its children. The two
    // bracketed results let a failed comparison tell an absent object from one without text.
    static std::string TextOf(const GameControl::ObjRef& obj) {
        GameObject* o = obj.get();
        if (!o) return "<none>";
        engine::Text* t = o->GetComponent<engine::Text>();
        if (!t) t = o->GetComponentInChildren<engine::Text>(true);
        return t ? t->text : "<no text>";
    }
    // An unset reference counts as not shown.
    static bool Shown(const GameControl::ObjRef& obj) { return obj && obj->activeInHierarchy(); }

    static std::string Field(const engine::web::Request& r, const std::string& name) {
        // A field that was not sent reads differently from one sent empty.
        return vtest::FakeServer::Field(r, name).value_or("<missing>");
    }
    // The saves of one kind, as "valuetype=value" or "achieveid=progress", in order.
    std::vector<std::string> Saves(const std::string& path) {
        std::vector<std::string> out;
        for (const auto& r : server().requests()) {
            // The URL is matched by substring, but the formats below compare the path exactly, so
            // pass it with its leading slash. For other paths the result is the plain URLs.
            if (r.url.find(path) == std::string::npos) continue;
            if (path == "/save_info.php") out.push_back(Field(r, "valuetype") + "=" + Field(r, "value"));
            else if (path == "/save_achieve_progress.php") out.push_back(Field(r, "achieveid") + "=" + Field(r, "progressamount"));
            else out.push_back(r.url);
        }
        return out;
    }
    // "prev/change/value" of every score save, in order.
    std::vector<std::string> ScoreSaves() {
        std::vector<std::string> out;
        for (const auto& r : server().requests())
            if (r.url.find("/save_info.php") != std::string::npos && Field(r, "valuetype") == "score")
                out.push_back(Field(r, "prevvalue") + "/" + Field(r, "changevalue") + "/" + Field(r, "value"));
        return out;
    }
    // Offline, with 1000 coins stored: the bank's riddle the offline game will play (of
    // two Russian ones, stake 50 each).
    DataHelper::Riddle PickOfflineRiddle() {
        // The bank must be in the resources before InitializeRiddles runs. Either Russian riddle
        // may be picked, so a test takes the answer from the returned copy instead of assuming
        // "КОТ".
        services().resources["SmallRiddle"] =
            "<riddles>"
            "<riddle><Level>3</Level><Category>ОБЫЧНАЯ</Category><Text>Кто мурлычет?</Text><Answer>КОТ</Answer></riddle>"
            "<riddle><Level>3</Level><Category>ОБЫЧНАЯ</Category><Text>Кто лает?</Text><Answer>ПЁС</Answer>"
            "<Tip>друг</Tip></riddle>"
            "</riddles>";
        services().resources["SmallRiddleEnglish"] =
            "<riddles><riddle><Level>1</Level><Category>c</Category><Text>t</Text><Answer>CAT</Answer></riddle></riddles>";
        DataHelper::OFFLINEGAME = true;
        DataHelper::CurrentVersionOffline = DataHelper::CurrentVersionOfflineENG = 2;
        // Offline coins are checked in this stored value: a win at stake 50 with the 10 % bonus
        // leaves 1000 + 55 = 1055.
        engine::Prefs::SetInt("Score", 1000);
        DataHelper::InitializeRiddles();
        DataHelper::ResetGameSession();
        // Set after ResetGameSession, so the reset cannot replace it before the search.
        DataHelper::RiddleGameType = kLetter;
        DataHelper::FindNewOffLineRiddle();
        EXPECT_TRUE(DataHelper::CurRiddle.has_value());
        // When nothing was found the expectation has already failed, and an empty riddle keeps the
        // test from reading an empty optional.
        return DataHelper::CurRiddle.value_or(DataHelper::Riddle{});
    }
    // The paths of every request, in order.
    std::vector<std::string> Paths() {
        std::vector<std::string> out;
        for (const auto& r : server().requests()) {
            // Cuts at the last slash, so the host and any folders drop out and "/save_info.php"
            // remains. A URL without a slash is kept whole.
            const auto slash = r.url.rfind('/');
            out.push_back(slash == std::string::npos ? r.url : r.url.substr(slash));
        }
        return out;
    }
    // The solve report's fields, with the time taken given as it was sent.
    static Fields Report(int success, int helps, int tips, int words, int removes, int freezed, int stake,
                         const std::string& took) {
        return {{"sessionid", "11"},
                {"questionid", "22"},
                {"playerid", "7"},
                {"success", std::to_string(success)},
                {"timetoanswer", took},
                {"helppointsused", std::to_string(helps)},
                {"tipused", std::to_string(tips)},
                {"openwordused", std::to_string(words)},
                {"removewronglettersused", std::to_string(removes)},
                {"adscount", "1"},
                {"timefreezed", std::to_string(freezed)},
                {"newcurstake", std::to_string(stake)}};
    }
};

}  // namespace gametest
