/*
 * Draws a laid-out scene into an ImGui draw list and keeps the font atlas its texts need. Draw
 * walks the placed objects in the layout's order, an object's images before its other components,
 * and holds back scroll bars and the open dropdown list so that they lie on top. View turns canvas
 * units into screen pixels. Measure and Str note characters the atlas lacks, and BakeWantedGlyphs
 * later rebuilds and uploads the atlas with them, which has to happen between ImGui frames.
 * LoadFonts and then UploadFonts come before the first drawing.
 */
#include "app/Renderer.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "app/TextLayout.h"
#include "engine/runtime/Log.h"
#include "engine/text/Text.h"

namespace app {

using engine::Color;
using engine::GameObject;

// ---------------------------------------------------------------- geometry helpers

View View::Fit(float w, float h) {
    View v;
    // The smaller ratio lets the whole canvas fit, and the offsets centre it. A window of the
    // canvas's height but twice its width gets s 1 and a bar of half a canvas width on either
    // side. The floor keeps the scale above zero for a window of no size.
    v.s = std::max(0.01f, std::min(w / kCanvasW, h / kCanvasH));
    v.ox = (w - kCanvasW * v.s) / 2;
    v.oy = (h - kCanvasH * v.s) / 2;
    return v;
}

int ListGeometry::OptionAt(float x, float y) const {
    if (!rect.Contains(x, y) || rowH <= 0) return -1;
    // With rows 40 high and first 3, a point 90 below the top is in row 2 and gives option 5. The
    // check on count is still needed after Contains, for a point on the lower edge, where the
    // division can give count itself.
    int row = static_cast<int>((y - rect.y0) / rowH);
    if (row < 0 || row >= count) return -1;
    return first + row;
}

ListGeometry DropdownList(const Rect& control, int options, int first) {
    ListGeometry g;
    g.rowH = std::clamp(control.h(), 36.0f, 60.0f);
    float below = kCanvasH - control.y1 - 8, above = control.y0 - 8;
    // The list opens downwards if that side holds all options or at least four rows, or is no
    // smaller than the side above. Take a control 50 high, 10 options, 160 below and 300 above:
    // 200 is wanted, so it opens upwards, shows 6 rows, and first may run from 0 to 4.
    bool down = below >= std::min(static_cast<float>(options) * g.rowH, 4 * g.rowH) || below >= above;
    float room = std::max(g.rowH, down ? below : above);
    int fit = std::max(1, static_cast<int>(room / g.rowH));
    g.count = std::min(options, fit);
    // Keeps first + count within options, which DrawList relies on when it indexes them. A list
    // scrolled too far is pulled back to its last full page.
    g.first = std::clamp(first, 0, std::max(0, options - g.count));
    float h = static_cast<float>(g.count) * g.rowH;
    g.rect = down ? Rect{control.x0, control.y1, control.x1, control.y1 + h} : Rect{control.x0, control.y0 - h, control.x1, control.y0};
    return g;
}

std::string ShownText(const engine::InputField& f, bool* isPlaceholder) {
    if (isPlaceholder) *isPlaceholder = false;
    // Tested before the content type, so an empty password field shows its placeholder in plain
    // letters, not as stars.
    if (f.text().empty()) {
        if (isPlaceholder) *isPlaceholder = true;
        return f.placeholder;
    }
    using CT = engine::InputField::ContentType;
    if (f.contentType == CT::Password || f.contentType == CT::Pin) {
        std::string stars;
        for (int i = 0, n = engine::text::Length(f.text()); i < n; ++i) stars += "*";
        return stars;
    }
    return f.text();
}

// A file that cannot be opened yields no lines, and the FontFiles keeps its defaults. A later line
// for the same key replaces an earlier one.
FontFiles FontFiles::Read(const std::string& listFile) {
    FontFiles files;
    std::ifstream in(listFile);
    std::string line;
    auto trim = [](std::string s) {
        size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        std::error_code ec;
        // A path that is not a file is skipped, leaving the previous value in place. An empty
        // value is let through on purpose of the test: "bold=" clears the bold path, and AddFonts
        // then loads no bold face.
        if (!value.empty() && !std::filesystem::is_regular_file(value, ec)) continue;
        if (key == "regular") files.regular = value;
        else if (key == "bold") files.bold = value;
        else if (key == "italic") files.italic = value;
    }
    return files;
}

namespace {

ImU32 Col(const Color& c, float alpha = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                                 std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

ImVec2 P(const View& v, float x, float y) { return ImVec2(v.ToScreenX(x), v.ToScreenY(y)); }

std::string Lower(const std::string& s) {
    std::string lower = s;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Only s is lowered, so part has to be given in lower case.
bool Contains(const std::string& s, const char* part) { return Lower(s).find(part) != std::string::npos; }

// Sprite names that stand for round things ("circle", "dot", "avatar_3", "round_button").
bool IsRoundName(const std::string& s) {
    std::string l = Lower(s);
    for (const char* word : {"circle", "round", "dot", "avatar"}) {
        size_t at = l.find(word);
        if (at == std::string::npos) continue;
        size_t end = at + std::char_traits<char>::length(word);
        // Digits and underscores count as word ends, letters do not: "avatar_3" is round, but in
        // "background" the "round" at 5 follows the letter g and is passed over.
        bool startsWord = at == 0 || !std::isalpha(static_cast<unsigned char>(l[at - 1]));
        bool endsWord = end == l.size() || !std::isalpha(static_cast<unsigned char>(l[end]));
        if (startsWord && endsWord) return true;
    }
    return false;
}

// The control state a picture shows: greyed when it cannot be used, darker while pressed.
Color ControlTint(const GameObject* obj, const Interaction& ia, Color c) {
    auto* sel = obj->GetComponent<engine::Selectable>();
    // An object without a Selectable, or with a disabled one, keeps its own colour. Pressed is
    // tested before hovered, since a control under the pointer can be both.
    if (!sel || !sel->enabled()) return c;
    if (!sel->IsInteractable()) return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
    if (ia.pressed.get() == obj) return Shade(c, 0.8f);
    if (ia.hovered.get() == obj) return Shade(c, 0.95f);
    return c;
}

// The corners of a rectangle turned about its centre.
void Corners(const Rect& r, float degrees, ImVec2 out[4], const View& v) {
    float a = -degrees * 3.14159265f / 180.0f;  // y points down on the screen
    float c = std::cos(a), s = std::sin(a);
    float cx = r.cx(), cy = r.cy(), hw = r.w() / 2, hh = r.h() / 2;
    // The order is top left, top right, bottom right, bottom left, and DrawImage pairs its texture
    // corners with it. Positive degrees turn counter-clockwise on the screen: at 90 the top right
    // corner (hw, -hh) moves to (-hh, -hw).
    const float xs[4] = {-hw, hw, hw, -hw}, ys[4] = {-hh, -hh, hh, hh};
    for (int i = 0; i < 4; ++i) out[i] = P(v, cx + xs[i] * c - ys[i] * s, cy + xs[i] * s + ys[i] * c);
}

// Whether anything the object draws can fall inside its clip. Rows outside their scroll
// view are left out, so they cost no vertices. What an object draws stays within its
// rectangle widened by its own size on each side (a text that overflows its box, a turned
// picture, a button's edge), and a few pixels more.
bool MayShow(const Placed& p) {
    // For a row 40 high under a clip starting at y 100, the margin is 44, so the row is left out
    // once its bottom edge is above 56.
    const float mx = p.rect.w() + 4, my = p.rect.h() + 4;
    return p.rect.x1 + mx >= p.clip.x0 && p.rect.x0 - mx <= p.clip.x1 && p.rect.y1 + my >= p.clip.y0 &&
           p.rect.y0 - my <= p.clip.y1;
}

}  // namespace

// ---------------------------------------------------------------- fonts

Renderer::Renderer(std::string spritesDir) : textures_(std::move(spritesDir)) {}

namespace {

// Every character a text can show: Latin-1, Cyrillic, and the punctuation, currency,
// arrows, maths, shapes and symbols blocks. Anything else shows as the fallback glyph.
const ImWchar kShownBlocks[] = {
    0x2000, 0x206F,  // general punctuation: dashes, quotes, ellipsis
    0x20A0, 0x20CF,  // currency signs
    0x2100, 0x215F,  // letter-like symbols, number forms
    0x2190, 0x21FF,  // arrows
    0x2200, 0x22FF,  // mathematical operators
    0x25A0, 0x25FF,  // geometric shapes
    0x2600, 0x26FF,  // miscellaneous symbols (stars)
    0x2700, 0x27BF,  // dingbats (check marks)
    0,
};

// Baked from the start: the English and Russian alphabets with the digits and ASCII
// punctuation, and every other character the game's own texts use. A text with any other
// shown character has it baked before it is drawn (Renderer::BakeWantedGlyphs).
const ImWchar kBakedAtStart[] = {0x0020, 0x007E, 0x0401, 0x0401, 0x0410, 0x044F, 0x0451, 0x0451, 0};
// AddText decodes this as UTF-8, so the literal must stay in that encoding.
const char kGameSymbols[] = "«»–—‘’“”„…№•←⇄−▲▶▼★♪⚔⚠✉✓✕❚➤";

}  // namespace

// Sets up two sets: shown_ is what may be baked at all, baked_ what the next build will hold. The
// fonts are only added to the atlas here; UploadFonts builds it and makes the texture.
bool Renderer::LoadFonts(const FontFiles& files) {
    ImGuiIO& io = ImGui::GetIO();
    files_ = files;
    shown_.Clear();
    shown_.AddRanges(io.Fonts->GetGlyphRangesDefault());
    shown_.AddRanges(io.Fonts->GetGlyphRangesCyrillic());
    shown_.AddRanges(kShownBlocks);
    baked_.Clear();
    baked_.AddRanges(kBakedAtStart);
    baked_.AddText(kGameSymbols);
    wanted_ = false;
    return AddFonts();
}

bool Renderer::AddFonts() {
    ImGuiIO& io = ImGui::GetIO();
    // ImGui keeps the pointer to the ranges and does not copy them, so they live in a member that
    // outlasts this call, and must not change before UploadFonts has built the atlas.
    ranges_.clear();
    baked_.BuildRanges(&ranges_);  // the atlas reads them while it is built
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    cfg.OversampleV = 1;
    // Without this flag ImGui rounds the atlas height up to a power of two, which can leave much
    // of the texture empty.
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    auto load = [&](const std::string& file) -> ImFont* {
        if (file.empty()) return nullptr;
        std::error_code ec;
        // Checked here because ImGui treats a font file it cannot open as a programming error and
        // may assert.
        if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
        return io.Fonts->AddFontFromFileTTF(file.c_str(), bakedSize_, &cfg, ranges_.Data);
    };
    regular_ = load(files_.regular);
    if (!regular_) {
        engine::LogWarning("font " + files_.regular + " is missing: texts show in the built-in font (no Cyrillic)");
        regular_ = io.Fonts->AddFontDefault();
    }
    // Either may stay null. Measure and Str then use the regular face, and Str imitates the
    // missing style.
    bold_ = load(files_.bold);
    italic_ = load(files_.italic);
    io.FontDefault = regular_;
    return regular_ != nullptr;
}

bool Renderer::UploadFonts() {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    unsigned char* coverage = nullptr;
    int w = 0, h = 0;
    // This call builds the atlas if it is not built yet, so the fonts must have been added before.
    atlas->GetTexDataAsAlpha8(&coverage, &w, &h);
    unsigned id = textures_.FontAtlas(coverage, w, h);
    ++bakes_;
    atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)));
    // The pixels now belong to the texture, so the copy in memory can go, and so can the font file
    // data. Glyph metrics stay for measuring. The price is that a new character needs the fonts
    // read from their files again, as BakeWantedGlyphs does.
    atlas->ClearTexData();
    atlas->ClearInputData();
    return id != 0;
}

