/*
 * Runs the game loop: holds scene objects and their components, calls their lifecycle methods, and
 * drives coroutines, timed calls, input, scene loads and destruction. RunFrame is the centre, and
 * its steps run in a fixed order against one integer microsecond clock and one frame counter.
 * Registered builders create objects inside a BeginBuild/EndBuild pair, so Awake and OnEnable wait
 * until the outermost build ends. Destroying happens in two stages: things are marked destroyed
 * first, and their memory goes in ReleaseDestroyed, so raw pointers held during a frame stay
 * usable. Coroutines find their task through the current engine's scheduler, which is set while a
 * routine is being resumed.
 */
#include "engine/runtime/Engine.h"

#include "engine/scene/Pool.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>
#include <typeinfo>

#include "engine/anim/Animation.h"
#include "engine/net/Network.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/store/SecretStore.h"
#include "engine/web/Transport.h"

namespace engine {

// ---------------------------------------------------------------- registries

namespace {
// A function-local static is built on first use, so a registration made from another file's static
// initialiser finds a ready map whatever order the files are initialised in. TemplateMap and
// CurrentPtr work the same way.
std::map<std::string, SceneBuilder>& SceneMap() {
    static std::map<std::string, SceneBuilder> m;
    return m;
}
std::map<std::string, TemplateBuilder>& TemplateMap() {
    static std::map<std::string, TemplateBuilder> m;
    return m;
}
Engine*& CurrentPtr() {
    static Engine* current = nullptr;
    return current;
}
// Rounds to the nearest microsecond: 0.0166667 s becomes 16667. Due times and the frame clock are
// compared as these integers, so long sums don't pick up floating-point drift.
int64_t ToMicros(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e6)); }

// An exception_ptr can't be read directly, so it is rethrown and caught here to get its text. The
// pointer must not be null; both callers test the promise's error first.
std::string Describe(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string TypeName(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free below rather than delete;
    // freeing null does nothing. If demangling fails, the raw type name is used.
    char* plain = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string out = status == 0 && plain ? plain : raw;
    std::free(plain);
    return out;
}

// Walks up the parents and puts each name in front: an object C under B under A gives "A/B/C".
std::string PathOf(const GameObject* o) {
    std::string path = o->name;
    for (o = o->parent(); o; o = o->parent()) path = o->name + "/" + path;
    return path;
}

// Logs each required reference the build left unset.
void CheckWiring(const Component& c) {
    // The component lists its required references into the Wiring, and what is left missing is
    // logged. This only reports; the component still wakes. EndBuild calls it once per component.
    Wiring wiring;
    c.Required(wiring);
    for (auto field : wiring.missing())
        LogError("wiring: " + TypeName(c) + " on \"" + PathOf(c.gameObject()) + "\": required reference " +
                 std::string(field) + " is not set");
}
}  // namespace

namespace Scenes {
// A second registration under the same name replaces the first. Names() comes out in alphabetical
// order, since the map is sorted by key.
void Register(const std::string& name, SceneBuilder builder) { SceneMap()[name] = std::move(builder); }
bool Has(const std::string& name) { return SceneMap().count(name) > 0; }
std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : SceneMap()) out.push_back(k);
    return out;
}
}  // namespace Scenes
namespace Templates {
void Register(const std::string& name, TemplateBuilder builder) { TemplateMap()[name] = std::move(builder); }
bool Has(const std::string& name) { return TemplateMap().count(name) > 0; }
std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : TemplateMap()) out.push_back(k);
    return out;
}
}  // namespace Templates

// ---------------------------------------------------------------- scheduler

namespace detail {
// One started routine. The root owns the coroutine frame, while leaf is the coroutine that
// suspended last, which may be one nested inside the root; resuming goes through leaf and
// completion is read from root. The wait fields describe the single thing the routine is waiting
// for.
struct Task {
    uint64_t id = 0;
    Component* owner = nullptr;
    // Shared with the owner, so it can still be read once the owner's memory is gone. Test it
    // before touching owner.
    std::shared_ptr<bool> ownerAlive;
    std::string name;
    Routine root;
    std::coroutine_handle<> leaf;
    // Above zero while the routine's code is on the call stack. Its frame must not be destroyed
    // during that time, so Kill only marks the task then.
    int running = 0;
    bool killed = false;

    enum class Wait { None, Time, Frame, Until, Signal } wait = Wait::None;
    int64_t dueMicros = 0;
    // The frame in which the wait was registered. A wait can end only in a later frame, so even a
    // wait of zero seconds gives up the rest of the current one.
    int64_t regFrame = 0;
    // Breaks ties between waits and timed calls with equal due times: the one registered first
    // runs first. Both kinds draw from the same counter.
    uint64_t seq = 0;
    std::function<bool()> pred;
    std::shared_ptr<engine::Signal> signal;
};
}  // namespace detail

// A delayed or repeating call. Cancelling only sets a flag; the entry leaves the list at the end
// of the timed step, so code walking the list is not disturbed.
struct InvokeEntry {
    Component* owner = nullptr;
    std::shared_ptr<bool> ownerAlive;
    std::string name;
    std::function<void()> fn;
    int64_t dueMicros = 0;
    // Negative means a single call. A positive value is the distance between repeats.
    int64_t periodMicros = -1;
    int64_t regFrame = 0;
    uint64_t seq = 0;
    bool cancelled = false;
};

