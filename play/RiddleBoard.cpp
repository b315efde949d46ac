/*
 * Turns an answer into a playable board: a row or rows of empty slots, and a grid of letter tiles
 * holding the answer's letters plus fillers. Build drives the work: TileCount sizes the grid,
 * TileLetters picks and orders the letters, LaySlotRows breaks the slots between words, and then
 * slots are created before the tiles that point at them. It takes text already cleaned by
 * BoardAnswer, and WhyAnswerDoesNotFit is a separate check that Build does not make. LayQuiz
 * handles the four-button quiz apart from all this. Results are returned to the caller; no state
 * is kept here between calls.
 */
#include "play/RiddleBoard.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Random.h"
#include "engine/text/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/Wired.h"
#include "play/LetterAnswer.h"
#include "play/LetterVariant.h"

namespace txt = engine::text;
using engine::GameObject;
using engine::Ref;

namespace {

constexpr int kMinTiles = 16;
constexpr int kRussianCap = 32;
constexpr int kOtherCap = 26;

bool HasCyrillic(const std::string& s) {
    for (const std::string& ch : txt::Chars(s)) {
        // U+0400..U+04FF take two bytes, lead byte 0xD0..0xD3.
        if (ch.size() == 2) {
            // Plain char may be signed, and 0xD0 would then be negative and fail the range test.
            const auto lead = static_cast<unsigned char>(ch[0]);
            if (lead >= 0xD0 && lead <= 0xD3) return true;
        }
    }
    return false;
}

// A named language decides alone; for other values, a single Cyrillic letter in the answer selects
// the Russian alphabet.
bool UsesRussianLetters(const std::string& language, const std::string& answer) {
    if (language == "RUSSIAN") return true;
    if (language == "ENGLISH") return false;
    return HasCyrillic(answer);
}

}  // namespace

RiddleBoard::Size RiddleBoard::TileCount(int letters, int level, const std::string& language) {
    Size s;
    // The product is taken in long long so that large inputs cannot overflow before the clamp;
    // negative inputs count as 0 and end at the minimum.
    long long t = static_cast<long long>(std::max(letters, 0)) * std::max(level, 0);
    t = std::max<long long>(t, kMinTiles);
    t = std::min<long long>(t, language == "RUSSIAN" ? kRussianCap : kOtherCap);
    s.wanted = static_cast<int>(t);
    s.rows = s.wanted >= 20 ? 4 : 3;
    // Rounded up to fill whole rows, so tiles may exceed wanted: 16 gives 3 rows of 6, 18 tiles.
    s.columns = (s.wanted + s.rows - 1) / s.rows;
    s.tiles = s.rows * s.columns;
    // A wanted count of 25 or 26 gives 4 x 7 = 28 cells, more than the 26 English letters, so two
    // cells stay empty.
    if (language == "ENGLISH" && s.tiles >= 27) s.tiles = 26;
    return s;
}

std::vector<std::string> RiddleBoard::FillerAlphabet(const std::string& language, const std::string& answer) {
    std::vector<std::string> out;
    if (UsesRussianLetters(language, answer)) {
        // U+0430..U+044F upper-cased, then Ё.
        for (char32_t c = 0x0430; c <= 0x044F; ++c) {
            std::string lower;
            // Two-byte UTF-8 by hand: U+0430 gives 0xD0 0xB0. The range spans both lead bytes,
            // 0xD0 and 0xD1.
            lower += static_cast<char>(0xC0 | (c >> 6));
            lower += static_cast<char>(0x80 | (c & 0x3F));
            out.push_back(txt::ToUpper(lower));
        }
        out.push_back("Ё");
    } else {
        for (const std::string& l : txt::Split("a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z", ","))
            out.push_back(txt::ToUpper(l));
    }
    return out;
}

std::string RiddleBoard::BoardAnswer(const std::string& answer) {
    std::string s = txt::ReplaceAll(answer, "\\n", "");
    return txt::ReplaceAll(s, "\n", "");
}

