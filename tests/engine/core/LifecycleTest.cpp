/*
 * Checks the order in which components receive their lifecycle callbacks, and what can still be
 * reached once objects, scenes or the whole engine go. The table-driven part runs each scenario on
 * a new engine, lets Recorder components write into a journal and compares the filtered journal
 * with an expected list. The plain tests drive an engine by hand through Frame and look at
 * counters, refs or the captured log. Destroy only queues, so tests run a Frame after it before
 * they expect a ref to read absent. GameObject::Create takes no engine argument, and each test has
 * its Engine in place before it creates objects.
 */
#include "Recorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace engine;
using enginetest::Journal;
using enginetest::Only;
using enginetest::Recorder;

namespace {

// One frame at 60 per second. Tests whose result depends on elapsed time pass their own step, such
// as 0.01f or 0.02f.
constexpr float kDt = 1.f / 60.f;

// One row of the table. The scenario drives the engine and may push marks of its own into the
// journal; expected holds only what is left after the filter in the test body.
struct LifecycleCase {
    const char* name;
    std::function<void(Engine&, Journal&)> scenario;
    Journal expected;
};

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, RunsCallbacksInOrder) {
    Journal journal;  // outlives the engine, whose teardown still records
    Engine engine;
    GetParam().scenario(engine, journal);
    // Compared while the engine is still alive, so nothing from its teardown is in the journal
    // yet: a row that leaves its object alive expects no OnDisable or OnDestroy. The filter also
    // drops Update and FixedUpdate entries and free marks such as "--" and "queued".
    EXPECT_EQ(Only(journal, {"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleOrder,
    ::testing::Values(LifecycleCase{"CreatedActive",
                                    [](Engine& e, Journal& j) {
                                        GameObject::Create("a").AddComponent<Recorder>(j, "a");
                                        e.Frame(kDt);
                                    },
                                    {"a.Awake", "a.OnEnable", "a.Start"}},
                      LifecycleCase{"CreatedInactiveThenActivated",
                                    [](Engine& e, Journal& j) {
                                        GameObject& go = GameObject::Create("a", nullptr, false);
                                        go.AddComponent<Recorder>(j, "a");
                                        e.Frame(kDt);
                                        j.push_back("--");
                                        // Activation is what brings Awake and OnEnable to an
                                        // object created inactive; Start then comes with the next
                                        // Frame.
                                        go.SetActive(true);
                                        e.Frame(kDt);
                                    },
                                    {"a.Awake", "a.OnEnable", "a.Start"}},
                      LifecycleCase{"ChildOfInactiveParent",
                                    [](Engine& e, Journal& j) {
                                        GameObject& parent = GameObject::Create("p", nullptr, false);
                                        // The child is active in itself, but its parent is not, so
                                        // its callbacks wait until the parent is activated.
                                        GameObject& child = GameObject::Create("c", &parent.GetTransform());
                                        child.AddComponent<Recorder>(j, "c");
                                        e.Frame(kDt);
                                        parent.SetActive(true);
                                        e.Frame(kDt);
                                        // Takes effect at once: c.OnDisable is expected although
                                        // no Frame follows.
                                        parent.SetActive(false);
                                    },
                                    {"c.Awake", "c.OnEnable", "c.Start", "c.OnDisable"}},
                      LifecycleCase{"ComponentDisabledAndEnabled",
                                    [](Engine& e, Journal& j) {
                                        auto& r = GameObject::Create("a").AddComponent<Recorder>(j, "a");
                                        // AddComponent on an active object has already run Awake
                                        // and OnEnable, so this adds OnDisable. Start is still
                                        // owed; the frame below passes without it, and it runs
                                        // only in the first frame after the component is enabled
                                        // again.
                                        r.SetEnabled(false);
                                        e.Frame(kDt);
                                        r.SetEnabled(true);
                                        e.Frame(kDt);
                                    },
                                    {"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start"}},
                      LifecycleCase{"DestroyedDuringUpdate",
                                    [](Engine& e, Journal& j) {
                                        GameObject& go = GameObject::Create("a");
                                        auto& r = go.AddComponent<Recorder>(j, "a");
                                        // The function is stored in the very component it
                                        // destroys, so an immediate delete would free it while it
                                        // runs. Destroy only queues the object, and the line after
                                        // it still executes.
                                        r.onUpdate = [&go, &j] {
                                            Destroy(go);
                                            j.push_back("queued");
                                        };
                                        e.Frame(kDt);
                                        e.Frame(kDt);
                                    },
                                    {"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"}},
                      LifecycleCase{
                          "DestroyedWithChildren",
                          [](Engine& e, Journal& j) {
                              GameObject& parent = GameObject::Create("p");
                              parent.AddComponent<Recorder>(j, "p");
                              GameObject::Create("c", &parent.GetTransform()).AddComponent<Recorder>(j, "c");
                              e.Frame(kDt);
                              // The whole subtree is disabled before anything in it gets
                              // OnDestroy, parent before child in both passes: p.OnDisable,
                              // c.OnDisable, p.OnDestroy, c.OnDestroy.
                              Destroy(parent);
                              e.Frame(kDt);
                          },
                          {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "p.Start", "c.Start",
                           "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
                      LifecycleCase{"ChildReparentedOutOfDyingParent",
                                    [](Engine& e, Journal& j) {
                                        GameObject& parent = GameObject::Create("p");
                                        GameObject& child = GameObject::Create("c", &parent.GetTransform());
                                        child.AddComponent<Recorder>(j, "c");
                                        e.Frame(kDt);
                                        Destroy(parent);
                                        // The parent is queued but not yet gone. What goes with it
                                        // is settled when the queue is worked off, not when
                                        // Destroy is called, so a child moved out in between lives
                                        // on and is not even disabled.
                                        child.GetTransform().SetParent(nullptr);
                                        e.Frame(kDt);
                                    },
                                    {"c.Awake", "c.OnEnable", "c.Start"}},
                      LifecycleCase{"NeverActiveObjectGetsNoOnDestroy",
                                    [](Engine& e, Journal& j) {
                                        // Never active means no Awake, and without Awake there is
                                        // no OnDestroy either, so the expected journal is empty.
                                        GameObject& go = GameObject::Create("a", nullptr, false);
                                        go.AddComponent<Recorder>(j, "a");
                                        Destroy(go);
                                        e.Frame(kDt);
                                    },
                                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both Starts come before either Update, so a component is not started just ahead of its own first
// Update. The objects are active from creation, which makes creation order the activation order:
// a, then b.
TEST(Lifecycle, StartRunsBeforeFirstUpdateInActivationOrder) {
    Journal j;
    Engine engine;
    GameObject::Create("a").AddComponent<Recorder>(j, "a");
    GameObject::Create("b").AddComponent<Recorder>(j, "b");
    engine.Frame(0.01f);  // no fixed step yet
    EXPECT_EQ(Only(j, {"Start", "Update"}), (Journal{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

// Holds one ref to the object and one to its component, since both must turn absent together. Get
// then gives null, not the old address.
TEST(Lifecycle, RefReadsAbsentAfterDeferredDestroy) {
    Journal j;
    Engine engine;
    GameObject& go = GameObject::Create("a");
    Ref<Recorder> comp(go.AddComponent<Recorder>(j, "a"));
    Ref<GameObject> obj(go);
    Destroy(go);
    EXPECT_TRUE(obj) << "destroy is deferred to the end of the frame";
    EXPECT_TRUE(comp);
    engine.Frame(kDt);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(obj.Get(), nullptr);
}

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual int Greet() const = 0;
};
// IGreeter is a second base with no tie to Component, so lookups and refs must work from an
// interface type that knows nothing of components.
struct Greeter : Component, IGreeter {
    int Greet() const override { return 7; }
};

// Searching down from the parent and up from the child must give the same pointer. Once the child
// is gone, the ref reads absent and the parent, which is still alive, finds nothing below it.
TEST(Lifecycle, InterfaceRefsAndLookupsTrackTheComponent) {
    Engine engine;
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent.GetTransform());
    child.AddComponent<Greeter>();
    IGreeter* g = parent.GetComponentInChildren<IGreeter>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(child.GetComponentInParent<IGreeter>(), g);
    Ref<IGreeter> ref(g);
    EXPECT_EQ(ref->Greet(), 7);
    Destroy(child);
    engine.Frame(kDt);
    EXPECT_FALSE(ref);
    EXPECT_EQ(parent.GetComponentInChildren<IGreeter>(), nullptr);
}

// The component sits on an inactive child of an active parent; passing true takes inactive objects
// into the search.
TEST(Lifecycle, InactiveChildrenAreSkippedUnlessAsked) {
    Engine engine;
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", &parent.GetTransform(), false);
    child.AddComponent<Greeter>();
    EXPECT_EQ(parent.GetComponentInChildren<IGreeter>(), nullptr);
    EXPECT_NE(parent.GetComponentInChildren<IGreeter>(true), nullptr);
}

class Counter : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// Does not override Update, unlike Counter, which is what lets it drop out of the update list.
class Idle : public Component {};

TEST(Lifecycle, ComponentsWithoutUpdateLeaveTheUpdateList) {
    Engine engine;
    GameObject& go = GameObject::Create("a");
    auto& counter = go.AddComponent<Counter>();
    for (int i = 0; i < 100; ++i) {
        go.AddComponent<Idle>();
    }
    engine.Frame(kDt);
    engine.Frame(kDt);
    // Of 101 components only the counter overrides Update, so one entry is left after two frames.
    // Its two updates show that the pruning did not cost it a call.
    EXPECT_EQ(engine.UpdateListSize(), 1u);
    EXPECT_EQ(counter.updates, 2);
}

// Three frames run, and the middle one finds the component disabled, so the count is 2.
TEST(Lifecycle, DisabledComponentGetsNoUpdateUntilEnabled) {
    Engine engine;
    auto& counter = GameObject::Create("a").AddComponent<Counter>();
    engine.Frame(kDt);
    counter.SetEnabled(false);
    engine.Frame(kDt);
    counter.SetEnabled(true);
    engine.Frame(kDt);
    EXPECT_EQ(counter.updates, 2);
}

// Switches its own object off from within Awake, in the middle of the activation that called it.
class SelfDeactivating : public Component {
public:
    int enables = 0;

protected:
    void Awake() override { GetGameObject().SetActive(false); }
    void OnEnable() override { ++enables; }
};

// The object is created inactive so that Awake is called from SetActive(true). That outer call
// must notice the nested SetActive(false) when Awake returns; going on to OnEnable would leave a
// component enabled on an inactive object.
TEST(Lifecycle, AwakeThatDeactivatesItsObjectStopsTheActivation) {
    Engine engine;
    GameObject& go = GameObject::Create("a", nullptr, false);
    auto& c = go.AddComponent<SelfDeactivating>();
    go.SetActive(true);
    EXPECT_FALSE(go.ActiveInHierarchy());
    EXPECT_EQ(c.enables, 0);
}

class Thrower : public Component {
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

// The throwing component is created first, so its Update comes before the counter's. A count of 1
// shows that the exception ended that one call and not the whole update pass, and its text must
// arrive in the log as an error.
TEST(Lifecycle, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    Engine engine;
    LogCapture log;
    GameObject::Create("bad").AddComponent<Thrower>();
    auto& counter = GameObject::Create("good").AddComponent<Counter>();
    engine.Frame(kDt);
    EXPECT_EQ(counter.updates, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

// Twenty frames of 0.02 s make 0.4 s, short of the 0.5 s delay; ten more make 0.6 s, past it.
TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Engine engine;
    Ref<GameObject> go(GameObject::Create("a"));
    Destroy(go.Get(), 0.5f);
    for (int i = 0; i < 20; ++i) {
        engine.Frame(0.02f);
    }
    EXPECT_TRUE(go);
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.02f);
    }
    EXPECT_FALSE(go);
}

// The scene is made active before the objects are created, so both land in it, and
// DontDestroyOnLoad then takes one out. The token is fetched while the scene still exists, because
// the scene itself can't be asked after the unload; the token has to stay usable and report the
// cancellation.
TEST(Scenes, UnloadDestroysObjectsButPersistentOnesSurvive) {
    Engine engine;
    Scene& scene = engine.CreateScene("Game");
    engine.SetActiveScene(scene);
    Ref<GameObject> local(GameObject::Create("local"));
    GameObject& kept = GameObject::Create("kept");
    engine.DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept);
    CancellationToken token = scene.UnloadToken();
    engine.UnloadScene(scene);
    engine.Frame(kDt);
    EXPECT_FALSE(local);
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(engine.FindScene("Game"), nullptr);
}

// Destroys another object when it goes, as a spawner releasing its pool does.
class DestroysOnDestroy : public Component {
public:
    // Held as a Ref, not a plain pointer, so OnDestroy does nothing when the other object went
    // first.
    Ref<GameObject> other;
    void OnDestroy() override {
        if (GameObject* go = other.Get()) {
            Destroy(*go);
        }
    }
};

TEST(Scenes, AnOnDestroyMayDestroyObjectsThatTheSameTeardownFrees) {
    // Persistent means moved out of the active scene by DontDestroyOnLoad. The pairs decide
    // whether the object asked for goes in the same scene's teardown or in a later one.
    struct Case {
        const char* name;
        bool askerPersistent;
        bool otherPersistent;
    };
    for (const Case c :
         {Case{"both in the scene", false, false}, Case{"scene asks, persistent goes later", false, true},
          Case{"both persistent", true, true}}) {
        // Adds the case name to a failure message, since the cases share the same lines.
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject& other = GameObject::Create("other");
        GameObject& asker = GameObject::Create("asker");
        if (c.otherPersistent) {
            engine.DontDestroyOnLoad(other);
        }
        if (c.askerPersistent) {
            engine.DontDestroyOnLoad(asker);
        }
        asker.AddComponent<DestroysOnDestroy>().other = Ref<GameObject>(other);
        // Lets both objects go through a normal frame first. The unload below then tears
        // everything down without a Frame, so the Destroy made in OnDestroy arrives while objects
        // are being freed.
        engine.Frame(kDt);
        engine.UnloadAllScenesNow();  // must neither crash nor touch a freed object
    }
}

// The callbacks use the journal pointer without a check, so a test has to set it before it sends a
// message.
class PauseListener : public Component {
public:
    Journal* journal = nullptr;
    void OnApplicationPause(bool p) override { journal->push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { journal->push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { journal->push_back("quit"); }
};

// No Frame is run: the messages are delivered within the Send calls. If the inactive object heard
// them too, the shared journal would hold entries twice.
TEST(Application, MessagesReachActiveComponentsOnly) {
    Journal j;
    Engine engine;
    GameObject::Create("a").AddComponent<PauseListener>().journal = &j;
    GameObject& inactive = GameObject::Create("b", nullptr, false);
    inactive.AddComponent<PauseListener>().journal = &j;
    engine.SendApplicationPause(true);
    engine.SendApplicationFocus(false);
    engine.SendApplicationQuit();
    EXPECT_EQ(j, (Journal{"pause", "blur", "quit"}));
}

TEST(Lifecycle, DestroyingAnotherObjectWhileEverythingGoesIsSafe) {
    {
        // No Frame is run here either, so both objects live until the engine's destructor at the
        // end of the block. The test passes by getting past that point.
        Engine engine;
        GameObject& model = GameObject::Create("model");
        GameObject& owner = GameObject::Create("owner");
        owner.AddComponent<DestroysOnDestroy>().other = &model;
        // The engine's end destroys both in one pass; the owner's destroy of the model must not
        // leave a queued pointer to it behind.
    }
    SUCCEED();
}

}  // namespace
