/*
 * Builds a flight small enough for a test yet complete from the saved skills to the instances
 * under a player. An activation goes from the controller to the spawner, which takes its template
 * from the asset manager and its instances from the pool, and the skill's callbacks end up in the
 * journal. The content is opened first, then the skill collection, templates and spawners are
 * built on it, and the controller is initialised last. The journal pointer is static, so two of
 * these fixtures must not be alive at once.
 */
#pragma once
// A flight's skills in a test: the real skill collection over fixture skills, the real spawner on
// the scene-wide pool, an asset manager that answers at once or when told, a fixture concrete skill
// (timed, with charges) and a fixture aircraft side with a controller.
#include "tests/game/Game/SkillSystem/SkillTestContent.h"
#include "tests/game/Support/FollowingCameraStub.h"
#include "tests/game/Utilities/Pooling/PoolTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "game/Scripts/Game/ProjectileSystem/ProjectileSpawner.h"
#include "game/Scripts/Game/SkillSystem/Skill.h"
#include "game/Scripts/Game/SkillSystem/SkillController.h"
#include "game/Scripts/Game/SkillSystem/SkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSpawner.h"
#include "game/Scripts/Game/SkillSystem/SkillsContainer.h"
#include "game/Scripts/Utilities/Pooling/MainPool.h"
#include "game/Scripts/Utilities/VFX/VfxSpawner.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fendreltest {

// Every callback it gets, in order, into a shared journal.
class FixtureSkill final : public fendrel::Skill {
public:
    // Static because a template builds the instances, with no place to hand over a journal. The
    // fixture sets it and clears it again; while null, callbacks are not recorded.
    static inline std::vector<std::string>* journal = nullptr;

protected:
    void OnActivate() override {
        SetDuration(5);
        SetMaxCharges(3);
        // Counts down over repeated activations of one instance: 2, 1, 0, then 2 again. An
        // instance with no charges left starts at 2.
        SetCharges(CurrentCharges() > 0 ? CurrentCharges() - 1 : 2);
        // Fixed values for reading back. The progress is set on its own and does not follow from
        // 4.5 out of 5.
        SetRemainingTime(4.5f);
        SetProgress(0.25f);
        Note("activate");
    }
    void OnActivateCancel() override { Note("cancel"); }
    void OnRelease() override { Note("release"); }

private:
    void Note(const std::string& what) {
        if (journal != nullptr) {
            // An entry reads like "c:activate", so the order can be followed across several
            // skills.
            journal->push_back(Id() + ":" + what);
        }
    }
};

// Templates served at once, or held until Finish when `deferred`.
class SkillAssets final : public fendrel::IAssetManager {
public:
    // Borrowed pointers by runtime key; the fixture's list of templates owns the prefabs.
    std::map<std::string, engine::Prefab*> prefabs;
    std::vector<std::string> unloaded;
    bool deferred = false;
    // Entries stay after they are finished, so an index keeps its meaning for the whole test.
    std::vector<std::pair<std::string, engine::TaskCompletionSource<engine::Prefab*>>> pending;

    fendrel::ILoadingOperation* CurrentLoadingOperation() const override { return nullptr; }
    void QueueLoadingOperation(std::shared_ptr<fendrel::ILoadingOperation>) override {}
    engine::Task<> LoadQueued(std::function<void()>) override { co_return; }
    engine::Task<engine::Prefab*> LoadGameObjectAsset(const engine::AssetReference& reference,
                                                      engine::CancellationToken) override {
        // A key without a template raises an error here and is not answered with a null prefab.
        engine::Prefab* prefab = prefabs.at(reference.RuntimeKey());
        if (!deferred) {
            co_return prefab;
        }
        engine::TaskCompletionSource<engine::Prefab*> source;
        // The list gets a copy of the source and this coroutine waits on the local one, so copies
        // must share one completion. The key is read before the wait; the reference is not used
        // after it.
        pending.emplace_back(reference.RuntimeKey(), source);
        engine::Task<engine::Prefab*> wait = source.GetTask();
        engine::Prefab* loaded = co_await wait;
        co_return loaded;
    }
    void UnloadAssetByReference(const engine::AssetReference& reference) override {
        // Only notes the key, in the order of the calls; the prefab itself stays with the fixture.
        unloaded.push_back(reference.RuntimeKey());
    }
    // Ends the load at `index` of those waiting.
    void Finish(size_t index) { pending[index].second.TrySetResult(prefabs.at(pending[index].first)); }
};