void Renderer::Want(const std::string& text) const {
    for (const char *s = text.data(), *end = s + text.size(); s < end;) {
        // ASCII is passed over quickly, as its printable characters are baked from the start.
        if (static_cast<unsigned char>(*s) < 0x80) {
            ++s;
            continue;
        }
        unsigned c = 0;
        s += ImTextCharFromUtf8(&c, s, end);
        // The range test comes first because it guards the bit lookups. Broken UTF-8 decodes to
        // U+FFFD, which is not in shown_, so it asks for nothing.
        if (c <= IM_UNICODE_CODEPOINT_MAX && shown_.GetBit(c) && !baked_.GetBit(c)) {
            // Marked at once, before the glyph exists. A character that no font file contains is
            // thus asked for a single time and does not cause a rebuild on each frame.
            baked_.SetBit(c);
            wanted_ = true;
        }
    }
}

bool Renderer::BakeWantedGlyphs() {
    // Cheap when nothing new was met, so it can be called before each frame. It must not run
    // inside one: ImGui locks the atlas then, and draw commands still refer to the old glyphs.
    if (!wanted_) return false;
    wanted_ = false;
    // Clear destroys the ImFont objects, leaving regular_, bold_ and italic_ dangling until
    // AddFonts sets them again. Nothing may measure or draw between the two.
    ImGui::GetIO().Fonts->Clear();
    AddFonts();
    if (!UploadFonts()) engine::LogError("cannot put the fonts on the GPU again: texts are not shown");
    // The font files and the build's buffers were freed in the middle of the heap, where
    // nothing else of that size comes again: their pages go back to the system.
    malloc_trim(0);
    // True means the atlas was rebuilt, even if the upload failed. Widths measured earlier may be
    // out of date, since a missing character was measured as the fallback glyph.
    return true;
}

