/*
 * Forwards a component's routines and timed calls to the current engine with the component as
 * owner, and splits the name list that Wiring pairs with references.
 */
#include "engine/scene/Component.h"

#include "engine/runtime/Engine.h"

namespace engine {

// Successive calls walk the list: "a, b" gives "a" and leaves ", b", whose separators the next
// call strips before giving "b". The views point into the caller's text.
std::string_view Wiring::Next(std::string_view& names) {
    while (!names.empty() && (names.front() == ',' || names.front() == ' ')) names.remove_prefix(1);
    auto end = names.find(',');
    std::string_view name = names.substr(0, end);
    // The last name has no comma after it, and removing npos characters would be undefined, so the
    // whole rest goes.
    names.remove_prefix(end == std::string_view::npos ? names.size() : end);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    // Set before the engine is told, so isActiveAndEnabled already uses the new value during that
    // call.
    enabled_ = on;
    if (auto* e = Engine::CurrentOrNull()) e->OnEnabledChanged(this, on);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !destroyed();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    return Engine::Current().StartRoutine(this, std::move(routine), std::move(name));
}
void Component::StopRoutine(RoutineHandle handle) { Engine::Current().StopRoutine(handle); }
void Component::StopRoutine(const std::string& name) { Engine::Current().StopRoutines(this, &name); }
// A null name selects by owner alone; CancelInvoke and IsInvoking do likewise.
void Component::StopAllRoutines() { Engine::Current().StopRoutines(this, nullptr); }
bool Component::IsRunning(RoutineHandle handle) const { return Engine::Current().IsRunning(handle); }

void Component::Invoke(std::string name, std::function<void()> fn, double delay) {
    Engine::Current().AddInvoke(this, std::move(name), std::move(fn), delay, -1);
}
void Component::InvokeRepeating(std::string name, std::function<void()> fn, double first, double period) {
    Engine::Current().AddInvoke(this, std::move(name), std::move(fn), first, period);
}
void Component::CancelInvoke() { Engine::Current().CancelInvokes(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { Engine::Current().CancelInvokes(this, &name); }
bool Component::IsInvoking(const std::string& name) const { return Engine::Current().IsInvoking(this, &name); }
bool Component::IsInvoking() const { return Engine::Current().IsInvoking(this, nullptr); }

}  // namespace engine
