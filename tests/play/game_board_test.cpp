// The riddle game's board and hints: the tile count and letters, boards that must not
// hang or overflow, the question text, and each hint bought at its price.
#include "tests/play/game_support.h"

#include <map>

#include "engine/ui/Ui.h"
#include "play/RiddleBoard.h"

namespace gametest {
namespace {

namespace txt = engine::text;

// In UTF-8 the letters А to Я are two bytes each and run in byte order from D0 90 to D0 AF, so
// comparing strings works for them. Ё is D0 81, before А, and needs its own test. The size check
// turns away longer strings such as "АБ", which also sort between the two ends.
bool IsCyrillicUpper(const std::string& ch) { return ch == "Ё" || (ch >= "А" && ch <= "Я" && ch.size() == 2); }

// ---------------------------------------------------------------- tile count

TEST(RiddleBoardSize, TileCountFollowsLengthLevelAndLanguage) {
    // The count goes through two stages: wanted is what length and level ask for, and tiles is
    // what is left once that number has been fitted into rows and columns.
    struct Case {
        int letters, level;
        const char* language;
        int wanted, rows, columns, tiles;
    };
    // Wanted is letters times level, held between 16 and 32 for Russian or 26 for the others: 3 x
    // 4 = 12 rises to 16, 20 x 4 = 80 falls to 32, 9 x 3 = 27 falls to 26. The grid then rounds
    // up, so 16 becomes 3 x 6 = 18 tiles. English stops at its 26 letters even in a grid of 4 x 7
    // = 28 cells, while an unlisted language fills all 28.
    const std::vector<Case> cases = {
        {3, 4, "RUSSIAN", 16, 3, 6, 18}, {5, 4, "RUSSIAN", 20, 4, 5, 20}, {8, 4, "RUSSIAN", 32, 4, 8, 32},
        {20, 4, "RUSSIAN", 32, 4, 8, 32}, {7, 3, "ENGLISH", 21, 4, 6, 24}, {9, 3, "ENGLISH", 26, 4, 7, 26},
        {0, 3, "ENGLISH", 16, 3, 6, 18},  {9, 3, "GERMAN", 26, 4, 7, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.letters) + " letters, " + c.language);
        const RiddleBoard::Size s = RiddleBoard::TileCount(c.letters, c.level, c.language);
        EXPECT_EQ(s.wanted, c.wanted);
        EXPECT_EQ(s.rows, c.rows);
        EXPECT_EQ(s.columns, c.columns);
        EXPECT_EQ(s.tiles, c.tiles);
    }
}

// The Russian alphabet is the 32 letters А to Я with Ё appended, which is why Я stands at index 31
// and Ё comes last. A known language decides by itself: ENGLISH gives Latin letters even for the
// answer "КОТ".
TEST(RiddleBoardSize, FillerAlphabets) {
    const auto ru = RiddleBoard::FillerAlphabet("RUSSIAN", "");
    ASSERT_EQ(ru.size(), 33u);
    EXPECT_EQ(ru.front(), "А");
    EXPECT_EQ(ru[31], "Я");
    EXPECT_EQ(ru.back(), "Ё");
    const auto en = RiddleBoard::FillerAlphabet("ENGLISH", "КОТ");
    ASSERT_EQ(en.size(), 26u);
    EXPECT_EQ(en.front(), "A");
    EXPECT_EQ(en.back(), "Z");
    // Another language: the letters of the answer's script.
    EXPECT_EQ(RiddleBoard::FillerAlphabet("ANY", "КОТ").size(), 33u);
    EXPECT_EQ(RiddleBoard::FillerAlphabet("ANY", "CAT").size(), 26u);
}

// ---------------------------------------------------------------- the board on the play screen

TEST_F(RiddleGameTest, RussianBoardHoldsTheAnswerLettersOnceAmongDistinctFillers) {
    for (const bool alphabetical : {true, false}) {
        SCOPED_TRACE(alphabetical ? "alphabetical" : "shuffled");
        // Both passes run inside one test, so the state is reset first and the order chosen before
        // Play builds the board.
        ResetState();
        DataHelper::UseAlpabetOrder = alphabetical;
        GameControl* g = Play();
        EXPECT_EQ(g->Level, 4);
        // Three letters at level 4 ask for 12 tiles, raised to 16, and that gives 3 rows of 6.
        EXPECT_EQ(g->OptmumRow, 3);
        EXPECT_EQ(g->pVariants->GetComponent<engine::GridLayoutGroup>()->constraintCount, 6);
        const auto letters = TileLetters();
        ASSERT_EQ(letters.size(), 18u);
        EXPECT_EQ(std::set<std::string>(letters.begin(), letters.end()).size(), 18u);
        for (const char* l : {"К", "О", "Т"}) EXPECT_EQ(std::count(letters.begin(), letters.end(), l), 1) << l;
        for (const auto& l : letters) EXPECT_TRUE(IsCyrillicUpper(l)) << l;
        for (const auto& t : g->vBlocks) {
            const auto* tile = t->GetComponent<LetterVariant>();
            EXPECT_EQ(tile->right, tile->letter == "К" || tile->letter == "О" || tile->letter == "Т");
            // A right tile lists the slots that want its letter. The letters of КОТ occur once
            // each, so the list has one entry, and a filler has none. The tile's aBlocks, by
            // contrast, has all three slots whether the tile is right or wrong.
            EXPECT_EQ(tile->RightLettersList.size(), tile->right ? 1u : 0u);
            EXPECT_EQ(tile->aBlocks.size(), 3u);
        }
        if (alphabetical) {
            auto sorted = letters;
            // The order has to be compared by language rules: by plain bytes Ё would come before А
            // instead of standing next to Е.
            std::sort(sorted.begin(), sorted.end(),
                      [](const std::string& a, const std::string& b) { return txt::Compare(a, b, "ru") < 0; });
            EXPECT_EQ(letters, sorted);
        }
    }
}

TEST_F(RiddleGameTest, ShuffleMovesEveryLetter) {
    // Sattolo's shuffle: no letter keeps the place it had before.
    const std::string answer = "КОТ";
    // The shuffle is random, so one round proves little. An even shuffle of three letters leaves
    // some letter in place in 4 of its 6 orders, and its chance of passing twenty rounds is one in
    // three to the twentieth power.
    for (int round = 0; round < 20; ++round) {
        RiddleBoard::Size size = RiddleBoard::TileCount(3, 4, "RUSSIAN");
        size.tiles = 3;  // only the answer letters: their places before the shuffle are known
        const auto letters = RiddleBoard::TileLetters(answer, size, "RUSSIAN", false);
        ASSERT_EQ(letters.size(), 3u);
        EXPECT_NE(letters[0], "К");
        EXPECT_NE(letters[1], "О");
        EXPECT_NE(letters[2], "Т");
    }
}

TEST_F(RiddleGameTest, BoardsThatCouldHangOrOverflowStayPlayable) {
    struct Case {
        const char* name;
        std::string language;
        std::string answer;
        std::string type;
    };
    // These answers strain the limits of the tile count. The Russian one has 33 different letters
    // against a ceiling of 32, and the English one has 28 different characters against 26, since
    // its digits are not in the filler alphabet. In both the board has to grow so that no answer
    // letter is left out.
    const std::vector<Case> cases = {
        // 9 letters at level 3 want 28 tiles, more than the 26 Latin letters.
        {"unknown language, latin answer", "GERMAN", "SCHNITZEL", kLetter},
        {"unknown language, cyrillic answer", "ANY", "ЩИ ДА КАША", kLetter},
        {"more distinct letters than tiles", "RUSSIAN", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", kLetter},
        {"english answer with digits", "ENGLISH", "ABCDEFGHIJKLMNOPQRSTUVWXYZ42", kSecret},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        DataHelper::CurRiddleLanguage = c.language;
        DataHelper::RiddleAnswer = c.answer;
        DataHelper::RiddleGameType = c.type;
        GameControl* g = Play();
        const auto letters = TileLetters();
        // A repeated tile here would mean the fillers ran out and were drawn a second time.
        EXPECT_EQ(std::set<std::string>(letters.begin(), letters.end()).size(), letters.size());
        for (const auto& ch : txt::Chars(c.answer))
            if (ch != " ") {
                EXPECT_EQ(std::count(letters.begin(), letters.end(), ch), 1) << ch;
            }
        const int columns = g->pVariants->GetComponent<engine::GridLayoutGroup>()->constraintCount;
        // The grid may have spare cells but not too few, or tiles would run past the rows the
        // layout was sized for.
        EXPECT_GE(columns * g->OptmumRow, static_cast<int>(letters.size()));
        // Played to the end.
        std::string distinct;
        for (const auto& ch : txt::Chars(c.answer))
            if (ch != " " && !txt::Contains(distinct, ch)) distinct += ch;
        // A secret uncovers a letter in all its places at one press, so the distinct letters are
        // enough. The letter game fills one slot per press: "ЩИДАКАША" presses the single А tile
        // three times, so a tile has to stay usable after it has been placed.
        Tap(c.type == kSecret ? distinct : txt::ReplaceAll(c.answer, " ", ""));
        EXPECT_TRUE(g->GameFinished);
        EXPECT_TRUE(g->Win);
    }
}

TEST_F(RiddleGameTest, AnswerWithSpacesAndBreaks) {
    // The answer has two kinds of break: a backslash followed by n as two characters, and a real
    // newline inside the last word. Both vanish without leaving a space, so "ПЁ" and "С" join into
    // "ПЁС".
    DataHelper::RiddleAnswer = "КОТ И\\n ПЁ\nС";
    GameControl* g = Play();
    EXPECT_EQ(g->FullSLOVO, "КОТ И ПЁС");
    EXPECT_EQ(g->SLOVO, "КОТИПЁС");
    EXPECT_EQ(g->SlovoLenght, 7);
    EXPECT_EQ(DataHelper::SlovoLenght, 7);
    // The slots follow the full text with its spaces, 9 of them, while SlovoLenght counts the 7
    // letters. A slot's index also counts the blanks, so the last С is at 8.
    ASSERT_EQ(g->aBlocks.size(), 9u);
    EXPECT_TRUE(g->aBlocks[3]->GetComponent<LetterAnswer>()->isBlank);
    EXPECT_EQ(g->aBlocks[8]->GetComponent<LetterAnswer>()->index, 8);
    // The presses have no spaces in them, so placing a letter must step over the blank slots by
    // itself.
    Tap("КОТИПЁС");
    EXPECT_TRUE(g->Win);
}

// Counts characters, not bytes: a Cyrillic letter takes two bytes, so size() would call a row full
// at half its width.
size_t CharCount(const std::string& s) { return engine::text::Length(s); }

TEST(RiddleBoardSize, LongAnswersBreakBetweenWordsAndCentreEachRow) {
    // The key of padBefore is a character's index in the answer, spaces included, and its value is
    // the number of empty cells put in front of that character. Cells after the final character
    // have no character to hang on, so they are counted in padAfterLast.
    struct Case {
        const char* answer;
        int columns;
        std::map<int, int> padBefore;
        int padAfterLast;
    };
    // The space that ends a row stays in it, so "ОДИН ДВА ТРИ " makes 13 columns although its
    // words take 12. ЧЕТЫРЕ then leaves 7 cells free, 3 before and 4 after, the odd one going to
    // the right. In the last case "A BB " is 5 of 11 cells: 3 go before index 0, and the 3 that
    // close its row are counted before index 5, where the next row begins.
    const Case cases[] = {
        {"КОТ", 3, {}, 0},
        {"ЧЁРНАЯ КОШКА", 12, {}, 0},  // twelve fit on one row
        // "ДВАДЦАТЬ " then "ЧЕТЫРЕ" centred under it: one empty cell before, two after.
        {"ДВАДЦАТЬ ЧЕТЫРЕ", 9, {{9, 1}}, 2},
        {"ОДИН ДВА ТРИ ЧЕТЫРЕ", 13, {{13, 3}}, 4},
        // A word longer than a row is cut at twelve; the rest is centred on the next.
        {"ПРЕВОСХОДИТЕЛЬНО", 12, {{12, 4}}, 4},
        {"A BB CCCCCCCCCCC", 11, {{0, 3}, {5, 3}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const auto rows = RiddleBoard::LaySlotRows(engine::text::Chars(c.answer));
        EXPECT_EQ(rows.columns, c.columns);
        std::map<int, int> pads;
        // Entries of zero are dropped on both sides, so a map that records "no padding" explicitly
        // equals one that leaves the key out.
        for (const auto& [at, n] : rows.padBefore)
            if (n > 0) pads[at] = n;
        std::map<int, int> want;
        for (const auto& [at, n] : c.padBefore)
            if (n > 0) want[at] = n;
        EXPECT_EQ(pads, want);
        EXPECT_EQ(rows.padAfterLast, c.padAfterLast);
    }
}

TEST_F(RiddleGameTest, ATwoWordAnswerFillsTwoRowsAndStillWins) {
    DataHelper::RiddleAnswer = "ДВАДЦАТЬ ЧЕТЫРЕ";
    GameControl* g = Play();
    // The rows are read from the parent's children and not from aBlocks, because the spacers that
    // centre a row are children of the box but not answer slots.
    engine::GameObject* box = g->aBlocks.front()->parent();
    auto* grid = box->GetComponent<engine::GridLayoutGroup>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->constraintCount, 9);
    std::vector<std::string> rows(1);
    for (const auto& child : box->children()) {
        // The grid wraps by count alone, so a new row begins once the current one has as many
        // characters as there are columns.
        if (static_cast<int>(CharCount(rows.back())) == grid->constraintCount) rows.emplace_back();
        const auto* slot = child->GetComponent<LetterAnswer>();
        // The spacer is tested by name before the slot is looked at. Nothing has been pressed yet,
        // so the letter read here is the one the slot expects, not one the player placed.
        rows.back() += child->name == "RowSpacer" ? "." : slot && slot->isBlank ? "_" : slot->letter;
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"ДВАДЦАТЬ_", ".ЧЕТЫРЕ.."}));
    Tap("ДВАДЦАТЬЧЕТЫРЕ");
    EXPECT_TRUE(g->Win);
}

TEST_F(RiddleGameTest, QuestionTextIsUnescaped) {
    // In the riddle text the two-character sequences for newline, carriage return and quote become
    // the real characters, and an unknown one such as \x just loses its backslash. The result is
    // written back to DataHelper as well as shown. The tip is not converted, and its backslash
    // stays on screen.
    DataHelper::RiddleText = "Кто\\nэто?\\r\\'Кот\\' \\x";
    DataHelper::RiddleTip = "как \\n есть";
    GameControl* g = Play();
    EXPECT_EQ(DataHelper::RiddleText, "Кто\nэто?\r'Кот' x");
    EXPECT_EQ(TextOf(g->pTextOfRiddle), "Кто\nэто?\r'Кот' x");
    EXPECT_EQ(TextOf(g->TIP_TEXT), "как \\n есть");
}

// ---------------------------------------------------------------- hint prices

TEST_F(RiddleGameTest, HintPricesFollowStakePerkAndAchievements) {
    struct Case {
        const char* name;
        int stake;
        float costDecrease;
        bool tayni, lightway;
        int letter, word, tip, wrongLetters, wrongAnswer;
    };
    // At stake 50 a letter and the wrong letters cost half the stake, the word three times it, the
    // tip a quarter and a wrong answer one and a half times. Fractions are dropped: the tip is 12,
    // not 12.5, and at stake 1 a letter is 0 and a wrong answer 1. With the achievement in the
    // second row a letter costs 21, one less than the wrong letters, though both start from 25.
    // The third row lowers the word alone, from 150 to 135.
    const std::vector<Case> cases = {
        {"stake 50", 50, 0, false, false, 25, 150, 12, 25, 75},
        {"ten percent off, secrets of generations", 50, 10, true, false, 21, 135, 11, 22, 68},
        {"easy way", 50, 0, false, true, 25, 135, 12, 25, 75},
        {"stake 1", 1, 0, false, false, 0, 3, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetState();
        DataHelper::CurStake = c.stake;
        DataHelper::StartCostDecrease = c.costDecrease;
        // The Start value is set first and then refreshed, before Play, since the game works out
        // its prices when it starts.
        DataHelper::RefreshStats();
        AchievementData::Achieve_Tayni = c.tayni;
        AchievementData::Achieve_Lightway = c.lightway;
        GameControl* g = Play();
        EXPECT_EQ(g->NewCostOfOpenLetter, c.letter);
        EXPECT_EQ(g->NewCostOfOpenWord, c.word);
        EXPECT_EQ(g->NewCostOfTipShow, c.tip);
        EXPECT_EQ(g->NewCostOfRemoveWrongLetter, c.wrongLetters);
        EXPECT_EQ(g->NewCostOfRemoveOneVariant, c.wrongAnswer);
        EXPECT_EQ(TextOf(g->CostOfOpenLetter_TEXT), "Открыть букву: " + std::to_string(c.letter));
        EXPECT_EQ(TextOf(g->CostOfOpenWord_TEXT), "Открыть слово: " + std::to_string(c.word));
    }
}

// ---------------------------------------------------------------- the hints bought

class HintTest : public RiddleGameTest {
protected:
    // The stake is set after the base fixture has prepared its state, which plays at 40. Calling
    // ResetState inside one of these tests would put the prepared state back, and the prices below
    // would no longer hold.
    void SetUp() override {
        RiddleGameTest::SetUp();
        DataHelper::CurStake = 50;
    }
    // Opens the hint panel and presses a hint, then lets its save come back.
    void Buy(const std::string& button) {
        GameControl* g = Game();
        // HelpButton is a toggle, so it is pressed only while the panel is closed; a second press
        // would shut the panel before the hint could be bought.
        if (!g->HelpPanelSwitchedON) engine::ui::Click("HelpButton");
        ASSERT_TRUE(g->HelpPanelSwitchedON);
        ASSERT_TRUE(engine::ui::Click(button)) << button;
        Advance(0.1);
    }
};

TEST_F(HintTest, LetterTipAndWordAtTheirPrices) {
    DataHelper::RiddleTip = "пушистый";
    GameControl* g = Play();
    engine::ui::Click("HelpButton");
    EXPECT_TRUE(Shown(g->HelpPanel));
    EXPECT_TRUE(Shown(g->ScorePanelLite));
    EXPECT_EQ(TextOf(g->ScorePanelLite_TEXT), "Доступно: 1000");
    EXPECT_TRUE(LearningGame::HintsOn);
    EXPECT_TRUE(Shown(g->CostOfTipShow_TEXT));
    EXPECT_EQ(TextOf(g->CostOfTipShow_TEXT), "Показать подсказку: 12");
    EXPECT_FALSE(Shown(g->CostOfRemoveWrongLetter_TEXT));
    EXPECT_FALSE(Shown(g->CostOfRemoveWrongVariant_TEXT));

    Buy("OpenLetterButton");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"К", "", ""}));
    EXPECT_EQ(DataHelper::CurSlovoAnswered, "К");
    // The score falls by one price at a time: 1000 - 25 = 975, then 12 for the tip gives 963, then
    // 150 for the word gives 813. The word costs its full price although one letter is already
    // open.
    EXPECT_EQ(DataHelper::Score, 975);
    EXPECT_FALSE(g->HelpPanelSwitchedON);  // a hint closes the panel
    // The flag drops at once, but the panel object stays active for half a second while it closes,
    // so the test waits past that before looking at it.
    Advance(0.6);
    EXPECT_FALSE(Shown(g->HelpPanel));

    Buy("ShowTipButton");
    EXPECT_TRUE(g->TIPPanelSwitchedON);
    EXPECT_TRUE(Shown(g->TIPPanel));
    EXPECT_EQ(TextOf(g->TIP_TEXT), "пушистый");
    EXPECT_EQ(DataHelper::Score, 963);
    g->Help();  // the hint text closes first
    EXPECT_FALSE(g->TIPPanelSwitchedON);
    Advance(0.6);

    Buy("OpenWordButton");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"К", "О", "Т"}));
    EXPECT_EQ(DataHelper::Score, 813);
    ASSERT_TRUE(g->GameFinished);
    // Each purchase sends its own score, and the win adds level progress alone. A score save after
    // that would mean coins had been paid for a bought word.
    EXPECT_EQ(Saves("/save_info.php"),
              (std::vector<std::string>{"score=975", "score=963", "score=813", "CurrentLevelProgress=50"}));
    // TimeIsMoney records the coins spent on each hint, here 25, 12 and 150. Lightway and Tayni
    // come on top of the five entries that a win without hints sends.
    EXPECT_EQ(Saves("/save_achieve_progress.php"),
              (std::vector<std::string>{"TimeIsMoney=25", "TimeIsMoney=12", "TimeIsMoney=150", "Overmind=1",
                                        "CheredaPobed=1", "Potok=1", "Lightway=1", "Tayni=1", "Genius=1",
                                        "Allknown=1"}));
    const auto report = server().Last("/solve_riddle.php");
    // Opening the word is reported in its own field and does not add to the count of opened
    // letters, which stays at 1. It also brings newcurstake down to 0.
    EXPECT_EQ(Field(report, "helppointsused"), "1");
    EXPECT_EQ(Field(report, "tipused"), "1");
    EXPECT_EQ(Field(report, "openwordused"), "1");
    EXPECT_EQ(Field(report, "newcurstake"), "0");
    Advance(2);
    // Open the word wins no coins; the level points still grow by the stake.
    EXPECT_FALSE(Shown(g->CoinsWinResult_TEXT));
    EXPECT_EQ(TextOf(g->CoinsWinResult_TEXT), "0");
    EXPECT_TRUE(Shown(g->MidProgressLevel));
    EXPECT_EQ(TextOf(g->MidProgressLevel_TEXT), "+50");
    EXPECT_EQ(DataHelper::Score, 813);
    EXPECT_EQ(DataHelper::CurrentLevelPoints, 50);
}