// True only if each loaded face has the character; faces that are not loaded do not count against
// it. It looks at baked glyphs, so a character still waiting for BakeWantedGlyphs counts as
// absent.
bool Renderer::HasGlyph(unsigned c) const {
    for (const ImFont* f : {regular_, bold_, italic_})
        if (f && (c > IM_UNICODE_CODEPOINT_MAX || !f->FindGlyphNoFallback(static_cast<ImWchar>(c)))) return false;
    return regular_ != nullptr;
}

float Renderer::Measure(const std::string& text, float size, bool bold) const {
    const ImFont* f = bold && bold_ ? bold_ : regular_;
    if (!f || text.empty()) return 0;
    // Asking here lets layout request characters even for lines that Str later leaves out. The
    // width comes out in the units of size, without wrapping.
    Want(text);
    return f->CalcTextSizeA(size, FLT_MAX, 0, text.data(), text.data() + text.size()).x;
}

void Renderer::Str(ImDrawList* dl, const View& v, float x, float y, float size, unsigned col, const std::string& s,
                   bool bold, bool italic) {
    if (s.empty() || size * v.s < 1) return;
    // A line above or below the clip is left out before ImGui reads it (it would emit no
    // glyph of it): a long text costs only its lines in view.
    const float top = v.ToScreenY(y);
    // The test allows for the height of one line, so s should be a single line: a longer block
    // would vanish as soon as its first line left the clip.
    if (top > dl->GetClipRectMax().y + 1 || top + size * v.s * kLineSpacing < dl->GetClipRectMin().y - 1) return;
    Want(s);
    ImFont* f = bold && bold_ ? bold_ : italic && italic_ ? italic_ : regular_;
    // Remembers where this text's vertices begin, so the lean below moves these and not what was
    // drawn before.
    int start = dl->VtxBuffer.Size;
    dl->AddText(f, size * v.s, P(v, x, y), col, s.data(), s.data() + s.size());
    if (italic && !italic_) {
        // No italic face: lean the glyphs.
        float base = v.ToScreenY(y) + size * v.s;
        // The shift grows with the height above the line's foot: at 20 pixels a vertex at the top
        // moves 4 to the right, one at the foot stays.
        for (int i = start; i < dl->VtxBuffer.Size; ++i) dl->VtxBuffer[i].pos.x += (base - dl->VtxBuffer[i].pos.y) * 0.2f;
    }
    // With no bold face, a second copy one screen pixel to the right thickens the strokes.
    if (bold && !bold_) dl->AddText(f, size * v.s, ImVec2(v.ToScreenX(x) + 1, v.ToScreenY(y)), col, s.data(), s.data() + s.size());
}

