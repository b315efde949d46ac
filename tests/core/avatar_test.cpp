// Avatars: the picture shown for a number, and the change chosen on the avatar
// panel of the main menu, taken only when the server confirms it.
#include <string>

#include "core/AvatarHandle.h"
#include "core/AvatarShow.h"
#include "core/Buttons.h"
#include "engine/ui/Ui.h"
#include "scenes/GameScenes.h"
#include "tests/core/CoreTest.h"

namespace {

using vtest::FakeReply;
using vtest::FakeServer;

// A number from 1 to 24 picks the field with that number; others, such as 0, -3 or 25, fall back
// to av1. The four fields filled here hold distinct strings, so the sprite name tells which field
// was used.
TEST(AvatarShowTest, ShowsTheNumberedPictureAndTheFirstForAnyOther) {
    engine::Engine eng;
    engine::GameObject* obj = eng.CreateObject("Avatar");
    auto* show = obj->AddComponent<AvatarShow>();
    show->av1 = "first";
    show->av2 = "second";
    show->av13 = "thirteenth";
    show->av24 = "last";
    const struct {
        int number;
        const char* sprite;
    } cases[] = {{1, "first"}, {2, "second"}, {13, "thirteenth"}, {24, "last"},
                 {0, "first"}, {-3, "first"}, {25, "first"},       {1000, "first"}};
    for (const auto& c : cases) {
        show->ShowSelectedAvatar(c.number);
        EXPECT_EQ(obj->GetComponent<engine::Image>()->sprite, c.sprite) << c.number;
    }
    // ShowMyAvatar takes no argument: it reads the static number, so 24 must give the av24
    // picture.
    AvatarHandle::CurrentAvatar = 24;
    show->ShowMyAvatar();
    EXPECT_EQ(obj->GetComponent<engine::Image>()->sprite, "last");
    // This is a plain TEST without a fixture to reset the statics, so the number is put back by
    // hand.
    AvatarHandle::CurrentAvatar = 0;
}

// Starts on the main menu as player 77 with avatar 3, so a test can tell a changed avatar (another
// number) from an untouched one (still 3).
class AvatarTest : public vtest::CoreTest {
protected:
    AvatarTest() {
        scenes::RegisterAll();
        config().Set("server", "base", "http://game.test");
        DataHelper::CurLanguage = "Russian";
        DataHelper::PlayerID = 77;
        AvatarHandle::CurrentAvatar = 3;
        DataHelper::BoostersUpdated = true;  // the menu's start fetches nothing to fail here
        DataHelper::CurrentScene = "Main";
        LoadScene("Main");
        Frame();
    }
    ~AvatarTest() override { AvatarHandle::CurrentAvatar = 0; }

    Buttons& Hub() { return *engine::Find("Canvas")->GetComponent<Buttons>(); }
    AvatarHandle& Handle() { return *Hub().AvatarPanel->GetComponent<AvatarHandle>(); }
    std::string OwnSprite() { return Hub().AvatarObject->GetComponent<engine::Image>()->sprite; }

    // As the player: expand the score panel, press the own avatar, pick one.
    void Choose(int n) {
        // A failed ASSERT ends this helper but not the test that called it, so the calling test
        // runs on and may report follow-up failures.
        ASSERT_TRUE(engine::ui::Click("ScoreArrow"));
        ASSERT_TRUE(engine::ui::Click("AvatarObject"));
        ASSERT_TRUE(Hub().AvatarPanelON);
        ASSERT_TRUE(engine::ui::Click("Avatar" + std::to_string(n)));
    }
};

TEST_F(AvatarTest, AConfirmedChangeShowsTheNewAvatarAndClosesThePanel) {
    server().Reply("/update_avatar.php", "OK");
    Choose(5);
    // The guard is up and the request recorded at the click itself, before any time has passed.
    EXPECT_TRUE(Handle().CoroutineStarted);
    const auto& request = server().Last("/update_avatar.php");
    ASSERT_EQ(request.fields.size(), 2u) << "no hash";
    EXPECT_EQ(request.fields[0], (std::pair<std::string, std::string>{"playerid", "77"}));
    EXPECT_EQ(request.fields[1], (std::pair<std::string, std::string>{"avatarid", "5"}));

    Advance(0.1);
    EXPECT_EQ(AvatarHandle::CurrentAvatar, 5);
    EXPECT_EQ(OwnSprite(), "avatar_5");
    EXPECT_FALSE(Handle().CoroutineStarted);
    EXPECT_FALSE(Hub().AvatarPanelON);
    // Closing has two stages: the flag drops with the reply, while the panel object stays active
    // until its delayed switch-off.
    Advance(1.3);
    EXPECT_FALSE(Hub().AvatarPanel->activeSelf());
}

// The reply is compared whole, so lower case "ok" and "OK " with a trailing blank count as
// refusals. A refusal is silent; a transport error also shows a message and writes to the log.
TEST_F(AvatarTest, AnyOtherReplyOrAnErrorChangesNothingButClosesThePanel) {
    const struct {
        FakeReply reply;
        bool message;
    } cases[] = {{FakeReply::Text("ok"), false}, {FakeReply::Text("OK "), false}, {FakeReply::Text(""), false},
                 {FakeReply::Error(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.text);
        server().On("/update_avatar.php", c.reply);
        Choose(9);
        Advance(0.1);
        EXPECT_EQ(AvatarHandle::CurrentAvatar, 3);
        EXPECT_FALSE(Hub().AvatarPanelON);
        EXPECT_FALSE(Handle().CoroutineStarted);
        EXPECT_EQ(Hub().ErrorDescrSwitchedON, c.message);
        if (c.message) {
            EXPECT_EQ(Hub().ErrorMessageText->text,
                      "Возникла ошибка при изменении статуса! \n Возможно вы не в сети!");
            EXPECT_TRUE(log().ContainsError("avatar change"));
            Hub().CloseError();
        }
        // The rounds share one scene, so the delayed switch-off has to run out before the next
        // round opens the panel again.
        Advance(1.3);
    }
}

TEST_F(AvatarTest, ASecondTapWhileAChangeIsInFlightIsIgnored) {
    // The reply is held for two seconds, so the tap on Avatar8 lands while the request for 7 is
    // still waiting. By 2.1 s one request has been counted and 7 has landed.
    server().On("/update_avatar.php", FakeReply::Text("OK").After(2));
    Choose(7);
    ASSERT_TRUE(engine::ui::Click("Avatar8"));
    Advance(2.1);
    EXPECT_EQ(server().Count("/update_avatar.php"), 1);
    EXPECT_EQ(AvatarHandle::CurrentAvatar, 7);
}

TEST_F(AvatarTest, AReplyAfterThePanelWasClosedStillLandsAndFreesTheChoice) {
    server().On("/update_avatar.php", FakeReply::Text("OK").After(3));
    Choose(11);
    // The back key closes the panel, which is switched off before the reply comes.
    eng().QueueKey(engine::Key::Escape);
    Frame();
    Advance(2);
    EXPECT_FALSE(Hub().AvatarPanel->activeSelf());
    // A frame, 2 s and 1.2 s add up to just over 3.2 s, past the reply due at 3 s. The request
    // must outlive its panel, or the guard would stay up and block later changes.
    Advance(1.2);
    EXPECT_EQ(AvatarHandle::CurrentAvatar, 11);
    EXPECT_EQ(OwnSprite(), "avatar_11");
    EXPECT_FALSE(Handle().CoroutineStarted) << "the next change may be asked for";
}

}  // namespace
