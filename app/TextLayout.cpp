/*
 * Turns styled runs into placed pieces in three steps: the runs are cut into words, spaces and
 * breaks, these are wrapped into measured lines, and the lines are aligned in the rectangle. The
 * cut happens once, while best fit repeats the wrapping at size after size until one fits.
 * Fragments carry an index into the caller's run list instead of a style, so that list must stay
 * unchanged for the whole call.
 */
#include "app/TextLayout.h"

#include <algorithm>

#include "engine/text/Text.h"

namespace app {

using engine::TextAnchor;
using engine::TextRun;

namespace {

struct Frag {
    int run;
    std::string text;
};

// The text cut into words (fragments of one or more runs with no space between),
// single spaces and line breaks.
struct Token {
    enum Kind { Word, Space, Break } kind;
    std::vector<Frag> frags;
};

// A word survives a change of run: "ab" in one run and "cd" in the next, with no space between,
// give one Word token with two fragments, so a colour change inside a word is no place to wrap.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> out;
    // Opens a word only when the last token is not one, and a fragment only when the run changes.
    // The returned reference points into `out`, so it must be used before the next push_back.
    auto wordFrag = [&](int run) -> std::string& {
        if (out.empty() || out.back().kind != Token::Word) out.push_back({Token::Word, {}});
        auto& frags = out.back().frags;
        if (frags.empty() || frags.back().run != run) frags.push_back({run, {}});
        return frags.back().text;
    };
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        for (const auto& ch : engine::text::Chars(runs[r].text)) {
            if (ch == "\n") {
                out.push_back({Token::Break, {}});
            } else if (ch == "\r") {
                // Dropped, so that "\r\n" counts as one break.
                continue;
            } else if (ch == " " || ch == "\t") {
                // A tab becomes one space. Several spaces in a row stay several tokens, so their
                // number is kept.
                out.push_back({Token::Space, {{r, " "}}});
            } else {
                wordFrag(r) += ch;
            }
        }
    }
    return out;
}

struct LineFrag {
    int run;
    std::string text;
    float w;
    bool space;
};

struct Line {
    std::vector<LineFrag> frags;
    float width = 0;
    float height = 0;
};

struct Laid {
    std::vector<Line> lines;
    float width = 0, height = 0;
    // Turns false only when a word had to be split between characters; wrapping between words
    // leaves it true.
    bool fits = true;
};

Laid Lay(const std::vector<TextRun>& runs, const std::vector<Token>& tokens, float maxW, float f,
         const MeasureFn& measure, float emptyLineHeight) {
    Laid laid;
    Line line;
    auto sizeOf = [&](int run) { return std::max(1.0f, static_cast<float>(runs[run].size) * f); };
    auto endLine = [&] {
        // Trailing spaces would shift centred and right-aligned lines, so their width is taken off
        // again. The height they gave the line stays.
        while (!line.frags.empty() && line.frags.back().space) {
            line.width -= line.frags.back().w;
            line.frags.pop_back();
        }
        // Still zero only when nothing was added to the line, as between two breaks in a row.
        if (line.height <= 0) line.height = emptyLineHeight;
        laid.width = std::max(laid.width, line.width);
        laid.height += line.height;
        laid.lines.push_back(std::move(line));
        line = Line{};
    };
    auto add = [&](int run, const std::string& text, float w, bool space) {
        line.frags.push_back({run, text, w, space});
        line.width += w;
        line.height = std::max(line.height, sizeOf(run) * kLineSpacing);
    };
    for (const auto& tok : tokens) {
        if (tok.kind == Token::Break) {
            endLine();
            continue;
        }
        if (tok.kind == Token::Space) {
            // The very first line keeps its leading spaces; a line after a hard break drops them
            // just as a wrapped one does.
            if (line.frags.empty() && !laid.lines.empty()) continue;  // no space at the start of a wrapped line
            int run = tok.frags[0].run;
            add(run, " ", measure(" ", sizeOf(run), runs[run].bold), true);
            continue;
        }
        std::vector<float> widths;
        float total = 0;
        for (const auto& fr : tok.frags) {
            widths.push_back(measure(fr.text, sizeOf(fr.run), runs[fr.run].bold));
            total += widths.back();
        }
        // A line of spaces alone is not ended here, or an indented word too wide for the rest of
        // its line would leave a blank line above it.
        bool hasWord = std::any_of(line.frags.begin(), line.frags.end(), [](const LineFrag& l) { return !l.space; });
        if (line.width + total > maxW && hasWord) endLine();
        if (total <= maxW || maxW <= 0) {
            for (size_t i = 0; i < tok.frags.size(); ++i) add(tok.frags[i].run, tok.frags[i].text, widths[i], false);
            continue;
        }
        // A word longer than the line: break it between characters.
        for (const auto& fr : tok.frags) {
            for (const auto& ch : engine::text::Chars(fr.text)) {
                float w = measure(ch, sizeOf(fr.run), runs[fr.run].bold);
                // A single character wider than maxW is still placed on an empty line; without the
                // second test it would add a blank line first.
                if (line.width + w > maxW && !line.frags.empty()) {
                    endLine();
                    laid.fits = false;
                }
                add(fr.run, ch, w, false);
            }
        }
    }
    // A break at the end opens one more line, so "a\n" counts two. Text without any token still
    // gets one line.
    if (!line.frags.empty() || laid.lines.empty() || (!tokens.empty() && tokens.back().kind == Token::Break)) endLine();
    return laid;
}

}  // namespace

