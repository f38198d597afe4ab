/*
 * Covers objects built from content: prefabs made by registered builder functions or by JSON
 * layouts, and scenes made by registered scene builders. Component types and builders must be
 * registered before content naming them is built, and the container must have its bindings before
 * it instantiates. A prefab is loaded like another asset, and the container then builds and
 * injects instances of it. Scene tests run frames to let a load proceed and record calls in a
 * shared list, which shows the order of installing, injecting and waking.
 */
#include "AssetsFixture.h"

#include "engine/assets/ContentValidator.h"
#include "engine/assets/Registries.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/Context.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

struct IScore {
    virtual ~IScore() = default;
};
struct Score final : IScore {};

class Gate final : public Component {
public:
    // Runs during injection and notes whether the link was already set by then, which a check made
    // after building could not tell.
    void Construct(IScore& s) {
        score = &s;
        sawWall = static_cast<bool>(_wall);
    }
    IScore* score = nullptr;
    bool sawWall = false;
    int _value = 1;
    Ref<Transform> _wall;
    const DailyRewardSettings* _settings = nullptr;
    // The three fields take different JSON forms: a plain number, a path to an object in the same
    // layout, and the key of a settings asset.
    ENGINE_SETTINGS_FIELDS(Gate, _value, _wall, _settings)
};

class Coin final : public Component {
public:
    void Construct(IScore& s) { score = &s; }
    IScore* score = nullptr;
    int _amount = 1;
    ENGINE_SETTINGS_FIELDS(Coin, _amount)
};

class Prefabs : public AssetsFixture {
protected:
    Prefabs() {
        ComponentRegistry::Register<Gate>("Gate");
        ComponentRegistry::Register<Coin>("Coin");
        // A builder only fills in the root it is handed. Injection is left to the container that
        // instantiates the prefab.
        PrefabRegistry::Register("coin_builder",
                                 [](BuildContext& ctx, GameObject& root) { ctx.Add<Coin>(root); });
        Write("manifest.json", R"({
            "settings": {"daily": "daily.json"},
            "prefabs": {"tmpl_coin": "coin_builder"},
            "levels": {"lvl_l01": "levels/L01.json", "lvl_bad": "levels/bad.json"}
        })");
        Write("daily.json", R"({"$type": "DailyRewardSettings"})");
        // The _wall path is relative to the layout's root and names an object listed later in the
        // file, so links can be resolved only once the tree exists. The nested prefab starts from
        // its builder's result, then takes the name, position and overrides given here.
        Write("levels/L01.json", R"({
            "name": "L01",
            "components": [{"$type": "Gate", "_value": 3, "_wall": "Walls/Wall1", "_settings": "daily"}],
            "children": [
                {"name": "Walls", "children": [{"name": "Wall1", "position": [0, 1, 2]}]},
                {"prefab": "tmpl_coin", "name": "Coin", "position": [0, 0, 40],
                 "overrides": [{"$type": "Coin", "_amount": 5}]},
                {"name": "Hidden", "active": false}
            ]
        })");
        // Mistakes are spread over two components and a child to show that one report can cover
        // them together.
        Write("levels/bad.json", R"({
            "components": [{"$type": "Gat"}, {"$type": "Gate", "_value": "three", "_wall": "Nowhere"}],
            "children": [{"prefab": "tmpl_none"}]
        })");
        Open();
        // Binds the fixture's own score, so tests can compare the injected address with &score.
        container.Bind<IScore>().FromInstance(score);
    }
    // The builder registry outlives the fixture, so the name is taken out again.
    ~Prefabs() override { PrefabRegistry::Unregister("coin_builder"); }

    Prefab* LoadPrefab(const std::string& key) {
        Task<Prefab*> t = assets.LoadAsset<Prefab>(AssetReference(key));
        Frame();
        return t.Result();
    }

    // Declared before the container, and so destroyed after it, because the container's binding
    // refers to this object.
    Score score;
    Container container{nullptr, "Game"};
};

// The load gives one shared Prefab per key, named after the key, and a repeated load returns it
// inline. The component built from it gets its score from the container, not from the builder.
TEST_F(Prefabs, PrefabKeyGivesOneObjectThatBuildsInjectedInstances) {
    Prefab* coin = LoadPrefab("tmpl_coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "tmpl_coin");
    Task<Prefab*> again = assets.LoadAsset<Prefab>(AssetReference("tmpl_coin"));
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), coin);
    Coin* instance = container.InstantiatePrefab(*coin).GetComponent<Coin>();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->score, &score);
}

