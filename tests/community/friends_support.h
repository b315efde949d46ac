/*
 * Builds server replies in the pipe-separated form the friends screen reads and provides the
 * fixture that drives the main menu with them. A test scripts a reply by its path, opens the panel
 * with OpenFriends, presses buttons by object name and lets fake time run; it then checks the
 * requests sent, the texts shown and the clips played. The settings live in static members that
 * outlast a test, so the fixture sets them before each one. Main has to be loaded before the
 * accessors for the controllers are used.
 */
#pragma once
// The main menu's friends screen and feed as a player meets them, on the fake server.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "community/CommentInfo.h"
#include "community/DynamicInfo.h"
#include "community/FriendInfo.h"
#include "community/FriendsController.h"
#include "community/GetDynamics.h"
#include "core/AchievementData.h"
#include "core/Buttons.h"
#include "core/DataHelper.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "scenes/GameScenes.h"
#include "scenes/PlayerInfo.h"
#include "tests/core/CoreTest.h"
#include "tutorials/LearningMain.h"

namespace friendstest {

using Fields = std::vector<std::pair<std::string, std::string>>;

// The paths serve as keys on both sides: replies are scripted under them, and requests are counted
// and looked up by them.
inline constexpr const char* kFriends = "/get_friends.php";
inline constexpr const char* kNewFriend = "/new_friend.php";
inline constexpr const char* kApprove = "/approve_friend.php";
inline constexpr const char* kPoll = "/pvp_check.php";
inline constexpr const char* kDecline = "/decline_duel.php";
inline constexpr const char* kWithdraw = "/delete_pvp_query.php";
inline constexpr const char* kComments = "/get_comments.php";
inline constexpr const char* kNewComment = "/new_comment.php";
inline constexpr const char* kFeed = "/get_dynamics.php";

// The fake wall clock's start (2027-01-01 00:00 UTC), with the local clock at UTC.
inline constexpr int kNow = 1798761600;

// One row of the friends list.
struct Row {
    // Identifies the entry, not the person: approving entry 4 of friend 10 sends "4". Tests fill
    // Row by position, so a new member belongs at the end.
    int id = 1;
    // 1 puts the row on the friends tab and its friendId into the poll; 0 makes it a request.
    int accepted = 1;
    int friendId = 7;
    std::string name = "Вера";
    // 3 shows the sprite Avatar_3, and 0 hides the picture.
    int avatar = 3;
    int unseen = 0;
    int lastSeen = kNow - 600;
    // Matters for a request: 1 means the player sent it and waits, 0 that it came from the other
    // side and gets Yes and No.
    int mine = 0;

    // Eleven fields, the fixed ones as zeros. The defaults give
    // "1|0|0|1|7|Вера|3|0|1798761000|0|0". A "|" inside the name would shift what follows it.
    std::string Text() const {
        return std::to_string(id) + "|0|0|" + std::to_string(accepted) + "|" + std::to_string(friendId) + "|" + name +
               "|" + std::to_string(avatar) + "|" + std::to_string(unseen) + "|" + std::to_string(lastSeen) + "|" +
               std::to_string(mine) + "|0";
    }
};

inline std::string ListReply(const std::vector<Row>& rows) {
    // The count is taken from the rows and so agrees with them; replies with a wrong count are
    // written out by hand in the tests.
    std::string out = "ACCESS GRANTED|" + std::to_string(rows.size());
    for (const auto& r : rows) out += "|" + r.Text();
    return out;
}

// One comment of a thread: id, stamp, (unused), text, author.
struct Comment {
    int id = 1;
    int stamp = kNow - 600;
    std::string text = "Привет";
    int author = 7;
};

inline std::string ThreadReply(const std::vector<Comment>& comments) {
    // A default comment becomes "1|1798761000|x|Привет|7"; the x holds the place of the unused
    // field.
    std::string out = "ACCESS GRANTED|" + std::to_string(comments.size());
    for (const auto& c : comments)
        out += "|" + std::to_string(c.id) + "|" + std::to_string(c.stamp) + "|x|" + c.text + "|" +
               std::to_string(c.author);
    return out;
}

class FriendsTest : public vtest::CoreTest {
protected:
    // CoreTest is constructed first, so its server and config are ready to be filled here.
    FriendsTest() {
        AchievementData::SetDefaults();
        AchievementData::SetAchieveConditions();
        scenes::RegisterAll();
        config().Set("server", "base", "http://game.test");
        DataHelper::CurLanguage = "Russian";
        // The id and the key go into the hash of the requests; Hash() repeats them as a literal
        // and has to change with them.
        DataHelper::PlayerID = 42;
        DataHelper::PlayerName = "Анна";
        DataHelper::SecretKey = "s3cr3t";
        DataHelper::TopicList = "ИСТОРИЯ,НАУКА";
        DataHelper::TopicListEnglish = "HISTORY,SCIENCE";
        DataHelper::MusicOn = "no";
        DataHelper::NeedToCheckExit = false;
        LearningMain::Pause = false;
        FriendsController::DuelLanguage.clear();
        // Closing the panel withdraws and an open panel with friends polls, so both get a quiet
        // answer for tests that do not script them.
        server().Reply(kWithdraw, "OK");
        server().Reply(kPoll, "NOTHING");
        // Stays open until the constructor ends, so the player info is built within it.
        // DontDestroyOnLoad then keeps that object through the scene loads.
        engine::BuildScope scope;
        engine::DontDestroyOnLoad(scenes::BuildPlayerInfo());
    }
    ~FriendsTest() override {
        // Resets the pause and the duel language so that tests with another fixture do not inherit
        // them.
        LearningMain::Pause = false;
        FriendsController::DuelLanguage.clear();
    }