std::vector<TextRun> RunsOf(const engine::Text& text) {
    if (text.richText) {
        auto runs = engine::ui::ParseMarkup(text.text, text.color, text.fontSize);
        const int largest = std::max(kMaxMarkupSize, text.fontSize);
        // At font size 14 a tag of 500 comes down to 64; at font size 80 the bound itself rises to
        // 80.
        for (auto& run : runs) run.size = std::min(run.size, largest);
        return runs;
    }
    if (text.text.empty()) return {};
    return {TextRun{text.text, text.color, false, false, text.fontSize}};
}

TextBlock LayoutText(const std::vector<TextRun>& runs, float width, float height, TextAnchor anchor,
                     const MeasureFn& measure, bool bestFit, int baseSize, int minSize, int maxSize) {
    TextBlock block;
    if (runs.empty()) return block;
    auto tokens = Tokenize(runs);
    // Divides the candidate sizes below, so it must not be zero.
    baseSize = std::max(1, baseSize);
    float f = 1;
    Laid laid;
    if (bestFit) {
        // When minSize is above maxSize, both ends become maxSize, but at least 1.
        int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(lo, maxSize);
        bool found = false;
        // Goes from large to small, so the first size that fits is the largest. All runs scale
        // together: with baseSize 20 and s 30, f is 1.5 and a run of size 40 is laid out at 60.
        for (int s = hi; s >= lo; --s) {
            f = static_cast<float>(s) / static_cast<float>(baseSize);
            laid = Lay(runs, tokens, width, f, measure, static_cast<float>(s) * kLineSpacing);
            if (laid.fits && laid.width <= width + 0.5f && laid.height <= height + 0.5f) {
                found = true;
                break;
            }
        }
        if (!found) {
            // Nothing fitted: the smallest size is used all the same, and the text may overflow or
            // have split words.
            f = static_cast<float>(lo) / static_cast<float>(baseSize);
            laid = Lay(runs, tokens, width, f, measure, static_cast<float>(lo) * kLineSpacing);
        }
    } else {
        laid = Lay(runs, tokens, width, 1, measure, static_cast<float>(baseSize) * kLineSpacing);
    }

    float alignX = 0, alignY = 0;
    switch (anchor) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: alignX = 0.5f; break;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: alignX = 1; break;
        default: break;
    }
    switch (anchor) {
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: alignY = 0.5f; break;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: alignY = 1; break;
        default: break;
    }

    block.fontScale = f;
    block.width = laid.width;
    block.height = laid.height;
    block.lines = static_cast<int>(laid.lines.size());
    // Negative when the text is taller than the rectangle: 60 in a height of 40, anchored in the
    // middle, starts at -10 and overflows equally above and below.
    float y = (height - laid.height) * alignY;
    for (const auto& line : laid.lines) {
        float x = (width - line.width) * alignX;
        for (const auto& fr : line.frags) {
            const TextRun& run = runs[fr.run];
            float size = std::max(1.0f, static_cast<float>(run.size) * f);
            // Pieces of one line share their bottom, so mixed sizes stand on one line.
            float py = y + line.height - size * kLineSpacing;
            // Equal size and equal top mean the same line, so words and spaces of one style join
            // into one piece, which keeps the x of its first fragment.
            bool merge = !block.pieces.empty() && block.pieces.back().y == py && fr.run >= 0 &&
                         block.pieces.back().size == size && block.pieces.back().color == run.color &&
                         block.pieces.back().bold == run.bold && block.pieces.back().italic == run.italic;
            if (merge)
                block.pieces.back().text += fr.text;
            else
                block.pieces.push_back({fr.text, x, py, size, run.color, run.bold, run.italic});
            x += fr.w;
        }
        y += line.height;
    }
    return block;
}

}  // namespace app
