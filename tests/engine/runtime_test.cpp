#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Log.h"
#include "engine/scene/Pool.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

struct Probe : Component {
    std::string tagName;
    void Awake() override { g_events.push_back("Awake " + tagName); }
    void OnEnable() override { g_events.push_back("OnEnable " + tagName); }
    void Start() override { g_events.push_back("Start " + tagName); }
    void OnDisable() override { g_events.push_back("OnDisable " + tagName); }
    void OnDestroy() override { g_events.push_back("OnDestroy " + tagName); }
};

struct Worker : Component {
    int steps = 0;
    bool flag = false;
    Routine Count(double every) {
        flag = true;
        for (;;) {
            co_await Seconds(every);
            ++steps;
        }
    }
    Routine Fail() {
        co_await NextFrame();
        ++steps;
        throw std::runtime_error("bad reply");
    }
    Routine Child(std::vector<std::string>* out) {
        out->push_back("child begins");
        co_await Seconds(1);
        out->push_back("child ends");
    }
    Routine Parent(std::vector<std::string>* out) {
        out->push_back("parent begins");
        co_await Child(out);
        out->push_back("parent ends");
    }
};

class RuntimeTest : public vtest::GameTest {
protected:
    void SetUp() override { g_events.clear(); }
};

TEST_F(RuntimeTest, RoutineRunsAtOnceUpToItsFirstWaitThenOnTime) {
    auto* w = NewObject("W")->AddComponent<Worker>();
    w->StartRoutine(w->Count(1.0));
    EXPECT_TRUE(w->flag);  // set before the first co_await
    EXPECT_EQ(w->steps, 0);
    Advance(0.98);
    EXPECT_EQ(w->steps, 0);
    Advance(0.02);
    EXPECT_EQ(w->steps, 1);
    Advance(3.0);
    EXPECT_EQ(w->steps, 4);
}

TEST_F(RuntimeTest, RoutineNeverResumesOnDestroyedOrDeactivatedObject) {
    auto* a = NewObject("A");
    auto* b = NewObject("B");
    auto* wa = a->AddComponent<Worker>();
    auto* wb = b->AddComponent<Worker>();
    wa->StartRoutine(wa->Count(0.1));
    wb->StartRoutine(wb->Count(0.1));
    Advance(0.1);
    ASSERT_EQ(wa->steps, 1);
    Ref<Worker> refA(wa);
    Destroy(a);
    b->SetActive(false);
    EXPECT_TRUE(refA);  // destroy waits for the end of the frame
    Frame();
    EXPECT_FALSE(refA);
    Advance(1.0);
    EXPECT_EQ(wb->steps, 1);
    b->SetActive(true);  // reactivating does not bring the routine back
    Advance(1.0);
    EXPECT_EQ(wb->steps, 1);
    EXPECT_EQ(eng().RunningRoutines(), 0);
}

TEST_F(RuntimeTest, ExceptionInRoutineIsLoggedAndEndsOnlyThatRoutine) {
    auto* w = NewObject("W")->AddComponent<Worker>();
    auto* other = NewObject("O")->AddComponent<Worker>();
    w->StartRoutine(w->Fail(), "Fail");
    other->StartRoutine(other->Count(0.02));
    Advance(0.5);
    EXPECT_EQ(w->steps, 1);
    EXPECT_TRUE(log().ContainsError("bad reply"));
    EXPECT_GT(other->steps, 10);
}

TEST_F(RuntimeTest, NestedRoutineRunsInsideItsParentAndStopsWithIt) {
    auto* w = NewObject("W")->AddComponent<Worker>();
    std::vector<std::string> out;
    auto h = w->StartRoutine(w->Parent(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"parent begins", "child begins"}));
    Advance(1.0);
    EXPECT_EQ(out.back(), "parent ends");
    EXPECT_FALSE(w->IsRunning(h));

    out.clear();
    auto h2 = w->StartRoutine(w->Parent(&out));
    w->StopRoutine(h2);
    Advance(2.0);
    EXPECT_EQ(out.size(), 2u);
}