// Returns an empty string when the answer fits, otherwise the reason. The length counts spaces,
// while the tile check counts each distinct letter once, because one tile serves all its repeats.
std::string RiddleBoard::WhyAnswerDoesNotFit(const std::string& answer, const std::string& language) {
    const std::string board = BoardAnswer(answer);
    const int length = txt::Length(board);
    if (length > kMaxAnswerLength)
        return "the answer has " + std::to_string(length) + " characters, more than " +
               std::to_string(kMaxAnswerLength);
    std::vector<std::string> letters;
    for (const std::string& ch : txt::Chars(board))
        if (ch != " " && std::find(letters.begin(), letters.end(), ch) == letters.end()) letters.push_back(ch);
    const int cap = language == "RUSSIAN" ? kRussianCap : kOtherCap;
    if (static_cast<int>(letters.size()) > cap)
        return "the answer has " + std::to_string(letters.size()) + " distinct letters, more than the " +
               std::to_string(cap) + " tiles of the board";
    return {};
}

// Gives the column count and the empty cells needed to centre each line. "HELLO BRAVE WORLD"
// becomes "HELLO BRAVE " (12 cells) and "WORLD" (5): 12 columns, 3 cells before WORLD and 4 after
// it.
RiddleBoard::SlotRows RiddleBoard::LaySlotRows(const std::vector<std::string>& chars) {
    constexpr int kRow = 12;
    SlotRows out;
    const int n = static_cast<int>(chars.size());
    if (n <= kRow) {
        out.columns = n;
        return out;
    }
    // Lines of whole words, at most twelve letters each; a longer word is cut at twelve.
    // A space where a line breaks stays at the end of its line, as an empty cell.
    struct Line {
        // cells counts the characters the line consumes, visible leaves out the space at its end;
        // centring uses visible, filling the row uses cells.
        int first = 0, cells = 0, visible = 0;
    };
    std::vector<Line> lines;
    int i = 0;
    while (i < n) {
        Line line{i, 0, 0};
        while (i < n) {
            int end = i;
            while (end < n && chars[end] != " ") ++end;
            const int word = end - i;
            const int gap = line.visible > 0 ? 1 : 0;  // the space before this word
            // Breaks just when the line already has something on it, so each pass of the outer
            // loop consumes characters and the loop ends.
            if (line.visible > 0 && line.visible + gap + word > kRow) break;
            // The rest of a cut word starts the next line: 14 letters give 12 and then 2.
            if (word > kRow && line.visible == 0) {
                line.cells = line.visible = kRow;
                i += kRow;
                break;
            }
            line.visible += gap + word;
            i = end;
            line.cells = i - line.first;
            if (i < n && chars[i] == " ") {
                // Look ahead: the space joins this line, as its gap or as its end.
                ++i;
                line.cells = i - line.first;
            }
        }
        lines.push_back(line);
    }
    // This can reach 13, when a twelve-letter word is followed by its space.
    for (const Line& l : lines) out.columns = std::max(out.columns, l.cells);
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& l = lines[k];
        const int left = (out.columns - l.visible) / 2;
        const int right = out.columns - l.cells - left;
        if (left > 0) out.padBefore[l.first] += left;
        if (right > 0) {
            // A line's right padding lands before the next line's first character, where that
            // line's left padding is added too; hence the += on a shared key.
            if (k + 1 < lines.size())
                out.padBefore[lines[k + 1].first] += right;
            else
                out.padAfterLast = right;
        }
    }
    return out;
}

std::string RiddleBoard::WordOf(const std::string& boardAnswer) { return txt::ReplaceAll(boardAnswer, " ", ""); }