// ---------------------------------------------------------------- the scene

void Renderer::Draw(const SceneLayout& layout, const View& v, const Interaction& ia, double realTime, ImDrawList* dl) {
    // The canvas background.
    dl->AddRectFilled(P(v, 0, 0), P(v, kCanvasW, kCanvasH), IM_COL32(236, 241, 247, 255));

    // Scroll bars go over their view's content: drawn when the view's branch ends.
    std::vector<std::pair<int, std::function<void()>>> after;
    // Runs the waiting scroll bars whose branch has ended, innermost first. A view at depth 3 has
    // its content at 4 and deeper, so its bar waits until an item of depth 3 or less turns up.
    // This relies on the layout listing an object before its children.
    auto flush = [&](int depth) {
        while (!after.empty() && after.back().first >= depth) {
            auto fn = std::move(after.back().second);
            after.pop_back();
            fn();
        }
    };

    const Placed* openList = nullptr;
    for (const auto& p : layout.items()) {
        // Comes before the skips below, because a hidden or clipped item also ends the branches
        // before it.
        flush(p.depth);
        if (p.alpha <= 0.002f) continue;
        Rect clip = p.clip;
        if (clip.empty()) continue;
        if (!MayShow(p)) {
            // Out of its view (a row scrolled away): nothing drawn, but its open list still shows.
            if (auto* d = p.obj->GetComponent<engine::Dropdown>(); d && d->enabled() && d->expanded()) openList = &p;
            continue;
        }
        // The false makes this clip replace the current one instead of being cut by it; p.clip is
        // used as it stands.
        dl->PushClipRect(P(v, clip.x0, clip.y0), P(v, clip.x1, clip.y1), false);
        // Images have a pass of their own, so a text or control on the same object lies above its
        // picture whatever the order of the components.
        for (auto& c : p.obj->components()) {
            if (!c->enabled()) continue;
            engine::Component* comp = c.get();
            if (auto* img = dynamic_cast<engine::Image*>(comp)) DrawImage(p, *img, v, ia, dl);
        }
        for (auto& c : p.obj->components()) {
            if (!c->enabled()) continue;
            engine::Component* comp = c.get();
            if (auto* t = dynamic_cast<engine::Text*>(comp)) DrawText(p, *t, v, dl);
            else if (auto* tg = dynamic_cast<engine::Toggle*>(comp)) DrawToggle(p, *tg, v, dl);
            else if (auto* f = dynamic_cast<engine::InputField*>(comp)) DrawInput(p, *f, v, realTime, dl);
            else if (auto* d = dynamic_cast<engine::Dropdown*>(comp)) {
                DrawDropdown(p, *d, v, dl);
                if (d->expanded()) openList = &p;
            } else if (auto* sl = dynamic_cast<engine::Slider*>(comp)) DrawSlider(p, *sl, v, dl);
            else if (auto* sr = dynamic_cast<engine::ScrollRect*>(comp)) {
                const Placed* pp = &p;
                // The bar sets its own clip, since the item's clip is popped long before this
                // runs. Holding pointers and a reference is fine because flush(0) empties the list
                // before Draw returns.
                after.push_back({p.depth, [this, pp, sr, &v, dl] {
                                     dl->PushClipRect(P(v, pp->clip.x0, pp->clip.y0), P(v, pp->clip.x1, pp->clip.y1), false);
                                     DrawScrollBar(*pp, *sr, v, dl);
                                     dl->PopClipRect();
                                 }});
            }
        }
        dl->PopClipRect();
    }
    flush(0);
    // Drawn after the objects and outside their clips, so a list can reach beyond the scroll view
    // its control sits in. If several are expanded, the last one met is shown.
    if (openList)
        if (auto* d = openList->obj->GetComponent<engine::Dropdown>()) DrawList(*openList, *d, v, ia, dl);

    // Letterbox: the window around the canvas.
    ImVec2 size = ImGui::GetIO().DisplaySize;
    ImU32 dark = IM_COL32(40, 44, 52, 255);
    // The bars come last and cover whatever reached past the canvas.
    if (v.ox > 0) {
        dl->AddRectFilled(ImVec2(0, 0), ImVec2(v.ox, size.y), dark);
        dl->AddRectFilled(ImVec2(v.ToScreenX(kCanvasW), 0), size, dark);
    }
    if (v.oy > 0) {
        dl->AddRectFilled(ImVec2(0, 0), ImVec2(size.x, v.oy), dark);
        dl->AddRectFilled(ImVec2(0, v.ToScreenY(kCanvasH)), size, dark);
    }
}