struct Engine::Scheduler {
    std::vector<std::shared_ptr<detail::Task>> tasks;
    std::vector<std::shared_ptr<InvokeEntry>> invokes;
    uint64_t nextId = 1;
    uint64_t nextSeq = 1;
    // The task whose code is running now, or null. Waits attach to it, so whoever resumes a
    // routine must set it before and restore the earlier value after.
    detail::Task* current = nullptr;

    // Takes the task off the list, lowers its owner's routine count and destroys the coroutine
    // frame. A task no longer in the list is left alone, so a second call does no harm to the
    // count.
    void Erase(detail::Task* t) {
        auto it = std::find_if(tasks.begin(), tasks.end(), [&](auto& p) { return p.get() == t; });
        if (it == tasks.end()) return;
        auto keep = *it;  // the frame is destroyed when the last holder lets go
        tasks.erase(it);
        if (*keep->ownerAlive) keep->owner->state.routines--;
        keep->root = Routine();
    }
    // A routine that stops itself, or whose code stops its owner, is still running here. It is
    // then only marked, and the code that resumed it erases it once control comes back.
    void Kill(detail::Task* t) {
        t->killed = true;
        if (t->running == 0) Erase(t);
    }
};

namespace detail {
Task* CurrentTask() {
    auto* e = Engine::CurrentOrNull();
    return e ? e->scheduler().current : nullptr;
}
}  // namespace detail

namespace {
// Common start of every wait: records where to resume and when the wait began, and clears what an
// earlier wait left behind. The caller then sets the kind of wait. Returns null when no task is
// current, in which case nothing is registered.
detail::Task* BeginWait(std::coroutine_handle<> leaf) {
    auto* e = Engine::CurrentOrNull();
    detail::Task* t = e ? e->scheduler().current : nullptr;
    if (!t) {
        LogError("a routine waited outside the scheduler; it will not resume");
        return nullptr;
    }
    t->leaf = leaf;
    t->regFrame = e->time().frameCount;
    t->seq = e->scheduler().nextSeq++;
    t->pred = nullptr;
    t->signal = nullptr;
    return t;
}
}  // namespace

void detail::WaitSeconds(std::coroutine_handle<> leaf, double seconds) {
    if (auto* t = BeginWait(leaf)) {
        t->wait = Task::Wait::Time;
        // Negative delays count as zero. The due time is counted from the frame's clock, not from
        // the moment of the call, so equal waits begun in one frame end together.
        t->dueMicros = Engine::Current().nowMicros() + std::max<int64_t>(0, ToMicros(seconds));
    }
}
void detail::WaitNextFrame(std::coroutine_handle<> leaf) {
    if (auto* t = BeginWait(leaf)) t->wait = Task::Wait::Frame;
}
void detail::WaitUntil(std::coroutine_handle<> leaf, std::function<bool()> pred) {
    if (auto* t = BeginWait(leaf)) {
        t->wait = Task::Wait::Until;
        t->pred = std::move(pred);
    }
}
void detail::WaitSignal(std::coroutine_handle<> leaf, std::shared_ptr<engine::Signal> signal) {
    if (auto* t = BeginWait(leaf)) {
        t->wait = Task::Wait::Signal;
        t->signal = std::move(signal);
    }
}

// Fires once; later calls change nothing. The frame is recorded because waiters resume only in a
// later frame than the firing: a signal fired in frame 10 wakes its routines in frame 11 at the
// earliest.
void Signal::Fire() {
    if (fired_) return;
    fired_ = true;
    auto* e = Engine::CurrentOrNull();
    firedFrame_ = e ? e->time().frameCount : 0;
}

// ---------------------------------------------------------------- engine

Engine::Engine()
    : clock_(std::make_unique<SystemClock>()),
      random_(std::make_unique<MersenneRandom>()),
      sched_(std::make_unique<Scheduler>()) {
    // The engine built last becomes the one that the free functions and the coroutine waits use.
    CurrentPtr() = this;
}

// Tears down without calling OnDisable or OnDestroy: components and objects are only marked
// destroyed before they are released. The lists of raw pointers are cleared before the objects
// they point to.
Engine::~Engine() {
    // Routines first: their frames may hold handles to objects.
    for (auto& t : sched_->tasks) t->root = Routine();
    sched_->tasks.clear();
    sched_->invokes.clear();
    for (auto& o : objects_) {
        for (auto& c : o->components_) c->MarkDestroyed();
        o->MarkDestroyed();
    }
    components_.clear();
    unstarted_.clear();
    animated_.clear();
    objects_.clear();
    released_.clear();
    if (CurrentPtr() == this) CurrentPtr() = nullptr;
}

// Ends the program if no engine exists. Code that may run without one must use CurrentOrNull.
Engine& Engine::Current() {
    if (!CurrentPtr()) std::terminate();
    return *CurrentPtr();
}
Engine* Engine::CurrentOrNull() { return CurrentPtr(); }

