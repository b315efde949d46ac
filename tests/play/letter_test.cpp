// The letter board's slots and tiles, and the shipped offline riddle banks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/DataHelper.h"
#include "duel/PvPController.h"
#include "engine/runtime/Engine.h"
#include "engine/text/Text.h"
#include "engine/text/Xml.h"
#include "engine/ui/Ui.h"
#include "play/LetterAnswer.h"
#include "play/LetterVariant.h"
#include "tests/support/Harness.h"

namespace {

using engine::GameObject;
using engine::Ref;
namespace text = engine::text;
namespace ui = engine::ui;

// The riddle type is compared as text and decides what a tap does. In a letter riddle a tile's
// letter goes to the first empty slot, in a secret riddle a tile uncovers every slot holding its
// letter, and in a quiz taps leave the board as it is.
const std::string kLetter = "ЗАГАДКА";
const std::string kSecret = "СЕКРЕТ";
const std::string kQuiz = "ВИКТОРИНА";

// A board as the riddle game lays it out: one slot per character of the answer
// (a blank slot for a space), one tile per distinct letter plus the fillers.
struct Board {
    // Root of the board. Slots and tiles hang below it through their two boxes, so destroying the
    // canvas removes the whole board at once.
    GameObject* canvas = nullptr;
    // The position in this list is the position of the character in the answer, spaces included.
    // In "КОТ ЁЖИК" slot 3 is the blank one and slot 4 holds Ё.
    std::vector<GameObject*> slots;
    std::map<std::string, GameObject*> tiles;  // by letter

    // There is no range check here, so the index must be below the number of characters in the
    // answer.
    LetterAnswer* slot(int i) const { return slots[i]->GetComponent<LetterAnswer>(); }
    // Uses at(), so a letter without a tile throws instead of adding a null entry to the map.
    LetterVariant* tile(const std::string& l) const { return tiles.at(l)->GetComponent<LetterVariant>(); }
    // Gives one string per slot in answer order. A blank slot and an unfilled slot both read as an
    // empty string, so expected lists need an entry for the space too.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (auto* s : slots) out.push_back(LetterAnswer::ShownOf(s));
        return out;
    }
};

// Hands back the object it was given, so the call can wrap NewObject directly. The label is a
// child object, separate from the component that owns the slot or tile.
GameObject* WithText(GameObject* obj, const std::string& shown) {
    auto* label = engine::NewObject("Text", obj);
    label->AddComponent<engine::Text>()->text = shown;
    return obj;
}

// Makes the slots first, because each tile needs the finished slot list to find its own positions.
// For the answer "АННА" with fillers "ЯZ" this gives four slots and four tiles: А, Н, Я, Z.
Board BuildBoard(const std::string& answer, const std::string& fillers = "") {
    Board b;
    // Lives until the function returns, so every object is created and every field is set while
    // the scope is still open.
    engine::BuildScope scope;
    b.canvas = engine::NewObject("Canvas");
    auto* slotBox = engine::NewObject("Answer", b.canvas);
    auto* tileBox = engine::NewObject("Variants", b.canvas);
    std::vector<Ref<GameObject>> aBlocks;
    // Split into whole characters, not bytes: a Cyrillic letter takes two bytes in UTF-8, so
    // indexing the string itself would cut letters in half.
    const auto chars = text::Chars(answer);
    for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
        const bool blank = chars[i] == " ";
        auto* obj = WithText(engine::NewObject(blank ? "Blank letter(Clone)" : "Answer letter(Clone)", slotBox), "");
        auto* slot = obj->AddComponent<LetterAnswer>();
        slot->isBlank = blank;
        // A blank slot gets no letter, so the matching loop below does not add it to a tile's
        // right slots.
        if (!blank) slot->letter = chars[i];
        slot->index = i;
        b.slots.push_back(obj);
        aBlocks.push_back(obj);
    }
    std::vector<std::string> letters;
    // Keeps the order of first appearance and drops repeats, so a filler that is already in the
    // answer adds no second tile.
    for (const auto& ch : text::Chars(answer + fillers))
        if (ch != " " && std::find(letters.begin(), letters.end(), ch) == letters.end()) letters.push_back(ch);
    for (int k = 0; k < static_cast<int>(letters.size()); ++k) {
        auto* obj = WithText(engine::NewObject("Variant letter(Clone)", tileBox), letters[k]);
        auto* tile = obj->AddComponent<LetterVariant>();
        tile->pCanvas = b.canvas;
        tile->letter = letters[k];
        tile->index = k;
        tile->right = text::Contains(answer, letters[k]);
        // Collects every position of the letter. For "МАМА" the М tile gets slots 0 and 2 and the
        // А tile gets slots 1 and 3, while a filler's list stays empty.
        for (auto* s : b.slots)
            if (s->GetComponent<LetterAnswer>()->letter == letters[k]) tile->RightLettersList.push_back(s);
        // Each tile gets the full row, blank slots included, because a letter riddle has to search
        // it for the first empty slot whatever the tile's letter is.
        tile->aBlocks = aBlocks;
        b.tiles[letters[k]] = obj;
    }
    return b;
}

