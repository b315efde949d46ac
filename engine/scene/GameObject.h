#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Pool.h"
#include "engine/scene/Ref.h"

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    bool operator==(const Vector2&) const = default;
};
struct Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    bool operator==(const Vector3&) const = default;
};

class GameObject;
class Component;

// An object's children and components: short lists, from the same pool as the objects.
using ChildList = std::vector<GameObject*, detail::PoolAllocator<GameObject*>>;
using ComponentList = std::vector<std::shared_ptr<Component>, detail::PoolAllocator<std::shared_ptr<Component>>>;

namespace detail {
// One address per type, for the objects' component look-up memo.
template <class T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}
}  // namespace detail

// Where an object stands. Screen objects are laid out in pixels relative to the
// centre of their parent; `size` is the rectangle they take.
struct Transform {
    Vector3 localPosition;
    Vector3 localScale{1, 1, 1};
    float rotation = 0;  // degrees about the screen's normal
    Vector2 size{100, 30};

    Vector3 position() const;  // in the screen's space
    void SetPosition(const Vector3& p);

    GameObject* owner = nullptr;
};

class GameObject : public Object {
    // Read for every component every frame: kept beside the destroyed flag, with the other
    // flags, so an object takes four cache lines.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // this and every parent active
    // A destroyed child stays in the list until it is next read, so destroying many
    // children of one parent costs each one its own work only.
    mutable bool deadChildren_ = false;
    bool animated_ = false;  // in the engine's list of objects with clips

public:
    // Engine internals.
    bool pendingDestroy = false;
    bool keptAcrossLoads = false;

    std::string name;
    std::string tag = "Untagged";
    Transform transform;

    ~GameObject() override;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_ && !destroyed(); }
    void SetActive(bool active);

    GameObject* parent() const { return parent_; }
    const ChildList& children() const { return Kids(); }
    void SetParent(GameObject* parent);
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child (inactive ones too) by name, or by a path "A/B/C" below this object.
    GameObject* FindChild(const std::string& path) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::allocate_shared<T>(detail::PoolAllocator<T>{}, std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // The first component of the type. Each answer is remembered until a component is
    // added or removed, so screens may look up every frame.
    template <class T>
    T* GetComponent() const {
        const void* key = detail::TypeKey<T>();
        for (const auto& m : lookup_)
            if (m.key == key) return static_cast<T*>(m.found);
        T* found = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) {
                found = t;
                break;
            }
        lookup_.push_back({key, const_cast<void*>(static_cast<const void*>(found))});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if (!GetComponent<T>()) return out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto* ch : Kids())
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const ComponentList& components() const { return components_; }

    struct Internal;
    uint64_t serial = 0;  // creation order

private:
    friend class Engine;
    friend struct Internal;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto* ch : Kids()) ch->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::shared_ptr<Component> c);
    static bool IsComponentDestroyed(const Component* c);
    // The children, without those destroyed since the list was last read.
    const ChildList& Kids() const;
    // Works out activeInHierarchy again for this object and, when it changed, below it.
    void RefreshActiveInHierarchy();
    void ForgetLookups() { lookup_.clear(); }

    GameObject* parent_ = nullptr;
    mutable ChildList children_;
    ComponentList components_;
    struct Lookup {
        const void* key;
        void* found;
    };
    mutable std::vector<Lookup> lookup_;
};

}  // namespace engine