void Engine::SetTransport(std::unique_ptr<web::Transport> t) { transport_ = std::move(t); }
// A store or services that start-up forgot: an error in the log, and the game goes on
// with a store in memory or services that do nothing.
namespace {
// The counter is shared by all engines in the process, so no two stores get the same serial, and 0
// is never handed out.
uint64_t NextStoreSerial() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

KeyValueStore& Engine::store() {
    if (!store_) {
        LogError("no settings store was set: settings are kept in memory for this run only");
        store_ = NewMemoryStore();
        storeSerial_ = NextStoreSerial();
    }
    return *store_;
}
void Engine::SetStore(std::unique_ptr<KeyValueStore> s) {
    store_ = std::move(s);
    // Each replacement gets a new serial, which lets a change of store be told from the number
    // alone.
    storeSerial_ = NextStoreSerial();
}
void Engine::SetSecrets(std::unique_ptr<SecretStore> s) { secrets_ = std::move(s); }
Services& Engine::services() {
    if (!services_) {
        LogError("no application services were set: links, the system language and resources are not available");
        services_ = NewNullServices();
    }
    return *services_;
}
void Engine::SetServices(std::unique_ptr<Services> s) { services_ = std::move(s); }

// ---- time

namespace Time {
double time() { return Engine::Current().time().time; }
double deltaTime() { return Engine::Current().time().deltaTime; }
double realtimeSinceStartup() { return Engine::Current().time().realtimeSinceStartup; }
int64_t frameCount() { return Engine::Current().time().frameCount; }
}  // namespace Time

void Engine::Advance(double seconds) {
    int64_t remaining = ToMicros(seconds);
    int64_t step = std::max<int64_t>(1, ToMicros(frameStep_));
    while (remaining > 0) {
        int64_t d = std::min(step, remaining);
        RunFrame(d / 1e6);
        remaining -= d;
    }
}

// The condition is tested before the first frame, so one that already holds costs no time, and
// again after the last. Frames are never shortened here: with a 0.02 s step and a limit of 0.05 s,
// it gives up after three frames, at 0.06 s.
bool Engine::AdvanceUntil(const std::function<bool()>& pred, double limit) {
    int64_t end = nowMicros_ + ToMicros(limit);
    while (!pred()) {
        if (nowMicros_ >= end) return false;
        RunFrame(frameStep_);
    }
    return true;
}

// Contains exceptions, so one failing component doesn't stop the frame for the others. Callers set
// the state flag before the call, which means that a method that throws is not tried again.
void Engine::RunLifecycle(Component* c, void (Component::*fn)(), const char* what) {
    try {
        (c->*fn)();
    } catch (const std::exception& ex) {
        LogError(std::string(what) + " of " + c->name() + " failed: " + ex.what());
    } catch (...) {
        LogError(std::string(what) + " of " + c->name() + " failed");
    }
}

void Engine::RunFrame(double dt) {
    // Time never runs backwards: a negative step becomes zero, and the frame still runs and still
    // counts.
    const int64_t dtMicros = std::max<int64_t>(0, ToMicros(dt));
    AdvanceClock(dtMicros);
    // 1. Input.
    ReadInput();
    // 2. Fixed steps.
    RunFixedSteps(dtMicros);
    // 3. Start, then Update.
    RunStartAndUpdate();
    // 4. Timed calls and routines whose wait is over, in the order their waits end.
    RunTimedCallsAndRoutines();
    // 5. Animation clips.
    AdvanceClips();
    // 6. Destroys and a pending scene load.
    FinishFrame();
    ReleaseDestroyed();
}

void Engine::AdvanceClock(int64_t dtMicros) {
    // The counter must move before the other steps, since Start, waits and timed calls compare
    // their recorded frame with it and need a strictly later one.
    time_.frameCount++;
    nowMicros_ += dtMicros;
    // Derived afresh from the integer clock each frame rather than summed, so rounding errors
    // don't build up.
    time_.time = nowMicros_ / 1e6;
    time_.deltaTime = dtMicros / 1e6;
    time_.realtimeSinceStartup += dtMicros / 1e6;
}

// Keys queued since the last frame become the keys down for this one, and last frame's keys are
// dropped, so each queued key is seen for exactly one frame.
void Engine::ReadInput() {
    keysDown_.swap(pendingKeys_);
    pendingKeys_.clear();
    // The queue is moved out first: a handler may queue more input, which then waits for the next
    // frame instead of growing the list being walked.
    auto events = std::move(inputQueue_);
    inputQueue_.clear();
    for (auto& ev : events) {
        try {
            ev();
        } catch (const std::exception& ex) {
            LogError(std::string("input handler failed: ") + ex.what());
        }
    }
}

// Frame time collects in an accumulator that is paid out in whole fixed steps. If the fixed step
// were 20 ms, a 50 ms frame would run two and carry 10 ms over; a 5 ms frame might run none.
void Engine::RunFixedSteps(int64_t dtMicros) {
    fixedAccumMicros_ += dtMicros;
    const int64_t fixedStep = ToMicros(TimeState::fixedDeltaTime);
    if (fixedAccumMicros_ < fixedStep) return;
    // The components of the step's start, in creation order: the list only grows during a
    // frame, and destroyed ones stay valid memory until its end, so each is checked per call.
    const size_t count = components_.size();
    while (fixedAccumMicros_ >= fixedStep) {
        fixedAccumMicros_ -= fixedStep;
        for (size_t i = 0; i < count; ++i) {
            Component* c = components_[i];
            // Only started components take part, and Start comes after this step in the frame, so
            // a new component gets its first FixedUpdate in a later frame than its Start.
            if (!c->destroyed() && c->state.started && c->isActiveAndEnabled())
                RunLifecycle(c, &Component::FixedUpdate, "FixedUpdate");
        }
    }
}

void Engine::RunStartAndUpdate() {
    const int64_t frame = time_.frameCount;
    // Both passes see the components of the step's start (see RunFixedSteps); Start walks
    // only those that have not started, which keep creation order too.
    const size_t count = components_.size();
    const size_t waiting = unstarted_.size();
    for (size_t i = 0; i < waiting; ++i) {
        Component* c = unstarted_[i];
        // Start needs a frame later than the one of Awake. A component woken in frame 7 starts in
        // frame 8 if it is active and enabled then, and otherwise stays in the waiting list until
        // it is.
        if (!c->destroyed() && c->state.awoken && !c->state.started && c->state.awakeFrame < frame &&
            c->isActiveAndEnabled()) {
            // Set before the call, so the Update pass below includes this component in the same
            // frame.
            c->state.started = true;
            RunLifecycle(c, &Component::Start, "Start");
        }
    }
    std::erase_if(unstarted_, [](const Component* c) { return c->destroyed() || c->state.started; });
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (!c->destroyed() && c->state.started && c->isActiveAndEnabled())
            RunLifecycle(c, &Component::Update, "Update");
    }
}

