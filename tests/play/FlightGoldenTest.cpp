// The aircraft as the renderer draws them (offscreen GL), compared with committed images: the four
// templates side by side, and the Pipit at full right deflection seen from the chase camera.
#include "tests/play/ShippedStage.h"

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/di/Prefab.h"
#include "engine/math/Quaternion.h"
#include "game/Scripts/Game/AircraftSystem/Aircraft.h"
#include "game/Scripts/Game/AircraftSystem/AircraftRunnerController.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;

class FlightGolden : public playtest::ShippedStage {
protected:
    fendrel::Aircraft& Spawn(const char* key, Vector3 at) {
        auto* prefab = engine->Service<engine::Assets>().Load<engine::Prefab>(key);
        engine::GameObject& copy = prefab->InstantiateWithoutInjection();
        copy.GetTransform().SetPosition(at);
        return *copy.GetComponent<fendrel::Aircraft>();
    }
};

TEST_F(FlightGolden, TheFourAircraftSideBySide) {
    Open(480, 200);
    if (IsSkipped()) {
        return;
    }
    // From ahead and above: the first in the roster shows on the left.
    Camera(Vector3(0, 5.5f, 11), Quaternion::LookRotation(Vector3(0, -5.5f, -11)), 40);
    const char* keys[] = {"tmpl_plane_pipit", "tmpl_plane_bramble", "tmpl_plane_crane", "tmpl_plane_kite"};
    for (int i = 0; i < 4; ++i) {
        Spawn(keys[i], Vector3(8.1f - 5.4f * static_cast<float>(i), 0, 0));
    }
    EXPECT_TRUE(rendertest::MatchesGolden(Draw(10), "aircraft_lineup"));
}

TEST_F(FlightGolden, ThePipitAtFullRightDeflectionFromTheChaseCamera) {
    Open(180, 320);
    if (IsSkipped()) {
        return;
    }
    Camera(Vector3(0, 9, -22), Quaternion::Euler(18, 0, 0), 58);
    Sea(Vector3(0, -8, 100));
    fendrel::Aircraft& pipit = Spawn("tmpl_plane_pipit", Vector3::Zero());
    pipit.OnInputUpdate({1, 0});
    EXPECT_TRUE(rendertest::MatchesGolden(Draw(120), "pipit_full_right"));
}

}  // namespace
