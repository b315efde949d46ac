// Inviting a friend from the level-up screen through the share sheet.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "community/NativeShareSC.h"
#include "engine/services/Share.h"
#include "tests/play/levelup_support.h"

namespace leveluptest {
namespace {

using engine::SharingResult;

constexpr const char* kInviteRu = "Привет! Давай вместе разгадывать интересные загадки!\n\n";

// Each test opens the level-up screen, presses the invitation and lets time run until the sheet
// has reported. The outcome is then read from the log, the saved requests and the DataHelper
// flags.
class InviteTest : public LevelUpTest {
protected:
    void SetUp() override {
        // The base prepares the player and the server first; the store link and the rated flag are
        // then added before any screen opens.
        LevelUpTest::SetUp();
        config().Set("links", "store_page", "https://store.test/game");
        DataHelper::GameRated = true;  // the offer on show is the invitation
    }

    std::vector<std::string> OpinionSaves() {
        std::vector<std::string> out;
        for (const auto& r : server().requests())
            if (r.url.find("/save_achieve_progress.php") != std::string::npos &&
                vtest::FakeServer::Field(r, "achieveid") == "Opinion")
                out.push_back(vtest::FakeServer::Field(r, "progressamount").value_or("<none>"));
        return out;
    }
    static bool CanvasLocked() {
        auto* group = engine::Find("Canvas")->GetComponent<engine::CanvasGroup>();
        // A Canvas without a group counts as unlocked, but the Canvas itself must exist.
        return group && !group->interactable;
    }
};

TEST_F(InviteTest, OnlyAnInvitationThatGoesThroughEarnsThreeLevelPoints) {
    struct Case {
        SharingResult result;
        const char* name;
        bool rewarded;
    };
    const Case cases[] = {{SharingResult::Success, "Success", true},
                          {SharingResult::Unknown, "Unknown", true},
                          {SharingResult::Cancel, "Cancel", false},
                          {SharingResult::Fail, "Fail", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four outcomes run in one test, so whatever the last pass left is undone first: its
        // requests, its log lines, the invited flag that takes the offer away, and the Opinion
        // progress.
        server().ClearRequests();
        log().Clear();
        DataHelper::GameInvited = false;
        AchievementData::Achieve_Opinion = false;
        AchievementData::AchieveProgress_Opinion = 0;
        engine::ShareSheet::script().result = c.result;
        // The count runs on through the passes, so only the difference shows that this press
        // opened one sheet.
        const int before = engine::ShareSheet::ShareCount();

        LevelUp& screen = Open();
        ASSERT_TRUE(screen.InvitePerkButton->activeSelf());
        ASSERT_TRUE(Press("InvitePerkButton"));
        EXPECT_EQ(engine::ShareSheet::ShareCount(), before + 1);
        EXPECT_EQ(engine::ShareSheet::Last().subject, "Загадай свои загадки!");
        // The link from the configuration is appended straight after the greeting, whose two line
        // breaks set it apart.
        EXPECT_EQ(engine::ShareSheet::Last().message, std::string(kInviteRu) + "https://store.test/game");
        EXPECT_EQ(engine::ShareSheet::Last().picture, "star");
        EXPECT_EQ(engine::ShareSheet::Last().app, "");

        // The screen takes no presses while the sheet prepares its files.
        EXPECT_TRUE(CanvasLocked());
        // A press during the lock must be refused. After 0.3 seconds the screen is free again,
        // though the result is looked at only later.
        EXPECT_FALSE(engine::ui::Click("ResetButton"));
        Advance(0.3);
        EXPECT_FALSE(CanvasLocked());

        Advance(1);
        Settle();
        EXPECT_TRUE(log().Contains(std::string("OnShareCompleted Callback: ") + c.name));
        // Progress was put back to 0 before the pass, so each one saves exactly "1".
        EXPECT_EQ(OpinionSaves(), (std::vector<std::string>{"1"}));  // every outcome counts for Opinion
        if (c.rewarded) {
            ASSERT_EQ(server().Count("/save_purchase.php"), 1);
            // The three level points are the "value" of an Invite purchase, sent with the player's
            // id, name and hash.
            EXPECT_EQ(server().Last("/save_purchase.php").fields, (Fields{{"playerid", "7"},
                                                                           {"name", "Аня"},
                                                                           {"hash", Hash()},
                                                                           {"value", "3"},
                                                                           {"typeofpurchase", "Invite"}}));
            EXPECT_TRUE(DataHelper::GameInvited);
            EXPECT_FALSE(screen.InvitePerkButton->activeSelf());
            // Both rewards taken: the offers' panel closes.
            ASSERT_TRUE(screen.RewardPanel);
            // SetUp marked the game as rated and this pass marks it as invited, so no offer is
            // left to show.
            EXPECT_FALSE(screen.RewardPanel->activeInHierarchy());
        } else {
            EXPECT_EQ(server().Count("/save_purchase.php"), 0);
            EXPECT_FALSE(DataHelper::GameInvited);
            EXPECT_TRUE(screen.InvitePerkButton->activeSelf());
        }
    }
}

TEST_F(InviteTest, TheShareIsKeptInTheDataFolderAndAnUnwritableFolderFails) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "vardelo_share_test";
    // Clears what an interrupted run may have left, because the removal at the end is skipped when
    // an ASSERT stops the test.
    fs::remove_all(dir);
    fs::create_directories(dir);

    // Written: the picture and the texts, and the invitation pays.
    services().dataDir_ = dir.string();
    Open();
    ASSERT_TRUE(Press("InvitePerkButton"));
    Advance(1.5);
    Settle();
    std::ifstream in(dir / "shared.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("picture: star"), std::string::npos);
    EXPECT_NE(text.str().find("subject: Загадай свои загадки!"), std::string::npos);
    EXPECT_NE(text.str().find(std::string(kInviteRu) + "https://store.test/game"), std::string::npos);
    EXPECT_EQ(server().Count("/save_purchase.php"), 1);

    // The data folder is a plain file: nothing could be kept, so the share failed.
    server().ClearRequests();
    log().Clear();
    // The first half earned the reward, so the flag is taken back to have the invitation offered
    // again.
    DataHelper::GameInvited = false;
    // A path below a plain file cannot be created on any system, so writing fails without
    // depending on access rights.
    const fs::path notADir = dir / "plain_file";
    std::ofstream(notADir) << "x";
    services().dataDir_ = notADir.string();
    Open();
    ASSERT_TRUE(Press("InvitePerkButton"));
    Advance(1.5);
    Settle();
    EXPECT_TRUE(log().Contains("OnShareCompleted Callback: Fail"));
    EXPECT_EQ(server().Count("/save_purchase.php"), 0);
    fs::remove_all(dir);
}

TEST_F(InviteTest, AShareWhileTheSheetIsOpenIsRefused) {
    // The sheet never reports, so it is still open after the second of waiting and the next share
    // meets it busy.
    engine::ShareSheet::script().neverCompletes = true;
    Open();
    ASSERT_TRUE(Press("InvitePerkButton"));
    Advance(1);
    EXPECT_TRUE(engine::ShareSheet::Sharing());
    EXPECT_FALSE(engine::ShareSheet::ShareTextureToApp("star", "s", "m"));
    // The refused call is not counted either, so the open share stays the only one.
    EXPECT_EQ(engine::ShareSheet::ShareCount(), 1);
}

}  // namespace
}  // namespace leveluptest
