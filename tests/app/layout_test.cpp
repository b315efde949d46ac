// Where the window puts things and which object the pointer reaches: checked on the
// engine's state alone, without a window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "app/Layout.h"
#include "app/Renderer.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Ui.h"
#include "tests/support/Harness.h"

// Allocations counted while `counting` is on (this program's operator new, on malloc).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Switched on only around the measured stretch, so that set-up and the test framework's own
// allocations stay out of the count.
bool counting = false;
long allocations = 0;
}  // namespace

// Replaces the allocator of the whole program, so allocations inside the engine and the layout are
// counted as well as the test's own. A request for 0 bytes becomes 1, because malloc(0) may return
// null and that would be taken here for running out of memory.
void* operator new(std::size_t n) {
    if (counting) ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, which does the counting, so an array allocation adds one and
// not two.
void* operator new[](std::size_t n) { return ::operator new(n); }
// All forms of delete, sized ones included, have to end in free, since the memory came from
// malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;
using app::SceneLayout;

// The position is the offset of the box's centre from its parent's centre, with y up. A null
// parent makes a root object, as the canvas is.
GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* o = NewObject(name, parent);
    o->transform.localPosition = {x, y, 0};
    o->transform.size = {w, h};
    return o;
}

// Centred on its parent. On the 540 x 960 canvas it covers x 170 to 370 and y 450 to 510, so the
// point (270, 480) used below falls inside it.
GameObject* MakeButtonish(GameObject* parent) {
    GameObject* o = Box("Button", parent, 0, 0, 200, 60);
    o->AddComponent<Image>()->sprite = "button";
    o->AddComponent<Button>();
    return o;
}

class LayoutTest : public vtest::GameTest {
protected:
    GameObject* canvas = nullptr;
    void SetUp() override { canvas = Box("Canvas", nullptr, 0, 0, 540, 960); }
    // Rebuilds the layout on each call, so a change made just before is already in the answer. If
    // the object was not placed, the test is marked failed and an empty static entry is returned,
    // which lets the caller carry on without a null reference.
    const app::Placed& At(const GameObject* o) {
        layout.Build(eng());
        const app::Placed* p = layout.Find(o);
        EXPECT_NE(p, nullptr) << o->name;
        static app::Placed none;
        return p ? *p : none;
    }
    SceneLayout layout;
};

// The canvas centre is (270, 480) and window y grows downwards, so up is subtracted. The panel's
// centre is (370, 280), its left edge 370 - 150 = 220 and its top 280 - 50 = 230. The label counts
// from the panel's centre and lands at (320, 300).
TEST_F(LayoutTest, PositionsArePixelsFromTheParentsCentreWithYUp) {
    GameObject* panel = Box("Panel", canvas, 100, 200, 300, 100);
    GameObject* label = Box("Label", panel, -50, -20, 80, 40);
    const auto& p = At(panel);
    EXPECT_FLOAT_EQ(p.rect.x0, 270 + 100 - 150);
    EXPECT_FLOAT_EQ(p.rect.y0, 480 - 200 - 50);
    EXPECT_FLOAT_EQ(p.rect.w(), 300);
    const auto& l = At(label);
    EXPECT_FLOAT_EQ(l.rect.cx(), 270 + 100 - 50);
    EXPECT_FLOAT_EQ(l.rect.cy(), 480 - 200 + 20);
    EXPECT_EQ(l.depth, p.depth + 1);

    // Inactive branches are not drawn at all.
    panel->SetActive(false);
    // Only the panel was switched off; the label goes with it because its parent is inactive.
    layout.Build(eng());
    EXPECT_EQ(layout.Find(panel), nullptr);
    EXPECT_EQ(layout.Find(label), nullptr);
}

TEST_F(LayoutTest, ClipPosesMoveScaleAndFadeTheWholeBranch) {
    GameObject* panel = Box("Panel", canvas, 0, 0, 200, 100);
    GameObject* child = Box("Child", panel, 50, 0, 20, 20);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    auto* anim = panel->AddComponent<Animation>();
    // The slide covers 400 px in one second. After 0.5 s about 200 px are left, which puts the
    // centre near y 680; the wide tolerance of 25 allows for the clock advancing in frames.
    anim->AddClip(AnimationClip::Slide("In", 1, {0, -400, 0}, {0, 0, 0}));
    anim->AddClip(AnimationClip::ScaleTo("Pop", 1, {2, 2, 1}, {2, 2, 1}));
    anim->AddClip(AnimationClip::Fade("Fade", 1, 1, 0.5f));
    ASSERT_TRUE(anim->Play("In"));
    Advance(0.5);  // half-way up from 400 below
    {
        const auto& p = At(panel);
        EXPECT_NEAR(p.rect.cy(), 480 + 200, 25);
        const auto& c = At(child);
        EXPECT_NEAR(c.rect.cy(), p.rect.cy(), 0.01);
        // The child has no group of its own, so this 0.5 comes down from the panel's CanvasGroup.
        EXPECT_FLOAT_EQ(c.alpha, 0.5f);
    }
    Advance(1);
    EXPECT_NEAR(At(panel).rect.cy(), 480, 0.01) << "the pose stays where the clip ended";

    // Start and end scale are both 2, so the result does not depend on timing: the panel's width
    // goes from 200 to 400, the child's offset from 50 to 100 and its width from 20 to 40.
    ASSERT_TRUE(anim->Play("Pop"));
    Advance(1.1);
    {
        const auto& p = At(panel);
        EXPECT_FLOAT_EQ(p.rect.w(), 400);
        const auto& c = At(child);
        EXPECT_FLOAT_EQ(c.rect.cx(), 270 + 100) << "children's offsets scale with the parent";
        EXPECT_FLOAT_EQ(c.rect.w(), 40);
        EXPECT_FLOAT_EQ(c.scale, 2);
    }
    ASSERT_TRUE(anim->Play("Fade"));
    Advance(1.1);
    // The clip's alpha multiplies the group's and does not replace it: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(At(child).alpha, 0.25f);
}

