#pragma once
// Where each visible object of the current scene stands on the 540 x 960 canvas.
// Pure geometry on the engine's state: no window, no drawing, so tests can check it.
//
// Canvas pixels here run from the top-left corner, x right and y down; scene data
// places objects in pixels from the parent's centre with y up.
#include <cstdint>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Ui.h"

namespace app {

inline constexpr float kCanvasW = 540;
inline constexpr float kCanvasH = 960;

struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float w() const { return x1 - x0; }
    float h() const { return y1 - y0; }
    float cx() const { return (x0 + x1) / 2; }
    float cy() const { return (y0 + y1) / 2; }
    bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    Rect Intersect(const Rect& o) const;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// One object as it is drawn this frame.
struct Placed {
    engine::GameObject* obj = nullptr;
    Rect rect;             // canvas pixels, y down
    Rect clip;             // the area it may draw in (scroll views clip their content)
    float scale = 1;       // combined scale, for font sizes
    float alpha = 1;       // groups and clips, multiplied down the hierarchy
    float rotation = 0;    // degrees, the object's own
    bool hittable = false; // a raycast-target image or a pointer handler
    int depth = 0;
};

// A child's place inside its parent, in the parent's local pixels (centre, y up):
// a grid lays its children out in cells, anything else stands where its transform says.
struct LocalPlace {
    engine::Vector2 centre;
    engine::Vector2 size;
};
LocalPlace PlaceInParent(const engine::GameObject* child);

// The extent of a scroll view's content: its own rectangle joined with its children's,
// relative to the content's centre (y up): left, right, bottom, top.
struct Extent {
    float left = 0, right = 0, bottom = 0, top = 0;
    float w() const { return right - left; }
    float h() const { return top - bottom; }
    // Grows to take in a child placed at `p`, drawn at its own scale.
    void Include(const LocalPlace& p, engine::Vector2 childScale);
};
Extent ContentExtent(const engine::GameObject* content);
// How far the content can move in each direction inside the view (0 when it fits).
engine::Vector2 ScrollRange(const engine::ScrollRect& view);

class SceneLayout {
public:
    // Lays out every active object of the engine, roots in order, children after parents.
    // What it reads of each object's components is looked up again only when they change,
    // and a grid's cells only when its children, size or settings do: a frame in which no
    // object was added or removed allocates nothing here.
    void Build(const engine::Engine& eng);

    const std::vector<Placed>& items() const { return items_; }
    const Placed* Find(const engine::GameObject* obj) const;
    // The topmost object under the point that takes the pointer: active, hittable,
    // reachable (no CanvasGroup lets the pointer through) and inside its clip.
    engine::GameObject* HitTest(float x, float y) const;
    // The innermost scroll view under the point (for the mouse wheel).
    engine::ScrollRect* ScrollAt(float x, float y) const;

    // The laid-out objects with a drop-down or an input field (each the object's first), in order.
    struct Control {
        engine::Dropdown* dropdown = nullptr;
        engine::InputField* field = nullptr;
    };
    const std::vector<Control>& controls() const { return controls_; }

private:
    // What the layout reads of one object's components (its parts), found again only when
    // its list of components changes: the object's address and its components' are compared,
    // and each part's serial, so no component but the parts is read in a frame. One cache line.
    struct alignas(64) Parts {
        // What a part is: a scroll view takes drags too, so a part may be more than one
        // kind. Grid, Clip, List and Field mark the object's first of its type.
        enum Kind : unsigned char {
            Scroll = 1, Group = 2, Picture = 4, Handler = 8, Grid = 16, Clip = 32, List = 64, Field = 128
        };
        static constexpr int kMost = 4;
        uint64_t signature = 0;
        const engine::Component* part[kMost] = {};
        uint32_t serial[kMost] = {};
        unsigned char kind[kMost] = {};
        unsigned char count = 0;
        bool many = false;  // more parts than kMost: its components are read every frame
    };
    // A grid parent's cells, worked out again only when what they depend on changes.
    struct Cells {
        const engine::GameObject* parent = nullptr;
        uint64_t serial = 0;
        const engine::GridLayoutGroup* grid = nullptr;
        // The grid's values the cells were placed with.
        engine::Vector2 cellSize, spacing;
        engine::GridLayoutGroup::Padding padding;
        engine::GridLayoutGroup::Constraint constraint{};
        int constraintCount = 0;
        engine::TextAnchor childAlignment{};
        int children = -1;
        engine::Vector2 area;
        std::vector<engine::Vector2> at;
    };
    const Parts& PartsOf(size_t item, const engine::GameObject* obj);
    const Cells* CellsOf(const engine::GameObject* parent, const engine::GridLayoutGroup* grid, int children);
    // Calls f(component, kinds) for each part of the object this frame.
    template <class F>
    static void EachPart(const Parts& parts, const engine::GameObject* obj, F&& f);
    const engine::ScrollRect* ViewOwning(const engine::GameObject* obj, int parentItem, int grandItem) const;
    void Walk(engine::GameObject* obj, engine::Vector2 parentCentre, engine::Vector2 parentScale, float parentAlpha,
              const Rect& clip, int depth, const LocalPlace& place, int parentItem, int grandItem);
    std::vector<Placed> items_;
    std::vector<engine::GameObject*> roots_;  // the engine's roots, refilled each frame in place
    std::vector<Control> controls_;
    std::vector<Parts> parts_;  // by item, as laid out last
    std::vector<Cells> cells_;  // by grid parent, in the order laid out last
    size_t nextCells_ = 0;
    const engine::Engine* engine_ = nullptr;
};

// The window's look at the controls after each frame's layout: the open list belongs to the
// last expanded drop-down laid out (its first shown option is reset when it changes), and
// one field keeps the focus: a field that took it ends the edit of the one before (queued
// as input for the next frame).
void ScanControls(const SceneLayout& layout, engine::Engine& eng, engine::Ref<engine::Dropdown>& openList, int& listFirst,
                  engine::Ref<engine::GameObject>& focus);

// Whether the pointer stops at this object (an enabled raycast-target image, or an
// enabled component that handles pointer or drag events).
bool IsHittable(const engine::GameObject* obj);

}  // namespace app