// Works in two passes: first it collects what is due, then it runs that list in order. Things that
// running code adds are not in the list, so they wait for a later frame and can't keep this step
// going forever.
void Engine::RunTimedCallsAndRoutines() {
    const int64_t frame = time_.frameCount;
    struct Ready {
        int64_t key;
        uint64_t seq;
        std::shared_ptr<detail::Task> task;
        std::shared_ptr<InvokeEntry> invoke;
    };
    // The shared pointers keep tasks and entries alive even if an earlier item of this list stops
    // them.
    std::vector<Ready> ready;
    for (auto& t : sched_->tasks) {
        if (t->killed || t->running || t->regFrame >= frame) continue;
        bool ok = false;
        // Waits without a due time are keyed to the present, so overdue timed ones go first: at
        // 1000000, a wait due at 990000 resumes before a next-frame wait, whichever was registered
        // first.
        int64_t key = nowMicros_;
        switch (t->wait) {
            case detail::Task::Wait::Time:
                ok = nowMicros_ >= t->dueMicros;
                key = t->dueMicros;
                break;
            case detail::Task::Wait::Frame:
                ok = true;
                break;
            case detail::Task::Wait::Until:
                try {
                    // Conditions are tested while collecting, before any routine or timed call of
                    // this step has run, so they don't see what those change until the next frame.
                    ok = t->pred && t->pred();
                } catch (const std::exception& ex) {
                    LogError(std::string("routine wait condition failed: ") + ex.what());
                    t->killed = true;
                }
                break;
            case detail::Task::Wait::Signal:
                ok = t->signal && t->signal->fired() && t->signal->firedFrame() < frame;
                break;
            case detail::Task::Wait::None:
                break;
        }
        if (ok) ready.push_back({key, t->seq, t, nullptr});
    }
    for (auto& inv : sched_->invokes)
        if (!inv->cancelled && inv->regFrame < frame && nowMicros_ >= inv->dueMicros)
            ready.push_back({inv->dueMicros, inv->seq, nullptr, inv});
    std::stable_sort(ready.begin(), ready.end(),
                     [](const Ready& a, const Ready& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; });

    for (auto& r : ready) {
        if (r.task) {
            auto& t = r.task;
            // An earlier item in the list may have stopped this routine or destroyed its owner, so
            // both are checked again just before resuming.
            if (t->killed || !*t->ownerAlive) continue;
            // Saved rather than assumed null, because routines can start one another and each
            // level must give the scheduler back its own task.
            auto prev = sched_->current;
            sched_->current = t.get();
            t->running++;
            // Cleared before resuming so that a new wait can be told from the old one. If it is
            // still None afterwards and the routine isn't done, nothing would ever resume it, and
            // the task is erased below.
            t->wait = detail::Task::Wait::None;
            t->leaf.resume();
            t->running--;
            sched_->current = prev;
            auto h = t->root.handle();
            if (h && h.done()) {
                if (h.promise().error)
                    LogError("routine " + (t->name.empty() ? std::string("(unnamed)") : t->name) + " of " +
                             (*t->ownerAlive ? t->owner->name() : std::string("?")) +
                             " failed: " + Describe(h.promise().error));
                sched_->Erase(t.get());
            } else if (t->killed || t->wait == detail::Task::Wait::None) {
                sched_->Erase(t.get());
            }
        } else {
            auto& inv = r.invoke;
            if (inv->cancelled || !*inv->ownerAlive) continue;
            if (inv->periodMicros > 0) {
                // Counts from the previous due time, not from now, so late frames don't shift the
                // rhythm: a call due at 100000 with a period of 100000 that runs at 116000 is next
                // due at 200000. It runs at most once per frame, however many periods have passed.
                inv->dueMicros += inv->periodMicros;
                inv->regFrame = frame;
                inv->seq = sched_->nextSeq++;
            } else {
                // Marked as spent before the call, so inside its own function IsInvoking no longer
                // reports it, and the function may schedule itself again.
                inv->cancelled = true;
            }
            try {
                inv->fn();
            } catch (const std::exception& ex) {
                LogError("timed call " + inv->name + " failed: " + ex.what());
            }
        }
    }
    // Cancelled and spent entries go now. The owner's count is lowered only while the owner is
    // alive; a destroyed one may no longer be there to touch.
    std::erase_if(sched_->invokes, [](auto& i) {
        if (!i->cancelled && *i->ownerAlive) return false;
        if (*i->ownerAlive) i->owner->state.invokes--;
        return true;
    });
    auto& tasks = sched_->tasks;
    // The index stays put after an erase, because the next task has moved into that slot.
    for (size_t i = 0; i < tasks.size();) {
        if (!*tasks[i]->ownerAlive && !tasks[i]->running)
            sched_->Erase(tasks[i].get());
        else
            ++i;
    }
    // Polling comes after the routines, so a signal fired from here wakes its waiters in the next
    // frame at the earliest.
    if (transport_) transport_->Poll();
    net::PollNetwork();
}

