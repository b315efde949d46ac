/*
 * Flattens the scene tree into a list of canvas rectangles, parents before their children, so a
 * later item lies over an earlier one. Build starts at the active roots, and Walk hands centre,
 * scale, alpha and clip down the tree. Scene positions are measured from a centre with y up, while
 * the listed rectangles count from the top left with y down. HitTest and ScrollAt read the list
 * from its end to find the topmost match, and ScanControls settles the open drop-down and the
 * focused field from it, so all of these answer for the last Build.
 */
#include "app/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"

namespace app {

using engine::GameObject;
using engine::Vector2;

Rect Rect::Intersect(const Rect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

namespace {

// Accepts null, so a root's missing parent can be passed. A disabled grid counts as none, and the
// children then keep their own positions.
const engine::GridLayoutGroup* GridOf(const GameObject* obj) {
    if (!obj) return nullptr;
    auto* g = obj->GetComponent<engine::GridLayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

// Sibling order matters: the index in this list picks the grid cell, and an inactive child takes
// up no cell.
std::vector<GameObject*> ActiveChildren(const GameObject* obj) {
    std::vector<GameObject*> out;
    for (auto* ch : obj->children())
        if (ch->activeSelf() && !ch->destroyed()) out.push_back(ch);
    return out;
}

// The scroll view whose content is `obj`: on its parent, or on the parent's parent
// when a viewport stands between them.
const engine::ScrollRect* ScrollOwning(const GameObject* obj) {
    const GameObject* p = obj->parent();
    for (int up = 0; p && up < 2; ++up, p = p->parent())
        for (auto* s : p->GetComponents<engine::ScrollRect>())
            if (s->enabled() && s->content.get() == obj) return s;
    return nullptr;
}

// Not clamped: a t outside 0..1 runs past the ends.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

namespace {

// The size is unscaled; callers apply localScale themselves.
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
        // The cell size replaces the child's own size. Children beyond the cells returned keep
        // their own place, so the result still has one entry per child.
        for (size_t i = 0; i < out.size() && i < cells.size(); ++i) out[i] = {cells[i], grid->cellSize};
    }
    return out;
}

}  // namespace

// Gives one child the place PlaceChildren would, at the cost of working out the whole grid. A
// root, or a child that is inactive, is not among the active children and keeps its own place.
// Scrolling and animation are not included.
LocalPlace PlaceInParent(const GameObject* child) {
    const GameObject* parent = child->parent();
    LocalPlace place = OwnPlace(child);
    if (const auto* grid = GridOf(parent)) {
        auto kids = ActiveChildren(parent);
        auto it = std::find(kids.begin(), kids.end(), child);
        if (it != kids.end()) {
            auto cells = grid->CellPositions(static_cast<int>(kids.size()), parent->transform.size);
            size_t i = static_cast<size_t>(it - kids.begin());
            if (i < cells.size()) place = {cells[i], grid->cellSize};
        }
    }
    return place;
}

// Bounds relative to the content's centre, never smaller than the content itself. Only direct
// children count. Content 100 high spans -50..50; a child 40 high centred at y = -80 moves the
// bottom to -100, so the extent becomes 150 high.
Extent ContentExtent(const GameObject* content) {
    Vector2 size = content->transform.size;
    Extent e{-size.x / 2, size.x / 2, -size.y / 2, size.y / 2};
    const auto kids = ActiveChildren(content);
    const auto places = PlaceChildren(content, kids);
    for (size_t i = 0; i < kids.size(); ++i) {
        const GameObject* ch = kids[i];
        const LocalPlace& p = places[i];
        float hw = std::abs(p.size.x * ch->transform.localScale.x) / 2;
        float hh = std::abs(p.size.y * ch->transform.localScale.y) / 2;
        e.left = std::min(e.left, p.centre.x - hw);
        e.right = std::max(e.right, p.centre.x + hw);
        e.bottom = std::min(e.bottom, p.centre.y - hh);
        e.top = std::max(e.top, p.centre.y + hh);
    }
    return e;
}

// How far the content can travel on each axis: an extent of 150 in a view of 100 gives 50. Zero
// when it fits or the axis is switched off.
Vector2 ScrollRange(const engine::ScrollRect& view) {
    const GameObject* content = view.content.get();
    if (!content) return {};
    Extent e = ContentExtent(content);
    Vector2 v = view.transform().size;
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
    // The quick test above ignores whether a handler is enabled, so each component is checked
    // again here.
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

void SceneLayout::Build(const engine::Engine& eng) {
    // Pointers returned earlier by Find point into this list and must not be used after this.
    items_.clear();
    Rect whole{0, 0, kCanvasW, kCanvasH};
    for (auto* root : eng.RootObjects()) {
        if (!root->activeSelf() || root->destroyed()) continue;
        LocalPlace place{{root->transform.localPosition.x, root->transform.localPosition.y}, root->transform.size};
        Walk(root, {0, 0}, {1, 1}, 1, whole, 0, place);
    }
}

void SceneLayout::Walk(GameObject* obj, Vector2 parentCentre, Vector2 parentScale, float parentAlpha, const Rect& clip,
                       int depth, const LocalPlace& place) {
    Vector2 local = place.centre;
    // A scroll view's content moves with the scroll position.
    if (const auto* view = ScrollOwning(obj)) {
        Extent e = ContentExtent(obj);
        Vector2 v = view->transform().size;
        Vector2 pos = view->normalizedPosition();
        // Content centre relative to the view's centre, then to our parent's.
        Vector2 viewOffset{0, 0};
        if (view->gameObject() != obj->parent()) {
            viewOffset = {obj->parent()->transform.localPosition.x, obj->parent()->transform.localPosition.y};
        }
        // At pos.y = 1 the top edges meet, at 0 the bottom edges. With a view 100 high and an
        // extent of -100..50, local.y runs from 50 at 0 to 0 at 1. Content that fits keeps its own
        // position.
        if (view->vertical && e.h() > v.y)
            local.y = Lerp(-v.y / 2 - e.bottom, v.y / 2 - e.top, pos.y) - viewOffset.y;
        if (view->horizontal && e.w() > v.x)
            local.x = Lerp(-v.x / 2 - e.left, v.x / 2 - e.right, pos.x) - viewOffset.x;
    }

    Vector2 scale{parentScale.x * obj->transform.localScale.x, parentScale.y * obj->transform.localScale.y};
    float alpha = parentAlpha;
    if (auto* anim = obj->GetComponent<engine::Animation>()) {
        // The sampled values are added here only, leaving the transform untouched. Scale and alpha
        // also reach the children.
        local.x += anim->sampledOffset.x;
        local.y += anim->sampledOffset.y;
        scale.x *= anim->sampledScale.x;
        scale.y *= anim->sampledScale.y;
        alpha *= anim->sampledAlpha;
    }
    for (auto* g : obj->GetComponents<engine::CanvasGroup>())
        if (g->enabled()) alpha *= g->alpha;

    // The parent's scale moves the centre; the object's own scale only grows it around that
    // centre.
    Vector2 centre{parentCentre.x + local.x * parentScale.x, parentCentre.y + local.y * parentScale.y};
    // A mirrored object has a negative scale; without abs its rectangle would be inverted.
    float w = std::abs(place.size.x * scale.x), h = std::abs(place.size.y * scale.y);
    float px = kCanvasW / 2 + centre.x, py = kCanvasH / 2 - centre.y;

    Placed p;
    p.obj = obj;
    p.rect = {px - w / 2, py - h / 2, px + w / 2, py + h / 2};
    p.clip = clip;
    // One factor for both axes, the geometric mean: scales of 2 and 0.5 give 1.
    p.scale = std::sqrt(std::abs(scale.x * scale.y));
    p.alpha = std::clamp(alpha, 0.0f, 1.0f);
    p.rotation = obj->transform.rotation;
    p.hittable = IsHittable(obj);
    p.depth = depth;
    items_.push_back(p);

    // The scroll view itself keeps the outer clip; only what is inside it is cut to its rectangle.
    Rect childClip = clip;
    for (auto* s : obj->GetComponents<engine::ScrollRect>())
        if (s->enabled()) childClip = clip.Intersect(p.rect);

    const auto kids = ActiveChildren(obj);
    const auto places = PlaceChildren(obj, kids);
    for (size_t i = 0; i < kids.size(); ++i) Walk(kids[i], centre, scale, alpha, childClip, depth + 1, places[i]);
}

// openList, listFirst and focus carry over between calls. A drop-down or field absent from the
// layout is not seen, so it loses its place here.
void ScanControls(const SceneLayout& layout, engine::Engine& eng, engine::Ref<engine::Dropdown>& openList, int& listFirst,
                  engine::Ref<GameObject>& focus) {
    // The open list belongs to the last expanded drop-down drawn.
    engine::Dropdown* open = nullptr;
    std::vector<engine::InputField*> focused;
    for (auto& p : layout.items()) {
        if (auto* d = p.obj->GetComponent<engine::Dropdown>(); d && d->enabled() && d->expanded()) open = d;
        if (auto* f = p.obj->GetComponent<engine::InputField>(); f && f->isFocused()) focused.push_back(f);
    }
    // Reset only when another list opens or the list closes, so scrolling within an open one
    // survives. Two rows stay above the chosen one: value 5 starts at row 3, value 1 at row 0.
    if (openList.get() != open) {
        openList = open;
        listFirst = open ? std::max(0, open->value() - 2) : 0;
    }
    // One field has the focus: a field that took it ends the edit of the one before.
    GameObject* current = focus.get();
    // A focused field other than the current one is the newcomer and wins; among several, the last
    // drawn does. Without a newcomer the current field stays.
    engine::InputField* keep = nullptr;
    for (auto* f : focused)
        if (f->gameObject() != current) keep = f;
    if (!keep)
        for (auto* f : focused) keep = f;
    for (auto* f : focused)
        if (f != keep) {
            // The edit ends later, when the queue runs, and the object may be gone by then; hence
            // the Ref and the check inside.
            engine::Ref<GameObject> obj(f->gameObject());
            eng.QueueInput([obj] {
                if (obj) engine::ui::EndEdit(obj.get());
            });
        }
    focus = keep ? keep->gameObject() : nullptr;
}

const Placed* SceneLayout::Find(const GameObject* obj) const {
    for (auto& p : items_)
        if (p.obj == obj) return &p;
    return nullptr;
}

GameObject* SceneLayout::HitTest(float x, float y) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->hittable) continue;
        // Testing the clip as well keeps the scrolled-away part of an object from being hit.
        if (!it->rect.Contains(x, y) || !it->clip.Contains(x, y)) continue;
        // An unreachable object does not block the pointer: the search goes on to what lies
        // beneath.
        if (!engine::ui::Reachable(it->obj)) continue;
        return it->obj;
    }
    return nullptr;
}

// The view need not be hittable. A nested view is found before the one around it, and a disabled
// or unreachable one lets the outer view answer.
engine::ScrollRect* SceneLayout::ScrollAt(float x, float y) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->rect.Contains(x, y) || !it->clip.Contains(x, y)) continue;
        auto* s = it->obj->GetComponent<engine::ScrollRect>();
        if (s && s->enabled() && engine::ui::Reachable(it->obj)) return s;
    }
    return nullptr;
}

}  // namespace app
