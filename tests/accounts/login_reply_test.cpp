// The login reply read whole, the next scene it chooses, and malformed replies cut
// at every field boundary.
#include <gtest/gtest.h>

#include "core/bl_SaveInfo.h"
#include "duel/MultiplayerSession.h"
#include "scenes/PlayerInfo.h"
#include "tests/accounts/AccountsTest.h"

namespace {

using vtest::AccountsTest;
using vtest::LoginReply;
namespace Prefs = engine::Prefs;

// Adds the "PlayerInfo" object to the fixture, because the radio stations from a reply are stored
// in its bl_SaveInfo.
class LoginReplyTest : public AccountsTest {
protected:
    // A stored account that logs in by itself, and the persistent "PlayerInfo".
    void Login(const std::string& reply) {
        // The stored id 12 differs from the 41 in the replies, so PlayerID tells whether a reply's
        // record was applied.
        StoredAccount(12);
        server().Reply("/login.php", reply);
        // The object outlives scene loads, so tests that call Login in a loop must not build it
        // twice.
        if (!engine::Find(bl_SaveInfo::SaveInfoName)) {
            engine::GameObject* info = nullptr;
            {
                engine::BuildScope scope;
                info = scenes::BuildPlayerInfo();
            }
            engine::DontDestroyOnLoad(info);
        }
        // For the same reason stations from an earlier pass would still be listed and spoil the
        // count of the next one.
        save()->RadioStationList.clear();
        OpenLogin();
    }
    // Finds the object without a null check, so it may be used only after Login has built it.
    bl_SaveInfo* save() { return engine::Find(bl_SaveInfo::SaveInfoName)->GetComponent<bl_SaveInfo>(); }
};

TEST_F(LoginReplyTest, AFullReplyFillsTheRecordPerksSettingsRadioAndAchievements) {
    LoginReply r = vtest::FullReply();
    r.perks.push_back({"AdsIncome", "1.5", "0.5", "10.5", "3", "90"});
    // An unknown perk must be skipped with all its six fields; otherwise the settings block after
    // it would be read from the wrong element.
    r.perks.push_back({"NoSuchPerk", "1", "1", "1", "1", "1"});
    // A row is a key, a number and two texts. All four are present even when only the number
    // matters, because rows are found by counting elements.
    r.settings = {
        {"LevelCAP", "40", "", ""},
        {"ExpAmountPerlevel", "120", "", ""},
        {"CostOfResetStats", "500", "", ""},
        {"secondsToUp", "4", "", ""},
        {"secondsToDown", "2", "", ""},
        {"StrongSpellCheck", "1", "", ""},
        {"PartnersProgrammTemp", "2", "", ""},
        {"LevelPartnerShow", "6", "", ""},
        {"PartnersImage", "3", "", ""},
        {"Otladka", "1", "", ""},
        {"ModerationRequired", "1", "", ""},
        {"CurrentVersion", "73", "", ""},
        {"SoftUpdateVersion", "74", "Новое", "New"},
        {"TournamentAllowed", "1", "", ""},
        {"UseAlpabetOrder", "1", "", ""},
        {"TopicList", "0", "Загадки;Шутки", ""},
        {"TopicListEnglish", "0", "Riddles;Jokes", ""},
        {"UseLibrary", "1", "", ""},
        {"SecretKey", "0", "server-key", ""},
        {"TestAds", "1", "", ""},
        {"MaxAdsCount", "3", "", ""},
        {"AdsCount", "2", "", ""},
        {"MaxBoostAdsCount", "4", "", ""},
        {"SecAwait", "15", "", ""},
        {"SecAwaitRand", "6", "", ""},
        {"Mystery", "1", "", ""},
    };
    r.stations = {{"7", "Радио Мир", "http://radio.test/mir", "Pop"}, {"8", "Jazz", "http://radio.test/jazz", "Jazz"}};
    r.achievements = {{"Riddler", "3", "1"}, {"Potok", "5", "2"}, {"Unknown", "x", "y"}};
    r.role = 3;
    // The day's counter comes from the stored settings and not from the reply; it turns up below
    // as CurAdsCount.
    Prefs::SetInt("AdsCounter", 2);
    Login(r.Text());
    ASSERT_TRUE(ReachScene("Main"));

    EXPECT_EQ(DataHelper::PlayerID, 41);
    EXPECT_EQ(DataHelper::LevelOfPlayer, 3);
    // The ten perk levels run from 1 to 10 in the reply, so the first and the last perk having 1
    // and 10 shows that the list was not shifted.
    EXPECT_EQ(DataHelper::LevelOfTimeToAnswer, 1);
    EXPECT_EQ(DataHelper::LevelOfAdsIncome, 10);
    EXPECT_EQ(DataHelper::CurrentLevelPoints, 7);
    EXPECT_EQ(DataHelper::PurshasedLevelPoints, 2);
    EXPECT_TRUE(DataHelper::GameRated);
    EXPECT_FALSE(DataHelper::GameInvited);
    EXPECT_TRUE(DataHelper::TournamentAccepted);
    EXPECT_EQ(AvatarHandle::CurrentAvatar, 5);
    EXPECT_TRUE(DataHelper::isModerator);
    EXPECT_FALSE(DataHelper::isAdmin);
    EXPECT_EQ(DataHelper::CurAdsCount, 2);

    EXPECT_FLOAT_EQ(DataHelper::StartTimeToAnswer, 30.5f);
    EXPECT_FLOAT_EQ(DataHelper::UpgTimeToAnswer, 2.5f);  // "," taken as the separator
    EXPECT_EQ(DataHelper::MaxLevelTimeToAnswer, 10);     // 9.5 to the even neighbour
    EXPECT_EQ(DataHelper::MaxLevelAdsIncome, 10);        // 10.5 as well
    EXPECT_EQ(DataHelper::CostTimeToAnswer, 4);
    EXPECT_EQ(DataHelper::BoostCostTimeToAnswer, 150);

    EXPECT_EQ(DataHelper::LevelCAP, 40);
    EXPECT_EQ(DataHelper::ExpAmountPerlevel, 120);
    EXPECT_EQ(DataHelper::CostOfResetStats, 500);
    EXPECT_EQ(DataHelper::secondsToUp, 4);
    EXPECT_EQ(DataHelper::secondsToDown, 2);
    EXPECT_EQ(DataHelper::StrongSpellCheck, 1);
    EXPECT_EQ(DataHelper::PartnersProgramm, 2);
    EXPECT_EQ(DataHelper::LevelPartnerShow, 6);
    EXPECT_EQ(DataHelper::PartnersImage, 3);
    EXPECT_TRUE(DataHelper::Otladka);
    EXPECT_EQ(DataHelper::ModerationRequired, 1);
    // The client's version is 73. CurrentVersion equals it, so no update is forced, while the 74
    // in SoftUpdateVersion only announces a release.
    EXPECT_FALSE(DataHelper::UpdateNeeded);
    EXPECT_TRUE(DataHelper::UpdateReleased);
    EXPECT_EQ(DataHelper::UpdateDescription, "Новое");
    EXPECT_EQ(DataHelper::UpdateDescriptionEng, "New");
    EXPECT_TRUE(DataHelper::TournamentAllowed);
    EXPECT_TRUE(DataHelper::UseAlpabetOrder);
    EXPECT_EQ(DataHelper::TopicList, "Загадки;Шутки");
    EXPECT_EQ(DataHelper::TopicListEnglish, "Riddles;Jokes");
    EXPECT_TRUE(DataHelper::UseLibrary);
    EXPECT_EQ(DataHelper::SecretKey, "rk-test");  // the configured key stays in force
    EXPECT_TRUE(DataHelper::TestAds);
    EXPECT_EQ(DataHelper::MaxAdsCount, 3);
    EXPECT_EQ(AdsTest::AdsCount, 2);
    EXPECT_EQ(LevelUp::MaxAdsCount, 4);
    EXPECT_EQ(MultiplayerSession::SecAwait, 15);
    EXPECT_EQ(MultiplayerSession::SecAwaitRandom, 6);
    EXPECT_TRUE(LogHas("Unknown setting"));

    ASSERT_EQ(save()->RadioStationList.size(), 2u);
    EXPECT_EQ(save()->RadioStationList[0], (bl_SaveInfo::RadioStation{7, "Радио Мир", "http://radio.test/mir", "Pop"}));
    EXPECT_EQ(save()->RadioStationList[1].Url, "http://radio.test/jazz");

    EXPECT_EQ(AchievementData::AchieveProgress_Riddler, 3);
    // The third field of an achievement row means done only when it is 1.
    EXPECT_TRUE(AchievementData::Achieve_Riddler);
    EXPECT_EQ(AchievementData::AchieveProgress_Potok, 5);
    EXPECT_FALSE(AchievementData::Achieve_Potok);              // completed 2 is not done
    EXPECT_GT(AchievementData::AchieveConditions_Riddler, 0);  // thresholds set after the rows
}

TEST_F(LoginReplyTest, EmptyBlocksGiveAThirtyOneElementReplyThatLogsIn) {
    LoginReply r;
    // Six leading fields, ten perk levels, the level points, the address, eight more numbers and
    // five block counts of 0 make 31, the shortest reply that logs in.
    ASSERT_EQ(r.Fields().size(), 31u);
    r.name = "  Spaced ";
    r.score = 0;
    std::vector<std::string> f = r.Fields();
    // Element 4 is the score. It was 0 in the reply, so the 17 checked below can only come from
    // this text.
    f[4] = " 17 ";  // white space around a whole number is allowed
    // Elements after the last block are ignored, so a longer reply still logs in.
    Login(engine::text::Join(f, "|") + "|ignored|trailing");
    ASSERT_TRUE(ReachScene("Main"));
    EXPECT_EQ(DataHelper::Score, 17);
    EXPECT_EQ(DataHelper::PlayerName, "  Spaced ");  // texts are not trimmed
}

// The version is compared for equality: 72 stops a client of version 73 just as 74 does. Only the
// advertising role passes regardless, and the ban case is decided by the account name.
TEST_F(LoginReplyTest, TheNextSceneFollowsRoleVersionAndBans) {
    struct Case {
        const char* name;
        int role;
        const char* version;  // the server's "CurrentVersion"
        const char* banList;
        const char* scene;  // where the player ends up
        bool message;       // the update message
    };
    const Case cases[] = {
        {"a player", 1, "73", "Emty", "Main", false},
        {"an administrator", 2, "73", "Emty", "Main", false},
        {"the advertising role, even with an update", 4, "74", "Emty", "AdsTest", false},
        {"an older server version", 1, "72", "Emty", "LoginMain", true},
        {"a newer server version", 1, "74", "Emty", "LoginMain", true},
        {"a banned login name", 1, "73", "Anna|cheating|198.51.100.1|Mod", "LoginMain", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        Prefs::DeleteAll();
        services().openedUrls.clear();
        server().Reply("/ban_list.php", c.banList);
        LoginReply r;
        r.role = c.role;
        r.settings = {{"CurrentVersion", c.version, "", ""}};
        Login(r.Text());
        // The result is ignored on purpose, as some cases are meant to stay on the login scene;
        // the comparison of the scene name decides.
        AdvanceUntil([&] { return eng().sceneName() != "LoginMain"; }, 5);
        EXPECT_EQ(eng().sceneName(), c.scene);
        if (c.message) {
            EXPECT_EQ(Message(), "Important additions to the game were released.\nPlease update!");
            EXPECT_EQ(services().openedUrls, std::vector<std::string>{"https://store.test/vardelo"});
            EXPECT_TRUE(Shown("LoginPanel"));
            EXPECT_FALSE(login()->tryToLogin);
        }
        // The entry's address is not this device's, so the device check passes and only the name
        // "Anna" in the reply matches. That is why the text speaks of the account.
        if (std::string(c.name) == "a banned login name") {
            EXPECT_TRUE(Shown("BanUI"));
            EXPECT_EQ(TextOf("BanInfoText"),
                      "Account Anna has been banned due to <color=#F5A822>cheating</color> if you think this is a "
                      "misunderstanding, contact the admin or some moderator of the game.");
        }
        // Leaves the scene the case ended in, so the AdsTest screen does not run on into the next
        // case.
        if (eng().sceneName() != "LoginMain") LoadScene("Main");
    }
}

TEST_F(LoginReplyTest, SoftUpdateVersionOfTheClientItselfIsNoRelease) {
    LoginReply r;
    r.settings = {{"SoftUpdateVersion", "73", "ru", "en"}};
    // Starts as true, so the test shows that an equal version clears the flag and does not just
    // leave it unset.
    DataHelper::UpdateReleased = true;
    Login(r.Text());
    ASSERT_TRUE(ReachScene("Main"));
    EXPECT_FALSE(DataHelper::UpdateReleased);
}

// The first element has to be exactly "Login Done"; even one blank after it makes the reply a
// refusal. A refusal ends the attempt at once, and only the ban reply shows the ban image.
TEST_F(LoginReplyTest, RepliesThatAreNotALoginShowTheConnectionMessage) {
    struct Case {
        const char* name;
        const char* reply;
        bool banImage;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"banned", "Sorry: You are banned!", true},
        {"another head", "Login Failed|41", false},
        {"a head with a blank", "Login Done |41", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        Prefs::DeleteAll();
        Login(c.reply);
        Advance(0.3);
        EXPECT_EQ(eng().sceneName(), "LoginMain");
        EXPECT_TRUE(Shown("LoginPanel"));
        EXPECT_EQ(Message(), bl_Login::kConnectionEn);
        EXPECT_EQ(Shown("BanImage"), c.banImage);
        EXPECT_FALSE(login()->isLogin);
        EXPECT_FALSE(login()->tryToLogin);
    }
}

// A good reply cut after every element: the reading stops where the reply ends,
// the blocks read before stay applied, the player record is not applied, the game
// goes on, and after the watchdog the player can log in again.
TEST_F(LoginReplyTest, AReplyCutAtEveryFieldBoundaryStopsWhereItEnds) {
    const LoginReply full = vtest::FullReply();
    const std::vector<std::string> fields = full.Fields();
    // Element positions of the full reply (P = 1, S = 3, R = 1, Q = 1, A = 1).
    const int perkStart = 28;                        // the start value of the one perk row
    // Gives 44: the perk row ends at 32, the settings count is 33, the third row starts at 42 and
    // its first text is two further. The setting applies from there on, without its second text.
    const int lastSetting = 27 + 6 + 1 + 4 * 2 + 2;  // text 1 of "TopicList"
    // Gives 50. A station is added only when its whole row has been read, so the last field counts
    // here.
    const int stationEnd = 27 + 6 + 1 + 12 + 1 + 3;  // the genre of the one station
    const int achieveDone = static_cast<int>(fields.size()) - 1;
    // Runs from 1 to 60 of the 61 elements. The empty reply and the whole one have tests of their
    // own.
    for (int cut = 1; cut < static_cast<int>(fields.size()); ++cut) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " elements");
        ResetState();
        Prefs::DeleteAll();
        const std::vector<std::string> head(fields.begin(), fields.begin() + cut);
        Login(engine::text::Join(head, "|"));
        Advance(1.5);

        EXPECT_EQ(eng().sceneName(), "LoginMain");
        EXPECT_FALSE(bl_Login::LoginAccepted);
        EXPECT_EQ(DataHelper::Score, 0);  // the record comes only after every block
        EXPECT_EQ(DataHelper::PlayerID, 12);
        EXPECT_EQ(Prefs::GetInt("GuestID", 0), 12);
        // Compares two truths: the value must be set when the cut lies behind it and must be unset
        // when it does not.
        EXPECT_EQ(DataHelper::StartTimeToAnswer == 30.5f, cut > perkStart);
        EXPECT_EQ(DataHelper::TopicList == "Загадки;Шутки", cut > lastSetting);
        EXPECT_EQ(save()->RadioStationList.size(), cut > stationEnd ? 1u : 0u);
        // Progress is the element before the last, so only the cut at 60 has it. The done mark is
        // missing from every cut, so the achievement is never reached.
        EXPECT_EQ(AchievementData::AchieveProgress_Riddler, cut > achieveDone - 1 ? 3 : 0);
        EXPECT_FALSE(AchievementData::Achieve_Riddler);
        // A cut after the first element leaves the bare "Login Done", and no error is demanded for
        // that one.
        EXPECT_TRUE(log().ContainsError() || cut == 1) << "a cut reply is logged as an error";

        // The watchdog reports it; the attempt is over and a new one can start.
        eng().SetFrameStep(0.5);
        // Together with the 1.5 s above, this passes the watchdog at about 35 s.
        Advance(35);
        eng().SetFrameStep(0.02);
        EXPECT_EQ(Message(), "Can not log in to the account! Maybe you are not online.");
        EXPECT_FALSE(login()->isLogin);
        server().Reply("/login.php", full.Text());
        // Starts the login directly instead of through the button, with the account still stored
        // from the first attempt.
        login()->Login();
        ASSERT_TRUE(ReachScene("Main")) << "a good reply still logs in";
        LoadScene("Main");
    }
}