void Engine::AdvanceClips() { Animation::AdvanceAll(time_.deltaTime); }

void Engine::FinishFrame() {
    // Whatever is pending was destroyed, if at all, after the last release: still valid memory.
    auto destroys = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    // Components go before objects, and both before the scene load. The destroyed check covers a
    // component queued twice or already gone.
    for (auto* c : destroys)
        if (!c->destroyed()) DestroyComponentNow(c);
    auto objs = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto* o : objs)
        if (!o->destroyed()) DestroyNow(o);
    if (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        // Cleared before loading, so a LoadScene call made while the new scene is being built is
        // kept for the next frame.
        pendingScene_.clear();
        LoadSceneNow(name);
    }
}

// The one place in a frame where destroyed objects and components are freed. It must run after
// every other step, and every list of raw pointers must be filtered before the owning lists at the
// end let go. A new list that holds such pointers needs its own line here.
void Engine::ReleaseDestroyed() {
    if (!destroyedSince_) return;
    destroyedSince_ = false;
    auto dead = [](const auto* p) { return p->destroyed(); };
    // Nothing may keep a pointer to what goes now.
    for (auto* p : dirtyParents_) p->Kids();
    dirtyParents_.clear();
    std::erase_if(pendingDestroy_, dead);
    std::erase_if(pendingComponentDestroy_, dead);
    std::erase_if(pendingWake_, dead);
    std::erase_if(components_, dead);
    std::erase_if(unstarted_, dead);
    std::erase_if(animated_, dead);
    std::erase_if(objects_, [](const auto& p) { return p->destroyed(); });
    released_.clear();
}

// ---- objects

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent, bool active) {
    auto obj = std::allocate_shared<GameObject>(detail::PoolAllocator<GameObject>{});
    obj->name = name;
    obj->transform.owner = obj.get();
    obj->activeSelf_ = active;
    obj->activeInHierarchy_ = active;
    // Objects and components share one rising counter, so serials give creation order across both.
    obj->serial = nextSerial_++;
    GameObject* raw = obj.get();
    objects_.push_back(std::move(obj));
    if (parent) raw->SetParent(parent);
    // During a build the object is only noted, and EndBuild wakes it.
    if (building()) pendingWake_.push_back(raw);
    return raw;
}

// Outside a build, Awake and OnEnable run here, before the attaching call returns. On an inactive
// object neither runs yet: WakeObject makes up for it when the object becomes active.
void Engine::OnAttached(Component* c) {
    c->state.serial = nextSerial_++;
    components_.push_back(c);
    unstarted_.push_back(c);
    if (dynamic_cast<Animation*>(c)) NoteAnimated(c->gameObject());
    if (building()) {
        pendingWake_.push_back(c->gameObject());
        return;
    }
    if (c->gameObject()->activeInHierarchy()) {
        c->state.awoken = true;
        c->state.awakeFrame = time_.frameCount;
        RunLifecycle(c, &Component::Awake, "Awake");
        // Awake may have disabled or destroyed the component, switched off its object or already
        // caused OnEnable, so everything is checked again.
        if (c->enabled() && !c->destroyed() && c->gameObject()->activeInHierarchy() && !c->state.enableCalled) {
            c->state.enableCalled = true;
            RunLifecycle(c, &Component::OnEnable, "OnEnable");
        }
    }
}

// The flag keeps an object with several animations from entering the list twice.
void Engine::NoteAnimated(GameObject* obj) {
    if (obj->animated_) return;
    obj->animated_ = true;
    // Kept in creation order, as the objects list is.
    auto at = std::upper_bound(animated_.begin(), animated_.end(), obj,
                               [](const GameObject* a, const GameObject* b) { return a->serial < b->serial; });
    animated_.insert(at, obj);
}

void Engine::BeginBuild() { buildDepth_++; }

// Builds nest, as when a scene builder instantiates a template: only the outermost end wakes
// anything. With a depth of 2, the first call lowers it to 1 and returns. A call without a
// matching BeginBuild does nothing.
void Engine::EndBuild() {
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    auto objs = std::move(pendingWake_);
    pendingWake_.clear();
    std::vector<GameObject*> unique;
    // An object was noted once at creation and again for each component attached, so an object
    // with three components appears four times. Duplicates go, and sorting by serial makes objects
    // wake in creation order.
    for (auto* o : objs)
        if (std::find(unique.begin(), unique.end(), o) == unique.end()) unique.push_back(o);
    std::sort(unique.begin(), unique.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    // The builder is done: what it had to set is set now, active or not.
    for (auto* o : unique)
        if (!o->destroyed())
            for (auto& c : o->components_)
                if (!c->destroyed() && !c->state.wiringChecked) {
                    c->state.wiringChecked = true;
                    CheckWiring(*c);
                }
    // Every Awake of the build first, then every OnEnable.
    std::vector<Component*> woken;
    for (auto* o : unique) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        // A copy, because an Awake may attach components and so change the object's own list. The
        // copied shared pointers also hold the components.
        auto comps = o->components_;
        for (auto& c : comps)
            if (!c->destroyed() && !c->state.awoken) {
                c->state.awoken = true;
                c->state.awakeFrame = time_.frameCount;
                RunLifecycle(c.get(), &Component::Awake, "Awake");
                woken.push_back(c.get());
            }
    }
    // With every Awake done, an OnEnable can rely on what the other components of the build set up
    // in theirs. An Awake may have changed the state in the meantime, hence the new checks.
    for (auto* c : woken)
        if (!c->destroyed() && c->enabled() && !c->state.enableCalled && c->gameObject()->activeInHierarchy()) {
            c->state.enableCalled = true;
            RunLifecycle(c, &Component::OnEnable, "OnEnable");
        }
}