TEST_F(LayoutTest, GridPlacesActiveChildrenInItsCells) {
    GameObject* board = Box("Board", canvas, 0, 0, 300, 200);
    auto* grid = board->AddComponent<GridLayoutGroup>();
    grid->cellSize = {50, 50};
    grid->spacing = {10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    std::vector<GameObject*> tiles;
    // Position 999 and size 10 are deliberately wrong, so the checks below pass only if the grid
    // overrides both.
    for (int i = 0; i < 5; ++i) tiles.push_back(Box("Tile" + std::to_string(i), board, 999, 999, 10, 10));
    tiles[1]->SetActive(false);  // hidden tiles leave no hole

    // Four cells for the four active tiles: tile 2 is compared with cell 1, the place the hidden
    // tile 1 would have had. Cell positions have y up from the board's centre, hence the minus
    // sign below.
    auto cells = grid->CellPositions(4, {300, 200});
    std::vector<GameObject*> shown{tiles[0], tiles[2], tiles[3], tiles[4]};
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& p = At(shown[i]);
        EXPECT_FLOAT_EQ(p.rect.cx(), 270 + cells[i].x) << i;
        EXPECT_FLOAT_EQ(p.rect.cy(), 480 - cells[i].y) << i;
        EXPECT_FLOAT_EQ(p.rect.w(), 50) << "a cell sets the child's size";
    }
}

TEST_F(LayoutTest, ScrollViewMovesAndClipsItsContent) {
    GameObject* view = Box("Scroll", canvas, 0, 0, 400, 300);
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = Box("Content", view, 0, 0, 400, 300);
    scroll->content = content;
    // Ten rows of 100 px from the top of the content down: 1000 px of rows in a 300 px view.
    std::vector<GameObject*> rows;
    // Row 0 is centred at 100 and its top edge at 150 meets the content's top. Row 9 is centred at
    // -800 and ends at -850.
    for (int i = 0; i < 10; ++i) rows.push_back(Box("Row" + std::to_string(i), content, 0, 100 - 100.0f * i, 400, 100));

    // 1000 px of rows less the 300 px view. The content's own height is only 300, so the range has
    // to come from its children's extent.
    EXPECT_FLOAT_EQ(app::ScrollRange(*scroll).y, 700);
    const float viewTop = 480 - 150;
    // Normalized position 1 is the top and 0 the bottom.
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(At(rows[0]).rect.y0, viewTop) << "at the top the first row starts at the view's top";
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(At(rows[9]).rect.y1, viewTop + 300) << "at the bottom the last row ends at the view's bottom";

    // What lies outside the view is clipped and cannot be hit.
    const auto& first = At(rows[0]);
    // At the bottom everything has moved up by 700 px, so row 0 runs from y -370 to -270, above
    // the clip that starts at 330.
    EXPECT_LT(first.rect.y1, first.clip.y0);
    rows[0]->AddComponent<Image>();
    rows[9]->AddComponent<Image>();
    // Hit tests read the last built layout, so the new images count only after another Build.
    layout.Build(eng());
    EXPECT_EQ(layout.HitTest(270, first.rect.cy()), nullptr);
    EXPECT_EQ(layout.HitTest(270, At(rows[9]).rect.cy()), rows[9]);
    EXPECT_EQ(layout.ScrollAt(270, 480), scroll);

    // A content that fits does not move.
    for (int i = 3; i < 10; ++i) rows[i]->SetActive(false);
    // Rows 0 to 2 remain, exactly 300 px. With nothing to scroll, the position 0 set earlier no
    // longer shifts the content.
    EXPECT_FLOAT_EQ(app::ScrollRange(*scroll).y, 0);
    EXPECT_FLOAT_EQ(At(content).rect.cy(), 480);
}