TEST_F(HintTest, RemoveWrongLettersEmptiesWrongSlotsAndDropsOneWrongTile) {
    GameControl* g = Play();
    // Slots fill from the left, so the wrong letter lands in the first and О in the second, where
    // it belongs. The board then has one mistake and one right letter to tell apart.
    engine::ui::Click(WrongTile());
    engine::ui::Click(Tile("О"));
    Frame();
    const auto placed = Slots();
    EXPECT_NE(placed[0], "К");
    EXPECT_EQ(placed[1], "О");
    int wrongShown = 0;
    // Counted after the two presses and compared with a count after the hint, so the difference
    // shows what the hint alone removed.
    for (const auto& t : g->vBlocks) wrongShown += t->activeSelf() && !t->GetComponent<LetterVariant>()->right;

    engine::ui::Click("HelpButton");
    EXPECT_EQ(TextOf(g->CostOfRemoveWrongLetter_TEXT), "Убрать лишние буквы: 25");
    Buy("RemoveWrongLetterButton");
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "О", ""}));
    EXPECT_EQ(DataHelper::CurSlovoAnswered, "О");
    int nowShown = 0;
    for (const auto& t : g->vBlocks) nowShown += t->activeSelf() && !t->GetComponent<LetterVariant>()->right;
    EXPECT_EQ(nowShown, wrongShown - 1);
    EXPECT_EQ(DataHelper::Score, 975);
    EXPECT_EQ(g->removewronglettersused, 1);

    // Nothing wrong on the board: it still costs and still drops a wrong tile.
    Buy("RemoveWrongLetterButton");
    EXPECT_EQ(DataHelper::Score, 950);
    // О is still in the middle slot, so К and Т have to go to the free slots on either side of it.
    Tap("КТ");
    EXPECT_TRUE(g->Win);
    // A finished game sells no hints.
    g->UseOpenLetter();
    g->RemoveWrongLetters();
    Advance(0.2);
    EXPECT_EQ(DataHelper::Score, 950);
}

