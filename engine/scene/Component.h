#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"

namespace engine {

// What a component's required references look like when its build ends: each field,
// by name, is either set or missing. Filled by Component::Required.
class Wiring {
public:
    template <class... R>
    void Fields(std::string_view names, const R&... refs) {
        (Field(Next(names), static_cast<bool>(refs)), ...);
    }
    const std::vector<std::string_view>& missing() const { return missing_; }

private:
    void Field(std::string_view name, bool set) {
        if (!set) missing_.push_back(name);
    }
    // Cuts the next name off a list written "a, b, c".
    static std::string_view Next(std::string_view& names);
    std::vector<std::string_view> missing_;
};

// Declares, inside a component, the references its scene builder must set. They are
// checked once, when the build that made the component ends (before its Awake);
// each one unset is logged as an error naming the component, its object and the field.
// Only references that every build of the scene sets belong here.
#define ENGINE_REQUIRED(...) \
    void Required(engine::Wiring& wiring) const override { wiring.Fields(#__VA_ARGS__, __VA_ARGS__); }

// Base of every screen component. The lifecycle calls are empty by default.
class Component : public Object {
    // Read for every component every frame: kept beside the destroyed flag.
    bool enabled_ = true;
    GameObject* gameObject_ = nullptr;

public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const { return gameObject_->transform; }
    const std::string& name() const { return gameObject_->name; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // The references the builder must set (ENGINE_REQUIRED); none by default.
    virtual void Required(Wiring&) const {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Routines belong to this component: they die with it, when stopped, and
    // when its object is deactivated. Starting one on an inactive object logs
    // an error and does nothing.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // Timed calls. They die with the component or when cancelled; like routines
    // they are the component's own, but they go on while it is disabled or inactive.
    void Invoke(std::string name, std::function<void()> fn, double delay);
    void InvokeRepeating(std::string name, std::function<void()> fn, double first, double period);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Engine bookkeeping.
    struct State {
        bool awoken = false;
        bool enableCalled = false;  // OnEnable ran and OnDisable has not since
        bool started = false;
        int64_t awakeFrame = -1;
        uint64_t serial = 0;
        int routines = 0;  // its entries in the engine's routine and timed-call lists
        int invokes = 0;
        bool wiringChecked = false;  // its required references were looked at
    } state;

private:
    friend class GameObject;
    friend class Engine;
};

}  // namespace engine