class LetterBoardTest : public vtest::GameTest {
protected:
    // The settings are static and shared by all tests, so each test starts from the defaults plus
    // fixed numbers that the expected times are computed from: 3 s back per uncovered slot, and 60
    // * 0.25 + 2 = 17 s for a wrong tile.
    void SetUp() override {
        DataHelper::SetDefaults();
        DataHelper::secondsToUp = 3;
        DataHelper::secondsToDown = 2;
        DataHelper::TimeToAnswer = 60;
        DataHelper::TimeToDecrease = 0;
        DataHelper::CurSlovoAnswered = "";
        DataHelper::SlovoLenghtAnswered = 0;
    }
    // Puts the shared settings back so that a later test in the same process does not inherit this
    // one's values.
    void TearDown() override { DataHelper::SetDefaults(); }

    // Builds the board and lets the tiles start.
    Board Make(const std::string& type, const std::string& answer, const std::string& fillers = "") {
        // Set before the board exists, so the tiles already start under the wanted type. Later
        // changes still count, because taps read the type when they happen.
        DataHelper::RiddleGameType = type;
        Board b = BuildBoard(answer, fillers);
        // During this frame the tiles copy secondsToUp and secondsToDown and look for a duel
        // controller. A test that wants other values or a controller must prepare them before
        // calling Make.
        Frame();
        return b;
    }
};

// ---------------------------------------------------------------- letter riddles

struct LetterCase {
    const char* name;
    std::string answer;
    // A letter taps its tile; "#i" taps slot i.
    std::vector<std::string> taps;
    // Expected text of each slot after the last tap, with an empty string for blank and unfilled
    // slots.
    std::vector<std::string> shown;
    // Expected CurSlovoAnswered. It can differ from the joined slots, because emptying a slot
    // removes every copy of its letter from the word.
    std::string word;
};