// Follows L01.json from load to finished tree. The root takes its name from the layout and not
// from the key lvl_l01.
TEST_F(Prefabs, LayoutBuildsItsTreeWithFieldsLinksAndNestedPrefabs) {
    Prefab* level = LoadPrefab("lvl_l01");
    GameObject& root = container.InstantiatePrefab(*level);
    EXPECT_EQ(root.Name(), "L01");
    Gate* gate = root.GetComponent<Gate>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->_value, 3);
    Transform* wall = root.GetTransform().Find("Walls/Wall1");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(gate->_wall.Get(), wall);
    EXPECT_TRUE(gate->sawWall);  // links are resolved before injection
    EXPECT_EQ(gate->score, &score);
    EXPECT_EQ(wall->LocalPosition(), (Vector3{0, 1, 2}));
    // The field points at the catalogue's own object for that key, not at a copy.
    EXPECT_EQ(gate->_settings, assets.Load<DailyRewardSettings>("daily"));

    Transform* coin = root.GetTransform().Find("Coin");
    ASSERT_NE(coin, nullptr);
    // The override replaces the default of 1, and the component is still injected although it came
    // from a nested prefab.
    EXPECT_EQ(coin->GetComponent<Coin>()->_amount, 5);
    EXPECT_EQ(coin->GetComponent<Coin>()->score, &score);
    EXPECT_EQ(coin->LocalPosition(), (Vector3{0, 0, 40}));
    EXPECT_FALSE(root.GetTransform().Find("Hidden")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(coin->GetGameObject().ActiveInHierarchy());
}

// A bad layout loads without error and fails when it is instantiated, with the mistakes gathered
// into one exception. The validator finds them without a call to InstantiatePrefab and lists them
// as separate problems.
TEST_F(Prefabs, LayoutErrorsNameTheFileAndThePlace) {
    Prefab* bad = LoadPrefab("lvl_bad");
    try {
        container.InstantiatePrefab(*bad);
        FAIL() << "expected ContentError";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("levels/bad.json: lvl_bad.components[0]: unknown component type 'Gat'"));
        EXPECT_THAT(e.what(),
                    HasSubstr("levels/bad.json: lvl_bad.components[1] (Gate): _value: expected a whole "
                              "number"));
        EXPECT_THAT(e.what(), HasSubstr("lvl_bad.children[0]: unknown asset key 'tmpl_none'"));
    }
    ValidationReport report = ContentValidator(assets.GetCatalogue()).ValidateAll();
    EXPECT_THAT(report.problems, Contains(HasSubstr("unknown component type 'Gat'")));
    EXPECT_EQ(report.problems.size(), 3u) << report.ToString();
}

// ---- scenes ------------------------------------------------------------------------------------

std::vector<std::string> g_calls;

// Writes its object's name to g_calls at injection and again at Awake, so a test can check that
// the first comes before the second.
class Greeter final : public Component {
public:
    void Construct(IScore& s) {
        score = &s;
        g_calls.push_back("Construct " + Name());
    }
    IScore* score = nullptr;

private:
    void Awake() override { g_calls.push_back("Awake " + Name()); }
};

class ScoreInstaller final : public Component, public Installer {
public:
    void InstallBindings(Container& c) override {
        g_calls.push_back("Install project");
        // AsSingle makes one Score for the container, which lets the scene test compare addresses.
        c.Bind<IScore>().To<Score>().AsSingle();
    }
};

