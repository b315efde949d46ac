// The riddle search against a server that misbehaves: replies ending in a line
// feed, failing statuses, and answers no board can hold.
#include <string>

#include "play/RiddleBoard.h"
#include "tests/play/search_support.h"

namespace {

using vtest::FakeReply;

// Feeds crafted replies to the riddle search from the menu and checks where the player ends up: on
// the play screen, or still in the menu with a message.
class HostileSearchTest : public searchtest::MenuTest {
protected:
    // Builds a successful reply of 19 fields split by bars, of which only the type, answer and
    // language vary. The empty fields must stay, since they hold the later ones in position.
    std::string Hit(const std::string& type, const std::string& answer, const std::string& language) {
        return "ACCESS GRANTED|901|55|1234|" + type + "|Вопрос|" + answer + "||||0|25|ИСТОРИЯ||Анна|0|" + language +
               "|7|0";
    }
    // Installs the reply before starting the search, then lets a tenth of a second pass for it to
    // be handled.
    void Search(const std::string& reply) {
        server().Reply("/find_riddle.php", reply);
        Play();
        Advance(0.1);
    }
    // Compared as a whole, so the spaces around the line feed count.
    const std::string kNotFound =
        "Загадки с выбранными фильтрами не найдены! \n Измените пожалуйста фильтры и повторите попытку!";
};

TEST_F(HostileSearchTest, ARepliesTrailingLineFeedStillFinds) {
    Open("Main");
    for (const char* end : {"\n", "\r\n", " "}) {
        // Traces the character code (10, 13 or 32), as the character itself would be invisible in
        // a failure.
        SCOPED_TRACE(static_cast<int>(end[0]));
        // Cleared so that the 1234 of the previous round can't satisfy the check.
        DataHelper::RiddleID = 0;
        Search(searchtest::kHit + end);
        EXPECT_EQ(DataHelper::RiddleID, 1234);
        EXPECT_EQ(DataHelper::OpponentAvatarID, 7);
        EXPECT_TRUE(DataHelper::RiddlerISFRIEND);
        EXPECT_EQ(DataHelper::CurrentScene, "PlayRiddle");
        Advance(1.5);
        Open("Main");
        // Lowered by hand so that the next round begins with no search marked as running.
        ContinueGame::CoroutineStarted = false;
    }
}

TEST_F(HostileSearchTest, AFailingServerShowsTheOfflineMessage) {
    Open("Main");
    for (long status : {404L, 500L, 503L}) {
        SCOPED_TRACE(status);
        server().On("/find_riddle.php", FakeReply::Text("NOT FOUND").WithStatus(status));
        Play();
        Advance(0.1);
        EXPECT_EQ(Message(), "Возникла ошибка при получении загадки! \n Возможно вы не в сети!");
        EXPECT_FALSE(ContinueGame::CoroutineStarted);
        // Every status expects the same text, so the message is closed and given time to go before
        // the next round; otherwise a leftover could pass for a new one.
        Hub().CloseError();
        Advance(3);
    }
}

TEST_F(HostileSearchTest, AnAnswerTheBoardCannotHoldCountsAsNoneFound) {
    std::string manyLetters;  // 40 distinct Cyrillic and Latin letters, no spaces
    for (const char* l : {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "Й", "К", "Л", "М", "Н", "О", "П", "Р", "С", "Т",
                          "У", "Ф", "Х", "Ц", "Ч", "Ш", "Щ", "Ъ", "Ы", "Ь", "Э", "Ю", "Я", "Q", "W", "R", "U", "S", "D",
                          "F", "G"})
        manyLetters += l;
    std::string thousands;
    for (char32_t c = 0x4E00; c < 0x4E00 + 3000; ++c) {  // distinct ideographs, three bytes each
        // Encodes the code point as UTF-8 by hand: the top 4 bits, then 6 and 6. The first,
        // 0x4E00, becomes E4 B8 80.
        thousands += static_cast<char>(0xE0 | (c >> 12));
        thousands += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        thousands += static_cast<char>(0x80 | (c & 0x3F));
    }
    // The rows reach different limits. Thirty-one times A is one distinct letter, so only length
    // can refuse it; A to Z plus 1 is 27 characters, short enough, so only the distinct count can.
    const struct {
        const char* name;
        std::string type, answer, language;
    } refused[] = {
        {"thousands of distinct letters", "ЗАГАДКА", thousands, "RUSSIAN"},
        {"a secret too", "СЕКРЕТ", thousands, "RUSSIAN"},
        {"longer than the writing screen takes", "ЗАГАДКА", std::string(31, 'A'), "ENGLISH"},
        {"27 distinct letters in English", "ЗАГАДКА", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1", "ENGLISH"},
        {"33 distinct letters in Russian", "ЗАГАДКА", manyLetters.substr(0, 33 * 2), "RUSSIAN"},
    };
    Open("Main");
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // Without this, the refusal logged by an earlier row would satisfy the log check.
        log().Clear();
        Search(Hit(c.type, c.answer, c.language));
        EXPECT_EQ(Message(), kNotFound);
        EXPECT_TRUE(log().Contains("refused")) << "the refusal is logged";
        EXPECT_EQ(DataHelper::CurrentScene, "Main");
        Hub().CloseError();
        Advance(3);
    }
    // What the writing screen allows still plays: 30 characters, 32 letters in Russian, 26 in English.
    const struct {
        std::string answer, language;
    } accepted[] = {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ENGLISH"},
                    {std::string(30, 'A'), "ENGLISH"},
                    {manyLetters.substr(0, 30 * 2), "RUSSIAN"}};
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(RiddleBoard::WhyAnswerDoesNotFit(c.answer, c.language), "");
    }
    // Goes last because it leaves the menu, which the refused rows rely on. It takes an answer at
    // the English limit of 26 through the full search, not just the fit check.
    Search(Hit("ЗАГАДКА", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ENGLISH"));
    EXPECT_EQ(DataHelper::CurrentScene, "PlayRiddle");
}

}  // namespace