void Renderer::DrawImage(const Placed& p, const engine::Image& img, const View& v, const Interaction& ia, ImDrawList* dl) {
    Color c = ControlTint(p.obj, ia, img.color);
    float a = p.alpha;
    if (c.a * a <= 0.002f) return;
    Rect r = p.rect;
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;

    std::optional<Texture> tex;
    if (img.picture) {
        // The box it is drawn in, at its own scale (a clip's zoom does not decode it again),
        // and never more than the window.
        const float k = std::max(p.scale, 0.01f);
        // The size asked for leaves out the object's scale: a rectangle 300 wide at scale 1.5 with
        // v.s 2 asks for 400 pixels, though it is drawn 600 wide. An animated scale therefore
        // keeps asking for the same size.
        tex = textures_.Picture(img.picture, std::min(r.w() / k, kCanvasW) * v.s, std::min(r.h() / k, kCanvasH) * v.s);
    }
    // The sprite stands in whenever the picture gives no texture.
    if (!tex && !img.sprite.empty()) tex = textures_.Sprite(img.sprite);
    if (tex) {
        if ((img.preserveAspect || img.picture) && tex->width > 0 && tex->height > 0) {
            // A 200 x 100 texture in a 100 x 100 rectangle gets k 0.5 and is drawn 100 x 50, with
            // 25 free above and below. Unlike FitInside, this also enlarges.
            float k = std::min(r.w() / static_cast<float>(tex->width), r.h() / static_cast<float>(tex->height));
            float w = static_cast<float>(tex->width) * k, h = static_cast<float>(tex->height) * k;
            r = {r.cx() - w / 2, r.cy() - h / 2, r.cx() + w / 2, r.cy() + h / 2};
        }
        auto id = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex->id));
        if (p.rotation != 0 && fill >= 1) {
            ImVec2 q[4];
            Corners(r, p.rotation, q, v);
            dl->AddImageQuad(id, q[0], q[1], q[2], q[3], ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1), ImVec2(0, 1), Col(c, a));
        } else {
            // The rectangle and the texture are cut by the same share, so a fill of 0.25 shows the
            // left quarter unsquashed.
            Rect f{r.x0, r.y0, r.x0 + r.w() * fill, r.y1};
            dl->AddImage(id, P(v, f.x0, f.y0), P(v, f.x1, f.y1), ImVec2(0, 0), ImVec2(fill, 1), Col(c, a));
        }
        return;
    }

    // No picture for the name: a shape in the image's colour.
    if (p.rotation != 0) {
        ImVec2 q[4];
        Corners(r, p.rotation, q, v);
        dl->AddQuadFilled(q[0], q[1], q[2], q[3], Col(c, a));
        return;
    }
    const std::string& s = img.sprite;
    Rect f{r.x0, r.y0, r.x0 + r.w() * fill, r.y1};
    ImVec2 a0 = P(v, f.x0, f.y0), a1 = P(v, f.x1, f.y1);
    if (s.empty()) {
        dl->AddRectFilled(a0, a1, Col(c, a));
        return;
    }
    float minSide = std::min(r.w(), r.h());
    if (IsRoundName(s)) {
        // Nearly square shapes become true circles. Others, and partly filled ones, get ends
        // rounded by half the shorter side.
        if (std::abs(r.w() - r.h()) < 2 && fill >= 1) {
            dl->AddCircleFilled(P(v, r.cx(), r.cy()), minSide / 2 * v.s, Col(c, a), 48);
            dl->AddCircle(P(v, r.cx(), r.cy()), minSide / 2 * v.s, Col(Shade(c, 0.7f), a * 0.6f), 48, 1.5f);
        } else {
            dl->AddRectFilled(a0, a1, Col(c, a), minSide / 2 * v.s);
        }
        return;
    }
    bool button = Contains(s, "button") || Contains(s, "btn");
    bool input = Contains(s, "input") || Contains(s, "field");
    // The first match decides, so a name with both "button" and "panel" gets 14, not 16. Half the
    // shorter side is the cap: a button 20 high gets 10.
    float radius = std::min(button ? 14.0f : input ? 8.0f : Contains(s, "panel") ? 16.0f : 10.0f, minSide / 2) * v.s;
    if (button) {
        // A raised button: a darker edge below the face.
        dl->AddRectFilled(ImVec2(a0.x, a0.y + 3 * v.s), ImVec2(a1.x, a1.y + 3 * v.s), Col(Shade(c, 0.62f), a * 0.8f), radius);
    }
    dl->AddRectFilled(a0, a1, Col(c, a), radius);
    if (button || input)
        dl->AddRect(a0, a1, Col(Shade(c, input ? 0.6f : 0.72f), a * 0.9f), radius, 0, std::max(1.0f, 1.2f * v.s));
    else if (!Contains(s, "background"))
        dl->AddRect(a0, a1, Col(Shade(c, 0.82f), a * 0.7f), radius, 0, 1);  // a soft edge on light panels
}

