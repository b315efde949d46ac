/*
 * Keeps the tree of objects: parent links, ordered child lists and a cached active flag on each
 * object. Destroyed children are swept out by Kids(), so code here calls it before it reads or
 * edits a list. SetActive and SetParent first bring the cached flags up to date through the
 * subtree, then tell the engine, and only if this object's own effective state changed.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/scene/Component.h"

namespace engine {

Vector3 Transform::position() const {
    Vector3 p = localPosition;
    // Adds up the offsets of all ancestors; their scale and rotation play no part. A child at x 10
    // under a root at x 100 stands at 110.
    for (GameObject* o = owner ? owner->parent() : nullptr; o; o = o->parent()) p = p + o->transform.localPosition;
    return p;
}

void Transform::SetPosition(const Vector3& p) {
    GameObject* parent = owner ? owner->parent() : nullptr;
    localPosition = parent ? p - parent->transform.position() : p;
}

GameObject::~GameObject() = default;

const ChildList& GameObject::Kids() const {
    if (deadChildren_) {
        // This can run inside a const read and shifts the elements, so iterators taken before the
        // sweep do not survive it.
        children_.erase(std::remove_if(children_.begin(), children_.end(), [](GameObject* c) { return c->destroyed(); }),
                        children_.end());
        deadChildren_ = false;
    }
    return children_;
}

void GameObject::RefreshActiveInHierarchy() {
    // Reads the parent's cached flag, so the parent must be settled first; the recursion goes
    // downwards for that reason.
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // nothing below changes either
    activeInHierarchy_ = now;
    for (auto* ch : Kids()) ch->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    // Under an inactive parent only activeSelf_ changes, and the engine is not called.
    if (wasActive != nowActive)
        if (auto* e = Engine::CurrentOrNull()) e->OnActiveChanged(this, nowActive);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    bool wasActive = activeInHierarchy();
    if (parent_) {
        parent_->Kids();
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    // localPosition is left alone, so the object shifts on screen when the new parent stands
    // elsewhere.
    parent_ = parent;
    if (parent_) {
        parent_->Kids();
        parent_->children_.push_back(this);
    }
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive)
        if (auto* e = Engine::CurrentOrNull()) e->OnActiveChanged(this, nowActive);
}

int GameObject::GetSiblingIndex() const {
    // An object without a parent reports 0, the same as a first child.
    if (!parent_) return 0;
    auto& sib = parent_->Kids();
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void GameObject::SetAsLastSibling() {
    if (!parent_) return;
    parent_->Kids();
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
}

void GameObject::SetAsFirstSibling() {
    if (!parent_) return;
    parent_->Kids();
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.insert(sib.begin(), this);
}

GameObject* GameObject::FindChild(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    // For "A/B" the first pass looks for A and moves start to 2, and the second finds no slash,
    // looks for B and ends. A missing part makes cur null and stops the walk. The <= lets an empty
    // path or a trailing slash look for a child with an empty name.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto* ch : cur->Kids())
            if (!ch->destroyed() && ch->name == part) {
                next = ch;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

void GameObject::Attach(std::shared_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // The memo also remembers types that were not found, so it must be cleared before the engine
    // call, or a lookup made from there could miss the new component.
    ForgetLookups();
    if (auto* e = Engine::CurrentOrNull()) e->OnAttached(raw);
}

// Lives here because the header's templates see Component only as a forward declaration.
bool GameObject::IsComponentDestroyed(const Component* c) { return c->destroyed(); }

}  // namespace engine
