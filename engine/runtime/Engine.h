#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Clock.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class KeyValueStore;
class SecretStore;
class Services;
namespace web {
class Transport;
}

struct TimeState {
    double time = 0;           // game time since start, seconds
    double deltaTime = 0;      // length of the current frame
    double realtimeSinceStartup = 0;
    int64_t frameCount = 0;
    static constexpr double fixedDeltaTime = 0.02;
};

// The time of the current frame, as the screens read it.
namespace Time {
double time();
double deltaTime();
double realtimeSinceStartup();
int64_t frameCount();
constexpr double fixedDeltaTime = TimeState::fixedDeltaTime;
}  // namespace Time

enum class Key { Escape, Enter, Backspace, Tab, Left, Right, Up, Down, Space };

// What was played where, for tests and the front end.
struct AnimationPlay {
    double time;
    std::string object;
    std::string clip;
};

// A scene builder creates the scene's objects. A template builder creates one
// object tree under `parent` and returns its root.
using SceneBuilder = std::function<void()>;
using TemplateBuilder = std::function<GameObject*(GameObject* parent)>;

// Builders are registered once per process, by name.
namespace Scenes {
void Register(const std::string& name, SceneBuilder builder);
bool Has(const std::string& name);
std::vector<std::string> Names();
}  // namespace Scenes
namespace Templates {
void Register(const std::string& name, TemplateBuilder builder);
bool Has(const std::string& name);
std::vector<std::string> Names();
}  // namespace Templates

// A reference to a registered template, as scene data holds it.
struct Template {
    std::string name;
    bool empty() const { return name.empty(); }
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine in use. Creating an engine makes it current; destroying it clears that.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // ---- clock and frames
    // Runs one frame of `dt` seconds.
    void RunFrame(double dt);
    // Virtual clock: runs frames of the fixed frame step until `seconds` have passed.
    void Advance(double seconds);
    void SetFrameStep(double seconds) { frameStep_ = seconds; }
    double frameStep() const { return frameStep_; }
    const TimeState& time() const { return time_; }
    // Runs frames until pred() holds or `limit` seconds passed; says whether it held.
    bool AdvanceUntil(const std::function<bool()>& pred, double limit = 60);

    // ---- services
    WallClock& wallClock() { return *clock_; }
    void SetWallClock(std::unique_ptr<WallClock> c) { clock_ = std::move(c); }
    RandomSource& random() { return *random_; }
    void SetRandom(std::unique_ptr<RandomSource> r) { random_ = std::move(r); }
    web::Transport* transport() const { return transport_.get(); }
    void SetTransport(std::unique_ptr<web::Transport> t);
    KeyValueStore& store();
    void SetStore(std::unique_ptr<KeyValueStore> s);
    // Different for every store an engine of this process was given.
    uint64_t storeSerial() { return store(), storeSerial_; }
    SecretStore* secrets() const { return secrets_.get(); }
    void SetSecrets(std::unique_ptr<SecretStore> s);
    Services& services();
    void SetServices(std::unique_ptr<Services> s);

    // ---- objects
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr, bool active = true);
    // Deferred to the end of the frame.
    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject* obj);
    GameObject* Find(const std::string& nameOrPath) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    std::vector<GameObject*> RootObjects() const;
    // The same into a list the caller keeps: no allocation once it has room (the window's frame).
    void RootObjects(std::vector<GameObject*>& out) const;
    std::vector<GameObject*> AllObjects() const;  // creation order, live ones
    template <class T>
    T* FindObjectOfType() const {
        for (auto* o : AllObjects())
            if (o->activeInHierarchy())
                if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto* o : AllObjects())
            if (o->activeInHierarchy())
                for (auto* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
    GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);

    // Objects made inside a build get Awake/OnEnable when the outermost build ends.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // ---- scenes
    // Deferred to the end of the frame; the last call in a frame wins.
    void LoadScene(const std::string& name);
    // Loads at once (start-up and tests): destroys what is not kept, builds, wakes.
    void LoadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    const std::string& pendingScene() const { return pendingScene_; }
    int sceneLoads() const { return sceneLoads_; }

    // ---- input, read in the frame's first step
    void QueueKey(Key key);
    void QueueInput(std::function<void()> event);
    bool GetKeyDown(Key key) const;

    // ---- animation record
    const std::vector<AnimationPlay>& animationLog() const { return animationLog_; }
    void RecordAnimation(const std::string& object, const std::string& clip);
    void ClearAnimationLog() { animationLog_.clear(); }

    // ---- quitting
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- routines and timed calls (used by Component)
    RoutineHandle StartRoutine(Component* owner, Routine routine, std::string name);
    void StopRoutine(RoutineHandle h);
    void StopRoutines(Component* owner, const std::string* name);
    bool IsRunning(RoutineHandle h) const;
    int RunningRoutines() const;
    void AddInvoke(Component* owner, std::string name, std::function<void()> fn, double delay, double period);
    void CancelInvokes(Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string* name) const;

    // ---- lifecycle (used by GameObject and Component)
    void OnAttached(Component* c);
    void OnActiveChanged(GameObject* obj, bool nowActive);
    void OnEnabledChanged(Component* c, bool nowEnabled);

    struct Scheduler;
    Scheduler& scheduler() const { return *sched_; }
    int64_t nowMicros() const { return nowMicros_; }

    // Objects that have had an animation clip component, in creation order (some may
    // be inactive or have lost it); the frame's clip step walks only these.
    const std::vector<GameObject*>& AnimatedObjects() const { return animated_; }