TEST_F(HintTest, QuizRemovesWrongAnswersAndTheLastOneWins) {
    DataHelper::RiddleGameType = kQuiz;
    DataHelper::RiddleAnswer = "а";
    DataHelper::RiddleAnswer2 = "б";
    DataHelper::RiddleAnswer3 = "в";
    DataHelper::RiddleAnswer4 = "г";
    DataHelper::RiddleCorrectAnswer = 4;
    GameControl* g = Play();
    // The answers rise one after another, 0.2 s apart, so a second is enough for all four to be in
    // place before the panel is used.
    Advance(1);
    engine::ui::Click("HelpButton");
    EXPECT_FALSE(Shown(g->CostOfOpenLetter_TEXT));
    EXPECT_EQ(TextOf(g->CostOfRemoveWrongVariant_TEXT), "Убрать вариант: 75");
    EXPECT_FALSE(Shown(g->CostOfRemoveWrongLetter_TEXT));
    for (int k = 1; k <= 3; ++k) {
        Buy("RemoveVariantButton");
        EXPECT_EQ(static_cast<int>(g->WrongVariants.size()), 3 - k);
        EXPECT_EQ(DataHelper::Score, 1000 - 75 * k);
    }
    Advance(0.5);
    // No answer was clicked. Once the third purchase empties WrongVariants, the game counts the
    // remaining answer as found and ends as a win.
    EXPECT_TRUE(g->GameFinished);
    EXPECT_TRUE(g->Win);
    // Removed quiz answers are reported in the same field as removed wrong letters.
    EXPECT_EQ(Field(server().Last("/solve_riddle.php"), "removewronglettersused"), "3");
}