void Renderer::DrawText(const Placed& p, const engine::Text& t, const View& v, ImDrawList* dl) {
    if (t.text.empty()) return;
    auto runs = RunsOf(t);
    if (runs.empty()) return;
    float k = p.scale;
    // Laid out in the object's own pixels, drawn scaled with it.
    float w = p.rect.w() / std::max(k, 0.001f), h = p.rect.h() / std::max(k, 0.001f);
    MeasureFn measure = [this](const std::string& s, float size, bool bold) { return Measure(s, size, bold); };
    TextBlock block = LayoutText(runs, w, h, t.alignment, measure, t.bestFit, t.fontSize, t.minFontSize, t.maxFontSize);
    for (const auto& piece : block.pieces)
        Str(dl, v, p.rect.x0 + piece.x * k, p.rect.y0 + piece.y * k, piece.size * k, Col(piece.color, p.alpha), piece.text,
            piece.bold, piece.italic);
}

void Renderer::DrawToggle(const Placed& p, const engine::Toggle& t, const View& v, ImDrawList* dl) {
    // The box is at most 30 in the object's own pixels, shrinks with a lower rectangle, and is
    // centred on its height.
    float side = std::min(p.rect.h(), 30.0f * p.scale);
    float x0 = p.rect.x0 + 4 * p.scale, y0 = p.rect.cy() - side / 2;
    bool live = t.IsInteractable();
    float a = p.alpha * (live ? 1 : 0.5f);
    Color face{1, 1, 1, 1}, edge{0.45f, 0.5f, 0.58f, 1}, mark{0.16f, 0.6f, 0.32f, 1};
    dl->AddRectFilled(P(v, x0, y0), P(v, x0 + side, y0 + side), Col(face, a), 5 * v.s * p.scale);
    dl->AddRect(P(v, x0, y0), P(v, x0 + side, y0 + side), Col(edge, a), 5 * v.s * p.scale, 0, 1.5f * v.s);
    if (t.isOn()) {
        ImVec2 pts[3] = {P(v, x0 + side * 0.22f, y0 + side * 0.52f), P(v, x0 + side * 0.42f, y0 + side * 0.72f),
                         P(v, x0 + side * 0.8f, y0 + side * 0.28f)};
        dl->AddPolyline(pts, 3, Col(mark, a), 0, std::max(2.0f, side * 0.14f * v.s));
    }
}

