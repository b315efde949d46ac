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

const engine::GridLayoutGroup* GridOf(const GameObject* obj) {
    if (!obj) return nullptr;
    auto* g = obj->GetComponent<engine::GridLayoutGroup>();
    return g && g->enabled() ? g : nullptr;
}

std::vector<GameObject*> ActiveChildren(const GameObject* obj) {
    std::vector<GameObject*> out;
    for (auto* ch : obj->children())
        if (ch->activeSelf() && !ch->destroyed()) out.push_back(ch);
    return out;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

namespace {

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
        if (it != kids.end()) {
            auto cells = grid->CellPositions(static_cast<int>(kids.size()), parent->transform.size);
            size_t i = static_cast<size_t>(it - kids.begin());
            if (i < cells.size()) place = {cells[i], grid->cellSize};
        }
    }
    return place;
}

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

// The addresses of the object's components: no component is read (nor the rest of the object).
uint64_t SignatureOf(const GameObject* obj) {
    const auto& comps = obj->components();
    uint64_t h = 1469598103934665603ull ^ comps.size();
    for (const auto& c : comps) {
        h ^= reinterpret_cast<uintptr_t>(c.get());
        h *= 1099511628211ull;
    }
    return h;
}

template <class T>
T* As(const engine::Component* c) {
    return dynamic_cast<T*>(const_cast<engine::Component*>(c));
}

bool IsHandler(const engine::Component* c) {
    return dynamic_cast<const engine::IPointerDownHandler*>(c) || dynamic_cast<const engine::IPointerUpHandler*>(c) ||
           dynamic_cast<const engine::IPointerClickHandler*>(c) || dynamic_cast<const engine::IBeginDragHandler*>(c) ||
           dynamic_cast<const engine::IDragHandler*>(c) || dynamic_cast<const engine::IEndDragHandler*>(c);
}

}  // namespace

const SceneLayout::Parts& SceneLayout::PartsOf(size_t item, const GameObject* obj) {
    const auto& comps = obj->components();
    const uint64_t signature = SignatureOf(obj);
    if (item < parts_.size()) {
        const Parts& p = parts_[item];
        bool same = p.obj == obj && p.signature == signature;
        // Each part still stands where it stood (so it is alive) and is the same component.
        for (int i = 0; same && i < p.count; ++i)
            same = p.index[i] < comps.size() && comps[p.index[i]].get() == p.part[i] &&
                   p.part[i]->state.serial == p.serial[i] && !p.part[i]->destroyed();
        if (same) return p;
    } else {
        parts_.resize(item + 1);
    }
    Parts& p = parts_[item];
    p = Parts{};
    p.obj = obj;
    p.signature = signature;
    unsigned char firsts = 0;
    for (size_t at = 0; at < comps.size(); ++at) {
        const engine::Component* c = comps[at].get();
        if (c->destroyed()) continue;
        unsigned char kind = 0;
        if (As<const engine::ScrollRect>(c)) kind |= Parts::Scroll;
        if (As<const engine::CanvasGroup>(c)) kind |= Parts::Group;
        if (As<const engine::Image>(c)) kind |= Parts::Picture;
        if (IsHandler(c)) kind |= Parts::Handler;
        if (!(firsts & Parts::Grid) && As<const engine::GridLayoutGroup>(c)) kind |= Parts::Grid;
        if (!(firsts & Parts::Clip) && As<const engine::Animation>(c)) kind |= Parts::Clip;
        if (!(firsts & Parts::List) && As<const engine::Dropdown>(c)) kind |= Parts::List;
        if (!(firsts & Parts::Field) && As<const engine::InputField>(c)) kind |= Parts::Field;
        if (!kind) continue;
        firsts |= kind & (Parts::Grid | Parts::Clip | Parts::List | Parts::Field);
        if (p.count == Parts::kMost || at > 255) {
            p.many = true;
            continue;
        }
        p.kind[p.count] = kind;
        p.index[p.count] = static_cast<unsigned char>(at);
        p.part[p.count] = c;
        p.serial[p.count++] = c->state.serial;
    }
    if (p.many) p.count = 0;
    return p;
}

