/*
 * Assembles flying targets out of primitive shapes and gives them their firing values, and draws
 * the striped rail that goes with a sideways mover. The builders return closures that hold their
 * settings by value, so one function serves several registry keys and a closure can run long after
 * the call that made it. Inside a closure the shapes come first and the component last, because
 * the component is handed pointers to the collider, the bar and the barrels.
 */
#include "content/prefabs/DronePrefabs.h"

#include "content/prefabs/LevelArtBuild.h"
#include "engine/assets/Registries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Primitives.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/InteractableSystem/InteractableMove.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/Drone.h"

#include <cmath>
#include <vector>

namespace content {
namespace {

using engine::Quaternion;
using engine::Vector3;

constexpr float kRadius = 0.9f;
constexpr float kSlowFireTime = 1.6f;
constexpr float kFastFireTime = 1.0f;
constexpr float kBulletSpeed = 40.0f;
constexpr float kBulletRange = 55.0f;
constexpr float kBarrelYaw = 15.0f;

// A barrel looking at the aircraft (toward -z), turned by `yaw` degrees.
engine::Transform& AddBarrel(engine::BuildContext& ctx, engine::Transform& body, float yaw) {
    // The barrel is an empty pivot at the body's axis, and the tube is pushed out along the
    // pivot's own z. Turning the pivot therefore swings the tube round the body: at 15 degrees its
    // centre lies about 1.06 towards -z and 0.28 to the side.
    engine::GameObject& barrel = art::Part(ctx, "Barrel", body, {0, -0.1f, 0});
    barrel.GetTransform().SetLocalRotation(Quaternion::Euler(0, 180.0f + yaw, 0));
    engine::GameObject& tube = art::Shape(ctx, "Tube", barrel.GetTransform(), {0, 0, kRadius + 0.2f},
                                          engine::Primitives::Cylinder(0.12f, 0.8f), art::Lit("#1F2329"));
    // A cylinder stands along y, so a quarter turn lays it along the barrel's z. It then runs from
    // 0.7 to 1.5, its inner end buried in the body.
    tube.GetTransform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    return barrel.GetTransform();
}

}  // namespace

engine::PrefabBuilder DroneBuilder(DroneKind kind) {
    return [kind](engine::BuildContext& ctx, engine::GameObject& root) {
        root.SetLayer(fendrel::LayerNames::InteractableLayer);
        auto& collider = ctx.Add<engine::SphereCollider>(root);
        collider.SetIsTrigger(true);
        collider.SetRadius(kRadius + 0.3f);
        collider.SetEnabled(false);  // hittable once the level has set it up

        engine::Transform& body = art::Shape(ctx, "Body", root.GetTransform(), Vector3::Zero(),
                                             engine::Primitives::Sphere(kRadius), art::Lit("#3A3F4B"))
                                      .GetTransform();
        art::Shape(ctx, "Eye", body, {0, 0.15f, -kRadius + 0.1f}, engine::Primitives::Sphere(0.28f),
                   art::Lit("#E23B3B"));
        for (float side : {-1.0f, 1.0f}) {
            art::Shape(ctx, "Rotor", body, {side * 0.95f, 0.75f, 0},
                       engine::Primitives::Cylinder(0.6f, 0.06f), art::Lit("#9AA3B2"));
        }
        std::vector<engine::Transform*> barrels;
        if (kind == DroneKind::Double) {
            barrels.push_back(&AddBarrel(ctx, body, -kBarrelYaw));
            barrels.push_back(&AddBarrel(ctx, body, kBarrelYaw));
        } else {
            barrels.push_back(&AddBarrel(ctx, body, 0.0f));
        }
        fendrel::ProgressBarDisplay& bar =
            art::AddBar(ctx, root.GetTransform(), {0, kRadius + 1.0f, 0}, 2.0f);

        auto& drone = ctx.Add<fendrel::Drone>(root);
        drone.SetCollider(&collider);
        drone.SetParts(&bar, std::move(barrels));
        // Fast differs from Single only in this interval, 1.0 instead of 1.6; it has the same
        // single barrel, and bullet speed and range are common to the three kinds.
        drone.SetFiring(kind == DroneKind::Fast ? kFastFireTime : kSlowFireTime, kBulletSpeed, kBulletRange);
    };
}

engine::PrefabBuilder MoverRailBuilder(float amplitude) {
    return [amplitude](engine::BuildContext& ctx, engine::GameObject& root) {
        static const auto yellow = art::Lit("#FFD23F");
        static const auto black = art::Lit("#1B1B1B");
        // The rail overshoots the path by one unit at each end, and rounding the count up keeps a
        // segment no longer than one unit. Amplitude 6 gives 14 segments of length 1 with centres
        // from -6.5 to 6.5; amplitude 2.3 gives 7 of about 0.94.
        const auto segments = static_cast<int>(std::ceil(2.0f * amplitude + 2.0f));
        const float length = (2.0f * amplitude + 2.0f) / static_cast<float>(segments);
        const auto mesh = engine::Primitives::Box({length, 0.15f, 0.4f});
        for (int i = 0; i < segments; ++i) {
            const float x = -amplitude - 1.0f + (static_cast<float>(i) + 0.5f) * length;
            art::Shape(ctx, "Rail", root.GetTransform(), {x, -1.6f, 0}, mesh, i % 2 == 0 ? yellow : black);
        }
    };
}

fendrel::InteractableMove& AddMover(engine::BuildContext& ctx, engine::GameObject& object, float amplitude,
                                    float speed) {
    auto& mover = ctx.Add<fendrel::InteractableMove>(object);
    // The ends differ in x alone, so the swing covers twice the amplitude.
    mover.SetPath(true, speed, {{-amplitude, 0, 0}, {amplitude, 0, 0}});
    return mover;
}

void RegisterDronePrefabs() {
    engine::PrefabRegistry::Register("drone", DroneBuilder(DroneKind::Single));
    engine::PrefabRegistry::Register("drone2", DroneBuilder(DroneKind::Double));
    engine::PrefabRegistry::Register("drone_f", DroneBuilder(DroneKind::Fast));
    // This key fits movers of amplitude 6; another amplitude needs its own rail from the builder,
    // or the stripes will not match the path.
    engine::PrefabRegistry::Register("mover_rail", MoverRailBuilder(6.0f));
}

}  // namespace content