void Renderer::DrawInput(const Placed& p, const engine::InputField& f, const View& v, double realTime, ImDrawList* dl) {
    bool placeholder = false;
    std::string shown = ShownText(f, &placeholder);
    float k = p.scale;
    float pad = 10 * k;
    Rect area{p.rect.x0 + pad, p.rect.y0 + 4 * k, p.rect.x1 - pad, p.rect.y1 - 4 * k};
    if (area.empty()) return;
    // The size is picked before scaling: a field 50 high gives 21, and the same field at scale 2
    // is 100 high and gives 42. The clamp works on the unscaled number, so zooming does not change
    // the proportions.
    float size = std::clamp(p.rect.h() / k * 0.42f, 14.0f, 26.0f) * k;
    float a = p.alpha * (f.IsInteractable() ? 1 : 0.6f);
    Color ink = placeholder ? Color{0.5f, 0.53f, 0.58f, 1} : Color{0.08f, 0.09f, 0.11f, 1};
    dl->PushClipRect(P(v, area.x0, area.y0), P(v, area.x1, area.y1), true);
    float caretX = area.x0, caretY0 = area.cy() - size * 0.6f;
    if (f.lineType == engine::InputField::LineType::MultiLine) {
        MeasureFn measure = [this](const std::string& s, float sz, bool bold) { return Measure(s, sz, bold); };
        std::vector<engine::TextRun> runs{{shown, ink, false, placeholder, static_cast<int>(size / k)}};
        TextBlock block = LayoutText(runs, area.w() / k, area.h() / k, engine::TextAnchor::UpperLeft, measure);
        for (const auto& piece : block.pieces)
            Str(dl, v, area.x0 + piece.x * k, area.y0 + piece.y * k, piece.size * k, Col(piece.color, a), piece.text, false,
                piece.italic);
        // The caret follows the last piece laid out. With a placeholder it stays at the upper
        // left, where typing will begin.
        if (!block.pieces.empty() && !placeholder) {
            const auto& last = block.pieces.back();
            caretX = area.x0 + (last.x + Measure(last.text, last.size, false)) * k;
            caretY0 = area.y0 + last.y * k;
        } else {
            caretY0 = area.y0;
        }
    } else {
        float width = Measure(shown, size, false);
        // A long text shows its end, where the caret is.
        float x = width > area.w() && f.isFocused() && !placeholder ? area.x1 - width - 2 : area.x0;
        Str(dl, v, x, area.cy() - size * kLineSpacing / 2, size, Col(ink, a), shown, false, placeholder);
        if (!placeholder) caretX = x + width;
    }
    // In each second the caret is on for 0.6 and off for 0.4.
    if (f.isFocused() && std::fmod(realTime, 1.0) < 0.6) {
        dl->AddLine(P(v, caretX + 1, caretY0), P(v, caretX + 1, caretY0 + size * 1.2f), Col({0.1f, 0.3f, 0.8f, 1}, a),
                    std::max(1.0f, 1.5f * v.s));
    }
    // Popped before the focus frame, which runs along the whole rectangle and would be cut off by
    // the padded area.
    dl->PopClipRect();
    if (f.isFocused())
        dl->AddRect(P(v, p.rect.x0, p.rect.y0), P(v, p.rect.x1, p.rect.y1), Col({0.2f, 0.45f, 0.9f, 1}, a), 8 * v.s * k, 0,
                    std::max(1.5f, 2 * v.s));
}

void Renderer::DrawDropdown(const Placed& p, const engine::Dropdown& d, const View& v, ImDrawList* dl) {
    float k = p.scale;
    float size = std::clamp(p.rect.h() / k * 0.42f, 14.0f, 26.0f) * k;
    float a = p.alpha * (d.IsInteractable() ? 1 : 0.6f);
    float arrowW = 26 * k;
    // The caption ends 32 own pixels before the right edge, leaving the arrow and its margin free
    // however long the text is.
    Rect area{p.rect.x0 + 10 * k, p.rect.y0, p.rect.x1 - arrowW - 6 * k, p.rect.y1};
    if (!area.empty()) {
        dl->PushClipRect(P(v, area.x0, area.y0), P(v, area.x1, area.y1), true);
        Str(dl, v, area.x0, area.cy() - size * kLineSpacing / 2, size, Col({0.08f, 0.09f, 0.11f, 1}, a), d.caption);
        dl->PopClipRect();
    }
    float cx = p.rect.x1 - arrowW / 2 - 6 * k, cy = p.rect.cy(), s = 6 * k;
    if (d.expanded())
        dl->AddTriangleFilled(P(v, cx - s, cy + s / 2), P(v, cx + s, cy + s / 2), P(v, cx, cy - s / 2), Col({0.3f, 0.33f, 0.4f, 1}, a));
    else
        dl->AddTriangleFilled(P(v, cx - s, cy - s / 2), P(v, cx + s, cy - s / 2), P(v, cx, cy + s / 2), Col({0.3f, 0.33f, 0.4f, 1}, a));
}