// A row with an unknown name must still have all its three fields. If it were skipped without
// looking at them, a cut reply would pass for a whole one and log the player in.
TEST_F(LoginReplyTest, AnUnknownAchievementRowCutShortStopsTheReading) {
    LoginReply r = vtest::FullReply();
    r.achievements = {{"NoSuchAchievement", "4", "1"}};
    const std::vector<std::string> fields = r.Fields();
    // Dropping one element removes the done mark, dropping two removes the progress as well.
    for (int drop : {1, 2}) {
        SCOPED_TRACE("the row short by " + std::to_string(drop));
        ResetState();
        Prefs::DeleteAll();
        const std::vector<std::string> head(fields.begin(), fields.end() - drop);
        Login(engine::text::Join(head, "|"));
        Advance(2);
        EXPECT_EQ(eng().sceneName(), "LoginMain");
        EXPECT_FALSE(bl_Login::LoginAccepted);
        EXPECT_EQ(DataHelper::Score, 0);
        LoadScene("Main");
    }
    // Whole, the unknown row is skipped and the login goes on.
    ResetState();
    // Clears what the cut replies left behind, so the last login starts like the first.
    Prefs::DeleteAll();
    Login(r.Text());
    EXPECT_TRUE(ReachScene("Main"));
}

TEST_F(LoginReplyTest, NonNumbersAndBadCountsStopTheReading) {
    struct Case {
        const char* name;
        int element;
        const char* value;
    };
    // Positions count from 0: 4 is the score, 18 the guest flag, 26 the perk count and 43 the
    // number of the third setting. The huge count is the largest 32-bit int, so it is a valid
    // number and has to fail for lack of rows.
    const Case cases[] = {
        {"a letter for the coins", 4, "12a"},
        {"an empty level", 5, ""},
        {"a decimal guest flag", 18, "1.0"},
        {"a negative perk count", 26, "-1"},
        {"a huge perk count", 26, "2147483647"},
        {"a perk start value that is not a number", 28, "fast"},
        {"an empty number in a topic-list setting", 35 + 4 * 2, ""},
    };
    LoginReply good = vtest::FullReply();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        Prefs::DeleteAll();
        // Each case changes one element of a fresh copy, so nothing else can be the cause of the
        // stop.
        std::vector<std::string> f = good.Fields();
        f[static_cast<size_t>(c.element)] = c.value;
        Login(engine::text::Join(f, "|"));
        Advance(2);
        EXPECT_EQ(eng().sceneName(), "LoginMain");
        // The good reply has a score of 250, so 0 shows that the player's record was not applied,
        // even when the bad element comes after the score.
        EXPECT_EQ(DataHelper::Score, 0);
        EXPECT_TRUE(log().ContainsError());
        LoadScene("Main");
    }
}

// The session name is built from the id, 41 plus one, and must not overwrite the name stored
// earlier.
TEST_F(LoginReplyTest, AGuestWithoutANameKeepsTheStoredName) {
    Prefs::SetString("UserName", "Old");
    LoginReply r;
    r.id = 41;
    r.name = "";
    StoredAccount(12);
    Login(r.Text());
    ASSERT_TRUE(ReachScene("Main"));
    EXPECT_EQ(DataHelper::PlayerName, "Guest 42");
    EXPECT_EQ(Prefs::GetString("UserName", ""), "Old");
}

}  // namespace
