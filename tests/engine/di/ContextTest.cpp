/*
 * Checks how a project-wide container and a scene container are built, chained and torn down. The
 * components append each lifecycle step to one shared log, and the tests compare that log with the
 * exact order expected. BuildProject has to run before BuildGame, because the scene context takes
 * the project's container as its parent and the scene's components ask for an IAudio that the
 * project installer alone binds.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/di/Context.h"
#include "engine/di/Prefab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Global, so entries would leak from one test into the next if the fixture's constructor did not
// clear it.
std::vector<std::string> g_calls;

struct IAudio {
    virtual ~IAudio() = default;
};
struct ILevel {
    virtual ~ILevel() = default;
};

class Audio final : public Component, public IAudio {
    void Awake() override { g_calls.push_back("Awake Audio"); }
};

class ProjectInstaller final : public Component, public Installer {
public:
    // Has to be assigned before the installer runs, since InstallBindings binds whatever pointer
    // is held here.
    Audio* audio = nullptr;
    void InstallBindings(Container& c) override {
        g_calls.push_back("Install Project");
        c.Bind<IAudio>().FromInstance(audio);
    }
};

class Level final : public Component, public ILevel {
public:
    // GameInstaller binds ILevel only, so the IAudio passed here is found through the parent
    // container.
    void Construct(IAudio& a) {
        audio = &a;
        g_calls.push_back("Construct Level");
    }
    IAudio* audio = nullptr;

private:
    void Awake() override { g_calls.push_back("Awake Level"); }
    void Start() override { g_calls.push_back("Start Level"); }
};

class Bootstrapper final : public Component {
public:
    // The Level received here has not had its own Construct call yet, because Bootstrapper is
    // created first. Store the references here and leave using them to Awake or later.
    void Construct(ILevel& l, IAudio& a) {
        level = &l;
        audio = &a;
        g_calls.push_back("Construct Bootstrapper");
    }
    ILevel* level = nullptr;
    IAudio* audio = nullptr;

private:
    void Awake() override { g_calls.push_back("Awake Bootstrapper"); }
    void Start() override { g_calls.push_back("Start Bootstrapper"); }
};

class GameInstaller final : public Component, public Installer {
public:
    Level* level = nullptr;
    void InstallBindings(Container& c) override {
        g_calls.push_back("Install Game");
        c.Bind<ILevel>().FromInstance(level);
    }
};

class ContextFixture : public ::testing::Test {
protected:
    ContextFixture() { g_calls.clear(); }

    void BuildProject() {
        engine.Service<ProjectContext>().Build([](BuildContext& ctx) {
            GameObject& root = ctx.Create("Project");
            auto& installer = ctx.Add<ProjectInstaller>(root);
            // Audio sits under the Project root, and the first test climbs from it to that parent
            // to find which scene holds the tree.
            installer.audio = &ctx.Add<Audio>(ctx.Create("Audio", &root.GetTransform()));
            ctx.AddInstaller(installer);
        });
    }
    SceneContext& BuildGame() {
        Scene& scene = engine.CreateScene("Game");
        return SceneContext::Build(
            scene,
            [](BuildContext& ctx) {
                GameObject& root = ctx.Create("Game");
                auto& installer = ctx.Add<GameInstaller>(root);
                // Creating it ahead of Level makes the two orders differ: Construct follows
                // creation, so Bootstrapper comes first, while Awake finishes the Game root and
                // its child Level before moving on to this root.
                ctx.Add<Bootstrapper>(ctx.Create("Bootstrapper"));  // a second root, made before Level
                installer.level = &ctx.Add<Level>(ctx.Create("Level", &root.GetTransform()));
                ctx.AddInstaller(installer);
            },
            &engine.Service<ProjectContext>().GetContainer());
    }

    Engine engine;
};

TEST_F(ContextFixture, ProjectObjectsArePersistentAndBoundBeforeTheSceneIsInjected) {
    BuildProject();
    SceneContext& game = BuildGame();
    // Injected in creation order; woken root by root, each with its children.
    EXPECT_THAT(g_calls,
                ElementsAre("Install Project", "Awake Audio", "Install Game", "Construct Bootstrapper",
                            "Construct Level", "Awake Level", "Awake Bootstrapper"));
    // Start is held back until the first frame and follows the Awake order, so Level starts before
    // Bootstrapper although it was constructed after it.
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(g_calls[g_calls.size() - 2], "Start Level");
    EXPECT_EQ(g_calls.back(), "Start Bootstrapper");

    IAudio& audio = engine.Service<ProjectContext>().GetContainer().Resolve<IAudio>();
    auto* audioComponent = dynamic_cast<Audio*>(&audio);
    ASSERT_NE(audioComponent, nullptr);
    EXPECT_EQ(audioComponent->GetGameObject().GetTransform().Parent()->GetGameObject().GetScene(),
              &engine.PersistentScene());
    EXPECT_EQ(game.GetContainer().Parent(), &engine.Service<ProjectContext>().GetContainer());
    EXPECT_EQ(SceneContext::Find(*engine.FindScene("Game")), &game);
}

TEST_F(ContextFixture, SceneBindingsDieWithTheSceneAndTheProjectStays) {
    BuildProject();
    BuildGame();
    // The scene is looked up only after a frame has run, so the test does not depend on whether
    // unloading completes at once or during that frame.
    engine.UnloadScene(*engine.FindScene("Game"));
    engine.Frame(1.f / 60.f);
    EXPECT_EQ(engine.FindScene("Game"), nullptr);
    EXPECT_NE(engine.Service<ProjectContext>().GetContainer().TryResolve<IAudio>(), nullptr);
    BuildGame();  // a reload builds a fresh scene context on the same project
    EXPECT_NE(SceneContext::Find(*engine.FindScene("Game")), nullptr);
}

TEST_F(ContextFixture, BuildingTheProjectTwiceIsRefused) {
    BuildProject();
    // Capturing begins after the first build, so the error can only come from the second.
    LogCapture log;
    BuildProject();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already built"));
}

}  // namespace
}  // namespace engine