private:
    // The frame's steps, in order.
    void AdvanceClock(int64_t dtMicros);
    void ReadInput();
    void RunFixedSteps(int64_t dtMicros);
    void RunStartAndUpdate();
    void RunTimedCallsAndRoutines();
    void AdvanceClips();
    // Frees what was destroyed, once nothing of the frame can still hold it.
    void ReleaseDestroyed();

    void RunLifecycle(Component* c, void (Component::*fn)(), const char* what);
    size_t SnapshotComponents(const GameObject* obj);
    size_t SnapshotKids(const GameObject* obj);
    void WakeObject(GameObject* obj);
    void WakeTree(GameObject* obj);
    void DisableTree(GameObject* obj);
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void FinishFrame();
    void KillOwner(Component* c);
    void NoteAnimated(GameObject* obj);

    TimeState time_;
    int64_t nowMicros_ = 0;
    int64_t fixedAccumMicros_ = 0;
    double frameStep_ = 0.02;

    std::unique_ptr<WallClock> clock_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<web::Transport> transport_;
    std::unique_ptr<KeyValueStore> store_;
    uint64_t storeSerial_ = 0;
    std::unique_ptr<SecretStore> secrets_;
    std::unique_ptr<Services> services_;

    // Destroyed objects stay here, and destroyed components in `released_`, until the end
    // of the frame: what the frame's steps hold stays valid memory until then.
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; destroyed ones go at the frame's end
    std::vector<Component*> unstarted_;   // those whose Start has not run, in creation order
    std::vector<std::shared_ptr<Component>> released_;
    std::vector<GameObject*> animated_;
    std::vector<GameObject*> dirtyParents_;  // lists destroyed children until next read
    bool destroyedSince_ = false;  // something was destroyed since the last release
    std::vector<Component*> compScratch_;  // the tree walks' snapshots
    std::vector<GameObject*> objScratch_;
    std::vector<GameObject*> pendingWake_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    int buildDepth_ = 0;
    uint64_t nextSerial_ = 1;

    std::string sceneName_;
    std::string pendingScene_;
    int sceneLoads_ = 0;

    std::vector<std::function<void()>> inputQueue_;
    std::vector<Key> pendingKeys_;
    std::vector<Key> keysDown_;

    std::vector<AnimationPlay> animationLog_;
    bool quitRequested_ = false;

    std::unique_ptr<Scheduler> sched_;
};

// Shorthands on the current engine, as the screens use them.
GameObject* NewObject(const std::string& name, GameObject* parent = nullptr, bool active = true);
GameObject* Find(const std::string& nameOrPath);
GameObject* FindWithTag(const std::string& tag);
template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Engine::Current().FindObjectsOfType<T>();
}
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
void Destroy(GameObject* obj);
void Destroy(Component* c);
void DontDestroyOnLoad(GameObject* obj);
void LoadScene(const std::string& name);
const std::string& ActiveSceneName();
namespace Input {
bool GetKeyDown(Key key);
}

// Objects made within the scope wake together when it ends.
class BuildScope {
public:
    BuildScope() { Engine::Current().BeginBuild(); }
    ~BuildScope() { Engine::Current().EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
