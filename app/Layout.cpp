/*
 * Turns the engine's object tree into a flat list of canvas rectangles and answers pointer queries
 * from it. Build walks the roots depth first: each step places one object from its parent's
 * centre, scale, alpha and clip, appends it, then hands its own values on to its children.
 * Component look-ups and grid cells are cached by their position in that walk and checked again
 * each time, so the caches depend on a stable walk order. Hit tests read the finished list
 * backwards and so answer for the last Build. ScanControls comes after Build and settles the open
 * list and the focus from the controls gathered on the way.
 */
#include "app/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"

namespace app {

using engine::GameObject;
using engine::Vector2;

// Rectangles that don't overlap give an inverted result, which empty() reports as empty and
// Contains refuses for every point: x 0 to 10 with x 20 to 30 gives x0 = 20, x1 = 10.
Rect Rect::Intersect(const Rect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

namespace {

// A null object is accepted because a root has no parent, and a disabled grid counts as none,
// leaving the children where their transforms put them.
const engine::GridLayoutGroup* GridOf(const GameObject* obj) {
    if (!obj) return nullptr;
    auto* g = obj->GetComponent<engine::GridLayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

// The index in this list is also the grid cell's index, so an inactive child takes no cell and
// those after it move up.
std::vector<GameObject*> ActiveChildren(const GameObject* obj) {
    std::vector<GameObject*> out;
    for (auto* ch : obj->children())
        if (ch->activeSelf() && !ch->destroyed()) out.push_back(ch);
    return out;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

namespace {

// The size is left unscaled; the object's own scale is applied by whoever uses the place.
LocalPlace OwnPlace(const GameObject* obj) {
    return {{obj->transform.localPosition.x, obj->transform.localPosition.y}, obj->transform.size};
}

// The places of a parent's active children (`kids`, in order): a grid's cells are worked
// out once for all of them.
std::vector<LocalPlace> PlaceChildren(const GameObject* parent, const std::vector<GameObject*>& kids) {
    std::vector<LocalPlace> out;
    out.reserve(kids.size());
    for (auto* ch : kids) out.push_back(OwnPlace(ch));
    if (const auto* grid = GridOf(parent)) {
        auto cells = grid->CellPositions(static_cast<int>(kids.size()), parent->transform.size);
        // Bounded by both lists: a child the grid gave no cell keeps its transform's place.
        for (size_t i = 0; i < out.size() && i < cells.size(); ++i) out[i] = {cells[i], grid->cellSize};
    }
    return out;
}

}  // namespace

LocalPlace PlaceInParent(const GameObject* child) {
    const GameObject* parent = child->parent();
    LocalPlace place = OwnPlace(child);
    if (const auto* grid = GridOf(parent)) {
        auto kids = ActiveChildren(parent);
        auto it = std::find(kids.begin(), kids.end(), child);
        // An inactive or destroyed child isn't in the list and keeps its transform's place.
        if (it != kids.end()) {
            auto cells = grid->CellPositions(static_cast<int>(kids.size()), parent->transform.size);
            size_t i = static_cast<size_t>(it - kids.begin());
            if (i < cells.size()) place = {cells[i], grid->cellSize};
        }
    }
    return place;
}

void Extent::Include(const LocalPlace& p, Vector2 childScale) {
    // The absolute value keeps a mirrored child's extent positive: centre 100, width 60 and scale
    // -2 give a half width of 60, so it covers 40 to 160.
    const float hw = std::abs(p.size.x * childScale.x) / 2;
    const float hh = std::abs(p.size.y * childScale.y) / 2;
    left = std::min(left, p.centre.x - hw);
    right = std::max(right, p.centre.x + hw);
    bottom = std::min(bottom, p.centre.y - hh);
    top = std::max(top, p.centre.y + hh);
}

Extent ContentExtent(const GameObject* content) {
    Vector2 size = content->transform.size;
    // Starting from the content's own rectangle means that children can only enlarge it. Direct
    // children alone are counted, not what sticks out of them further down.
    Extent e{-size.x / 2, size.x / 2, -size.y / 2, size.y / 2};
    const auto kids = ActiveChildren(content);
    const auto places = PlaceChildren(content, kids);
    for (size_t i = 0; i < kids.size(); ++i) {
        const GameObject* ch = kids[i];
        const LocalPlace& p = places[i];
        e.Include(p, {ch->transform.localScale.x, ch->transform.localScale.y});
    }
    return e;
}

Vector2 ScrollRange(const engine::ScrollRect& view) {
    const GameObject* content = view.content.get();
    if (!content) return {};
    Extent e = ContentExtent(content);
    Vector2 v = view.transform().size;
    // Content 1500 high in a view of 960 can move 540. A direction that is switched off reports 0
    // however large the content is.
    return {view.horizontal ? std::max(0.0f, e.w() - v.x) : 0.0f, view.vertical ? std::max(0.0f, e.h() - v.y) : 0.0f};
}

bool IsHittable(const GameObject* obj) {
    // Images are not pointer handlers, so the two kinds are asked apart; the look-ups are
    // remembered by the object, and most objects have neither.
    for (auto* img : obj->GetComponents<engine::Image>())
        if (img->enabled() && img->raycastTarget) return true;
    if (!obj->GetComponent<engine::IPointerDownHandler>() && !obj->GetComponent<engine::IPointerUpHandler>() &&
        !obj->GetComponent<engine::IPointerClickHandler>() && !obj->GetComponent<engine::IBeginDragHandler>() &&
        !obj->GetComponent<engine::IDragHandler>() && !obj->GetComponent<engine::IEndDragHandler>())
        return false;
    // The look-ups above say that a handler exists, not that it is enabled, so an enabled one
    // still has to be found.
    for (auto& c : obj->components()) {
        if (!c->enabled()) continue;
        const engine::Component* p = c.get();
        if (dynamic_cast<const engine::IPointerDownHandler*>(p) || dynamic_cast<const engine::IPointerUpHandler*>(p) ||
            dynamic_cast<const engine::IPointerClickHandler*>(p) || dynamic_cast<const engine::IBeginDragHandler*>(p) ||
            dynamic_cast<const engine::IDragHandler*>(p) || dynamic_cast<const engine::IEndDragHandler*>(p))
            return true;
    }
    return false;
}

namespace {

// The object's address and its components': no component is read (nor the rest of the object).
uint64_t SignatureOf(const GameObject* obj) {
    const auto& comps = obj->components();
    // The address, the number of components and each component's address in order all go in, so
    // adding, removing or reordering components changes the result, hash collisions aside. A new
    // component allocated at a freed one's address does not, which is why PartsOf compares serials
    // too.
    uint64_t h = (1469598103934665603ull ^ reinterpret_cast<uintptr_t>(obj)) * 1099511628211ull ^ comps.size();
    for (const auto& c : comps) {
        h ^= reinterpret_cast<uintptr_t>(c.get());
        h *= 1099511628211ull;
    }
    return h;
}

template <class T>
bool Is(const engine::Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}

// What the component is to the layout (0: nothing); `firsts` notes the kinds that count once.
unsigned char KindOf(const engine::Component* c, unsigned char& firsts) {
    using K = unsigned char;
    K kind = 0;
    if (Is<engine::ScrollRect>(c)) kind |= 1;
    if (Is<engine::CanvasGroup>(c)) kind |= 2;
    if (Is<engine::Image>(c)) kind |= 4;
    if (Is<engine::IPointerDownHandler>(c) || Is<engine::IPointerUpHandler>(c) || Is<engine::IPointerClickHandler>(c) ||
        Is<engine::IBeginDragHandler>(c) || Is<engine::IDragHandler>(c) || Is<engine::IEndDragHandler>(c))
        kind |= 8;
    // From here on a kind goes only to the first component of its type. The caller starts `firsts`
    // at 0 for each object and goes through the components in list order; a disabled first one
    // still takes the slot, and a second one can still be a part through the bits above.
    if (!(firsts & 16) && Is<engine::GridLayoutGroup>(c)) kind |= 16;
    if (!(firsts & 32) && Is<engine::Animation>(c)) kind |= 32;
    if (!(firsts & 64) && Is<engine::Dropdown>(c)) kind |= 64;
    if (!(firsts & 128) && Is<engine::InputField>(c)) kind |= 128;
    firsts |= kind & (16 | 32 | 64 | 128);
    return kind;
}

}  // namespace

// Both paths pass the parts in component order and include disabled ones, so the callback checks
// enabled() where it matters. The cached path reads through stored pointers and relies on PartsOf
// having checked this entry during the same Build.
template <class F>
void SceneLayout::EachPart(const Parts& parts, const GameObject* obj, F&& f) {
    if (!parts.many) {
        for (int i = 0; i < parts.count; ++i) f(parts.part[i], parts.kind[i]);
        return;
    }
    unsigned char firsts = 0;
    for (const auto& holder : obj->components())
        if (!holder->destroyed())
            if (const unsigned char kind = KindOf(holder.get(), firsts)) f(holder.get(), kind);
}

// The slot belongs to a position in the walk, not to an object: when an object appears or goes,
// the later ones shift, fail the comparison and are filled in again. The returned reference lasts
// only until a later item makes the list grow.
const SceneLayout::Parts& SceneLayout::PartsOf(size_t item, const GameObject* obj) {
    const auto& comps = obj->components();
    const uint64_t signature = SignatureOf(obj);
    if (item < parts_.size()) {
        const Parts& p = parts_[item];
        bool same = p.signature == signature;
        // Each part is still in the list (so it is alive) and is the same component.
        for (int i = 0; same && i < p.count; ++i) {
            // The order matters: the stored pointer is compared as an address first, and its
            // serial is read only once that address is known to be in the list.
            same = std::any_of(comps.begin(), comps.end(), [&](const auto& c) { return c.get() == p.part[i]; }) &&
                   static_cast<uint32_t>(p.part[i]->state.serial) == p.serial[i] && !p.part[i]->destroyed();
        }
        if (same) return p;
    } else {
        parts_.resize(item + 1);
    }
    Parts& p = parts_[item];
    p = Parts{};
    p.signature = signature;
    unsigned char firsts = 0;
    for (const auto& holder : comps) {
        const engine::Component* c = holder.get();
        if (c->destroyed()) continue;
        const unsigned char kind = KindOf(c, firsts);
        if (!kind) continue;
        // Reached by a fifth part; exactly four still fit.
        if (p.count == Parts::kMost) {
            p.many = true;
            break;
        }
        p.kind[p.count] = kind;
        p.part[p.count] = c;
        p.serial[p.count++] = static_cast<uint32_t>(c->state.serial);
    }
    // With no parts stored, the signature alone decides whether this entry still holds, and
    // EachPart classifies the components afresh each time.
    if (p.many) p.count = 0;
    return p;
}

// Slots are handed out in the order of the calls, so a grid meets its earlier cells as long as the
// grids before it are the same. The pointer is good only until the next call, which may grow the
// list.
const SceneLayout::Cells* SceneLayout::CellsOf(const GameObject* parent, const engine::GridLayoutGroup* grid,
                                               int children) {
    if (nextCells_ >= cells_.size()) cells_.resize(nextCells_ + 1);
    Cells& c = cells_[nextCells_++];
    const Vector2 area = parent->transform.size;
    // Whatever CellPositions reads must be both compared here and copied below, or a change to it
    // would leave the old cells in use. A new slot has a null parent and so can't match.
    const bool same = c.parent == parent && c.serial == parent->serial && c.grid == grid && c.children == children &&
                      c.area == area && c.cellSize == grid->cellSize && c.spacing == grid->spacing &&
                      c.padding.left == grid->padding.left && c.padding.right == grid->padding.right &&
                      c.padding.top == grid->padding.top && c.padding.bottom == grid->padding.bottom &&
                      c.constraint == grid->constraint && c.constraintCount == grid->constraintCount &&
                      c.childAlignment == grid->childAlignment;
    if (!same) {
        c.parent = parent;
        c.serial = parent->serial;
        c.grid = grid;
        c.children = children;
        c.area = area;
        c.cellSize = grid->cellSize;
        c.spacing = grid->spacing;
        c.padding = grid->padding;
        c.constraint = grid->constraint;
        c.constraintCount = grid->constraintCount;
        c.childAlignment = grid->childAlignment;
        c.at = grid->CellPositions(children, area);
    }
    return &c;
}

// The scroll view whose content is `obj`: on its parent, or on the parent's parent when a
// viewport stands between them.
const engine::ScrollRect* SceneLayout::ViewOwning(const GameObject* obj, int parentItem, int grandItem) const {
    const GameObject* owner = obj->parent();
    const engine::ScrollRect* found = nullptr;
    // The nearer object is asked first, and -1 (no such ancestor) ends the search. Ancestors are
    // walked before their descendants, so their entries in parts_ have already been checked in
    // this Build.
    for (int item : {parentItem, grandItem}) {
        if (item < 0 || !owner) break;
        EachPart(parts_[static_cast<size_t>(item)], owner, [&](const engine::Component* c, unsigned char kind) {
            if (found || !(kind & Parts::Scroll)) return;
            auto* s = static_cast<const engine::ScrollRect*>(c);
            if (s->enabled() && s->content.get() == obj) found = s;
        });
        if (found) return found;
        owner = owner->parent();
    }
    return nullptr;
}

void SceneLayout::Build(const engine::Engine& eng) {
    items_.clear();
    controls_.clear();
    nextCells_ = 0;
    // The caches hold raw addresses from one engine's objects, so they are dropped when another
    // engine is laid out.
    if (engine_ != &eng) {
        parts_.clear();
        cells_.clear();
        engine_ = &eng;
    }
    Rect whole{0, 0, kCanvasW, kCanvasH};
    eng.RootObjects(roots_);
    for (auto* root : roots_) {
        if (!root->activeSelf() || root->destroyed()) continue;
        LocalPlace place{{root->transform.localPosition.x, root->transform.localPosition.y}, root->transform.size};
        // A root is placed as if its parent sat at the canvas centre with scale 1 and full alpha;
        // the two -1s say that it has no parent or grandparent item.
        Walk(root, {0, 0}, {1, 1}, 1, whole, 0, place, -1, -1);
    }
}

void SceneLayout::Walk(GameObject* obj, Vector2 parentCentre, Vector2 parentScale, float parentAlpha, const Rect& clip,
                       int depth, const LocalPlace& place, int parentItem, int grandItem) {
    // This number indexes both items_ and parts_, so each call must append exactly one item, and
    // do so before its children are walked.
    const size_t item = items_.size();
    // What its parts say this frame (read before the children are walked: their parts go in
    // the same list, which may grow).
    const engine::GridLayoutGroup* firstGrid = nullptr;
    const engine::Animation* anim = nullptr;
    Control control;
    bool scrolls = false, hittable = false;
    float groupAlpha = 1;
    EachPart(PartsOf(item, obj), obj, [&](const engine::Component* c, unsigned char kind) {
        if (kind & Parts::Grid) firstGrid = static_cast<const engine::GridLayoutGroup*>(c);
        if (kind & Parts::Clip) anim = static_cast<const engine::Animation*>(c);
        if (kind & Parts::List) control.dropdown = static_cast<engine::Dropdown*>(const_cast<engine::Component*>(c));
        if (kind & Parts::Field) control.field = static_cast<engine::InputField*>(const_cast<engine::Component*>(c));
        // What is noted above counts even when disabled: the grid is checked below and a drop-down
        // by ScanControls, while an animation's sampled values apply either way.
        if (!c->enabled()) return;
        if (kind & Parts::Scroll) scrolls = true;
        if (kind & Parts::Group) groupAlpha *= static_cast<const engine::CanvasGroup*>(c)->alpha;
        if (kind & Parts::Picture) hittable = hittable || static_cast<const engine::Image*>(c)->raycastTarget;
        if (kind & Parts::Handler) hittable = true;
    });
    const engine::GridLayoutGroup* grid = firstGrid && firstGrid->enabled() ? firstGrid : nullptr;

    // The active children, and a grid's cells for them.
    const auto& kids = obj->children();
    int active = 0;
    if (grid)
        for (auto* ch : kids) active += ch->activeSelf() && !ch->destroyed();
    const Cells* cells = grid && active > 0 ? CellsOf(obj, grid, active) : nullptr;
    const size_t cellsAt = cells ? static_cast<size_t>(cells - cells_.data()) : 0;
    // (By index: the walk below may add to the list the cells live in.)
    auto placeOf = [&](const GameObject* ch, int k) {
        // `k` counts active children only, as did the number given to CellsOf; a child past the
        // last cell falls back to its transform.
        if (cells && static_cast<size_t>(k) < cells_[cellsAt].at.size())
            return LocalPlace{cells_[cellsAt].at[static_cast<size_t>(k)], grid->cellSize};
        return OwnPlace(ch);
    };

    Vector2 local = place.centre;
    // A scroll view's content moves with the scroll position.
    if (const auto* view = ViewOwning(obj, parentItem, grandItem)) {
        Vector2 size = obj->transform.size;
        // The same extent as ContentExtent gives, but taken from the cached cells.
        Extent e{-size.x / 2, size.x / 2, -size.y / 2, size.y / 2};
        int k = 0;
        for (auto* ch : kids) {
            if (!ch->activeSelf() || ch->destroyed()) continue;
            const LocalPlace p = placeOf(ch, k++);
            e.Include(p, {ch->transform.localScale.x, ch->transform.localScale.y});
        }
        Vector2 v = view->transform().size;
        Vector2 pos = view->normalizedPosition();
        // Content centre relative to the view's centre, then to our parent's.
        Vector2 viewOffset{0, 0};
        // The target is measured from the view's centre, while `local` is measured from the
        // parent's. With a viewport at y = 20 in between, a target of -270 becomes -290.
        if (view->gameObject() != obj->parent()) {
            viewOffset = {obj->parent()->transform.localPosition.x, obj->parent()->transform.localPosition.y};
        }
        // Position 1 lines up the top edges and 0 the bottom ones. Content from -750 to 750 in a
        // view 960 high has its centre at 480 - 750 = -270 for 1 and at 270 for 0, a travel of
        // 540. Content that fits keeps its own place.
        if (view->vertical && e.h() > v.y)
            local.y = Lerp(-v.y / 2 - e.bottom, v.y / 2 - e.top, pos.y) - viewOffset.y;
        // Here 0 lines up the left edges and 1 the right ones.
        if (view->horizontal && e.w() > v.x)
            local.x = Lerp(-v.x / 2 - e.left, v.x / 2 - e.right, pos.x) - viewOffset.x;
    }

    Vector2 scale{parentScale.x * obj->transform.localScale.x, parentScale.y * obj->transform.localScale.y};
    float alpha = parentAlpha;
    // The offset is added before the parent's scale is applied, so it is in the parent's pixels.
    // The sampled scale and alpha go on to the children as well.
    if (anim) {
        local.x += anim->sampledOffset.x;
        local.y += anim->sampledOffset.y;
        scale.x *= anim->sampledScale.x;
        scale.y *= anim->sampledScale.y;
        alpha *= anim->sampledAlpha;
    }
    alpha *= groupAlpha;
    if (control.dropdown || control.field) controls_.push_back(control);

    // An object's own scale resizes it and moves its children, but doesn't shift its own centre.
    Vector2 centre{parentCentre.x + local.x * parentScale.x, parentCentre.y + local.y * parentScale.y};
    float w = std::abs(place.size.x * scale.x), h = std::abs(place.size.y * scale.y);
    // Moves the origin from the canvas centre to the top-left corner and turns y over: a centre of
    // (0, 100) becomes (270, 380).
    float px = kCanvasW / 2 + centre.x, py = kCanvasH / 2 - centre.y;

    Placed p;
    p.obj = obj;
    p.rect = {px - w / 2, py - h / 2, px + w / 2, py + h / 2};
    p.clip = clip;
    // One number for both directions, the geometric mean: scales of 4 and 1 give 2.
    p.scale = std::sqrt(std::abs(scale.x * scale.y));
    // Only the stored value is clamped; children multiply the raw product, so under a parent at 2
    // a child's 0.5 comes out as 1.
    p.alpha = std::clamp(alpha, 0.0f, 1.0f);
    p.rotation = obj->transform.rotation;
    p.hittable = hittable;
    p.depth = depth;
    items_.push_back(p);

    // The view itself keeps the clip it was given and only its descendants are cut to its
    // rectangle. Nested views intersect, so an inner one can't show outside an outer one.
    const Rect childClip = scrolls ? clip.Intersect(p.rect) : clip;
    int k = 0;
    for (auto* ch : kids) {
        if (!ch->activeSelf() || ch->destroyed()) continue;
        // This item becomes the child's parent item and our parent's its grandparent: the two
        // levels ViewOwning asks.
        Walk(ch, centre, scale, alpha, childClip, depth + 1, placeOf(ch, k++), static_cast<int>(item), parentItem);
    }
}

void ScanControls(const SceneLayout& layout, engine::Engine& eng, engine::Ref<engine::Dropdown>& openList, int& listFirst,
                  engine::Ref<GameObject>& focus) {
    // The open list belongs to the last expanded drop-down drawn.
    engine::Dropdown* open = nullptr;
    for (const auto& c : layout.controls())
        if (c.dropdown && c.dropdown->enabled() && c.dropdown->expanded()) open = c.dropdown;
    if (openList.get() != open) {
        openList = open;
        // The list starts two options above the chosen one: value 5 gives 3, while 0 to 2 give 0.
        // As this runs only when a different list opens or the list closes, a list scrolled since
        // then keeps its position.
        listFirst = open ? std::max(0, open->value() - 2) : 0;
    }
    // One field has the focus: a field that took it ends the edit of the one before.
    GameObject* current = focus.get();
    // A focused field on another object than the remembered one is a newcomer and wins; among
    // several, the last laid out does. If A had the focus and B takes it, both report it here, B
    // is kept and A's edit is ended.
    engine::InputField* keep = nullptr;
    engine::InputField* last = nullptr;
    for (const auto& c : layout.controls())
        if (c.field && c.field->isFocused()) {
            last = c.field;
            if (c.field->gameObject() != current) keep = c.field;
        }
    // Without a newcomer the present holder stays. If no field is focused, both are null and the
    // remembered focus is cleared.
    if (!keep) keep = last;
    for (const auto& c : layout.controls())
        if (c.field && c.field->isFocused() && c.field != keep) {
            // The queued step runs later, when the object may be gone, so it holds a Ref and tests
            // it instead of keeping the raw pointer.
            engine::Ref<GameObject> obj(c.field->gameObject());
            eng.QueueInput([obj] {
                if (obj) engine::ui::EndEdit(obj.get());
            });
        }
    focus = keep ? keep->gameObject() : nullptr;
}

// A linear search that gives null for an object the last Build left out, such as an inactive one.
// The pointer leads into the list and is void after the next Build.
const Placed* SceneLayout::Find(const GameObject* obj) const {
    for (auto& p : items_)
        if (p.obj == obj) return &p;
    return nullptr;
}

GameObject* SceneLayout::HitTest(float x, float y) const {
    // Children and later siblings come after what they cover, so going backwards meets the topmost
    // first. The stored flag and rectangles are tested before Reachable, which is thus asked only
    // for objects under the point; one that isn't reachable lets the search go on to what lies
    // beneath.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->hittable) continue;
        if (!it->rect.Contains(x, y) || !it->clip.Contains(x, y)) continue;
        if (!engine::ui::Reachable(it->obj)) continue;
        return it->obj;
    }
    return nullptr;
}

engine::ScrollRect* SceneLayout::ScrollAt(float x, float y) const {
    // The hittable flag isn't asked for, so the wheel also works over a view whose objects take no
    // pointer. An inner view comes after the outer one in the list and is therefore found first.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->rect.Contains(x, y) || !it->clip.Contains(x, y)) continue;
        auto* s = it->obj->GetComponent<engine::ScrollRect>();
        if (s && s->enabled() && engine::ui::Reachable(it->obj)) return s;
    }
    return nullptr;
}

}  // namespace app