TEST_F(RuntimeTest, StartingOnInactiveObjectDoesNothing) {
    auto* o = NewObject("Off", nullptr, false);
    auto* w = o->AddComponent<Worker>();
    EXPECT_FALSE(w->StartRoutine(w->Count(1)));
    EXPECT_FALSE(w->flag);
    EXPECT_TRUE(log().ContainsError("inactive"));
}

TEST_F(RuntimeTest, TimedCallsAndRoutinesResumeInTheOrderTheirWaitsEnd) {
    std::vector<std::string> order;
    auto* w = NewObject("W")->AddComponent<Worker>();
    w->Invoke("late", [&] { order.push_back("late"); }, 0.5);
    w->Invoke("early", [&] { order.push_back("early"); }, 0.1);
    auto r = [&]() -> Routine {
        co_await Seconds(0.3);
        order.push_back("routine");
    };
    w->StartRoutine(r());
    // A frame long enough to end all three waits at once.
    eng().RunFrame(1.0);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "routine", "late"}));

    int ticks = 0;
    w->InvokeRepeating("tick", [&] { ++ticks; }, 0.1, 0.1);
    Advance(1.0);
    EXPECT_EQ(ticks, 10);
    w->CancelInvoke("tick");
    EXPECT_FALSE(w->IsInvoking("tick"));
    Advance(1.0);
    EXPECT_EQ(ticks, 10);
}

TEST_F(RuntimeTest, TwoLoadsInOneFrameLoadTheLastAndKeptObjectsSurvive) {
    Scenes::Register("First", [] {
        NewObject("FirstThing")->AddComponent<Probe>()->tagName = "first";
    });
    Scenes::Register("Second", [] {
        for (auto n : {"a", "b"}) NewObject(std::string("Second_") + n)->AddComponent<Probe>()->tagName = n;
    });
    auto* keeper = NewObject("Keeper");
    auto* w = keeper->AddComponent<Worker>();
    DontDestroyOnLoad(keeper);
    w->StartRoutine(w->Count(0.1));
    auto* doomed = NewObject("Doomed");
    Ref<GameObject> doomedRef(doomed);

    engine::LoadScene("First");
    engine::LoadScene("Second");
    EXPECT_EQ(eng().sceneLoads(), 0);  // deferred to the end of the frame
    g_events.clear();
    Frame();
    EXPECT_EQ(eng().sceneLoads(), 1);
    EXPECT_EQ(eng().sceneName(), "Second");
    EXPECT_EQ(Find("FirstThing"), nullptr);
    EXPECT_FALSE(doomedRef);
    EXPECT_EQ(Find("Keeper"), keeper);
    // Every Awake of the build before any OnEnable, Start in the next frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake a", "Awake b", "OnEnable a", "OnEnable b"}));
    Frame();
    EXPECT_EQ(g_events.back(), "Start b");
    int before = w->steps;
    Advance(0.5);
    EXPECT_GT(w->steps, before);  // the kept object's routine goes on
}

TEST_F(RuntimeTest, InstantiateNamesTheCopyAndWakesItAfterTheBuilder) {
    Templates::Register("Tile", [](GameObject* parent) {
        auto* o = NewObject("Tile", parent);
        auto* p = o->AddComponent<Probe>();
        p->tagName = "tile";  // set after AddComponent, seen by Awake
        NewObject("Label", o);
        return o;
    });
    auto* board = NewObject("Board");
    auto* copy = Instantiate(Template{"Tile"}, board);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Tile(Clone)");
    EXPECT_EQ(copy->parent(), board);
    EXPECT_NE(copy->FindChild("Label"), nullptr);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake tile", "OnEnable tile"}));
    EXPECT_EQ(Instantiate(Template{"Missing"}, board), nullptr);
}

