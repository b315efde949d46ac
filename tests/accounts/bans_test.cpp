// The ban list check, the public-IP look-up and the IP update, and the moderators' ban panel.
#include <gtest/gtest.h>

#include "accounts/bl_BanManager.h"
#include "tests/accounts/AccountsTest.h"

namespace {

using vtest::AccountsTest;
using vtest::kDeviceIp;
using vtest::LoginReply;

// Runs the login scene and the moderators' ban panel against scripted server replies, then checks
// what is shown, which scene is reached and which fields were sent. Replies are set before
// OpenLogin(), because the scene sends its start-up requests as it loads. The ban verdict is held
// in statics that survive a scene load, so tests rely on ResetState() to start from a clean run.
// The panel tests skip the login: SetUp() builds the panel alone, and Search() types a name,
// presses a look-up button and lets the reply arrive.
const char* const kIpBan =
    "This IP has been banned due to <color=#F5A822>spam</color> if you think this is a misunderstanding, contact the "
    "admin or some moderator of the game.";

TEST_F(AccountsTest, TheBanListIsParsedLineByLine) {
    EXPECT_TRUE(bl_BanDetect::ParseBanList("Emty").empty());
    // Fields are name|reason|address|moderator. The sample packs the edge cases together: a blank
    // line is skipped, a fifth field and a trailing \r are dropped, and a line with two fields
    // still counts, with an empty address and "None" as the moderator.
    const auto list = bl_BanDetect::ParseBanList("Bob|spam|1.2.3.4|Mod\n\nЖора|мат|5.6.7.8|Admin|extra\r\nShort|x\n");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].m_Name, "Bob");
    EXPECT_EQ(list[0].m_ip, "1.2.3.4");
    EXPECT_EQ(list[1].m_Name, "Жора");
    EXPECT_EQ(list[1].m_reason, "мат");
    EXPECT_EQ(list[1].m_by, "Admin");
    EXPECT_EQ(list[2].m_reason, "x");
    EXPECT_EQ(list[2].m_ip, "");
    EXPECT_EQ(list[2].m_by, "None");
}

// The two 0.3 s steps bracket the check: nothing is shown at 0.3 s, the ban is up by 0.6 s. The
// entry names Bob while the account is Anna, so only the address can match.
TEST_F(AccountsTest, ABannedDeviceIsStoppedWithinHalfASecondAndForTheRestOfTheRun) {
    StoredAccount(12, "Anna");
    DataHelper::AutoLogin = false;
    server().Reply("/ban_list.php", std::string("Bob|spam|") + kDeviceIp + "|Mod\n");
    OpenLogin();
    Advance(0.3);
    EXPECT_FALSE(Shown("BanUI"));
    Advance(0.3);
    EXPECT_TRUE(Shown("BanUI"));
    EXPECT_EQ(TextOf("BanInfoText"), kIpBan);
    EXPECT_TRUE(bl_BanDetect::isBanned);

    // Neither this login nor one after a reload of the scene gets through.
    server().Reply("/ban_list.php", "Emty");
    // This reply would be accepted on its own, so the ban is the only thing that can hold the
    // login back.
    server().Reply("/login.php", LoginReply{}.Text());
    for (int visit = 0; visit < 2; ++visit) {
        engine::ui::Type("PasswordInput", "pw");
        Advance(0.1);
        engine::ui::Click("LoginButton");
        // Longer than an accepted typed login needs to reach the menu (about 2.2 s), so still
        // being in LoginMain means it was stopped and is not merely slow.
        Advance(3);
        EXPECT_EQ(eng().sceneName(), "LoginMain");
        EXPECT_FALSE(bl_Login::LoginAccepted);
        // Reload once, between the visits. The list is already empty by then, so the second visit
        // passes only if the verdict is remembered and not derived again from the new list.
        if (visit == 0) {
            LoadScene("LoginMain");
            Advance(1);
        }
    }
    EXPECT_TRUE(bl_BanDetect::isBanned);
}

TEST_F(AccountsTest, ALoginBeforeTheDeviceCheckIsAcceptedByTheCheck) {
    StoredAccount(12);
    // The account name is on the list, but the reply comes before the check has run:
    // the device check alone decides.
    server().On("/ban_list.php", vtest::FakeReply::Text("Anna|cheating|198.51.100.9|Mod").After(3));
    server().Reply("/login.php", LoginReply{}.Text());
    OpenLogin();
    // The login is answered at once but the list is due at 3 s. In between, LoadWhenCheck marks a
    // finished login that waits, and the check itself then loads the menu.
    Advance(2);
    EXPECT_EQ(eng().sceneName(), "LoginMain");
    EXPECT_TRUE(engine::FindObjectOfType<bl_BanDetect>()->LoadWhenCheck);
    ASSERT_TRUE(ReachScene("Main", 3));
    EXPECT_TRUE(bl_BanDetect::isChecked);
}

