// The duel chat: the phrase panel, the player's bubble and its pause, the opponent's
// bubble, muting, the greetings and the bot's phrases.
#include "tests/duel/duel_support.h"

namespace dueltest {
namespace {

// Draws of 97: a bot of type 4 that greets with phrase 7 two seconds into riddle 1
// (GR(1, 10) = 2, chance 97 > 85) and answers 51 s in.
class ChatTest : public DuelTest {
protected:
    void SetUp() override {
        DuelTest::SetUp();
        random->Set(97);
        AvatarHandle::CurrentAvatar = 3;
        server().Reply("/pvp_find_bot.php", "BOT FINDED|501|Бот Вася|9");
    }
};

TEST_F(ChatTest, GreetingsComeFromBothAvatarsLines) {
    // Avatars 1 to 9 in order: avatar 3 greets avatar 9, avatar 9 answers avatar 3.
    std::vector<std::string> r;
    for (int a = 1; a <= 9; ++a) {
        if (a == 3) {
            for (int k = 1; k <= 9; ++k) r.push_back("3|0|2|" + std::string(k == 9 ? "Привет, девятый!" : "п") + "|g");
        } else if (a == 9) {
            r.push_back("9|0|1|Здравствуй!|Hi!");
            for (int k = 1; k <= 3; ++k) r.push_back("9|0|3|" + std::string(k == 3 ? "И тебе, третий!" : "о") + "|r");
        } else {
            r.push_back(std::to_string(a) + "|0|1|ф|f");
        }
    }
    server().Reply("/pvp_replicas.php", "DONE|" + std::to_string(r.size()) + "|" + engine::text::Join(r, "|"));
    MakeRecord();
    ASSERT_TRUE(MultiplayerSession::Find()->ReplicaLoaded);
    EnterBotDuel(2);
    GameHandler* room = Room();
    EXPECT_EQ(room->BotType, 4);
    EXPECT_EQ(room->MyMessageText->text, "Привет, девятый!");  // RR(3, 9, 2)
    EXPECT_EQ(room->OpponentMessageText->text, "И тебе, третий!");  // RR(9, 3, 3)
    EXPECT_EQ(room->MyMessageText1->text, "Ты мне не ровня!");  // avatar 3 has no phrases of its own: built in
    Advance(2.6);
    EXPECT_TRUE(Played("MyMessage", "MyMessageBigStart"));
    Advance(1);
    EXPECT_TRUE(Played("OpponentMessage", "OppMessageBigStart"));
}

TEST_F(ChatTest, PhrasePanelBubblePauseMuteAndTheBotClosingThePanel) {
    MakeRecord();
    EnterBotDuel(2);
    GameHandler* room = Room();
    ASSERT_TRUE(RiddleOpen(1, 9));
    EXPECT_EQ(room->MyMessageText7->text, "Привет!");

    // The bot's greeting two seconds in closes the open phrase panel and shows in its bubble.
    room->TurnMessagePanel();
    EXPECT_TRUE(room->MessagePanelOn);
    EXPECT_EQ(room->SayToOpponent->text, "Сказать Бот Вася");
    Advance(2.1);
    EXPECT_FALSE(room->MessagePanelOn);
    EXPECT_EQ(room->OpponentMessageText->text, "Привет!");
    EXPECT_TRUE(room->privetsaid);
    EXPECT_TRUE(log().Contains("Chance to say = 97 need = 85 say = 7"));

    // The player's phrase: the bubble shows it, and for 3.5 s no other phrase goes.
    Advance(1.2);
    room->MyMessageSend(3);
    EXPECT_EQ(room->MyMessageText->text, "Хорошая игра!");
    EXPECT_FALSE(room->MessageCanBeSent);
    room->TurnMessagePanel();
    EXPECT_FALSE(room->MessagePanelOn);
    room->MyMessageSend(4);
    EXPECT_EQ(room->MyMessageText->text, "Хорошая игра!");
    Advance(3.6);
    EXPECT_TRUE(room->MessageCanBeSent);

    // "Привет!" after the bot's own greeting gets none back.
    const int said = static_cast<int>(log().entries().size());
    room->MyMessageSend(7);
    bool answered = false;
    for (size_t i = static_cast<size_t>(said); i < log().entries().size(); ++i)
        answered = answered || log().entries()[i].text.find("Chance to say") != std::string::npos;
    EXPECT_FALSE(answered);

    // Muted, the bot's next phrase leaves the bubble as it was.
    room->MutePlayer();
    EXPECT_TRUE(Played("Avatar2", "TurnToGrey"));
    room->OpponentMessageText->text = "";
    room->ShowMessage(2);
    EXPECT_EQ(room->OpponentMessageText->text, "");
    room->MutePlayer();
    room->ShowMessage(2);
    EXPECT_EQ(room->OpponentMessageText->text, "Вот так сюрприз!");
}

TEST_F(ChatTest, BotPhraseOfAnEarlierRiddleIsNotSaid) {
    MakeRecord();
    EnterBotDuel(2);
    ASSERT_TRUE(RiddleOpen(1, 9));
    Solve();
    ASSERT_TRUE(RiddleOpen(2, 5));
    // Riddle 2's phrase is due 16 s in (GR(9, 40)); the riddle is over and the next one runs by then.
    EXPECT_TRUE(log().Contains("Chance to say = 97 need = 70 say = 2"));
    Solve();
    ASSERT_TRUE(RiddleOpen(3, 5));
    Advance(6);  // the reaction to the win has been said, and the silence after it is over
    Room()->OpponentMessageText->text = "";
    Advance(7.5);  // 16.5 s after riddle 2 began
    EXPECT_EQ(Room()->OpponentMessageText->text, "");
}

}  // namespace
}  // namespace dueltest