class SkillFlight : public SkillFixture {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    // Skills "a" to "e" with templates (a and b non-stackable), "bare" without one.
    SkillFlight() {
        FixtureSkill::journal = &journal;
        const std::vector<std::string> ids = {"a", "b", "c", "d", "e", "bare"};
        for (const std::string& id : ids) {
            std::string json = SkillJson({.id = id, .order = 1, .unlocked = true});
            // Both fragments end in a comma because they go in right after the opening brace. For
            // "a" the JSON begins with the reference, then the non-stackable flag, then the usual
            // keys.
            std::string extra = id == "bare" ? "" : R"("_assetReference": "tmpl_)" + id + R"(", )";
            if (id == "a" || id == "b") {
                extra += R"("_nonStackable": true, )";
            }
            json.insert(1, extra);
            AddSettings(id, json);
        }
        // The container has to be added before Open, like the skills it lists; loading starts
        // after that.
        AddSettings("skills", ContainerJson(ids));
        Open();
        skills = &Make<fendrel::SkillInitializer>([&](fendrel::SkillInitializer& s) {
            s.SetSkillsContainer(Load<fendrel::SkillsContainer>("skills"));
            s.Construct(save, *inventory, &random);
        });
        for (const std::string& id : ids) {
            if (id == "bare") {
                continue;
            }
            const fendrel::SkillSettings* settings = Load<fendrel::SkillSettings>(id);
            templates.push_back(std::make_unique<engine::Prefab>(
                "tmpl_" + id, [settings](engine::BuildContext& ctx, engine::GameObject& root) {
                    // The settings are put on in the template, so an instance knows its id from
                    // the start and the journal can name it.
                    ctx.Add<FixtureSkill>(root).SetSettings(settings);
                }));
            // The prefab lives behind a unique_ptr, so this address stays valid while the list
            // grows.
            assets.prefabs["tmpl_" + id] = templates.back().get();
        }
        container.Bind<fendrel::IPool>().FromInstance(pool);
        // The pool comes first, since the effect, projectile and skill spawners are all handed it.
        // The skill spawner comes last because it also takes the other two.
        pool.Construct(container);
        vfx.Construct(pool, assets);
        projectiles.Construct(pool, assets, vfx, nullptr);
        spawner.Construct(pool, *skills, save, assets, projectiles, vfx, nullptr, camera);
        // Both roots were created inactive, so that no component under them runs before it has
        // been constructed.
        project.SetActive(true);
        scene.SetActive(true);
        controller.Initialize(nullptr, *skills, spawner);
    }
    // The spawner releases its templates through the asset manager when it goes: the scene goes
    // first, while the fixture's asset manager still stands.
    ~SkillFlight() override {
        engine::Destroy(scene);
        engine::Destroy(project);
        // The frame carries out the destruction while the members still exist. The journal pointer
        // is cleared only afterwards, as skills may still write to it on their way out.
        engine.Frame(kStep);
        FixtureSkill::journal = nullptr;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kStep);
        }
    }
    std::vector<std::string> ActiveIds() const {
        std::vector<std::string> ids;
        for (const engine::Ref<fendrel::Skill>& skill : controller.ActiveSkills()) {
            // A reference whose skill was destroyed tests false; it is listed as "(gone)" so that
            // a stale entry shows up in the comparison.
            ids.push_back(skill ? skill->Id() : "(gone)");
        }
        return ids;
    }
    // The skill instances lent out under the controller.
    size_t LentUnder(engine::GameObject& owner) const {
        std::vector<FixtureSkill*> found;
        owner.GetComponentsInChildren(found);
        return found.size();
    }

    std::vector<std::string> journal;
    ScriptedRandom random;
    SkillAssets assets;
    content_test::FollowingCameraStub camera;
    std::vector<std::unique_ptr<engine::Prefab>> templates;
    fendrel::SkillInitializer* skills = nullptr;
    engine::Container container;
    // Members are built in the order they are declared, so each root must stand above the
    // components and children made from it.
    engine::GameObject& project = engine::GameObject::Create("Project", nullptr, false);
    fendrel::MainPool& pool = project.AddComponent<fendrel::MainPool>();
    fendrel::VfxSpawner& vfx = project.AddComponent<fendrel::VfxSpawner>();
    engine::GameObject& scene = engine::GameObject::Create("Game", nullptr, false);
    fendrel::ProjectileSpawner& projectiles =
        engine::GameObject::Create("ProjectileSpawner", &scene.GetTransform())
            .AddComponent<fendrel::ProjectileSpawner>();
    fendrel::SkillSpawner& spawner = engine::GameObject::Create("SkillSpawner", &scene.GetTransform())
                                         .AddComponent<fendrel::SkillSpawner>();
    engine::GameObject& player = engine::GameObject::Create("Player", &scene.GetTransform());
    fendrel::SkillController& controller = player.AddComponent<fendrel::SkillController>();
};

}  // namespace fendreltest