TEST_F(AccountsTest, AnUnknownAddressMatchesNoEntry) {
    struct Case {
        const char* name;
        vtest::FakeReply ip;
    };
    const Case cases[] = {
        {"failed look-up", vtest::FakeReply::Error("no route")},
        {"error page instead of an address", vtest::FakeReply::Text("<html>502 Bad Gateway</html>")},
        {"look-up that never answers", vtest::FakeReply::Never()},
    };
    // The cases share one test, so each starts by wiping what the previous login stored (id and
    // name) and the request log; otherwise the automatic login would take another path and the
    // counts would add up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        engine::Prefs::DeleteAll();
        server().ClearRequests();
        StoredAccount(12);
        server().On("/Utils/GetIP.php", c.ip);
        // An entry without an address (an account ban) must not stop this device.
        server().Reply("/ban_list.php", "Bob|cheating||Mod");
        LoginReply reply;
        reply.ip = "198.51.100.1";  // differs from the device: an update would be due
        server().Reply("/login.php", reply.Text());
        OpenLogin();
        // The limit is 15 s, above the default 10, to leave room for the look-up that never
        // answers: the login must go on without an address.
        ASSERT_TRUE(ReachScene("Main", 15));
        EXPECT_EQ(DataHelper::PublicIP, "");
        // Both the device address and the listed one are empty here. A plain comparison would find
        // them equal and ban the device.
        EXPECT_FALSE(bl_BanDetect::isBanned);
        EXPECT_EQ(server().Count("/save_info.php"), 0) << "no IP update without an address";
    }
}

TEST_F(AccountsTest, ANewAddressIsSentAfterTheLogin) {
    StoredAccount(12);
    config().Set("keys", "request_key", "rk");
    // The space and the line break around the address must be trimmed: the request below carries
    // the bare address. The 0.5 s delay keeps the look-up's status text on screen long enough to
    // be read.
    server().On("/Utils/GetIP.php", vtest::FakeReply::Text(std::string(" ") + kDeviceIp + "\n").After(0.5));
    LoginReply reply;
    reply.ip = "198.51.100.1";
    server().Reply("/login.php", reply.Text());
    OpenLogin();
    EXPECT_EQ(TextOf("StateText"), "Request public IP...");
    ASSERT_TRUE(ReachScene("Main"));
    ASSERT_EQ(server().Count("/save_info.php"), 1);
    // The name comes from the login reply, as only an id was stored. The hash is the MD5 of name
    // and request key joined, here "Annark".
    EXPECT_EQ(server().Last("/save_info.php").fields,
              (engine::web::Fields{{"name", "Anna"},
                                   {"nIP", kDeviceIp},
                                   {"typ", "2"},
                                   {"hash", engine::text::Md5Hex(std::string("Anna") + "rk")}}));
    EXPECT_TRUE(LogHas("Is not the same: DbIP 198.51.100.1 - LocalIP 203.0.113.7"));
}

// LoginReply's address defaults to kDeviceIp, which is also what the look-up returns, so the two
// are equal without further set-up.
TEST_F(AccountsTest, TheSameAddressSendsNoUpdate) {
    StoredAccount(12);
    server().Reply("/login.php", LoginReply{}.Text());
    OpenLogin();
    ASSERT_TRUE(ReachScene("Main"));
    EXPECT_EQ(server().Count("/save_info.php"), 0);
    EXPECT_TRUE(LogHas("is the same IP"));
}

// ---------------------------------------------------------------- the moderators' ban panel

class BanPanelTest : public AccountsTest {
protected:
    // Stands in for a moderator's login. The name and the key set here come back in the ban
    // request's hash.
    void SetUp() override {
        DataHelper::PlayerName = "Moder";
        config().Set("bans", "default_secret_key", "123456");
        engine::BuildScope scope;
        panel = engine::Instantiate(engine::Template{"ModeratorBanPanel"});
    }
    bl_BanManager* bans() { return panel->GetComponent<bl_BanManager>(); }
    // The button chooses the kind of look-up: the default asks for the account (type 1),
    // "RequestUserButton" for the ban record (type 0). The 0.1 s is enough for an immediate reply;
    // a delayed one is still pending on return.
    void Search(const std::string& name, const std::string& button = "SearchUserButton") {
        engine::ui::Type("BanNameInput", name);
        engine::ui::Click(button);
        Advance(0.1);
    }
    engine::GameObject* panel = nullptr;
};

