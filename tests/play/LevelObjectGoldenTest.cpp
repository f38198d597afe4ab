// The stat gates as the renderer draws them (offscreen GL) from the chase camera: gates at +12, 0
// and -30 and a walled gate after one hit, compared with a committed image.
#include "tests/game/Game/InteractableSystem/InteractableTestSupport.h"
#include "tests/play/ShippedStage.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/StatGate.h"
#include "game/Scripts/Game/WeaponSystem/DamageEvent.h"

#include <gtest/gtest.h>

namespace {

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
    Open(270, 480);
    if (IsSkipped()) {
        return;
    }
    Camera(Vector3(0, 9, -22), Quaternion::Euler(18, 0, 0), 58);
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

    EXPECT_TRUE(rendertest::MatchesGolden(Draw(30), "stat_gates"));
}

}  // namespace