TEST_F(LayoutTest, PointerReachesTheTopmostObjectThatTakesIt) {
    GameObject* back = Box("Back", canvas, 0, 0, 540, 960);
    back->AddComponent<Image>();
    GameObject* button = MakeButtonish(canvas);
    GameObject* caption = Box("Text", button, 0, 0, 180, 60);
    caption->AddComponent<Text>()->text = "Go";
    GameObject* overlay = Box("Overlay", canvas, 0, 0, 540, 300);
    overlay->AddComponent<Image>()->raycastTarget = false;  // drawn, not hit
    layout.Build(eng());

    EXPECT_EQ(layout.HitTest(270, 480), button) << "a caption with no handler is passed over";
    // This corner lies outside the button and the overlay, so only the full-size back is under it.
    EXPECT_EQ(layout.HitTest(10, 10), back);

    // A panel over the button takes the pointer; one that lets the pointer through does not.
    GameObject* panel = Box("Panel", canvas, 0, 0, 400, 400);
    panel->AddComponent<Image>();
    layout.Build(eng());
    EXPECT_EQ(layout.HitTest(270, 480), panel);
    // The panel keeps its image, but its group lets the pointer fall through to the button
    // beneath.
    panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    layout.Build(eng());
    EXPECT_EQ(layout.HitTest(270, 480), button);
    panel->SetActive(false);
    button->SetActive(false);
    layout.Build(eng());
    EXPECT_EQ(layout.HitTest(270, 480), back);
}

TEST_F(LayoutTest, ComponentsAddedOrRemovedAfterALayoutAreSeen) {
    GameObject* box = Box("Box", canvas, 0, 0, 100, 100);
    box->AddComponent<Image>()->raycastTarget = false;
    GameObject* child = Box("Child", box, 0, 0, 10, 10);
    EXPECT_FALSE(At(box).hittable);
    auto* button = box->AddComponent<Button>();
    EXPECT_TRUE(At(box).hittable);
    button->SetEnabled(false);
    EXPECT_FALSE(At(box).hittable);
    // Enabled again before it is destroyed, so that the next false result comes from the removal
    // and not from the disabled state.
    button->SetEnabled(true);
    Destroy(button);
    Frame();
    EXPECT_FALSE(At(box).hittable);
    box->AddComponent<CanvasGroup>()->alpha = 0.5f;
    EXPECT_FLOAT_EQ(At(child).alpha, 0.5f);
    // A grid added, then its cells changed, then a child more.
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->cellSize = {20, 20};
    EXPECT_FLOAT_EQ(At(child).rect.w(), 20);
    // Changes a value on a grid the layout has already seen, so a cell size remembered from the
    // earlier Build would fail here.
    grid->cellSize = {30, 30};
    EXPECT_FLOAT_EQ(At(child).rect.w(), 30);
    GameObject* second = Box("Second", box, 0, 0, 10, 10);
    auto cells = grid->CellPositions(2, {100, 100});
    EXPECT_FLOAT_EQ(At(second).rect.cx(), 270 + cells[1].x);
    // An object with more components than the layout keeps apart is asked every frame.
    for (int i = 0; i < 7; ++i) box->AddComponent<Image>()->raycastTarget = false;
    EXPECT_FALSE(At(box).hittable);
    // With the first image, the group, the grid and the seven images above, this makes eleven
    // components. It is the only image left as a raycast target, so the box turns hittable only if
    // the last component is reached too.
    box->AddComponent<Image>();
    EXPECT_TRUE(At(box).hittable);
    EXPECT_FLOAT_EQ(At(child).alpha, 0.5f);
    EXPECT_FLOAT_EQ(At(child).rect.w(), 30);
}

TEST_F(LayoutTest, AFrameWithNoObjectAddedOrRemovedAllocatesNothing) {
    // A scroll view of 300 rows in a grid, each with a picture, a button, a text and a field.
    GameObject* view = Box("Scroll", canvas, 0, 0, 400, 600);
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box("Content", view, 0, 0, 400, 600);
    scroll->content = content;
    content->AddComponent<GridLayoutGroup>()->cellSize = {400, 80};
    for (int i = 0; i < 300; ++i) {
        GameObject* row = MakeButtonish(content);
        Box("Text", row, 0, 0, 180, 60)->AddComponent<Text>()->text = "Row " + std::to_string(i);
        Box("Field", row, 0, 0, 180, 60)->AddComponent<InputField>();
    }
    Ref<Dropdown> open;
    Ref<GameObject> focus;
    int first = 0;
    // The first Build and scan run uncounted, since they may allocate storage for the new objects.
    // With canvas, view and content there are 903 objects.
    layout.Build(eng());
    app::ScanControls(layout, eng(), open, first, focus);
    ASSERT_GT(layout.items().size(), 900u);
    ASSERT_EQ(layout.controls().size(), 300u);
    counting = true;
    allocations = 0;
    // Three scroll positions make each pass compute different rectangles, so the zero covers
    // scrolling and not just an unchanged frame.
    for (float at : {0.0f, 0.5f, 1.0f}) {
        scroll->SetVerticalNormalizedPosition(at);
        layout.Build(eng());
        app::ScanControls(layout, eng(), open, first, focus);
    }
    // Switched off before the check, because the test macros may allocate.
    counting = false;
    EXPECT_EQ(allocations, 0);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(At(content->children().back()).rect.y1, 480 + 300) << "at the bottom the last row ends at the view's";
}

}  // namespace