void Renderer::DrawList(const Placed& p, const engine::Dropdown& d, const View& v, const Interaction& ia, ImDrawList* dl) {
    int n = static_cast<int>(d.options.size());
    if (n == 0) return;
    // The scroll position in ia belongs to one open list, so another dropdown starts at its first
    // option.
    int first = ia.openList.get() == &d ? ia.listFirst : 0;
    // Placement comes from DropdownList, whose result also answers OptionAt. Hit tests match the
    // picture as long as they pass the same control, option count and first.
    ListGeometry g = DropdownList(p.rect, n, first);
    dl->AddRectFilled(P(v, g.rect.x0 + 3, g.rect.y0 + 4), P(v, g.rect.x1 + 3, g.rect.y1 + 4), IM_COL32(0, 0, 0, 60), 8 * v.s);
    dl->AddRectFilled(P(v, g.rect.x0, g.rect.y0), P(v, g.rect.x1, g.rect.y1), IM_COL32(255, 255, 255, 250), 8 * v.s);
    dl->AddRect(P(v, g.rect.x0, g.rect.y0), P(v, g.rect.x1, g.rect.y1), IM_COL32(120, 130, 145, 255), 8 * v.s, 0, 1.5f);
    float size = std::clamp(g.rowH * 0.42f, 14.0f, 24.0f);
    for (int i = 0; i < g.count; ++i) {
        int opt = g.first + i;
        float y0 = g.rect.y0 + static_cast<float>(i) * g.rowH;
        if (opt == d.value())
            dl->AddRectFilled(P(v, g.rect.x0 + 2, y0 + 2), P(v, g.rect.x1 - 2, y0 + g.rowH - 2), IM_COL32(210, 225, 250, 255), 6 * v.s);
        // Lines go between rows, so the first row has none above it.
        if (i > 0) dl->AddLine(P(v, g.rect.x0 + 8, y0), P(v, g.rect.x1 - 8, y0), IM_COL32(225, 228, 234, 255));
        dl->PushClipRect(P(v, g.rect.x0 + 10, y0), P(v, g.rect.x1 - 10, y0 + g.rowH), true);
        Str(dl, v, g.rect.x0 + 12, y0 + (g.rowH - size * kLineSpacing) / 2, size, IM_COL32(20, 22, 28, 255), d.options[opt].text);
        dl->PopClipRect();
    }
}

void Renderer::DrawSlider(const Placed& p, const engine::Slider& s, const View& v, ImDrawList* dl) {
    float n = std::clamp(s.normalizedValue(), 0.0f, 1.0f);
    float h = std::min(p.rect.h(), 12 * p.scale);
    Rect track{p.rect.x0, p.rect.cy() - h / 2, p.rect.x1, p.rect.cy() + h / 2};
    float a = p.alpha;
    dl->AddRectFilled(P(v, track.x0, track.y0), P(v, track.x1, track.y1), Col({0.8f, 0.83f, 0.88f, 1}, a), h / 2 * v.s);
    // Skipped at zero, where the filled part would have no width.
    if (n > 0)
        dl->AddRectFilled(P(v, track.x0, track.y0), P(v, track.x0 + track.w() * n, track.y1), Col({0.27f, 0.6f, 0.9f, 1}, a),
                          h / 2 * v.s);
}

void Renderer::DrawScrollBar(const Placed& p, const engine::ScrollRect& s, const View& v, ImDrawList* dl) {
    engine::Vector2 range = ScrollRange(s);
    if (range.y <= 0) return;
    float viewH = p.rect.h();
    // The scroll range is what the content has beyond the view, so adding the view's height gives
    // the content's. With a view of 300 and a range of 600 at scale 1, the content is 900 and the
    // bar 100.
    float contentH = viewH + range.y * p.scale;
    float barH = std::max(24.0f, viewH * viewH / contentH);
    // A position of 1 is the top, so it is turned round: in that example 0.25 gives t 0.75 and
    // puts the bar 150 below the view's top. Travel is viewH - barH, which keeps the bar's end at
    // the view's end when t is 1.
    float t = 1 - std::clamp(s.verticalNormalizedPosition(), 0.0f, 1.0f);
    float y0 = p.rect.y0 + (viewH - barH) * t;
    dl->AddRectFilled(P(v, p.rect.x1 - 7, y0 + 2), P(v, p.rect.x1 - 2, y0 + barH - 2), Col({0.2f, 0.22f, 0.26f, 0.45f}, p.alpha),
                      3 * v.s);
}

}  // namespace app
