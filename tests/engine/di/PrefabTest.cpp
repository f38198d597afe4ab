/*
 * Checks how a Prefab turns a build callback into live object trees: links are resolved, the
 * container injects every component, and only then does the tree wake. Gun logs its Construct,
 * Awake and OnEnable calls and notes whether its barrel link was already set, so a single log
 * shows the order of all these steps. The fixture supplies a container with an IScore binding, and
 * MakeTurret supplies the two-gun tree that most tests instantiate. Other cases cover inactive
 * roots and parents, the shared template, nesting, and failures.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/Prefab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> g_calls;

struct IScore {
    virtual ~IScore() = default;
};
struct Score final : IScore {};

// Logs its lifecycle; Construct also records what it could already see of its own tree.
class Gun final : public Component {
public:
    void Construct(IScore& score) {
        ++constructs;
        this->score = &score;
        // Runs before Awake, so "sees barrel" proves that links are filled in before injection.
        g_calls.push_back("Construct " + Name() + (barrel ? " sees barrel" : " no barrel"));
    }
    // Counts calls so that a component injected twice is caught, not just one that was missed.
    int constructs = 0;
    IScore* score = nullptr;
    // Set only on the root gun of the turret, which is why the gun on Mount logs "no barrel".
    Ref<Transform> barrel;

private:
    void Awake() override { g_calls.push_back("Awake " + Name()); }
    void OnEnable() override { g_calls.push_back("OnEnable " + Name()); }
};

class Marker final : public Component {};

class PrefabFixture : public ::testing::Test {
protected:
    PrefabFixture() {
        g_calls.clear();
        container.Bind<IScore>().FromInstance(score);
    }
    Engine engine;
    Score score;
    // Declared after score, so it is destroyed first and its binding never outlives the instance
    // it refers to. It has no parent, so IScore can only come from the binding made in the
    // constructor.
    Container container{nullptr, "Game"};
};

// Root "Turret" with a gun whose barrel is linked by path, and a child "Mount" with a second gun.
Prefab MakeTurret() {
    return Prefab("Turret", [](BuildContext& ctx, GameObject& root) {
        Gun& gun = ctx.Add<Gun>(root);
        GameObject& mount = ctx.Create("Mount", &root.GetTransform());
        ctx.Add<Gun>(mount);
        ctx.Create("Barrel", &mount.GetTransform());
        ctx.Link(gun.barrel, root, "Mount/Barrel");
    });
}

TEST_F(PrefabFixture, InstantiationInjectsTheWholeTreeBeforeAnyAwake) {
    Prefab turret = MakeTurret();
    GameObject& instance = container.InstantiatePrefab(turret);
    // Both Construct calls come before the first Awake. After that each object gets Awake and
    // OnEnable as a pair, the parent ahead of its child.
    EXPECT_THAT(g_calls, ElementsAre("Construct Turret sees barrel", "Construct Mount no barrel",
                                     "Awake Turret", "OnEnable Turret", "Awake Mount", "OnEnable Mount"));
    EXPECT_TRUE(instance.ActiveInHierarchy());
    Gun* gun = instance.GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->constructs, 1);
    EXPECT_EQ(gun->score, &score);
    EXPECT_EQ(gun->barrel.Get(), instance.GetTransform().Find("Mount/Barrel"));
}

TEST_F(PrefabFixture, EachInstanceIsItsOwnTree) {
    Prefab turret = MakeTurret();
    GameObject& a = container.InstantiatePrefab(turret);
    GameObject& b = container.InstantiatePrefab(turret);
    EXPECT_NE(&a, &b);
    // Different targets show that each copy's link points into its own tree and not into the
    // template or the other instance.
    EXPECT_NE(a.GetComponent<Gun>()->barrel.Get(), b.GetComponent<Gun>()->barrel.Get());
    EXPECT_EQ(b.GetComponent<Gun>()->constructs, 1);
}

TEST_F(PrefabFixture, InactiveRootStaysInactiveButIsInjected) {
    Prefab view("View", [](BuildContext& ctx, GameObject& root) {
        ctx.Add<Gun>(root);
        ctx.SetActive(root, false);
    });
    GameObject& instance = container.InstantiatePrefab(view);
    EXPECT_FALSE(instance.ActiveSelf());
    // Injection does not wait for activation. Awake and OnEnable do, and they run when
    // SetActive(true) is called below, with no second Construct.
    EXPECT_THAT(g_calls, ElementsAre("Construct View no barrel"));
    instance.SetActive(true);
    EXPECT_THAT(g_calls, ElementsAre("Construct View no barrel", "Awake View", "OnEnable View"));
}

TEST_F(PrefabFixture, UnderAnInactiveParentNothingWakes) {
    Prefab turret = MakeTurret();
    // Created inactive through the last argument. The instance keeps its own active flag, but it
    // is not active in the hierarchy, so neither Awake nor OnEnable runs.
    GameObject& parent = GameObject::Create("Pool", nullptr, false);
    GameObject& instance = container.InstantiatePrefab(turret, &parent.GetTransform());
    EXPECT_TRUE(instance.ActiveSelf());
    EXPECT_FALSE(instance.ActiveInHierarchy());
    EXPECT_EQ(g_calls.size(), 2u);  // the two Constructs only
}

TEST_F(PrefabFixture, PositionAndRotationAreAppliedBeforeAwake) {
    Vector3 seen;
    struct Probe final : Component {
        Vector3* out = nullptr;
        // Records the position at the moment of waking. Had the pose been set afterwards, seen
        // would not hold (1, 2, 3), although the check on the finished instance would still pass.
        void Awake() override { *out = GetTransform().Position(); }
    };
    Prefab probe("Probe", [&](BuildContext& ctx, GameObject& root) { ctx.Add<Probe>(root).out = &seen; });
    GameObject& instance = container.InstantiatePrefab(probe, Vector3{1, 2, 3}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(seen, (Vector3{1, 2, 3}));
    EXPECT_EQ(instance.GetTransform().Position(), (Vector3{1, 2, 3}));
}

TEST_F(PrefabFixture, TemplateIsBuiltOnceAndNeverWakes) {
    Prefab turret = MakeTurret();
    GameObject& t = turret.Template();
    // The second call returns the same object, so changes made to the template carry over to later
    // instances.
    EXPECT_EQ(&turret.Template(), &t);
    EXPECT_FALSE(t.ActiveInHierarchy());
    EXPECT_TRUE(g_calls.empty());  // no Construct, no Awake
    EXPECT_EQ(Prefab::FromTemplate(t), &turret);
    EXPECT_EQ(t.GetScene(), &engine.PersistentScene());
}

TEST_F(PrefabFixture, TemplateComponentInstantiatesItsCounterpart) {
    Prefab turret = MakeTurret();
    // Picks the gun on Mount rather than the root's, to show that the whole tree is instantiated
    // and that the component at the matching place is returned. The copy therefore still has a
    // parent, whose barrel link leads to a child of this very Mount.
    Gun& templateGun = *turret.Template().GetTransform().Find("Mount")->GetComponent<Gun>();
    Gun& gun = container.InstantiatePrefab(templateGun);
    EXPECT_NE(&gun, &templateGun);
    EXPECT_EQ(gun.Name(), "Mount");
    EXPECT_EQ(gun.GetTransform().Parent()->GetComponent<Gun>()->barrel.Get(),
              gun.GetTransform().Find("Barrel"));
    EXPECT_EQ(gun.constructs, 1);
}

TEST_F(PrefabFixture, DeactivatedTemplateRootMakesInstancesStartInactive) {
    Prefab turret = MakeTurret();
    // Changes only the root's own active flag, which every later instance copies. The template is
    // never active in the hierarchy either way, so toggling the flag does not wake it.
    turret.Template().SetActive(false);
    GameObject& instance = container.InstantiatePrefab(turret);
    EXPECT_FALSE(instance.ActiveSelf());
    turret.Template().SetActive(true);
    EXPECT_TRUE(container.InstantiatePrefab(turret).ActiveSelf());
}

TEST_F(PrefabFixture, MissingBindingThrowsAndTheInstanceIsRemoved) {
    // Has neither bindings nor a parent, so the IScore that Gun needs cannot be resolved.
    Container empty(nullptr, "Empty");
    Prefab turret = MakeTurret();
    try {
        empty.InstantiatePrefab(turret);
        FAIL() << "expected ResolveError";
    } catch (const ResolveError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Gun on 'Turret'"));
    }
    // Running a frame first lets a removal that is put off to the end of the frame take effect
    // before the roots are searched.
    engine.Frame(1.f / 60.f);
    for (GameObject* root : engine.ActiveScene()->GetRootGameObjects()) {
        EXPECT_NE(root->Name(), "Turret");
    }
    // The missing argument is found before Construct is entered, so not even the first gun logs
    // anything.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(PrefabFixture, UnresolvedLinkNamesThePath) {
    Prefab broken("Broken", [](BuildContext& ctx, GameObject& root) {
        Gun& gun = ctx.Add<Gun>(root);
        // No Mount is ever created under this root. The error must give both the path and the
        // object the search began from, since a link can start at any object.
        ctx.Link(gun.barrel, root, "Mount/Nowhere");
    });
    try {
        container.InstantiatePrefab(broken);
        FAIL() << "expected BuildError";
    } catch (const BuildError& e) {
        EXPECT_THAT(e.what(), HasSubstr("'Mount/Nowhere' not found under 'Broken'"));
    }
}

TEST_F(PrefabFixture, NestedPrefabIsInjectedWithTheOuterTree) {
    Prefab turret = MakeTurret();
    Prefab ship("Ship", [&](BuildContext& ctx, GameObject& root) {
        ctx.Add<Marker>(root);
        ctx.Nest(turret, &root.GetTransform());
    });
    GameObject& instance = container.InstantiatePrefab(ship);
    // The root carries only a Marker, so the first gun found belongs to the nested turret. One
    // Construct call shows that nesting does not inject it once on its own and again with the
    // ship, and the log shows that its link was resolved inside the nested tree.
    Gun* gun = instance.GetComponentInChildren<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->constructs, 1);
    EXPECT_EQ(g_calls.front(), "Construct Turret sees barrel");
}

TEST_F(PrefabFixture, WithoutInjectionTheTreeIsBuiltAndActivated) {
    Prefab turret = MakeTurret();
    GameObject& copy = turret.InstantiateWithoutInjection();
    EXPECT_TRUE(copy.ActiveInHierarchy());
    // No container takes part, so Construct never runs and score stays null. Links do not need a
    // container, and the barrel is set all the same.
    EXPECT_EQ(copy.GetComponent<Gun>()->constructs, 0);
    EXPECT_TRUE(static_cast<bool>(copy.GetComponent<Gun>()->barrel));
}

}  // namespace
}  // namespace engine