// The tree walks call into components, which may add components, move children or start
// walks of their own: each walk works on a snapshot it appends to a shared scratch list and
// cuts off when done. Raw pointers are enough, since nothing is freed before the frame's end.
size_t Engine::SnapshotComponents(const GameObject* obj) {
    const size_t base = compScratch_.size();
    for (auto& c : obj->components_) compScratch_.push_back(c.get());
    return base;
}

size_t Engine::SnapshotKids(const GameObject* obj) {
    const size_t base = objScratch_.size();
    const auto& kids = obj->Kids();
    objScratch_.insert(objScratch_.end(), kids.begin(), kids.end());
    return base;
}

// Awake runs once in a component's life, while OnEnable runs at each activation. Unlike at the end
// of a build, the two run back to back here, one component after another.
void Engine::WakeObject(GameObject* obj) {
    const size_t base = SnapshotComponents(obj), end = compScratch_.size();
    for (size_t i = base; i < end; ++i) {
        Component* c = compScratch_[i];
        // Tested on every turn, since one component's Awake or OnEnable may switch the object off
        // again; the rest then stay asleep.
        if (c->destroyed() || !obj->activeInHierarchy()) continue;
        if (!c->state.awoken) {
            if (building()) continue;  // the build wakes it when it ends
            c->state.awoken = true;
            c->state.awakeFrame = time_.frameCount;
            RunLifecycle(c, &Component::Awake, "Awake");
        }
        if (c->enabled() && !c->state.enableCalled && obj->activeInHierarchy() && !c->destroyed()) {
            c->state.enableCalled = true;
            RunLifecycle(c, &Component::OnEnable, "OnEnable");
        }
    }
    compScratch_.resize(base);
}

// Parents wake before children. A child that is itself switched off is skipped together with
// everything below it.
void Engine::WakeTree(GameObject* obj) {
    if (!obj->activeInHierarchy()) return;
    WakeObject(obj);
    const size_t base = SnapshotKids(obj), end = objScratch_.size();
    for (size_t i = base; i < end; ++i) {
        GameObject* ch = objScratch_[i];
        if (!ch->destroyed() && ch->activeSelf_) WakeTree(ch);
    }
    objScratch_.resize(base);
}

// The object's own components go before its children. Routines are stopped for good and don't
// resume on reactivation, whereas timed calls are left alone and keep firing while the object is
// inactive.
void Engine::DisableTree(GameObject* obj) {
    const size_t base = SnapshotComponents(obj), end = compScratch_.size();
    for (size_t i = base; i < end; ++i) {
        Component* c = compScratch_[i];
        if (c->destroyed()) continue;
        KillOwner(c);
        // The flag pairs the calls: OnDisable runs only if OnEnable did, and clearing it first
        // keeps a nested disable from running OnDisable twice.
        if (c->state.enableCalled) {
            c->state.enableCalled = false;
            RunLifecycle(c, &Component::OnDisable, "OnDisable");
        }
    }
    compScratch_.resize(base);
    const size_t kidsBase = SnapshotKids(obj), kidsEnd = objScratch_.size();
    for (size_t i = kidsBase; i < kidsEnd; ++i) {
        GameObject* ch = objScratch_[i];
        if (!ch->destroyed() && ch->activeSelf_) DisableTree(ch);
    }
    objScratch_.resize(kidsBase);
}

void Engine::KillOwner(Component* c) {
    // The count on the component saves a search through all tasks in the common case of no
    // routines.
    if (c->state.routines == 0) return;
    // Kill erases from the scheduler's list, so the loop walks a copy.
    auto tasks = sched_->tasks;
    for (auto& t : tasks)
        if (t->owner == c) sched_->Kill(t.get());
}

void Engine::OnActiveChanged(GameObject* obj, bool nowActive) {
    if (nowActive)
        WakeTree(obj);
    else
        DisableTree(obj);
}

// Switching a component off by itself calls OnDisable but leaves its routines running; they stop
// only when the object is deactivated or the component destroyed. Before Awake, or on an inactive
// object, nothing runs here and the flag is read later by the waking code.
void Engine::OnEnabledChanged(Component* c, bool nowEnabled) {
    if (c->destroyed() || !c->gameObject()->activeInHierarchy() || !c->state.awoken) return;
    if (nowEnabled && !c->state.enableCalled) {
        c->state.enableCalled = true;
        RunLifecycle(c, &Component::OnEnable, "OnEnable");
    } else if (!nowEnabled && c->state.enableCalled) {
        c->state.enableCalled = false;
        RunLifecycle(c, &Component::OnDisable, "OnDisable");
    }
}

// Only queues: the object stays alive and active until the end of the frame. Null, destroyed and
// already queued objects are ignored.
void Engine::Destroy(GameObject* obj) {
    if (!obj || obj->destroyed() || obj->pendingDestroy) return;
    obj->pendingDestroy = true;
    pendingDestroy_.push_back(obj);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed()) return;
    pendingComponentDestroy_.push_back(c);
}