TEST_F(RuntimeTest, InactiveObjectWakesWhenFirstActivated) {
    auto* o = NewObject("Panel", nullptr, false);
    {
        BuildScope build;
        o->AddComponent<Probe>()->tagName = "panel";
    }
    EXPECT_TRUE(g_events.empty());
    o->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake panel", "OnEnable panel"}));
    o->SetActive(false);
    EXPECT_EQ(g_events.back(), "OnDisable panel");
}

TEST_F(RuntimeTest, FindSeesActiveObjectsOnlyAndPaths) {
    auto* canvas = NewObject("Canvas");
    auto* panel = NewObject("Panel", canvas);
    NewObject("Text", panel);
    EXPECT_EQ(Find("Panel"), panel);
    EXPECT_NE(Find("Canvas/Panel/Text"), nullptr);
    panel->SetActive(false);
    EXPECT_EQ(Find("Panel"), nullptr);
    EXPECT_EQ(Find("Text"), nullptr);
    EXPECT_EQ(canvas->FindChild("Panel"), panel);  // children are found while inactive
    canvas->tag = "MainCanvas";
    EXPECT_EQ(FindWithTag("MainCanvas"), canvas);
}

TEST_F(RuntimeTest, KeysAreSeenInTheFrameAfterTheyCame) {
    struct KeyReader : Component {
        int escapes = 0;
        void Update() override { escapes += Input::GetKeyDown(Key::Escape); }
    };
    auto* k = NewObject("K")->AddComponent<KeyReader>();
    Frame();
    eng().QueueKey(Key::Escape);
    Frame();
    Frame();
    EXPECT_EQ(k->escapes, 1);
}

}  // namespace

namespace {

// Logs its lifecycle into g_events, and can act from inside its callbacks.
struct Actor : Component {
    std::string tagName;
    std::function<void(Actor*)> onStart, onUpdate, onDisable;
    void Awake() override { g_events.push_back("Awake " + tagName); }
    void Start() override {
        g_events.push_back("Start " + tagName);
        if (onStart) onStart(this);
    }
    void Update() override {
        g_events.push_back("Update " + tagName);
        if (onUpdate) onUpdate(this);
    }
    void OnDisable() override {
        g_events.push_back("OnDisable " + tagName);
        if (onDisable) onDisable(this);
    }
    void OnDestroy() override { g_events.push_back("OnDestroy " + tagName); }
};

Actor* AddActor(GameObject* o, const std::string& tagName) {
    BuildScope build;  // the name is set before Awake
    auto* a = o->AddComponent<Actor>();
    a->tagName = tagName;
    return a;
}

}  // namespace

TEST_F(RuntimeTest, StartRunsOnceInTheFrameAfterWakingAndInCreationOrder) {
    auto& eng = Engine::Current();
    auto* a = AddActor(NewObject("A"), "a");
    auto* hidden = NewObject("Hidden", nullptr, false);
    AddActor(hidden, "hidden");
    AddActor(NewObject("C"), "c");
    // Added by a's Start: they wake at once and start from the next frame on; the one
    // destroyed in this frame never starts.
    a->onStart = [](Actor* self) {
        AddActor(NewObject("Late", self->gameObject()), "late");
        Destroy(AddActor(NewObject("Doomed"), "doomed")->gameObject());
    };
    g_events.clear();
    eng.RunFrame(0.02);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Start a", "Awake late", "Awake doomed", "Start c", "Update a",
                                                  "Update c", "OnDisable doomed", "OnDestroy doomed"}));
    g_events.clear();
    hidden->SetActive(true);  // wakes now, starts in the next frame in its place of creation
    eng.RunFrame(0.02);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Awake hidden", "Start hidden", "Start late", "Update a",
                                                  "Update hidden", "Update c", "Update late"}));
    g_events.clear();
    eng.RunFrame(0.02);
    EXPECT_EQ(g_events, (std::vector<std::string>{"Update a", "Update hidden", "Update c", "Update late"}));
}