TEST_F(HintTest, FreeFirstHintsAndTheLimitOfHints) {
    // One hint is free and two letters may be opened at most. The free one covers removing wrong
    // letters too, so both captions show 0 until it is spent.
    DataHelper::StartUnBurnedHelpPoint = 1;
    DataHelper::StartMaxHelpPoints = 2;
    DataHelper::RefreshStats();
    DataHelper::RiddleAnswer = "МОЛОКО";
    GameControl* g = Play();
    engine::ui::Click("HelpButton");
    EXPECT_EQ(TextOf(g->CostOfOpenLetter_TEXT), "Открыть букву: 0");
    EXPECT_EQ(TextOf(g->CostOfRemoveWrongLetter_TEXT), "Убрать лишние буквы: 0");
    Buy("OpenLetterButton");
    EXPECT_EQ(DataHelper::Score, 1000);
    EXPECT_EQ(server().Count("/save_info.php"), 0);  // a free hint sends no save
    EXPECT_EQ(TextOf(g->CostOfOpenLetter_TEXT), "Открыть букву: 25");
    Buy("OpenLetterButton");
    EXPECT_EQ(DataHelper::Score, 975);
    // Outside a secret a hint fills a single slot: the О opened here appears in the second place
    // but not in the fourth or sixth, though МОЛОКО has it there too.
    EXPECT_EQ(Slots(), (std::vector<std::string>{"М", "О", "", "", "", ""}));
    // Two letters is the limit: the caption goes and the hint does nothing.
    engine::ui::Click("HelpButton");
    EXPECT_FALSE(Shown(g->CostOfOpenLetter_TEXT));
    g->UseOpenLetter();
    Advance(0.2);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"М", "О", "", "", "", ""}));
    // The free letter counts toward the limit just as the paid one does.
    EXPECT_EQ(g->helppointsused, 2);
}

