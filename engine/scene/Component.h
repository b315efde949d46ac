#pragma once
#include <functional>
#include <string>

#include "engine/runtime/Routine.h"
#include "engine/scene/GameObject.h"

namespace engine {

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
    } state;

private:
    friend class GameObject;
    friend class Engine;
};

}  // namespace engine