// Answer letters go in first and are never dropped, even beyond size.tiles. Fillers stop when the
// alphabet runs out, so the result can also be shorter than asked for.
std::vector<std::string> RiddleBoard::TileLetters(const std::string& boardAnswer, const Size& size,
                                                  const std::string& language, bool alphabetOrder) {
    std::vector<std::string> letters;
    for (const std::string& ch : txt::Chars(boardAnswer))
        if (ch != " " && std::find(letters.begin(), letters.end(), ch) == letters.end()) letters.push_back(ch);

    // Fillers: drawn uniformly among the alphabet's letters not yet on the board (the
    // same as drawing from the whole alphabet and rejecting repeats, but it ends).
    std::vector<std::string> pool;
    for (const std::string& l : FillerAlphabet(language, boardAnswer))
        if (std::find(letters.begin(), letters.end(), l) == letters.end()) pool.push_back(l);
    while (static_cast<int>(letters.size()) < size.tiles && !pool.empty()) {
        const int j = engine::Random::Range(0, static_cast<int>(pool.size()));
        letters.push_back(pool[j]);
        pool.erase(pool.begin() + j);
    }

    if (alphabetOrder) {
        const char* locale = UsesRussianLetters(language, boardAnswer) ? "ru" : "en";
        std::stable_sort(letters.begin(), letters.end(), [locale](const std::string& a, const std::string& b) {
            const int c = txt::Compare(a, b, locale);
            // Letters the locale treats as equal are ordered by their bytes, so the result does
            // not depend on the order in which they were drawn.
            return c != 0 ? c < 0 : a < b;
        });
    } else {
        // Every letter leaves its place: element i swaps with one of the places before it.
        for (int i = static_cast<int>(letters.size()) - 1; i >= 1; --i) {
            // The upper bound is exclusive, so j is below i; allowing i itself would let a letter
            // stay in its place.
            const int j = engine::Random::Range(0, i);
            std::swap(letters[i], letters[j]);
        }
    }
    return letters;
}

