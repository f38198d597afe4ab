// The stat gates as the renderer draws them (offscreen GL) from the chase camera: gates at +12, 0
// and -30, a walled gate after one hit and two damage numbers, compared with a committed image.
#include "tests/game/Game/InteractableSystem/InteractableTestSupport.h"
#include "tests/play/ShippedStage.h"

#include "content/prefabs/SortOrders.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/ui/UiSystem.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"
#include "game/Scripts/UI/ElementSpawner/DamageText.h"
#include "game/Scripts/UI/ElementSpawner/UIDamageTextSpawner.h"
#include "game/Scripts/Utilities/Pooling/IPool.h"
#include "tests/game/Support/FollowingCameraStub.h"

#include <gtest/gtest.h>

namespace {

// Makes each number afresh from its template.
class CopyingPool final : public fendrel::IPool {
public:
    void Replenish() override {}

protected:
    engine::Component* GetPooled(engine::Component& original, const engine::Vector3& position,
                                 const engine::Quaternion&, engine::Transform* parent) override {
        const engine::Prefab* prefab = engine::Prefab::FromTemplate(original.GetGameObject());
        engine::GameObject& copy = prefab->InstantiateWithoutInjection(parent);
        copy.SetActive(false);
        copy.GetTransform().SetPosition(position);
        return copy.GetComponent<fendrel::DamageText>();
    }
    void ReturnPooled(engine::Component& c) override { c.GetGameObject().SetActive(false); }
    void ReleasePooled(TemplateTest) override {}
};

class MainCameraOnly final : public content_test::FollowingCameraStub {
public:
    engine::Camera* camera = nullptr;
    engine::Camera* MainCamera() const override { return camera; }
};

using engine::Quaternion;
using engine::Vector3;

class LevelObjectGolden : public playtest::ShippedStage {
protected:
    fendreltest::RecordingHaptics haptics;
    fendreltest::RecordingDamageText damageText;
    fendreltest::RecordingVfx vfx;
    fendreltest::TableStats stats;
    fendreltest::FixedEnvironment environment;
    std::vector<fendrel::Interactable*> objects;
    CopyingPool pool;
    MainCameraOnly following;

    fendrel::StatGate& Gate(const char* key, fendrel::StatId stat, int value, Vector3 at) {
        auto* prefab = engine->Service<engine::Assets>().Load<engine::Prefab>(key);
        engine::GameObject& copy = prefab->InstantiateWithoutInjection();
        copy.GetTransform().SetPosition(at);
        auto& gate = *copy.GetComponent<fendrel::StatGate>();
        gate.SetStat(stat, value);
        objects.push_back(&gate);
        return gate;
    }
};

TEST_F(LevelObjectGolden, StatGatesFromTheChaseCamera) {
    Open(360, 640);
    if (IsSkipped()) {
        return;
    }
    following.camera = &Camera(Vector3(0, 9, -22), Quaternion::Euler(18, 0, 0), 58);
    engine::ui::UiSystem::Current().SetScreenSize(360, 640);
    Sea(Vector3(0, -0.05f, 100));

    stats.values[fendrel::StatId::Power] = 10;  // walls of life 40
    Gate("tmpl_gate_stat_d", fendrel::StatId::Damage, 12, {-6.5f, 0, 16});
    Gate("tmpl_gate_stat_f", fendrel::StatId::FireRate, 0, {0, 0, 16});
    Gate("tmpl_gate_stat_r", fendrel::StatId::Range, -30, {6.5f, 0, 16});
    fendrel::StatGate& walled = Gate("tmpl_gate_stat_i_wall", fendrel::StatId::Income, 5, {0, 0, 36});
    engine::GameObject& level = engine::GameObject::Create("Level");
    auto& controller = level.AddComponent<fendrel::InteractableController>();
    controller.SetInteractables(objects);
    controller.Initialize(&stats, &damageText, nullptr, &vfx, &environment, nullptr, &haptics);
    walled.TakeDamage({nullptr, 10, Vector3(-2, 1, 34.5f)});

    // The numbers' overlay canvas, as the game scene builds it.
    engine::Prefab numbers("numbers", [](engine::BuildContext& ctx, engine::GameObject& root) {
        engine::ui::Canvas& canvas =
            content::ui::ScreenCanvas(ctx, root.GetTransform(), content::kDamageTextSortingOrder);
        ctx.Add<fendrel::UIDamageTextSpawner>(canvas.GetGameObject());
    });
    engine::GameObject& overlay = numbers.InstantiateWithoutInjection();
    auto& spawner = *overlay.GetComponentInChildren<fendrel::UIDamageTextSpawner>();
    auto* numberPrefab = engine->Service<engine::Assets>().Load<engine::Prefab>("tmpl_damage_text");
    spawner.SetParts(numberPrefab->Template().GetComponent<fendrel::DamageText>(),
                     &static_cast<engine::ui::RectTransform&>(spawner.GetTransform()));
    spawner.Construct(pool, following);
    spawner.Request(10, Vector3(-6.5f, 0, 16));
    spawner.Request(2400, Vector3(6.5f, 0, 16));

    EXPECT_TRUE(rendertest::MatchesGolden(Draw(12), "stat_gates"));  // the numbers popped, still rising
}

}  // namespace
