#pragma once
// Draws the laid-out scene with Dear ImGui's draw lists: pictures, texts with their
// mark-up, and the controls (buttons, toggles, input fields, drop-downs, sliders,
// scroll views) from their state.
#include <imgui.h>

#include <string>

#include "app/Layout.h"
#include "app/Textures.h"
#include "engine/scene/Ref.h"


namespace app {

// Where the canvas stands in the window: screen = offset + canvas * scale.
struct View {
    float ox = 0, oy = 0, s = 1;
    float ToScreenX(float x) const { return ox + x * s; }
    float ToScreenY(float y) const { return oy + y * s; }
    float ToCanvasX(float x) const { return (x - ox) / s; }
    float ToCanvasY(float y) const { return (y - oy) / s; }
    // The canvas fitted into a window of w x h, centred.
    static View Fit(float w, float h);
};

// What the pointer is doing, for the look of the controls.
struct Interaction {
    engine::Ref<engine::GameObject> hovered;
    engine::Ref<engine::GameObject> pressed;
    engine::Ref<engine::Dropdown> openList;  // the drop-down whose list is shown
    int listFirst = 0;                        // first option shown (the list scrolls)
};

// The open list of a drop-down: rows under the control (above it when there is no room).
struct ListGeometry {
    Rect rect;
    float rowH = 40;
    int first = 0;  // first option shown
    int count = 0;  // options shown
    // The option under a canvas point, or -1.
    int OptionAt(float x, float y) const;
};
ListGeometry DropdownList(const Rect& control, int options, int first);

// The text an input field shows: its text (masked for passwords and PINs) or, empty, its placeholder.
std::string ShownText(const engine::InputField& field, bool* isPlaceholder = nullptr);

struct FontFiles {
    std::string regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::string italic;  // optional: without it italics show upright
    // Reads "regular = PATH" lines (and bold, italic) from a fonts list; missing keys keep their defaults.
    static FontFiles Read(const std::string& listFile);
};

class Renderer {
public:
    explicit Renderer(std::string spritesDir);

    // Adds the fonts to ImGui's atlas, with the glyphs the game's texts use. False: no usable font.
    bool LoadFonts(const FontFiles& files);
    // Bakes the atlas and puts it on the GPU as the fonts' texture (one byte a pixel: see
    // Textures::FontAtlas), then frees its baked pixels and the font files it was baked
    // from. False when it could not.
    bool UploadFonts();
    // After a frame was drawn (ImGui::Render): when a text drawn or measured had a glyph
    // the atlas lacks, bakes the atlas again with it and returns true: the frame is to be
    // drawn again. Only between frames.
    bool BakeWantedGlyphs();
    // Whether every face has the character in its atlas now.
    bool HasGlyph(unsigned codepoint) const;
    // How many times the atlas was baked and uploaded.
    int fontBakes() const { return bakes_; }
    // Width of text at a size in canvas pixels.
    float Measure(const std::string& text, float size, bool bold) const;

    void Draw(const SceneLayout& layout, const View& view, const Interaction& ia, double realTime, ImDrawList* dl);

    Textures& textures() { return textures_; }

private:
    void DrawImage(const Placed& p, const engine::Image& img, const View& v, const Interaction& ia, ImDrawList* dl);
    void DrawText(const Placed& p, const engine::Text& t, const View& v, ImDrawList* dl);
    void DrawToggle(const Placed& p, const engine::Toggle& t, const View& v, ImDrawList* dl);
    void DrawInput(const Placed& p, const engine::InputField& f, const View& v, double realTime, ImDrawList* dl);
    void DrawDropdown(const Placed& p, const engine::Dropdown& d, const View& v, ImDrawList* dl);
    void DrawSlider(const Placed& p, const engine::Slider& s, const View& v, ImDrawList* dl);
    void DrawScrollBar(const Placed& p, const engine::ScrollRect& s, const View& v, ImDrawList* dl);
    void DrawList(const Placed& p, const engine::Dropdown& d, const View& v, const Interaction& ia, ImDrawList* dl);
    void Str(ImDrawList* dl, const View& v, float x, float y, float size, unsigned col, const std::string& s,
             bool bold = false, bool italic = false);
    bool AddFonts();
    // Notes the text's characters that can be shown but are not baked yet.
    void Want(const std::string& text) const;

    Textures textures_;
    ImFont* regular_ = nullptr;
    ImFont* bold_ = nullptr;
    ImFont* italic_ = nullptr;
    float bakedSize_ = 32;
    FontFiles files_;
    ImFontGlyphRangesBuilder shown_;          // characters a text can show
    mutable ImFontGlyphRangesBuilder baked_;  // characters the atlas bakes (or will, when wanted_)
    mutable bool wanted_ = false;
    int bakes_ = 0;
    ImVector<ImWchar> ranges_;  // baked_ as ranges, read by the atlas while it is built
};

}  // namespace app
