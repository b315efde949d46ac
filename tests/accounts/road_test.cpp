// The whole road: the start-up scene, the login scene, a login, the main menu.
#include <gtest/gtest.h>

#include "core/bl_SaveInfo.h"
#include "tests/accounts/AccountsTest.h"

namespace {

using vtest::AccountsTest;
using vtest::LoginReply;

TEST_F(AccountsTest, BootThenLoginThenTheMainMenu) {
    services().systemLanguage = "German";
    server().Reply("/register_guest.php", "Done|77");
    LoginReply reply = vtest::FullReply();
    reply.id = 77;
    reply.name = "";
    reply.guest = 1;
    server().Reply("/login.php", reply.Text());

    LoadScene(scenes::kBootScene);
    Advance(0.1);
    ASSERT_EQ(eng().sceneName(), "LoginMain");
    EXPECT_TRUE(DataHelper::ActivateAds);
    EXPECT_TRUE(engine::AdService::Initialized());
    ASSERT_TRUE(ReachScene("Main"));

    EXPECT_EQ(server().Count("/register_guest.php"), 1);
    EXPECT_EQ(Field(server().Last("/login.php"), "loginID"), "77");
    EXPECT_EQ(Field(server().Last("/login.php"), "playercurrency"), "USD");
    EXPECT_EQ(DataHelper::PlayerName, "Guest 78");
    EXPECT_EQ(DataHelper::CurrentScene, "Main");
    // The persistent save service got the radio stations of the reply.
    engine::GameObject* info = engine::Find(bl_SaveInfo::SaveInfoName);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->GetComponent<bl_SaveInfo>()->RadioStationList.size(), 1u);
    EXPECT_EQ(info->GetComponent<bl_SaveInfo>()->RadioStationList[0].Name, "Радио Мир");
    // The menu runs on.
    Advance(3);
    EXPECT_EQ(eng().sceneName(), "Main");
}

}  // namespace