TEST_F(BanPanelTest, LookUpsShowTheUserAndTheBanButtonOnlyWithAnAddress) {
    Advance(0.05);
    EXPECT_FALSE(Shown("BanButton"));
    server().Reply("/user_lookup.php", "Exist|Bob|player|1.2.3.4|900");
    Search("Bob");
    EXPECT_EQ(server().Last("/user_lookup.php").fields, (engine::web::Fields{{"name", "Bob"}, {"type", "1"}}));
    // An accepted look-up empties the input; text left in it means the press was ignored.
    EXPECT_EQ(engine::Find("BanNameInput")->GetComponent<engine::InputField>()->text(), "");
    EXPECT_EQ(TextOf("UserInfoText"),
              "<color=#FF9B30>User:</color> Bob\n <color=#FF9B30>Status:</color> player\n <color=#FF9B30>User "
              "IP:</color> 1.2.3.4\n <color=#FF9B30>Score:</color> 900");
    EXPECT_TRUE(Shown("BanButton"));

    // The fourth field, the address, is empty: the user is still shown, but with a note in place
    // of the ban button.
    server().Reply("/user_lookup.php", "Exist|Eve|player||10");
    Search("Eve");
    EXPECT_NE(TextOf("UserInfoText").find("\n You can not ban this user, since did not register any IP."),
              std::string::npos);
    EXPECT_FALSE(Shown("BanButton"));

    // Same five-field layout, read differently for a ban record: the third field is the reason and
    // the last the moderator.
    server().Reply("/user_lookup.php", "Exist|Bob|spam|1.2.3.4|Admin");
    Search("Bob", "RequestUserButton");
    EXPECT_EQ(Field(server().Last("/user_lookup.php"), "type"), "0");
    EXPECT_EQ(TextOf("UserInfoText"),
              "<color=#FF9B30>User:</color> Bob\n <color=#FF9B30>Ban Reason:</color> spam\n <color=#FF9B30>User "
              "IP:</color> 1.2.3.4\n <color=#FF9B30>Banned By:</color> Admin");
    EXPECT_FALSE(Shown("BanButton"));  // a ban record never offers the ban

    // A reply that does not start with "Exist" is shown as it came.
    server().Reply("/user_lookup.php", "No such user");
    Search("Nobody");
    EXPECT_EQ(TextOf("UserInfoText"), "No such user");
}

TEST_F(BanPanelTest, ASecondLookUpWhilePendingIsIgnored) {
    server().On("/user_lookup.php", vtest::FakeReply::Text("Exist|Bob|player|1.2.3.4|900").After(2));
    Search("Bob");
    engine::ui::Type("BanNameInput", "Eve");
    engine::ui::Click("SearchUserButton");
    EXPECT_EQ(engine::Find("BanNameInput")->GetComponent<engine::InputField>()->text(), "Eve");
    Advance(3);
    EXPECT_EQ(server().Count("/user_lookup.php"), 1);
}

// A full reply has five fields, these have one and two. If isRequestUser stayed set, later
// look-ups would be ignored like the second press in the test above. The final count of 3 is two
// short replies plus the good one.
TEST_F(BanPanelTest, AShortReplyDoesNotLeaveTheLookUpBusy) {
    for (const char* shortReply : {"Exist", "Exist|Bob"}) {
        SCOPED_TRACE(shortReply);
        server().Reply("/user_lookup.php", shortReply);
        Search("Bob");
        EXPECT_FALSE(bans()->isRequestUser);
    }
    server().Reply("/user_lookup.php", "Exist|Bob|player|1.2.3.4|900");
    Search("Bob");
    EXPECT_EQ(server().Count("/user_lookup.php"), 3);
    EXPECT_TRUE(Shown("BanButton"));
}

// The ban works on the user of the last look-up, so Search() has to come first. An empty reason is
// stopped in the panel, before any request.
TEST_F(BanPanelTest, ABanNeedsAReasonAndIsSignedWithTheModeratorsName) {
    server().Reply("/user_lookup.php", "Exist|Bob|player|1.2.3.4|900");
    Search("Bob");
    engine::ui::Click("BanButton");
    Advance(0.1);
    EXPECT_EQ(server().Count("/ban_user.php"), 0);
    EXPECT_NE(TextOf("UserInfoText").find("\nReason cant be empty!"), std::string::npos);

    server().Reply("/ban_user.php", "Done");
    engine::ui::Type("BanReasonInput", "spam");
    engine::ui::Click("BanButton");
    Advance(0.1);
    // `name` and `mBy` both hold the moderator's name, myIP the address found by the look-up, and
    // the hash is the MD5 of the moderator's name followed by the key from SetUp().
    EXPECT_EQ(server().Last("/ban_user.php").fields,
              (engine::web::Fields{{"name", "Moder"},
                                   {"reason", "spam"},
                                   {"myIP", "1.2.3.4"},
                                   {"mBy", "Moder"},
                                   {"hash", engine::text::Md5Hex("Moder123456")}}));
    EXPECT_EQ(TextOf("UserInfoText"), "Player: Bob is Banned");
    EXPECT_FALSE(Shown("BanButton"));
}

}  // namespace
