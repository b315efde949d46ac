/*
 * Checks the text helpers of DataHelper: word forms for numbers, Russian and English pairs, names
 * of types, topics and filter languages, and the unescaping of server texts. Most of them read
 * DataHelper::CurLanguage at the moment of the call, so the tests switch it between checks on the
 * same input. Names a helper does not know come back unchanged, which lets callers pass text that
 * is already translated.
 */
#include <gtest/gtest.h>

#include "tests/core/CoreTest.h"

namespace {

using vtest::CoreTest;

class TextsTest : public CoreTest {};

// n = nominative, g = genitive, p = plural
struct DeclensionCase {
    int number;
    char form;
};

TEST_F(TextsTest, DeclensionPicksTheFormForTheNumberInBothLanguages) {
    // The last digit decides, except that endings 11 to 14 are plural: 22 takes the genitive, but
    // 112 the plural. The full number matters, as 101 is nominative and 111 is not. Negative
    // numbers get the plural whatever their digits, so -1 and -22 do not follow 1 and 22.
    const DeclensionCase cases[] = {{1, 'n'},   {2, 'g'},   {4, 'g'},   {5, 'p'},   {11, 'p'}, {12, 'p'},
                                    {19, 'p'},  {20, 'p'},  {21, 'n'},  {22, 'g'},  {0, 'p'},  {101, 'n'},
                                    {111, 'p'}, {112, 'p'}, {114, 'p'}, {122, 'g'}, {-1, 'p'}, {-22, 'p'}};
    auto pick = [](char f, const char* n, const char* g, const char* p) { return f == 'n' ? n : f == 'g' ? g : p; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        DataHelper::CurLanguage = "Russian";
        EXPECT_EQ(DataHelper::GetDeclensionLR(c.number, "монета", "монеты", "монет", "coinN", "coinG", "coinP"),
                  pick(c.form, "монета", "монеты", "монет"));
        DataHelper::CurLanguage = "English";
        EXPECT_EQ(DataHelper::GetDeclensionLR(c.number, "монета", "монеты", "монет", "coinN", "coinG", "coinP"),
                  pick(c.form, "coinN", "coinG", "coinP"));
        // GetDeclension takes one set of words and ignores the language: it still gives the
        // Russian forms while English is set.
        EXPECT_EQ(DataHelper::GetDeclension(c.number, "день", "дня", "дней"), pick(c.form, "день", "дня", "дней"));
    }
}

TEST_F(TextsTest, UkrainianCountsAsRussianForPairsButNotForDeclension) {
    DataHelper::CurLanguage = "Ukrainian";
    EXPECT_EQ(DataHelper::LR("Привет", "Hello"), "Привет");
    // Three different English words show which one was picked. For 2 the second form is used, from
    // the English set, although LR above chose Russian for the same language.
    EXPECT_EQ(DataHelper::GetDeclensionLR(2, "монета", "монеты", "монет", "coin", "coins", "coinz"), "coins");
    DataHelper::CurLanguage = "Belarusian";
    EXPECT_EQ(DataHelper::LR("Привет", "Hello"), "Привет");
    DataHelper::CurLanguage = "English";
    EXPECT_EQ(DataHelper::LR("Привет", "Hello"), "Hello");
}

TEST_F(TextsTest, TypeNamesMapBothWaysAndPassOthersThrough) {
    EXPECT_EQ(DataHelper::ReturnRussianType("RIDDLE"), "ЗАГАДКА");
    EXPECT_EQ(DataHelper::ReturnRussianType("QUIZ"), "ВИКТОРИНА");
    EXPECT_EQ(DataHelper::ReturnRussianType("SECRET"), "СЕКРЕТ");
    EXPECT_EQ(DataHelper::ReturnRussianType("ANY"), "ЛЮБАЯ");
    EXPECT_EQ(DataHelper::ReturnRussianType("ЗАГАДКА"), "ЗАГАДКА");
    // The comparison is exact, so lower case is not recognised.
    EXPECT_EQ(DataHelper::ReturnRussianType("riddle"), "riddle");
    EXPECT_EQ(DataHelper::ReturnEnglishType("ВИКТОРИНА"), "QUIZ");
    EXPECT_EQ(DataHelper::ReturnEnglishType("ЛЮБАЯ"), "ANY");
    EXPECT_EQ(DataHelper::ReturnEnglishType("QUIZ"), "QUIZ");

    DataHelper::CurLanguage = "Russian";
    // The argument is put in front as it stands, so the caller has to supply the comma. With ""
    // the list begins directly with the first type.
    EXPECT_EQ(DataHelper::ReturnStringType("ЛЮБАЯ,"), "ЛЮБАЯ,ЗАГАДКА,ВИКТОРИНА,СЕКРЕТ");
    DataHelper::CurLanguage = "English";
    EXPECT_EQ(DataHelper::ReturnStringType(""), "RIDDLE,QUIZ,SECRET");
    DataHelper::CurLanguage = "Ukrainian";
    // Neither language branch applies, and the prefix is dropped too.
    EXPECT_EQ(DataHelper::ReturnStringType("ANY,"), "");
}

// A topic is looked up in one list and the entry at the same index is taken from the other:
// "TRICKY" at index 1 becomes "С ПОДВОХОМ". The two lists must therefore keep the same order.
// "ANY" is in neither list and is translated separately. Each direction works in one language and
// returns its input in the other.
TEST_F(TextsTest, TopicsTranslateByPositionInTheServerLists) {
    DataHelper::TopicList = "ОБЫЧНАЯ,С ПОДВОХОМ";
    DataHelper::TopicListEnglish = "USUAL,TRICKY";

    DataHelper::CurLanguage = "English";
    EXPECT_EQ(DataHelper::ReturnRussianTopic("TRICKY"), "С ПОДВОХОМ");
    EXPECT_EQ(DataHelper::ReturnRussianTopic("ANY"), "ЛЮБАЯ");
    EXPECT_EQ(DataHelper::ReturnRussianTopic("MATHS"), "MATHS");
    EXPECT_EQ(DataHelper::ReturnRussianTopic("tricky"), "tricky");  // exact comparison
    EXPECT_EQ(DataHelper::ReturnEnglishTopic("С ПОДВОХОМ"), "С ПОДВОХОМ");  // unchanged in English
    EXPECT_EQ(DataHelper::ReturnStringTopic(), "USUAL,TRICKY");

    DataHelper::CurLanguage = "Russian";
    EXPECT_EQ(DataHelper::ReturnRussianTopic("ANY"), "ANY");
    EXPECT_EQ(DataHelper::ReturnEnglishTopic("С ПОДВОХОМ"), "TRICKY");
    EXPECT_EQ(DataHelper::ReturnEnglishTopic("ЛЮБАЯ"), "ANY");
    EXPECT_EQ(DataHelper::ReturnStringTopic(), "ОБЫЧНАЯ,С ПОДВОХОМ");

    // A topic whose translation the shorter list lacks stays as it is.
    DataHelper::TopicListEnglish = "USUAL,TRICKY,EXTRA";
    DataHelper::CurLanguage = "English";
    // "EXTRA" is at index 2, but the Russian list ends at index 1, so the index must be checked
    // before it is used.
    EXPECT_EQ(DataHelper::ReturnRussianTopic("EXTRA"), "EXTRA");
    // No lists at all.
    DataHelper::TopicList.clear();
    DataHelper::TopicListEnglish.clear();
    EXPECT_EQ(DataHelper::ReturnRussianTopic(""), "");
    EXPECT_EQ(DataHelper::ReturnStringTopic(), "");
}

TEST_F(TextsTest, LanguageFilterNamesGoToTheServerInEnglish) {
    DataHelper::CurLanguage = "Russian";
    EXPECT_EQ(DataHelper::ReturnEnglishLanguage("РУССКИЙ"), "RUSSIAN");
    EXPECT_EQ(DataHelper::ReturnEnglishLanguage("АНГЛИЙСКИЙ"), "ENGLISH");
    EXPECT_EQ(DataHelper::ReturnEnglishLanguage("ЛЮБОЙ"), "ANY");
    EXPECT_EQ(DataHelper::ReturnEnglishLanguage("ANY"), "ANY");
    DataHelper::CurLanguage = "English";
    // In English the filter names are expected to be English already, so nothing is translated.
    EXPECT_EQ(DataHelper::ReturnEnglishLanguage("РУССКИЙ"), "РУССКИЙ");
}

TEST_F(TextsTest, ServerTextsAreUnescaped) {
    // Raw strings keep the backslash and the letter as two characters, as the server sends them.
    // The doubled backslash disappears, leaving the two spaces that stood around it.
    EXPECT_EQ(DataHelper::UnescapeQuestion(R"(Первая\nвторая\rтретья \"кавычки\" и \\ слэш)"),
              "Первая\nвторая\rтретья \"кавычки\" и  слэш");
    EXPECT_EQ(DataHelper::UnescapeQuestion(R"(Что\'это)"), "Что'это");
    // Comments decode fewer sequences than questions: \n and \' are replaced, while \r and the
    // unknown \x keep their backslash.
    EXPECT_EQ(DataHelper::UnescapeComment(R"(Строка\nещё\'а \r \x)"), "Строка\nещё'а \\r \\x");
}

// With -1 in front, the second number picks the ending, and 11 is an exception to the last-digit
// rule just as in the declensions. In the last two checks the first number is used and the 7,
// which alone would give "ов", is ignored.
TEST_F(TextsTest, CountEnding) {
    EXPECT_EQ(DataHelper::ReturnStringEnding(-1, 1), "");
    EXPECT_EQ(DataHelper::ReturnStringEnding(-1, 3), "а");
    EXPECT_EQ(DataHelper::ReturnStringEnding(-1, 11), "ов");
    EXPECT_EQ(DataHelper::ReturnStringEnding(-1, 21), "");
    EXPECT_EQ(DataHelper::ReturnStringEnding(-1, 25), "ов");
    EXPECT_EQ(DataHelper::ReturnStringEnding(2.5f, 7), "а");  // 2.5 rounds to 2
    EXPECT_EQ(DataHelper::ReturnStringEnding(3.5f, 7), "а");  // 3.5 rounds to 4
}

}  // namespace