void Engine::DestroyComponentNow(Component* c) {
    KillOwner(c);
    CancelInvokes(c, nullptr);
    if (c->state.enableCalled) {
        c->state.enableCalled = false;
        RunLifecycle(c, &Component::OnDisable, "OnDisable");
    }
    // A component that never woke gets no OnDestroy, so OnDestroy can count on Awake having been
    // called.
    if (c->state.awoken) RunLifecycle(c, &Component::OnDestroy, "OnDestroy");
    c->MarkDestroyed();
    GameObject* obj = c->gameObject();
    auto& comps = obj->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        // Walks further up the call stack may still hold a raw pointer to the component, so
        // ownership moves to a holding list instead of ending here.
        released_.push_back(std::move(*it));  // freed at the frame's end
        comps.erase(it);
    }
    obj->ForgetLookups();
    destroyedSince_ = true;
}

namespace {
void CollectTree(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (auto* ch : o->children()) CollectTree(ch, out);
}
}  // namespace

// Runs in three passes over the tree: disable what is active, call OnDestroy everywhere, then mark
// everything destroyed. Marking comes last so that each OnDestroy can still reach the other
// objects of its tree.
void Engine::DestroyNow(GameObject* obj) {
    if (obj->destroyed()) return;
    // The whole tree, each object before its children, in the list of what goes.
    const size_t treeBase = objScratch_.size();
    CollectTree(obj, objScratch_);
    const size_t treeEnd = objScratch_.size();
    if (obj->activeInHierarchy()) DisableTree(obj);
    for (size_t t = treeBase; t < treeEnd; ++t) {
        const size_t base = SnapshotComponents(objScratch_[t]), end = compScratch_.size();
        for (size_t i = base; i < end; ++i) {
            Component* c = compScratch_[i];
            KillOwner(c);
            CancelInvokes(c, nullptr);
            if (c->state.awoken && !c->destroyed()) RunLifecycle(c, &Component::OnDestroy, "OnDestroy");
        }
        // Cuts off only this object's components. The object list keeps the tree until the marking
        // pass is over.
        compScratch_.resize(base);
    }
    for (size_t t = treeBase; t < treeEnd; ++t) {
        GameObject* o = objScratch_[t];
        for (auto& c : o->components_) c->MarkDestroyed();
        o->MarkDestroyed();
        o->ForgetLookups();
    }
    objScratch_.resize(treeBase);
    // The parent's list drops it when next read; the objects list lets go at the frame's end.
    if (obj->parent_) {
        // Only the top object is cut from its parent; links inside the dead tree stay, since all
        // of it goes together.
        obj->parent_->deadChildren_ = true;
        dirtyParents_.push_back(obj->parent_);
        obj->parent_ = nullptr;
    }
    destroyedSince_ = true;
}

// Scene loads look at the flag on root objects alone, so the mark goes on the topmost ancestor and
// keeps the whole tree around it, not just the given object.
void Engine::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    while (obj->parent_) obj = obj->parent_;
    obj->keptAcrossLoads = true;
}

std::vector<GameObject*> Engine::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->destroyed()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> out;
    RootObjects(out);
    return out;
}

// Fills the caller's vector, replacing its contents, so that a repeated query can reuse the
// storage.
void Engine::RootObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (auto& o : objects_)
        if (!o->destroyed() && !o->parent_) out.push_back(o.get());
}

// For "A/B/C" this looks for an active object named "A" at any depth and asks it for "B/C". If
// that one has no active match, the search goes on to the next "A". Oldest objects come first, and
// inactive ones are not found.
GameObject* Engine::Find(const std::string& nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string first = nameOrPath.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyed() || o->name != first || !o->activeInHierarchy()) continue;
        if (slash == std::string::npos) return o.get();
        GameObject* ch = o->FindChild(nameOrPath.substr(slash + 1));
        if (ch && ch->activeInHierarchy()) return ch;
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed() && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

GameObject* Engine::Instantiate(const Template& t, GameObject* parent) { return Instantiate(t.name, parent); }

// Returns null for an unknown template or when the builder throws or yields nothing. The new tree
// is awake on return, unless an outer build is in progress.
GameObject* Engine::Instantiate(const std::string& templateName, GameObject* parent) {
    auto it = TemplateMap().find(templateName);
    if (it == TemplateMap().end()) {
        LogError("no template named " + templateName);
        return nullptr;
    }
    GameObject* root = nullptr;
    BeginBuild();
    try {
        root = it->second(parent);
    } catch (const std::exception& ex) {
        LogError("template " + templateName + " failed: " + ex.what());
    }
    if (root) {
        // Name and parent are settled before EndBuild, so an Awake already sees the final ones. A
        // builder that didn't attach its root to the parent has it done here.
        root->name = templateName + "(Clone)";
        if (parent && root->parent_ != parent) root->SetParent(parent);
    }
    // Also reached after a failed builder, since a missed call would leave the depth raised and
    // later objects would never wake.
    EndBuild();
    return root;
}

// ---- scenes

void Engine::LoadScene(const std::string& name) { pendingScene_ = name; }

// An unknown name leaves the present scene as it is. Otherwise the old roots go at once, except
// those marked to be kept, and the new scene is built and woken in the same frame.
void Engine::LoadSceneNow(const std::string& name) {
    auto it = SceneMap().find(name);
    if (it == SceneMap().end()) {
        LogError("no scene named " + name);
        return;
    }
    // The loop runs over a copy of the roots, so callbacks that create or move objects don't
    // disturb it.
    for (auto* root : RootObjects())
        if (!root->keptAcrossLoads && !root->destroyed()) DestroyNow(root);
    sceneName_ = name;
    sceneLoads_++;
    BeginBuild();
    try {
        it->second();
    } catch (const std::exception& ex) {
        LogError("scene " + name + " failed to build: " + ex.what());
    }
    EndBuild();
}