    void OpenMain() {
        // The old scene name has to be saved before the next line overwrites it.
        DataHelper::PreviosScene = DataHelper::CurrentScene;
        DataHelper::CurrentScene = "Main";
        LoadScene("Main");
        Frame();
    }
    // The main menu with the friends panel open on this list.
    void OpenFriends(const std::string& listReply) {
        // Scripted before the press, because the press itself requests the list.
        server().Reply(kFriends, listReply);
        OpenMain();
        Press("FriendsButton");
        // Long enough for the opening clip and the first poll tick at one second.
        Advance(1.2);
        // A failed ASSERT leaves this helper but not the calling test, which runs on.
        ASSERT_TRUE(Ctl().FriendPanelSwitchedON);
    }

    FriendsController& Ctl() { return *engine::Find("Canvas")->GetComponent<FriendsController>(); }
    GetDynamics& Feed() { return *engine::Find("Canvas")->GetComponent<GetDynamics>(); }
    Buttons& Hub() { return *engine::Find("Canvas")->GetComponent<Buttons>(); }
    // Reads the text only while the message is up, so an old one is not mistaken for new; empty
    // means none is showing.
    std::string Message() { return Hub().ErrorDescrSwitchedON ? Hub().ErrorMessageText->text : std::string(); }
    static std::string Hash() { return engine::text::Md5Hex("42s3cr3t"); }

    void Press(const std::string& name) { ASSERT_TRUE(engine::ui::Click(name)) << name; }
    void Type(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::ui::Type(name, text)) << name;
    }
    // Relies on Find passing over hidden objects. A path such as "Вера/PVP_obj" tells apart
    // children of the same name in different rows.
    bool Shown(const std::string& name) { return engine::Find(name) != nullptr; }
    std::string TextOf(const std::string& name) {
        engine::GameObject* o = engine::Find(name);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        // A missing object or text yields a readable mismatch instead of a crash.
        return t ? t->text : "<" + name + " not shown>";
    }
    // The rows shown in the friends panel, by name.
    std::vector<std::string> ShownRows() {
        std::vector<std::string> out;
        for (const auto& r : Ctl().FriendListGO)
            if (r && r->gameObject()->activeSelf()) out.push_back(r->Name);
        return out;
    }
    FriendInfo* RowOf(const std::string& name) {
        // Searches hidden rows as well and returns the first match, so names should be unique in a
        // test's list. The row still belongs to the list.
        for (const auto& r : Ctl().FriendListGO)
            if (r && r->Name == name) return r.get();
        return nullptr;
    }
    // Which clips were played on an object, in order, since the log was cleared.
    std::string Played(const std::string& object) {
        // Objects of the same name are not told apart; the clips are joined by commas, as in
        // "DynamicsStart,DynamicsEnd".
        std::string out;
        for (const auto& p : eng().animationLog())
            if (p.object == object) out += (out.empty() ? "" : ",") + p.clip;
        return out;
    }
    void ExpectEveryClipFound() {
        EXPECT_FALSE(log().Contains("no clip")) << "a clip is missing";
        EXPECT_FALSE(log().Contains("has no clips")) << "an object without clips";
    }
};

}  // namespace friendstest
