#pragma once
#include <cstddef>
#include <memory>

namespace engine {

// Base of everything a Ref can point at: it carries the flag that reads false once destroyed.
// The flag is made when first asked for (a Ref, a routine, a timed call), so objects that
// nothing holds cost no extra allocation.
class Object {
public:
    Object() = default;
    virtual ~Object() {
        if (alive_) *alive_ = false;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool destroyed() const { return destroyed_; }
    const std::shared_ptr<bool>& aliveFlag() const {
        if (!alive_) alive_ = std::make_shared<bool>(!destroyed_);
        return alive_;
    }

protected:
    friend class Engine;
    void MarkDestroyed() {
        if (alive_) *alive_ = false;
        destroyed_ = true;
    }

private:
    mutable std::shared_ptr<bool> alive_;
    bool destroyed_ = false;  // the same as !*alive_, without the look-up
};

// A handle to an object or component that reads as null once it has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U>
    Ref(const Ref<U>& o) {
        reset(o.get());
    }

    T* get() const { return ptr_ && alive_ && *alive_ ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

    void reset(T* p = nullptr) {
        ptr_ = p;
        alive_ = p ? static_cast<const Object*>(p)->aliveFlag() : nullptr;
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
