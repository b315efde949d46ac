#pragma once
// Lays text with colour mark-up out in a rectangle: word wrap, line breaks,
// alignment and best fit. Sizes are canvas pixels; the measure comes from the font.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Ui.h"

namespace app {

// Width of `text` at font size `size` (canvas pixels).
using MeasureFn = std::function<float(const std::string& text, float size, bool bold)>;

// One stretch of one style, placed relative to the rectangle's top-left corner.
struct TextPiece {
    std::string text;
    float x = 0, y = 0;  // top-left of the piece
    float size = 14;
    engine::Color color;
    bool bold = false, italic = false;
};

struct TextBlock {
    std::vector<TextPiece> pieces;
    float fontScale = 1;  // best fit: the factor applied to every size
    float width = 0, height = 0;
    int lines = 0;
};

inline constexpr float kLineSpacing = 1.2f;  // line height per font size

// `runs` as ParseMarkup makes them (or one run for plain text).
TextBlock LayoutText(const std::vector<engine::TextRun>& runs, float width, float height, engine::TextAnchor anchor,
                     const MeasureFn& measure, bool bestFit = false, int baseSize = 14, int minSize = 10,
                     int maxSize = 40);

// The largest size, in canvas pixels, that a <size=n> tag draws (or the text's own size, when
// larger). Texts from the server carry mark-up: with this bound no tag of theirs draws a
// letter larger than an eighth of the canvas's width.
inline constexpr int kMaxMarkupSize = 64;

// The runs a Text component shows: its mark-up parsed when richText is on, tag sizes bounded.
std::vector<engine::TextRun> RunsOf(const engine::Text& text);

}  // namespace app