class Scenes : public AssetsFixture {
protected:
    Scenes() {
        // The list is global and would otherwise still hold the calls of an earlier test.
        g_calls.clear();
        // The manifest names this builder as the project, which sets up the bindings shared by the
        // scenes. Its installer has to run before a scene can inject an IScore.
        SceneRegistry::Register("project", [](BuildContext& ctx) {
            ctx.AddInstaller(ctx.Add<ScoreInstaller>(ctx.Create("Project")));
        });
        SceneRegistry::Register("boot", [](BuildContext& ctx) {
            ctx.Add<Greeter>(ctx.Create("BootRoot"));
            GameObject& keeper = ctx.Create("Keeper");
            // Moves the object out of the scene being built and into the persistent scene, so it
            // outlives Boot.
            Engine::Current().DontDestroyOnLoad(keeper);
        });
        SceneRegistry::Register("game", [](BuildContext& ctx) { ctx.Add<Greeter>(ctx.Create("GameRoot")); });
        Write("manifest.json", R"({"scenes": {"Boot": "boot", "Game": "game"}, "project": "project"})");
        Open();
    }
    ~Scenes() override {
        SceneRegistry::Unregister("project");
        SceneRegistry::Unregister("boot");
        SceneRegistry::Unregister("game");
    }
    // A root that is still listed but no longer alive does not count as present.
    bool HasRoot(const Scene& scene, const std::string& name) {
        for (GameObject* root : scene.GetRootGameObjects()) {
            if (root->Name() == name && root->IsAlive()) {
                return true;
            }
        }
        return false;
    }
};

// Boot replaces the starting scene Main, then Game replaces Boot, while Keeper and Project stay in
// the persistent scene. A load takes two frames here: the scene exists after the first, and its
// task completes after the second.
TEST_F(Scenes, SingleLoadReplacesTheScenesButKeepsPersistentObjects) {
    Task<> boot = assets.LoadSceneAsync("Boot");
    EXPECT_FALSE(boot.IsCompleted());
    Frame();  // built at the end of this frame
    ASSERT_NE(engine.FindScene("Boot"), nullptr);
    EXPECT_EQ(engine.ActiveScene(), engine.FindScene("Boot"));
    EXPECT_EQ(engine.FindScene("Main"), nullptr);
    EXPECT_EQ(engine.Scenes().size(), 2u);  // the persistent scene and Boot, nothing stray
    Frame();
    EXPECT_TRUE(boot.IsCompleted());
    // The project's bindings are installed first, then the scene's object is injected, and only
    // then does it wake.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Install project", "Construct BootRoot", "Awake BootRoot"}));

    Task<> game = assets.LoadSceneAsync("Game", LoadSceneMode::Single);
    Frame();
    Frame();
    EXPECT_TRUE(game.IsCompleted());
    EXPECT_EQ(engine.FindScene("Boot"), nullptr);
    ASSERT_NE(engine.FindScene("Game"), nullptr);
    EXPECT_EQ(engine.ActiveScene(), engine.FindScene("Game"));
    EXPECT_TRUE(HasRoot(engine.PersistentScene(), "Keeper"));
    EXPECT_TRUE(HasRoot(engine.PersistentScene(), "Project"));
    // The project context was built once; the new scene is injected from it.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "Install project"), 1);
    SceneContext* context = SceneContext::Find(*engine.FindScene("Game"));
    ASSERT_NE(context, nullptr);
    // Equal addresses show that the scene's container passes the request on to the project's
    // single Score and does not make its own.
    EXPECT_EQ(&context->GetContainer().Resolve<IScore>(),
              &engine.Service<ProjectContext>().GetContainer().Resolve<IScore>());
}

// Game is loaded with the default mode, which replaces Main. Adding Boot then leaves Game loaded
// and still active, although Boot is the newer scene.
TEST_F(Scenes, AdditiveLoadKeepsTheLoadedScenesAndTheActiveOne) {
    Task<> game = assets.LoadSceneAsync("Game");
    Frame();
    Task<> boot = assets.LoadSceneAsync("Boot", LoadSceneMode::Additive);
    Frame();
    Frame();
    EXPECT_TRUE(boot.IsCompleted());
    EXPECT_NE(engine.FindScene("Game"), nullptr);
    EXPECT_NE(engine.FindScene("Boot"), nullptr);
    EXPECT_EQ(engine.ActiveScene(), engine.FindScene("Game"));
    EXPECT_TRUE(HasRoot(*engine.FindScene("Boot"), "BootRoot"));
}

// The name is checked within the call, before anything is unloaded. The later frame confirms that
// no replacement was queued.
TEST_F(Scenes, UnknownSceneFailsAtOnceWithAnError) {
    LogCapture log;
    Task<> t = assets.LoadSceneAsync("Gameplay");
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene not found in the catalogue: 'Gameplay'"));
    EXPECT_NE(engine.FindScene("Main"), nullptr);  // nothing was unloaded
    Frame();
    EXPECT_NE(engine.FindScene("Main"), nullptr);
}

}  // namespace
}  // namespace engine::testing