TEST_F(HintTest, HintsNeedTheCoinsAndAnEmptySlot) {
    // Twenty coins are below the 25 for a letter and the 150 for the word, so both calls must
    // leave slots and score alone and send no save.
    DataHelper::Score = 20;
    GameControl* g = Play();
    g->UseOpenLetter();  // 25
    g->UseOpenWord();    // 150
    Advance(0.2);
    EXPECT_EQ(Slots(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(server().Count("/save_info.php"), 0);

    DataHelper::Score = 1000;
    Tap("ТТТ");  // every slot filled, the word wrong
    g->UseOpenLetter();
    Advance(0.2);
    // With no empty slot the hint is refused before it is counted or charged, although the coins
    // are there.
    EXPECT_EQ(g->helppointsused, 0);
    EXPECT_EQ(DataHelper::Score, 1000);
}

TEST_F(HintTest, HintPanelsCloseAfterHalfASecondUnlessReopened) {
    DataHelper::RiddleTip = "пушистый";
    GameControl* g = Play();
    engine::ui::Click("HelpButton");
    engine::ui::Click("HelpButton");
    EXPECT_FALSE(g->HelpPanelSwitchedON);
    EXPECT_FALSE(LearningGame::HintsOn);
    Advance(0.2);
    engine::ui::Click("HelpButton");  // reopened before the switch-off
    // This is 0.8 s after the panel was closed, later than the half second at which that closing
    // would have hidden it. Had the reopening not called it off, the panel would vanish while its
    // flag still said open.
    Advance(0.6);
    EXPECT_TRUE(Shown(g->HelpPanel));
    EXPECT_TRUE(g->HelpPanelSwitchedON);
    // The end of the game closes both panels.
    Tap("КОТ");
    EXPECT_FALSE(g->HelpPanelSwitchedON);
    Advance(0.6);
    EXPECT_FALSE(Shown(g->HelpPanel));
    EXPECT_FALSE(Shown(g->ScorePanelLite));
}

}  // namespace
}  // namespace gametest