TEST_F(RuntimeTest, DestroyingATreeDisablesAndDestroysParentsFirstEvenWhenCallbacksActOnTheTree) {
    auto& eng = Engine::Current();
    auto* root = NewObject("Root");
    AddActor(root, "root");
    auto* left = NewObject("Left", root);
    auto* l = AddActor(left, "left");
    auto* leftKid = NewObject("LeftKid", left);
    AddActor(leftKid, "leftKid");
    auto* right = NewObject("Right", root);
    AddActor(right, "right");
    AddActor(NewObject("RightKid", right), "rightKid");
    eng.RunFrame(0.02);
    // Left's OnDisable switches Right off and moves its own child away: each walk keeps to
    // the tree as it stood when it reached the object.
    l->onDisable = [right, leftKid](Actor*) {
        right->SetActive(false);
        leftKid->SetParent(nullptr);
    };
    Ref<GameObject> held(right), kid(leftKid);
    Destroy(root);
    g_events.clear();
    eng.RunFrame(0.02);
    std::vector<std::string> tail(g_events.begin() + 5, g_events.end());  // after the frame's Updates
    EXPECT_EQ(tail, (std::vector<std::string>{"OnDisable root", "OnDisable left", "OnDisable right",
                                              "OnDisable rightKid", "OnDestroy root",
                                              "OnDestroy left", "OnDestroy leftKid", "OnDestroy right",
                                              "OnDestroy rightKid"}));
    EXPECT_EQ(held.get(), nullptr);
    // The moved child was collected before it moved, so it went with the tree (it had left
    // the tree when the walk came to Left's children: no OnDisable).
    EXPECT_EQ(kid.get(), nullptr);
}

TEST_F(RuntimeTest, ARefTakenAfterTheDestroyReadsNull) {
    auto& eng = Engine::Current();
    auto* first = NewObject("First");
    AddActor(first, "first");
    auto* second = NewObject("Second");
    auto* a = AddActor(second, "second");
    Ref<GameObject> before(second);
    Ref<GameObject> after;
    // Second goes after First in the same frame: its OnDisable sees First destroyed, its
    // memory not yet freed, and nothing had asked First for a handle until then.
    a->onDisable = [&](Actor*) { after.reset(first); };
    Destroy(first);
    Destroy(second);
    eng.RunFrame(0.02);
    EXPECT_EQ(after.get(), nullptr);
    EXPECT_EQ(before.get(), nullptr);
}

TEST(PoolTest, BlocksOfMixedSizesStayApartAlignedAndAreReusedBySize) {
    // Mixed sizes as a screen's objects and components ask for them, one past the largest.
    const std::vector<size_t> sizes = {8, 16, 17, 100, 272, 500, 1024, 1025, 4000};
    struct Block {
        unsigned char* p;
        size_t n;
        unsigned char fill;
    };
    std::vector<Block> blocks;
    for (int round = 0; round < 200; ++round)
        for (size_t n : sizes) {
            auto* p = static_cast<unsigned char*>(detail::PoolAllocate(n));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t), 0u) << n;
            const auto fill = static_cast<unsigned char>(blocks.size());
            std::fill(p, p + n, fill);
            blocks.push_back({p, n, fill});
        }
    for (const auto& b : blocks)  // no block was written over by another
        ASSERT_TRUE(std::all_of(b.p, b.p + b.n, [&](unsigned char c) { return c == b.fill; })) << b.n;
    for (const auto& b : blocks) detail::PoolFree(b.p, b.n);
    // A list grows from pooled blocks into plain ones and keeps its items on the way.
    std::vector<int, detail::PoolAllocator<int>> list;
    for (int i = 0; i < 5000; ++i) list.push_back(i);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(list[static_cast<size_t>(i)], i);
    if (!detail::PoolIsOn()) return;
    // The next block of a size is the last one of its size given back.
    void* again = detail::PoolAllocate(272);
    EXPECT_EQ(again, static_cast<void*>(blocks[blocks.size() - 5].p));
    detail::PoolFree(again, 272);
}
