#pragma once
// The letter board of a riddle: one answer slot per character of the answer, and
// the letter tiles, every distinct letter of the answer among filler letters. The
// riddle game and the duel lay their boards out with it.
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}  // namespace engine

class RiddleBoard {
public:
    RiddleBoard() = delete;

    // How many tiles and in what grid.
    struct Size {
        int wanted = 0;   // answer letters x level, at least 16, capped by the language
        int rows = 3;     // 3 or 4
        int columns = 0;  // the tile grid's column count
        int tiles = 0;    // tiles on the board
    };

    // The grid for an answer of `letters` letters (spaces not counted) at `level`
    // tiles per letter, in a riddle language ("RUSSIAN", "ENGLISH", ...).
    static Size TileCount(int letters, int level, const std::string& language);

    // The filler letters of a riddle language: А..Я and Ё for "RUSSIAN", A..Z for
    // "ENGLISH". Any other language takes the Russian letters when the answer has a
    // Cyrillic letter, else the Latin ones.
    static std::vector<std::string> FillerAlphabet(const std::string& language, const std::string& answer);

    // The answer as the board shows it: every backslash-n and line break taken out.
    static std::string BoardAnswer(const std::string& answer);
    // The same without its spaces: what the answered word must equal.
    static std::string WordOf(const std::string& boardAnswer);
    // Why a riddle's answer does not fit the board (longer than the writing screen
    // takes, or more distinct letters than the language's tiles), or empty when it fits.
    static std::string WhyAnswerDoesNotFit(const std::string& answer, const std::string& language);
    static constexpr int kMaxAnswerLength = 30;

    // How the answer slots fill the rows: one row up to twelve, else lines of whole words,
    // each centred by empty cells put before the character at a position (and after the last).
    struct SlotRows {
        int columns = 0;
        std::map<int, int> padBefore;
        int padAfterLast = 0;
    };
    static SlotRows LaySlotRows(const std::vector<std::string>& chars);

    // The tile letters in board order: the answer's distinct letters first, then
    // distinct fillers up to the tile count, then sorted (alphabetOrder) or shuffled so
    // that every letter leaves its place. A board never hangs or overflows: an answer
    // with more distinct letters than tiles gets a tile for each of them, and when the
    // alphabet runs out of unused letters the board keeps what it has.
    static std::vector<std::string> TileLetters(const std::string& boardAnswer, const Size& size,
                                                const std::string& language, bool alphabetOrder);

    // What Build made.
    struct Board {
        Size size;
        std::vector<engine::Ref<engine::GameObject>> slots;  // in answer order
        std::vector<engine::Ref<engine::GameObject>> tiles;  // in board order
    };

    // Makes the slots under `slotBox` and the tiles under `tileBox` from the three
    // templates; sets the tile grid's column count (when the tile box has a grid) and
    // plays "RiseVariant" on every slot and tile. `size.tiles` is the number of tiles made.
    static Board Build(const std::string& boardAnswer, int level, const std::string& language, bool alphabetOrder,
                       engine::GameObject* slotBox, engine::GameObject* tileBox, const engine::Template& blankLetter,
                       const engine::Template& answerLetter, const engine::Template& variantLetter,
                       engine::GameObject* canvas);

    // What LayQuiz made.
    struct Quiz {
        engine::Ref<engine::GameObject> correct;             // the right answer's button
        std::string correctText;                             // and its answer
        std::vector<engine::Ref<engine::GameObject>> wrong;  // the other buttons, in button order
    };

    // Lays a four-answer quiz out: every caption shows its answer, the button numbered
    // `correctAnswer` (1 to 4) is the right one, and `rise(k, button)` is called for
    // the buttons in order (k from 0) to bring each up.
    static Quiz LayQuiz(int correctAnswer, const std::array<const std::string*, 4>& answers,
                        const std::array<engine::Text*, 4>& captions,
                        const std::array<engine::Ref<engine::GameObject>, 4>& buttons,
                        const std::function<void(int, const engine::Ref<engine::GameObject>&)>& rise);
};