// The least obvious cases are the ones that empty a slot. With "АННА" filled, tapping slot 1
// leaves А, empty, Н, А on the board but "АА" as the word, since both Н are cut out. The next Н
// tap fills slot 1 and rebuilds the word from the slots, giving "АННА" again.
TEST_F(LetterBoardTest, LetterRiddleTapsFillAndEmptySlots) {
    const std::vector<LetterCase> cases = {
        {"repeated letters in order", "АННА", {"А", "Н", "Н", "А"}, {"А", "Н", "Н", "А"}, "АННА"},
        {"a letter goes to the first empty slot", "АННА", {"Н"}, {"Н", "", "", ""}, "Н"},
        {"wrong order is kept as tapped", "ЛЁД", {"Д", "Ё"}, {"Д", "Ё", ""}, "ДЁ"},
        {"blank slot never filled, never counted", "КОТ ЁЖИК", {"К", "О", "Т", "Ё", "Ж", "И", "К"},
         {"К", "О", "Т", "", "Ё", "Ж", "И", "К"}, "КОТЁЖИК"},
        {"blank slot skipped mid-word", "НИ ОДНОЙ", {"Н", "И", "О"}, {"Н", "И", "", "О", "", "", "", ""}, "НИО"},
        {"full board: a tap changes nothing", "КОТ", {"К", "О", "Т", "Т"}, {"К", "О", "Т"}, "КОТ"},
        {"emptied slot takes every copy of its letter out of the word", "АННА", {"А", "Н", "Н", "А", "#1"},
         {"А", "", "Н", "А"}, "АА"},
        {"the next tile refills the emptied slot", "КОТ", {"К", "О", "Т", "#1", "Т"}, {"К", "Т", "Т"}, "КТТ"},
        {"next tile rebuilds the word", "АННА", {"А", "Н", "Н", "А", "#1", "Н"}, {"А", "Н", "Н", "А"}, "АННА"},
        {"empty slot tap does nothing", "ЁЖ", {"#0", "#1"}, {"", ""}, ""},
        {"blank slot tap does nothing", "ДА НЕТ", {"Д", "А", "#2"}, {"Д", "А", "", "", "", ""}, "ДА"},
        {"latin answer", "ANNA", {"N", "A"}, {"N", "A", "", ""}, "NA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The word is static and outlives the board, so a word left by the previous case would be
        // carried into this one.
        DataHelper::CurSlovoAnswered = "";
        // Neither filler occurs in any of the answers, so each board also holds tiles that belong
        // to no slot.
        Board b = Make(kLetter, c.answer, "ЯZ");
        for (const auto& t : c.taps) {
            // Looking at one byte is enough: the UTF-8 bytes of a Cyrillic letter never equal '#'.
            // The rest of the string is the slot number, so "#1" taps the second slot.
            GameObject* target = t[0] == '#' ? b.slots[std::stoi(t.substr(1))] : b.tiles.at(t);
            ui::Click(target);
        }
        EXPECT_EQ(b.Shown(), c.shown);
        EXPECT_EQ(DataHelper::CurSlovoAnswered, c.word);
        // The next case builds another object named Canvas, so the old board is destroyed and a
        // frame is run before that happens.
        engine::Destroy(b.canvas);
        Frame();
    }
}

TEST_F(LetterBoardTest, FillerTileFillsLikeAnyOther) {
    Board b = Make(kLetter, "СОН", "Ж");
    // The tile is marked as wrong and has no slots of its own, yet a letter riddle accepts it: Ж
    // lands in slot 0 and О follows in slot 1, although О belongs to slot 1 only by coincidence.
    EXPECT_FALSE(b.tile("Ж")->right);
    EXPECT_TRUE(b.tile("Ж")->RightLettersList.empty());
    ui::Click(b.tiles["Ж"]);
    ui::Click(b.tiles["О"]);
    EXPECT_EQ(b.Shown(), (std::vector<std::string>{"Ж", "О", ""}));
    EXPECT_EQ(DataHelper::CurSlovoAnswered, "ЖО");
}

// ---------------------------------------------------------------- secret riddles

TEST_F(LetterBoardTest, SecretRightTileUncoversEveryPositionOnce) {
    Board b = Make(kSecret, "МАМА", "К");
    ui::Click(b.tiles["М"]);
    // One tap opens both М slots. Each counts as one solved letter and gives 3 s back, so the
    // count is 2 and the time change is -6.
    EXPECT_EQ(b.Shown(), (std::vector<std::string>{"М", "", "М", ""}));
    EXPECT_EQ(DataHelper::SlovoLenghtAnswered, 2);
    EXPECT_FLOAT_EQ(DataHelper::TimeToDecrease, -6.0f);  // 3 s back for each uncovered slot
    EXPECT_EQ(DataHelper::CurSlovoAnswered, "");         // the word is not built in a secret riddle

    // The used tile is off the board: a second tap finds nothing to press, and
    // even a direct press does not count its slots again.
    EXPECT_FALSE(b.tiles["М"]->activeSelf());
    EXPECT_FALSE(ui::Click(b.tiles["М"]));
    b.tile("М")->VariantPressed();
    EXPECT_EQ(DataHelper::SlovoLenghtAnswered, 2);
    EXPECT_FLOAT_EQ(DataHelper::TimeToDecrease, -6.0f);

    ui::Click(b.tiles["А"]);
    EXPECT_EQ(b.Shown(), (std::vector<std::string>{"М", "А", "М", "А"}));
    EXPECT_EQ(DataHelper::SlovoLenghtAnswered, 4);  // equals the answer's length: the win by count
    EXPECT_FLOAT_EQ(DataHelper::TimeToDecrease, -12.0f);
}

// The slots are Ё, Л, К, А, blank, Ё, Ж. With slot 0 already showing its letter, the Ё tile may
// count slot 5 alone, so the total goes from 1 to 2 and the time changes by 3 s, not by 6.
TEST_F(LetterBoardTest, SecretSlotOpenedByHintIsNotCountedAgain) {
    // A repeated letter over two words.
    Board b = Make(kSecret, "ЁЛКА ЁЖ", "");
    // Open a letter uncovered the first Ё and counted it.
    b.slot(0)->SetShownLetter("Ё");
    DataHelper::SlovoLenghtAnswered = 1;
    ui::Click(b.tiles["Ё"]);
    EXPECT_EQ(b.Shown(), (std::vector<std::string>{"Ё", "", "", "", "", "Ё", ""}));
    EXPECT_EQ(DataHelper::SlovoLenghtAnswered, 2);
    EXPECT_FLOAT_EQ(DataHelper::TimeToDecrease, -3.0f);
    // Each of these four letters stands in one slot, which takes the count from 2 to 6.
    for (const char* l : {"Л", "К", "А", "Ж"}) ui::Click(b.tiles[l]);
    EXPECT_EQ(DataHelper::SlovoLenghtAnswered, 6);  // six letters, the blank slot not counted
    EXPECT_EQ(b.slot(4)->ShownLetter(), "");
}

// A wrong tile stays on the board, unlike a used right one, so tapping it again charges the same
// 17 s again. Positive values are time lost and negative ones time given back.
TEST_F(LetterBoardTest, SecretWrongTileCostsTimeEveryTap) {
    Board b = Make(kSecret, "ЛЕС", "Щ");
    ui::Click(b.tiles["Щ"]);
    EXPECT_FLOAT_EQ(DataHelper::TimeToDecrease, 17.0f);  // 60 * 0.25 + 2
    ui::Click(b.tiles["Щ"]);
    EXPECT_FLOAT_EQ(DataHelper::TimeToDecrease, 34.0f);
    EXPECT_TRUE(b.tiles["Щ"]->activeSelf());
    EXPECT_EQ(b.Shown(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(DataHelper::SlovoLenghtAnswered, 0);
}

TEST_F(LetterBoardTest, SecretSkipsDestroyedSlots) {
    Board b = Make(kSecret, "ОКО", "");
    // The tile collected slots 0 and 2 when the board was built and still lists both. Uncovering
    // must pass over the destroyed one without counting it.
    engine::Destroy(b.slots[2]);
    Frame();
    ui::Click(b.tiles["О"]);
    // Reads slot 0 by itself, because Shown() would walk the whole list and reach the destroyed
    // slot.
    EXPECT_EQ(LetterAnswer::ShownOf(b.slots[0]), "О");
    EXPECT_EQ(DataHelper::SlovoLenghtAnswered, 1);
}

TEST_F(LetterBoardTest, SlotTapsOnlyInLetterRiddles) {
    Board b = Make(kSecret, "ДОМ", "");
    ui::Click(b.tiles["О"]);
    ui::Click(b.slots[1]);
    EXPECT_EQ(b.slot(1)->ShownLetter(), "О");  // an uncovered secret slot stays
    EXPECT_EQ(DataHelper::SlovoLenghtAnswered, 1);
}

TEST_F(LetterBoardTest, QuizLeavesTheBoardAlone) {
    Board b = Make(kQuiz, "ДОМ", "Ы");
    // A marker value: it would change if a tap added to the word, rebuilt it from the slots or
    // cleared it.
    DataHelper::CurSlovoAnswered = "x";
    for (const char* l : {"Д", "О", "Ы"}) ui::Click(b.tiles[l]);
    ui::Click(b.slots[0]);
    EXPECT_EQ(b.Shown(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(DataHelper::CurSlovoAnswered, "x");
    EXPECT_FLOAT_EQ(DataHelper::TimeToDecrease, 0.0f);
    EXPECT_TRUE(b.tiles["Д"]->activeSelf());
}

// ---------------------------------------------------------------- names, feedback, duel

TEST_F(LetterBoardTest, OnlyBoardNamesTakeTaps) {
    struct NameCase {
        std::string tileName, slotName;
        // One flag covers both halves of a case: whether the tile's tap fills slot 0, and whether
        // the slot's tap empties it.
        bool taken;
    };
    // The names are matched by prefix and by case, so "Variant letter" passes with or without
    // "(Clone)", while a lower-case first letter or a missing last one makes the object ignore
    // taps.
    const std::vector<NameCase> cases = {
        {"Variant letter", "Answer letter", true},
        {"Variant letter(Clone)", "Answer letter(Clone)", true},
        {"Variant lette", "Answer lette", false},  // shorter than the prefix
        {"variant letter(Clone)", "answer letter(Clone)", false},
        {"Letter", "Slot", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tileName);
        DataHelper::CurSlovoAnswered = "";
        Board b = Make(kLetter, "ЮЛА", "");
        // Renamed after the tiles have started, which works because the name is looked at when the
        // tap comes.
        b.tiles["Ю"]->name = c.tileName;
        ui::Click(b.tiles["Ю"]);
        EXPECT_EQ(b.slot(0)->ShownLetter(), c.taken ? "Ю" : "");
        // Fills the slot and the word by hand, so the slot half starts from the same state even
        // when the tile refused its tap.
        b.slot(0)->SetShownLetter("Ю");
        DataHelper::CurSlovoAnswered = "Ю";
        b.slots[0]->name = c.slotName;
        ui::Click(b.slots[0]);
        EXPECT_EQ(b.slot(0)->ShownLetter(), c.taken ? "" : "Ю");
        engine::Destroy(b.canvas);
        Frame();
    }
}

TEST_F(LetterBoardTest, PressFeedback) {
    const engine::Vector3 up{1.1f, 1.1f, 1.1f}, rest{1, 1, 1};
    Board b = Make(kLetter, "ОСА", "");
    ui::PointerDown(b.tiles["О"]);
    EXPECT_EQ(b.tiles["О"]->transform.localScale, up);
    ui::PointerUp(b.tiles["О"]);
    EXPECT_EQ(b.tiles["О"]->transform.localScale, rest);
    ui::PointerDown(b.slots[0]);
    EXPECT_EQ(b.slots[0]->transform.localScale, up);
    ui::PointerUp(b.slots[0]);
    EXPECT_EQ(b.slots[0]->transform.localScale, rest);

    DataHelper::RiddleGameType = kSecret;  // slots give no feedback outside letter riddles
    ui::PointerDown(b.slots[0]);
    EXPECT_EQ(b.slots[0]->transform.localScale, rest);
    // A tile still grows in a secret riddle. Both objects started under the letter type, so the
    // slot's silence shows that the type is read at the press.
    ui::PointerDown(b.tiles["С"]);
    EXPECT_EQ(b.tiles["С"]->transform.localScale, up);
}

// Replaces the duel's word check with a counter, so the test can see how often tiles call it
// without running the check itself.
class CountingPvP : public PvPController {
public:
    int checks = 0;
    void CheckWord() override { ++checks; }
};

TEST_F(LetterBoardTest, TileStartTakesSettingsAndFindsDuelController) {
    // Must exist before Make, since a tile looks for the controller once, when it starts.
    auto* duel = engine::NewObject("Canvas")->AddComponent<CountingPvP>();
    DataHelper::secondsToUp = 7;
    DataHelper::secondsToDown = 9;
    Board b = Make(kLetter, "ЧАЙ", "");
    DataHelper::secondsToUp = 1;  // read once, at start
    EXPECT_EQ(b.tile("Ч")->secondsToUp, 7);
    EXPECT_EQ(b.tile("Ч")->secondsToDown, 9);
    // Stops the test on a mismatch, because the counts below mean nothing if the tile holds
    // another controller or none.
    ASSERT_EQ(b.tile("Ч")->curPvpContoller.get(), duel);
    ui::Click(b.tiles["Ч"]);
    ui::Click(b.tiles["Ч"]);
    // Each tap asks for a check, including a second tap on the same tile.
    EXPECT_EQ(duel->checks, 2);
    DataHelper::RiddleGameType = kQuiz;  // the controller decides, whatever the type
    ui::Click(b.tiles["А"]);
    EXPECT_EQ(duel->checks, 3);
}

TEST_F(LetterBoardTest, SoloTileHasNoDuelController) {
    Board b = Make(kLetter, "ЧАЙ", "");
    // Without a controller the reference is empty, and the tap must still fill the slot and build
    // the word.
    EXPECT_FALSE(b.tile("Ч")->curPvpContoller);
    ui::Click(b.tiles["Ч"]);
    EXPECT_EQ(DataHelper::CurSlovoAnswered, "Ч");
}

// ---------------------------------------------------------------- shipped banks

std::filesystem::path ResourcesDir() {
    // The environment variable wins over the built-in folder. An empty value counts as unset,
    // since it would otherwise give an empty path.
    if (const char* env = std::getenv("VARDELO_RESOURCES"); env && *env) return env;
#ifdef VARDELO_RESOURCES_DIR
    return VARDELO_RESOURCES_DIR;
#else
    // Climbs from tests/play/letter_test.cpp through play and tests to the project root. If the
    // compiler was given a relative path, the result depends on the working directory.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources";
#endif
}

struct BankCase {
    const char* file;
    std::string alphabet;  // letters the board can show (its filler alphabet)
};

TEST(RiddleBanks, ShippedBanksAreWholeAndPlayable) {
    // Topic names allowed in the Russian bank. The English bank has its own names, so it is held
    // to the same number of categories and not to this list.
    const std::set<std::string> topics = {"ОБЫЧНАЯ", "МАТЕМАТИЧЕСКАЯ", "ЛОГИЧЕСКАЯ", "ДЕТСКАЯ",
                                          "ШАРАДА",  "С ПОДВОХОМ",    "ПОСЛОВИЦА",  "АФОРИЗМ"};
    const std::vector<BankCase> banks = {
        {"SmallRiddle.xml", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЁ"},
        {"SmallRiddleEnglish.xml", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    };
    std::map<std::string, std::set<std::string>> categories;
    for (const auto& bank : banks) {
        SCOPED_TRACE(bank.file);
        const auto path = ResourcesDir() / bank.file;
        pugi::xml_document doc;
        const auto parsed = doc.load_file(path.c_str());
        // A bank that does not load ends the whole test, since every later check needs the parsed
        // document.
        ASSERT_TRUE(parsed) << path << ": " << parsed.description();
        // The double slash finds riddle elements at any depth, so the check does not depend on how
        // the bank nests them.
        const auto riddles = doc.select_nodes("//riddle");
        EXPECT_GE(riddles.size(), 100u);
        int twoWords = 0, withTip = 0;
        for (const auto& node : riddles) {
            const pugi::xml_node r = node.node();
            // In pugixml a missing child reads as an empty string instead of failing, so the
            // emptiness checks below catch both a missing element and an empty one.
            const std::string answer = r.child("Answer").child_value();
            SCOPED_TRACE(answer);
            const std::string category = r.child("Category").child_value();
            EXPECT_FALSE(std::string(r.child("Text").child_value()).empty());
            EXPECT_FALSE(answer.empty());
            EXPECT_FALSE(category.empty());
            // Trimmed first, so spaces or line breaks around the number are allowed, but text that
            // is no number fails.
            EXPECT_TRUE(text::ParseInt(text::Trim(r.child("Level").child_value())).has_value());
            categories[bank.file].insert(category);
            // A tip is optional for a single riddle. Each bank needs at least one, which is
            // checked after the loop.
            if (r.child("Tip")) ++withTip;
            // Every answer character has a tile: letters of the board's alphabet, upper
            // case, and single spaces between words.
            EXPECT_EQ(text::Trim(answer), answer);
            EXPECT_FALSE(text::Contains(answer, "  "));
            // Repeated letters share a tile, so the limit is on different letters and not on
            // length: "АННА" needs two tiles.
            std::set<std::string> distinct;
            for (const auto& ch : text::Chars(answer)) {
                if (ch == " ") continue;
                EXPECT_TRUE(text::Contains(bank.alphabet, ch)) << "letter " << ch;
                distinct.insert(ch);
            }
            EXPECT_LE(distinct.size(), 16u);  // fits the smallest board
            if (text::Contains(answer, " ")) ++twoWords;
        }
        EXPECT_GT(twoWords, 0);
        EXPECT_GT(withTip, 0);
    }
    for (const auto& c : categories["SmallRiddle.xml"]) EXPECT_TRUE(topics.count(c)) << c;
    // Compares sizes alone, because the two languages name their categories differently.
    EXPECT_EQ(categories["SmallRiddle.xml"].size(), categories["SmallRiddleEnglish.xml"].size());
}

}  // namespace