const SceneLayout::Cells* SceneLayout::CellsOf(const GameObject* parent, const engine::GridLayoutGroup* grid,
                                               int children) {
    if (nextCells_ >= cells_.size()) cells_.resize(nextCells_ + 1);
    Cells& c = cells_[nextCells_++];
    const Vector2 area = parent->transform.size;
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
    for (int item : {parentItem, grandItem}) {
        if (item < 0) continue;
        const Parts& p = parts_[static_cast<size_t>(item)];
        if (p.many) {
            for (auto* s : p.obj->GetComponents<engine::ScrollRect>())
                if (s->enabled() && s->content.get() == obj) return s;
            continue;
        }
        for (int i = 0; i < p.count; ++i)
            if (p.kind[i] & Parts::Scroll) {
                auto* s = As<const engine::ScrollRect>(p.part[i]);
                if (s->enabled() && s->content.get() == obj) return s;
            }
    }
    return nullptr;
}

void SceneLayout::Build(const engine::Engine& eng) {
    items_.clear();
    controls_.clear();
    nextCells_ = 0;
    if (engine_ != &eng) {
        parts_.clear();
        cells_.clear();
        engine_ = &eng;
    }
    Rect whole{0, 0, kCanvasW, kCanvasH};
    for (auto* root : eng.RootObjects()) {
        if (!root->activeSelf() || root->destroyed()) continue;
        LocalPlace place{{root->transform.localPosition.x, root->transform.localPosition.y}, root->transform.size};
        Walk(root, {0, 0}, {1, 1}, 1, whole, 0, place, -1, -1);
    }
}