RiddleBoard::Board RiddleBoard::Build(const std::string& boardAnswer, int level, const std::string& language,
                                      bool alphabetOrder, GameObject* slotBox, GameObject* tileBox,
                                      const engine::Template& blankLetter, const engine::Template& answerLetter,
                                      const engine::Template& variantLetter, GameObject* canvas) {
    Board board;
    const std::string word = WordOf(boardAnswer);
    board.size = TileCount(txt::Length(word), level, language);
    const std::vector<std::string> letters = TileLetters(boardAnswer, board.size, language, alphabetOrder);
    // An answer with more distinct letters than tiles still gets all of them: widen the grid.
    const int made = static_cast<int>(letters.size());
    // Example: level 0 wants 16 tiles in 3 x 6 cells; 20 distinct letters then need 7 columns.
    if (made > board.size.rows * board.size.columns) board.size.columns = (made + board.size.rows - 1) / board.size.rows;
    board.size.tiles = made;

    if (tileBox)
        if (auto* grid = tileBox->GetComponent<engine::GridLayoutGroup>()) {
            grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = board.size.columns;
        }

    const auto chars = txt::Chars(boardAnswer);
    const SlotRows rows = LaySlotRows(chars);
    if (slotBox)
        if (auto* grid = slotBox->GetComponent<engine::GridLayoutGroup>()) {
            // One row of slots while it fits, else rows broken between words.
            const int cols = std::max(1, rows.columns);
            grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            grid->constraintCount = cols;
            const float width = slotBox->transform.size.x;
            // Cells shrink to fit the width, 56 at most: 12 columns in 600 with spacing 4 give
            // (600 - 44) / 12, about 46. An empty answer has 0 columns, which the minimum of 1
            // keeps out of this division.
            const float cell = std::min(56.0f, (width - grid->spacing.x * static_cast<float>(cols - 1)) /
                                                   static_cast<float>(cols));
            grid->cellSize = {cell, std::min(cell * 1.2f, 64.0f)};
        }

    // Every tile talks to the same duel, if there is one: looked up once here.
    const Ref<engine::Component> duel = IBoardDuel::Find();

    // Empty cells that centre a row: blank slots of their own, not part of the answer.
    auto spacers = [&](int count) {
        for (int k = 0; k < count; ++k)
            if (GameObject* obj = engine::Instantiate(blankLetter, slotBox)) obj->name = "RowSpacer";
    };
    std::vector<Ref<GameObject>> slots;
    for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
        // The grid fills in creation order, so the padding must be created before the slot it
        // pushes along.
        if (const auto pad = rows.padBefore.find(i); pad != rows.padBefore.end()) spacers(pad->second);
        const bool blank = chars[i] == " ";
        GameObject* obj = engine::Instantiate(blank ? blankLetter : answerLetter, slotBox);
        if (!obj) continue;
        obj->transform.localPosition = {0, 0, 0};
        obj->transform.localScale = {1, 1, 1};
        if (!blank) {
            if (auto* slot = obj->GetComponent<LetterAnswer>()) {
                slot->letter = chars[i];
                // The index is the position in the board answer with spaces counted, not the cell
                // in the padded grid.
                slot->index = i;
                slot->SetShownLetter("");
            }
            engine::PlayClip(obj, "RiseVariant");
        }
        // Blanks between words are kept in this list but row spacers are not, so it follows the
        // answer's characters.
        slots.push_back(obj);
    }
    spacers(rows.padAfterLast);
    board.slots = slots;

    for (int k = 0; k < made; ++k) {
        GameObject* obj = engine::Instantiate(variantLetter, tileBox);
        if (!obj) continue;
        obj->transform.localPosition = {0, 0, 0};
        obj->transform.localScale = {1, 1, 1};
        if (auto* tile = obj->GetComponent<LetterVariant>()) {
            tile->letter = letters[k];
            tile->index = k;
            tile->right = txt::Contains(boardAnswer, letters[k]);
            tile->RightLettersList.clear();
            if (tile->right)
                for (const auto& s : slots) {
                    // Collects each place the letter belongs: for ANNA the tile A gets slots 0 and
                    // 3. This is why the slots are built first.
                    const LetterAnswer* slot = s ? s->GetComponent<LetterAnswer>() : nullptr;
                    if (slot && !slot->isBlank && slot->letter == letters[k]) tile->RightLettersList.push_back(s);
                }
            tile->pCanvas = canvas;
            tile->curPvpContoller = duel;
            // Set even when no duel was found, so that "none" also counts as a finished lookup.
            tile->duelLookedUp = true;
            tile->aBlocks = slots;
        }
        // The tile's own text child shows the letter.
        const auto& kids = obj->children();
        if (!kids.empty())
            if (auto* t = kids.front()->GetComponent<engine::Text>()) t->text = letters[k];
        engine::PlayClip(obj, "RiseVariant");
        board.tiles.push_back(obj);
    }
    return board;
}

// Sorts four buttons into the correct one and the wrong ones, and calls rise for each in order.
RiddleBoard::Quiz RiddleBoard::LayQuiz(int correctAnswer, const std::array<const std::string*, 4>& answers,
                                       const std::array<engine::Text*, 4>& captions,
                                       const std::array<Ref<GameObject>, 4>& buttons,
                                       const std::function<void(int, const Ref<GameObject>&)>& rise) {
    Quiz quiz;
    for (int k = 0; k < 4; ++k) {
        if (engine::Text* t = captions[k]) t->text = *answers[k];
        // correctAnswer counts from 1: with 3, buttons[2] is correct. A number outside 1 to 4 puts
        // all four among the wrong ones and leaves the correct button and text unset.
        if (k + 1 == correctAnswer) {
            quiz.correct = buttons[k];
            quiz.correctText = *answers[k];
        } else {
            quiz.wrong.push_back(buttons[k]);
        }
        rise(k, buttons[k]);
    }
    return quiz;
}
