/*
 * Tests how DataHelper keeps its offline riddles: an XML bank per language is read into riddles,
 * saved in Prefs as encoded text, picked from at random and shortened after a win. The data path
 * is LoadData, then InitializeRiddles, which stores a full list, an unsolved list and a bank
 * version for a language, then FindNewOffLineRiddle, then RemoveSolvedRiddle. The last two steps
 * are linked by shared DataHelper state: the pick leaves its index and language there, and the
 * removal uses them. So a removal needs a pick before it, and a pick reads whatever CurLanguage
 * names.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/store/Prefs.h"
#include "engine/text/Text.h"
#include "tests/core/CoreTest.h"

namespace {

using vtest::CoreTest;
using Riddle = DataHelper::Riddle;
namespace Prefs = engine::Prefs;

// A bank of n riddles; every third has no hint.
std::string Bank(int n, const std::string& prefix = "Вопрос") {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<riddles>\n";
    for (int i = 0; i < n; ++i) {
        // The spaces around the level are deliberate: the reader has to accept " 3 " as 3. Levels
        // run from 0 to 6 and then repeat, so riddle 8 gets level 1.
        xml += "  <riddle><Level> " + std::to_string(i % 7) + " </Level><Category>ОБЫЧНАЯ</Category><Text>" + prefix +
               " " + std::to_string(i) + "</Text><Answer>ОТВЕТ" + std::to_string(i) + "</Answer>";
        if (i % 3 != 0) xml += "<Tip>Подсказка " + std::to_string(i) + "</Tip>";
        xml += "</riddle>\n";
    }
    return xml + "</riddles>\n";
}

// LoadObjectFromStr throws on an empty text, so a list that should be absent is checked with
// HasKey rather than through this helper.
std::vector<Riddle> Stored(const std::string& key) { return DataHelper::LoadObjectFromStr(Prefs::GetString(key)); }

// Supplies a Russian bank of 120 riddles and an English one of 60, sizes that differ so a mix-up
// of languages shows in the counts. Tests replace a bank before calling InitializeRiddles when
// they need other contents.
class OfflineBankTest : public CoreTest {
protected:
    OfflineBankTest() {
        services().resources["SmallRiddle"] = Bank(120);
        services().resources["SmallRiddleEnglish"] = Bank(60, "Question");
        // These values outlive a single test, so they are set again for each one; otherwise the 3
        // set by the version test could reach the tests after it.
        DataHelper::CurrentVersionOffline = 2;
        DataHelper::CurrentVersionOfflineENG = 2;
    }
};

TEST_F(OfflineBankTest, FreshInstallStoresBothBanksWholeAndUnsolved) {
    DataHelper::InitializeRiddles();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("CurrentVersionOffline"), 2.0f);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("CurrentVersionOfflineENG"), 2.0f);
    // Despite its name, the FullListOfAnsweredRiddles key holds the whole bank, solved or not. On
    // a fresh install nothing is solved, so both encoded texts must match exactly.
    EXPECT_EQ(Prefs::GetString("UnAnsweredRiddles"), Prefs::GetString("FullListOfAnsweredRiddles"));
    EXPECT_EQ(Prefs::GetString("UnAnsweredRiddlesENG"), Prefs::GetString("FullListOfAnsweredRiddlesENG"));

    const auto ru = Stored("FullListOfAnsweredRiddles");
    ASSERT_EQ(ru.size(), 120u);
    // Riddle 0 has no hint because 0 % 3 is 0, and the absent Tip element is read as an empty
    // string. Riddle 8 has level 8 % 7 = 1 and keeps its hint, as 8 % 3 is 2.
    EXPECT_EQ(ru[0], Riddle(0, "ОБЫЧНАЯ", "Вопрос 0", "ОТВЕТ0", "", 50));
    EXPECT_EQ(ru[8], Riddle(1, "ОБЫЧНАЯ", "Вопрос 8", "ОТВЕТ8", "Подсказка 8", 50));
    const auto en = Stored("FullListOfAnsweredRiddlesENG");
    ASSERT_EQ(en.size(), 60u);
    EXPECT_EQ(en[59].TextOfRiddle, "Question 59");
}

TEST_F(OfflineBankTest, BankElementsAreReadWhereverTheyStand) {
    // Covers the freedom the reader must allow: riddles at different depths, children in any
    // order, a signed level, markup and CDATA inside a text, a second Answer and an empty Tip.
    services().resources["SmallRiddle"] =
        "<bank><group><riddle><Level>+3</Level><Category>ШАРАДА</Category>"
        "<Text>Мой <b>первый</b> слог<![CDATA[ & второй]]></Text><Answer>КОТ</Answer><Answer>ПЁС</Answer></riddle>"
        "</group><riddle><Category>ДЕТСКАЯ</Category><Level>-1</Level><Answer>ЁЖ</Answer><Text>Колючий</Text>"
        "<Tip></Tip></riddle></bank>";
    // The list starts with one entry to show that LoadData appends: two riddles from the bank
    // bring the size to 3, with the old entry still at index 0.
    std::vector<Riddle> list{Riddle(9, "уже", "было", "здесь", "", 50)};
    ASSERT_TRUE(DataHelper::LoadData(list, "Russian"));
    ASSERT_EQ(list.size(), 3u);
    // The text joins the pieces inside and around the nested element with the CDATA part, and the
    // first of the two answers wins.
    EXPECT_EQ(list[1], Riddle(3, "ШАРАДА", "Мой первый слог & второй", "КОТ", "", 50));
    EXPECT_EQ(list[2], Riddle(-1, "ДЕТСКАЯ", "Колючий", "ЁЖ", "", 50));
    EXPECT_TRUE(DataHelper::LoadData(list, "German"));  // no bank for it: nothing added
    EXPECT_EQ(list.size(), 3u);
}

TEST_F(OfflineBankTest, ABadBankStoresNothingForItsLanguage) {
    // One unusable riddle rejects its entire bank. A level must be a whole number, so a word or
    // 1.5 fails, although "+3" and "-1" are accepted elsewhere.
    const std::string bad[] = {
        "<r><riddle><Level>1</Level><Category>К</Category><Text>Т</Text></riddle></r>",  // no answer
        "<r><riddle><Level>три</Level><Category>К</Category><Text>Т</Text><Answer>О</Answer></riddle></r>",
        "<r><riddle><Level>1.5</Level><Category>К</Category><Text>Т</Text><Answer>О</Answer></riddle></r>",
        "<r><riddle><Level>1</Level>",  // not XML
    };
    for (const auto& xml : bad) {
        SCOPED_TRACE(xml);
        // Clearing Prefs makes every pass a first start, so the English list found below was
        // stored in this pass and not left by the previous one.
        Prefs::DeleteAll();
        services().resources["SmallRiddle"] = xml;
        DataHelper::InitializeRiddles();
        EXPECT_FALSE(Prefs::HasKey("FullListOfAnsweredRiddles"));
        EXPECT_FALSE(Prefs::HasKey("UnAnsweredRiddles"));
        // The version must stay unset along with the lists, so a failed load does not leave a
        // record of an installed bank.
        EXPECT_FALSE(Prefs::HasKey("CurrentVersionOffline"));
        EXPECT_EQ(Stored("UnAnsweredRiddlesENG").size(), 60u);  // the other language goes on
        std::vector<Riddle> list;
        EXPECT_FALSE(DataHelper::LoadData(list, "Russian"));
        EXPECT_TRUE(list.empty());
    }
    // A missing bank likewise.
    services().resources.erase("SmallRiddle");
    services().resourcesDir = "";
    std::vector<Riddle> list;
    EXPECT_FALSE(DataHelper::LoadData(list, "Russian"));
    DataHelper::CurLanguage = "Russian";
    Prefs::DeleteAll();
    DataHelper::FindNewOffLineRiddle();  // nothing to pick, nothing breaks
    EXPECT_FALSE(DataHelper::CurRiddle.has_value());
}

TEST_F(OfflineBankTest, PickIsAmongTheFirstFiftyUnsolved) {
    struct Case {
        int bankSize;
        int candidates;
    };
    // The sizes sit on both sides of the limit of 50: with 30 riddles every index can come up,
    // with 300 only 0 to 49, and with 1 only index 0.
    for (const Case c : {Case{30, 30}, Case{300, 50}, Case{1, 1}}) {
        SCOPED_TRACE(c.bankSize);
        Prefs::DeleteAll();
        services().resources["SmallRiddle"] = Bank(c.bankSize);
        DataHelper::InitializeRiddles();
        // Read once before the loop, which is valid because a pick leaves the stored list
        // unchanged, as the last check of the pass confirms. curRiddleNum is an index into this
        // list.
        const auto unsolved = Stored("UnAnsweredRiddles");
        std::set<int> seen;
        // 600 draws are meant to reach every candidate. If the draws are even, the chance of
        // missing any of 50 is about 50 * 0.98^600, or roughly 0.03 percent.
        for (int i = 0; i < 600; ++i) {
            DataHelper::FindNewOffLineRiddle();
            // The range checks are ASSERTs because the index is used on the vector right after,
            // where a value outside it would be undefined behaviour.
            ASSERT_GE(DataHelper::curRiddleNum, 0);
            ASSERT_LT(DataHelper::curRiddleNum, c.candidates);
            ASSERT_EQ(*DataHelper::CurRiddle, unsolved[DataHelper::curRiddleNum]);
            seen.insert(DataHelper::curRiddleNum);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.candidates);
        EXPECT_EQ(Prefs::GetString("UnAnsweredRiddles"), Prefs::GetString("FullListOfAnsweredRiddles"));
    }
}

TEST_F(OfflineBankTest, PickFillsTheCurrentRiddle) {
    // A bank with a single riddle makes the random pick predictable, so each field can be compared
    // exactly.
    services().resources["SmallRiddleEnglish"] =
        "<r><riddle><Level>3</Level><Category>LOGIC</Category><Text>What?</Text><Answer>THAT</Answer></riddle></r>";
    DataHelper::InitializeRiddles();
    DataHelper::CurLanguage = "English";
    DataHelper::FindNewOffLineRiddle();
    EXPECT_EQ(DataHelper::RiddleType, "OFFLINE");
    // The bank gives level 3 but 5 is expected here, so the bank's level does not reach
    // RiddleLevel unchanged.
    EXPECT_EQ(DataHelper::RiddleLevel, 5);
    EXPECT_EQ(DataHelper::CurStake, 50);
    EXPECT_EQ(DataHelper::RiddleCategory, "LOGIC");
    EXPECT_EQ(DataHelper::RiddleText, "What?");
    EXPECT_EQ(DataHelper::RiddleAnswer, "THAT");
    EXPECT_EQ(DataHelper::RiddleTip, "");
    EXPECT_EQ(DataHelper::RiddleLanguage, "ENGLISH");
    EXPECT_EQ(DataHelper::CurRiddleLanguage, "ENGLISH");

    DataHelper::CurLanguage = "Russian";
    // No new InitializeRiddles is needed after the language switch, since both languages were
    // stored at the start. Only the beginning of the text is checked because the number after it
    // depends on the draw.
    DataHelper::FindNewOffLineRiddle();
    EXPECT_EQ(DataHelper::CurRiddleLanguage, "RUSSIAN");
    EXPECT_EQ(DataHelper::RiddleText.rfind("Вопрос ", 0), 0u);
}

TEST_F(OfflineBankTest, AWinRemovesTheRiddleAndTheLastOneRefillsTheList) {
    services().resources["SmallRiddle"] = Bank(3);
    DataHelper::InitializeRiddles();
    const std::string full = Prefs::GetString("FullListOfAnsweredRiddles");

    std::set<std::string> solved;
    for (int left = 3; left > 0; --left) {
        DataHelper::FindNewOffLineRiddle();
        solved.insert(DataHelper::RiddleText);
        DataHelper::RemoveSolvedRiddle();
        // After the last win the stored text must still decode, to a list of zero riddles; an
        // empty string would make this call throw.
        const auto unsolved = Stored("UnAnsweredRiddles");
        EXPECT_EQ(static_cast<int>(unsolved.size()), left - 1);
        for (const auto& r : unsolved) EXPECT_EQ(solved.count(r.TextOfRiddle), 0u);
    }
    EXPECT_EQ(solved.size(), 3u);
    EXPECT_EQ(Prefs::GetString("FullListOfAnsweredRiddles"), full);

    // The refill belongs to the pick and not to the removal, which is why the loop above could see
    // the list at size 0.
    DataHelper::FindNewOffLineRiddle();  // every riddle solved: all of them come back
    EXPECT_EQ(Stored("UnAnsweredRiddles").size(), 3u);
    EXPECT_FALSE(DataHelper::RiddleText.empty());

    // Another language of the riddle, or a number past the end, changes nothing.
    const std::string before = Prefs::GetString("UnAnsweredRiddles");
    // The index from the last pick is still valid here, so the language alone has to stop the
    // removal.
    DataHelper::CurRiddleLanguage = "ANY";
    DataHelper::RemoveSolvedRiddle();
    DataHelper::CurRiddleLanguage = "RUSSIAN";
    // Three riddles have indexes 0 to 2, so 3 is the first value out of range.
    DataHelper::curRiddleNum = 3;
    DataHelper::RemoveSolvedRiddle();
    EXPECT_EQ(Prefs::GetString("UnAnsweredRiddles"), before);
}

TEST_F(OfflineBankTest, ANewBankVersionRebuildsTheLists) {
    DataHelper::InitializeRiddles();
    DataHelper::FindNewOffLineRiddle();
    DataHelper::RemoveSolvedRiddle();
    ASSERT_EQ(Stored("UnAnsweredRiddles").size(), 119u);

    // Same version: the stored lists stay, whatever the shipped bank holds now.
    services().resources["SmallRiddle"] = Bank(10, "Новый");
    DataHelper::InitializeRiddles();
    EXPECT_EQ(Stored("UnAnsweredRiddles").size(), 119u);
    EXPECT_EQ(Stored("FullListOfAnsweredRiddles").size(), 120u);

    // Raising the number is what triggers the rebuild. The one solved riddle comes back into play,
    // as the unsolved list is again a copy of the full one.
    DataHelper::CurrentVersionOffline = 3;
    DataHelper::InitializeRiddles();
    EXPECT_FLOAT_EQ(Prefs::GetFloat("CurrentVersionOffline"), 3.0f);
    const auto full = Stored("FullListOfAnsweredRiddles");
    ASSERT_EQ(full.size(), 10u);
    EXPECT_EQ(full[0].TextOfRiddle, "Новый 0");
    EXPECT_EQ(Prefs::GetString("UnAnsweredRiddles"), Prefs::GetString("FullListOfAnsweredRiddles"));
    EXPECT_EQ(Stored("FullListOfAnsweredRiddlesENG").size(), 60u);
}

TEST_F(OfflineBankTest, AMissingUnsolvedListIsRefilledFromTheStoredFullList) {
    DataHelper::InitializeRiddles();
    // Two riddles that the shipped bank does not contain reveal which source was used for the
    // refill. The stored version still matches, so it gives no reason to rebuild.
    const std::vector<Riddle> mine{Riddle(1, "К", "Свой", "ОТВЕТ", "", 50), Riddle(2, "", "", "", "", 50)};
    Prefs::SetString("FullListOfAnsweredRiddles", DataHelper::SaveObjectToStr(mine));
    Prefs::DeleteKey("UnAnsweredRiddles");
    DataHelper::InitializeRiddles();
    EXPECT_EQ(Stored("FullListOfAnsweredRiddles"), mine);  // not rebuilt from the shipped bank
    EXPECT_EQ(Stored("UnAnsweredRiddles"), mine);
}

TEST_F(OfflineBankTest, ListsReadBackWholeAndIgnoreWhatFollows) {
    const std::vector<Riddle> list{Riddle(-4, "", "Текст с \"кавычками\" и |чертой|", "", "", 0),
                                   Riddle(7, "ОБЫЧНАЯ", "две\nстроки", "ДВА СЛОВА", "подсказка", 50)};
    const std::string text = DataHelper::SaveObjectToStr(list);
    EXPECT_EQ(DataHelper::LoadObjectFromStr(text), list);
    // The zeros are added to the decoded bytes, so the result is still valid Base64 and the reader
    // has to stop after the last riddle by itself.
    const std::string padded = engine::text::Base64Encode(*engine::text::Base64Decode(text) + std::string(16, '\0'));
    EXPECT_EQ(DataHelper::LoadObjectFromStr(padded), list);
    EXPECT_TRUE(DataHelper::LoadObjectFromStr(DataHelper::SaveObjectToStr({})).empty());

    try {
        DataHelper::LoadObjectFromStr("");
        ADD_FAILURE() << "an empty text must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("_data is null or empty"), std::string::npos);
    }
}

// Texts that are not a stored list of ours, each in its own way.
std::vector<std::string> DamagedLists() {
    const std::string good = *engine::text::Base64Decode(
        DataHelper::SaveObjectToStr({Riddle(1, "К", "Вопрос", "ОТВЕТ", "П", 50), Riddle(2, "К", "В", "О", "", 50)}));
    auto b64 = [](const std::string& bytes) { return engine::text::Base64Encode(bytes); };
    // These edits rely on fixed offsets in the saved bytes: the count at 4 to 7, the first text's
    // length from 16 and its characters from 20. A change to the saved format means moving them.
    // 0xFF never occurs in valid UTF-8.
    std::string hugeCount = good;
    hugeCount[4] = hugeCount[5] = hugeCount[6] = hugeCount[7] = '\xff';
    std::string longText = good;
    longText[16] = '\x7f';  // the first text claims more bytes than there are
    std::string notUtf8 = good;
    notUtf8[20] = '\xff';
    // Apart from the first entry, the damage sits beneath valid Base64, so it gets past decoding
    // and must be noticed by the list reader. The six-byte piece ends in the middle of the count.
    return {
        "это не Base64 !!!",
        b64("some other bytes"),
        b64(good.substr(0, good.size() - 3)),  // cut short
        b64(good.substr(0, 6)),
        b64(hugeCount),
        b64(longText),
        b64(notUtf8),
    };
}

TEST_F(OfflineBankTest, ADamagedStoredListIsRebuiltAndNothingElseIsTouched) {
    for (const std::string& damaged : DamagedLists()) {
        SCOPED_TRACE(damaged);
        Prefs::DeleteAll();
        DataHelper::InitializeRiddles();
        // The score and the English list stand for unrelated data that a repair of the Russian
        // lists must leave alone.
        Prefs::SetInt("Score", 77);
        const std::string english = Prefs::GetString("UnAnsweredRiddlesENG");

        // Both lists damaged: the start of offline play makes them again from the bank.
        Prefs::SetString("FullListOfAnsweredRiddles", damaged);
        Prefs::SetString("UnAnsweredRiddles", damaged);
        // The stored version is already current, so only the unreadable lists can cause this
        // rebuild.
        DataHelper::InitializeRiddles();
        EXPECT_EQ(Stored("FullListOfAnsweredRiddles").size(), 120u);
        EXPECT_EQ(Stored("UnAnsweredRiddles").size(), 120u);

        // Damaged after the start: the pick copes as well.
        Prefs::SetString("FullListOfAnsweredRiddles", damaged);
        Prefs::SetString("UnAnsweredRiddles", damaged);
        DataHelper::CurLanguage = "Russian";
        DataHelper::FindNewOffLineRiddle();
        EXPECT_EQ(DataHelper::RiddleType, "OFFLINE");
        EXPECT_EQ(Stored("FullListOfAnsweredRiddles").size(), 120u);
        EXPECT_EQ(Stored("UnAnsweredRiddles").size(), 120u);

        // Only the unsolved list damaged: it is refilled from the full list; a win on it is harmless.
        Prefs::SetString("UnAnsweredRiddles", damaged);
        // The removal meets an unreadable list and must neither throw nor take a riddle away; the
        // following pick then restores 120, not 119.
        DataHelper::RemoveSolvedRiddle();
        DataHelper::FindNewOffLineRiddle();
        EXPECT_EQ(Stored("UnAnsweredRiddles").size(), 120u);

        EXPECT_EQ(Prefs::GetInt("Score"), 77);
        EXPECT_EQ(Prefs::GetString("UnAnsweredRiddlesENG"), english);
        // Repairing damaged lists is expected to leave no error in the log.
        EXPECT_FALSE(log().ContainsError());
    }
}

}  // namespace