void SceneLayout::Walk(GameObject* obj, Vector2 parentCentre, Vector2 parentScale, float parentAlpha, const Rect& clip,
                       int depth, const LocalPlace& place, int parentItem, int grandItem) {
    const size_t item = items_.size();
    // (Read before the children are walked: their parts go in the same list, which may grow.)
    const Parts& parts = PartsOf(item, obj);
    const bool many = parts.many;
    const auto* firstGrid = many ? obj->GetComponent<engine::GridLayoutGroup>() : parts.First<engine::GridLayoutGroup>(Parts::Grid);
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
        if (cells && static_cast<size_t>(k) < cells_[cellsAt].at.size())
            return LocalPlace{cells_[cellsAt].at[static_cast<size_t>(k)], grid->cellSize};
        return OwnPlace(ch);
    };

    Vector2 local = place.centre;
    // A scroll view's content moves with the scroll position.
    if (const auto* view = ViewOwning(obj, parentItem, grandItem)) {
        Vector2 size = obj->transform.size;
        Extent e{-size.x / 2, size.x / 2, -size.y / 2, size.y / 2};
        int k = 0;
        for (auto* ch : kids) {
            if (!ch->activeSelf() || ch->destroyed()) continue;
            const LocalPlace p = placeOf(ch, k++);
            float hw = std::abs(p.size.x * ch->transform.localScale.x) / 2;
            float hh = std::abs(p.size.y * ch->transform.localScale.y) / 2;
            e.left = std::min(e.left, p.centre.x - hw);
            e.right = std::max(e.right, p.centre.x + hw);
            e.bottom = std::min(e.bottom, p.centre.y - hh);
            e.top = std::max(e.top, p.centre.y + hh);
        }
        Vector2 v = view->transform().size;
        Vector2 pos = view->normalizedPosition();
        // Content centre relative to the view's centre, then to our parent's.
        Vector2 viewOffset{0, 0};
        if (view->gameObject() != obj->parent()) {
            viewOffset = {obj->parent()->transform.localPosition.x, obj->parent()->transform.localPosition.y};
        }
        if (view->vertical && e.h() > v.y)
            local.y = Lerp(-v.y / 2 - e.bottom, v.y / 2 - e.top, pos.y) - viewOffset.y;
        if (view->horizontal && e.w() > v.x)
            local.x = Lerp(-v.x / 2 - e.left, v.x / 2 - e.right, pos.x) - viewOffset.x;
    }

    Vector2 scale{parentScale.x * obj->transform.localScale.x, parentScale.y * obj->transform.localScale.y};
    float alpha = parentAlpha;
    if (const auto* anim = many ? obj->GetComponent<engine::Animation>() : parts.First<engine::Animation>(Parts::Clip)) {
        local.x += anim->sampledOffset.x;
        local.y += anim->sampledOffset.y;
        scale.x *= anim->sampledScale.x;
        scale.y *= anim->sampledScale.y;
        alpha *= anim->sampledAlpha;
    }
    bool scrolls = false, hittable = false;
    if (many) {
        for (auto* g : obj->GetComponents<engine::CanvasGroup>())
            if (g->enabled()) alpha *= g->alpha;
        for (auto* sr : obj->GetComponents<engine::ScrollRect>()) scrolls = scrolls || sr->enabled();
        hittable = IsHittable(obj);
    } else {
        for (int i = 0; i < parts.count; ++i) {
            const engine::Component* c = parts.part[i];
            if (!c->enabled()) continue;
            const unsigned char kind = parts.kind[i];
            if (kind & Parts::Scroll) scrolls = true;
            if (kind & Parts::Group) alpha *= As<const engine::CanvasGroup>(c)->alpha;
            if (kind & Parts::Picture) hittable = hittable || As<const engine::Image>(c)->raycastTarget;
            if (kind & Parts::Handler) hittable = true;
        }
    }
    Control control;
    if (many) {
        control = {obj->GetComponent<engine::Dropdown>(), obj->GetComponent<engine::InputField>()};
    } else {
        control = {parts.First<engine::Dropdown>(Parts::List), parts.First<engine::InputField>(Parts::Field)};
    }
    if (control.dropdown || control.field) controls_.push_back(control);

    Vector2 centre{parentCentre.x + local.x * parentScale.x, parentCentre.y + local.y * parentScale.y};
    float w = std::abs(place.size.x * scale.x), h = std::abs(place.size.y * scale.y);
    float px = kCanvasW / 2 + centre.x, py = kCanvasH / 2 - centre.y;

    Placed p;
    p.obj = obj;
    p.rect = {px - w / 2, py - h / 2, px + w / 2, py + h / 2};
    p.clip = clip;
    p.scale = std::sqrt(std::abs(scale.x * scale.y));
    p.alpha = std::clamp(alpha, 0.0f, 1.0f);
    p.rotation = obj->transform.rotation;
    p.hittable = hittable;
    p.depth = depth;
    items_.push_back(p);

    const Rect childClip = scrolls ? clip.Intersect(p.rect) : clip;
    int k = 0;
    for (auto* ch : kids) {
        if (!ch->activeSelf() || ch->destroyed()) continue;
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
        listFirst = open ? std::max(0, open->value() - 2) : 0;
    }
    // One field has the focus: a field that took it ends the edit of the one before.
    GameObject* current = focus.get();
    engine::InputField* keep = nullptr;
    engine::InputField* last = nullptr;
    for (const auto& c : layout.controls())
        if (c.field && c.field->isFocused()) {
            last = c.field;
            if (c.field->gameObject() != current) keep = c.field;
        }
    if (!keep) keep = last;
    for (const auto& c : layout.controls())
        if (c.field && c.field->isFocused() && c.field != keep) {
            engine::Ref<GameObject> obj(c.field->gameObject());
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
        if (!it->rect.Contains(x, y) || !it->clip.Contains(x, y)) continue;
        if (!engine::ui::Reachable(it->obj)) continue;
        return it->obj;
    }
    return nullptr;
}

engine::ScrollRect* SceneLayout::ScrollAt(float x, float y) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (!it->rect.Contains(x, y) || !it->clip.Contains(x, y)) continue;
        auto* s = it->obj->GetComponent<engine::ScrollRect>();
        if (s && s->enabled() && engine::ui::Reachable(it->obj)) return s;
    }
    return nullptr;
}

}  // namespace app