// ---- input

void Engine::QueueKey(Key key) { pendingKeys_.push_back(key); }
void Engine::QueueInput(std::function<void()> event) { inputQueue_.push_back(std::move(event)); }
bool Engine::GetKeyDown(Key key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Engine::RecordAnimation(const std::string& object, const std::string& clip) {
    animationLog_.push_back({time_.time, object, clip});
}

// ---- routines and timed calls

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine, std::string name) {
    if (!routine.valid()) return {};
    if (!owner || owner->destroyed() || !owner->gameObject()->activeInHierarchy()) {
        LogError("routine " + name + " could not start: its object " + (owner ? owner->name() : "?") +
                 " is inactive");
        return {};
    }
    auto t = std::make_shared<detail::Task>();
    t->id = sched_->nextId++;
    t->owner = owner;
    t->ownerAlive = owner->aliveFlag();
    t->name = std::move(name);
    t->root = std::move(routine);
    t->leaf = t->root.handle();
    sched_->tasks.push_back(t);
    owner->state.routines++;

    // The task must be current during the first resume, just as in the frame's routine step, or
    // its first wait would find nothing to attach to.
    auto prev = sched_->current;
    sched_->current = t.get();
    t->running++;
    t->leaf.resume();
    t->running--;
    sched_->current = prev;
    RoutineHandle handle{t->id};
    auto h = t->root.handle();
    if (h.done()) {
        if (h.promise().error) LogError("routine " + t->name + " of " + owner->name() + " failed: " +
                                        Describe(h.promise().error));
        sched_->Erase(t.get());
    } else if (t->killed || t->wait == detail::Task::Wait::None) {
        sched_->Erase(t.get());
    }
    return handle;
}

void Engine::StopRoutine(RoutineHandle h) {
    if (!h) return;
    auto tasks = sched_->tasks;
    for (auto& t : tasks)
        if (t->id == h.id) sched_->Kill(t.get());
}

// A null name stops every routine of the owner; otherwise those with that name stop, and there may
// be several.
void Engine::StopRoutines(Component* owner, const std::string* name) {
    auto tasks = sched_->tasks;
    for (auto& t : tasks)
        if (t->owner == owner && (!name || t->name == *name)) sched_->Kill(t.get());
}

bool Engine::IsRunning(RoutineHandle h) const {
    for (auto& t : sched_->tasks)
        if (t->id == h.id && !t->killed) return true;
    return false;
}

int Engine::RunningRoutines() const {
    int n = 0;
    // Killed tasks still in the list, such as one that stopped itself and hasn't returned yet,
    // don't count.
    for (auto& t : sched_->tasks) n += !t->killed;
    return n;
}

void Engine::AddInvoke(Component* owner, std::string name, std::function<void()> fn, double delay, double period) {
    auto inv = std::make_shared<InvokeEntry>();
    inv->owner = owner;
    inv->ownerAlive = owner->aliveFlag();
    inv->name = std::move(name);
    inv->fn = std::move(fn);
    inv->dueMicros = nowMicros_ + std::max<int64_t>(0, ToMicros(delay));
    // A negative period means one call. Zero is raised to one microsecond, because the timed step
    // treats only positive periods as repeating; such a call runs once every frame.
    inv->periodMicros = period < 0 ? -1 : std::max<int64_t>(1, ToMicros(period));
    inv->regFrame = time_.frameCount;
    inv->seq = sched_->nextSeq++;
    sched_->invokes.push_back(std::move(inv));
    // Counts entries in the list, cancelled ones included, until the timed step removes them. Zero
    // therefore proves that the owner has none, which the early returns below rely on.
    owner->state.invokes++;
}

void Engine::CancelInvokes(Component* owner, const std::string* name) {
    if (owner->state.invokes == 0) return;
    for (auto& inv : sched_->invokes)
        if (inv->owner == owner && (!name || inv->name == *name)) inv->cancelled = true;
}

bool Engine::IsInvoking(const Component* owner, const std::string* name) const {
    if (owner->state.invokes == 0) return false;
    for (auto& inv : sched_->invokes)
        if (inv->owner == owner && !inv->cancelled && (!name || inv->name == *name)) return true;
    return false;
}

// ---------------------------------------------------------------- shorthands

GameObject* NewObject(const std::string& name, GameObject* parent, bool active) {
    // These free functions all go through Engine::Current(), so they need a running engine and end
    // the program without one.
    return Engine::Current().CreateObject(name, parent, active);
}
GameObject* Find(const std::string& nameOrPath) { return Engine::Current().Find(nameOrPath); }
GameObject* FindWithTag(const std::string& tag) { return Engine::Current().FindWithTag(tag); }
GameObject* Instantiate(const Template& t, GameObject* parent) { return Engine::Current().Instantiate(t, parent); }
void Destroy(GameObject* obj) { Engine::Current().Destroy(obj); }
void Destroy(Component* c) { Engine::Current().Destroy(c); }
void DontDestroyOnLoad(GameObject* obj) { Engine::Current().DontDestroyOnLoad(obj); }
void LoadScene(const std::string& name) { Engine::Current().LoadScene(name); }
const std::string& ActiveSceneName() { return Engine::Current().sceneName(); }
namespace Input {
bool GetKeyDown(Key key) { return Engine::Current().GetKeyDown(key); }
}  // namespace Input

}  // namespace engine
