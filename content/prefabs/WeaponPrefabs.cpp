/*
 * Builds the templates for guns, bullets and short particle bursts, and leaves the root of each
 * inactive. A gun is one mesh made of body, barrels and, on the higher levels, muzzle cones, plus
 * a muzzle transform for each barrel; BarrelX places both, so shots line up with the barrels that
 * are drawn. The two bullet builders differ in nothing but the level whose colour the trail takes,
 * and the three effect builders are parameter sets for BuildBurst. Materials and the bullet mesh
 * are function-local statics, made on first use and shared from then on.
 */
#include "content/prefabs/WeaponPrefabs.h"

#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"
#include "game/Scripts/Game/ProjectileSystem/Bullet.h"
#include "game/Scripts/Game/WeaponSystem/Gun.h"
#include "game/Scripts/Game/WeaponSystem/WeaponSettings.h"
#include "game/Scripts/Utilities/VFX/ParticleVfx.h"

#include <memory>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::Color;
using engine::MeshBuilder;
using engine::Primitives;
using engine::Quaternion;
using engine::Vector3;

// The rarity colours, which weapon levels share.
const char* const kTierColours[kGunLevels] = {"#9AA5B1", "#3B82F6", "#14B8A6", "#A855F7",
                                              "#EF4444", "#F59E0B", "#EC4899"};
// Indexed by level - 1, so level 5 reads entry 4 and gets 3 barrels. If kGunLevels grows without
// new entries here, the added levels get zero barrels and their tier colours become null pointers.
constexpr int kBarrels[kGunLevels] = {1, 1, 2, 2, 3, 3, 4};
constexpr float kBarrelRadius = 0.07f;
constexpr float kBarrelLength = 0.5f;
constexpr float kBodyLength = 0.7f;
// Cylinders stand along y, so a quarter turn about x lays a barrel along z, the gun's long axis.
const Quaternion kAlongZ = Quaternion::Euler(90, 0, 0);

// The level must lie in 1 to kGunLevels, because level - 1 is used directly as the array index.
Color Tier(int level) {
    return ui::Hex(kTierColours[level - 1]);
}

// Barrels side by side across at most 0.42 u, inside the body's width plus a little.
float BarrelX(int index, int count) {
    // Equal to the barrel diameter, 2 * 0.07, so neighbouring barrels just touch.
    constexpr float kSpacing = 0.14f;
    // Subtracting half of count - 1 centres the row on x = 0: four barrels land at -0.21, -0.07,
    // 0.07 and 0.21, and a single one at 0.
    return (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * kSpacing;
}

// The material is plain white because the tier colour goes into the mesh, which lets guns of
// different levels share it.
const std::shared_ptr<engine::Material>& LitWhite() {
    static const std::shared_ptr<engine::Material> material =
        engine::Material::Create(engine::ShaderKind::Lit, "weapons", Color::White());
    return material;
}

void BuildBullet(engine::BuildContext& ctx, engine::GameObject& root, int trailLevel) {
    auto& bullet = ctx.Add<fendrel::Bullet>(root);
    bullet.SetWidth(0.6f);
    bullet.SetLifetime(3.0f);
    engine::GameObject& visual = ctx.Create("Visual", &root.GetTransform());
    static const std::shared_ptr<engine::Material> tracer =
        engine::Material::Create(engine::ShaderKind::Unlit, "tracer", ui::Hex("#FFF3B0"));
    static const std::shared_ptr<engine::Mesh> mesh = [] {
        MeshBuilder builder;
        // Scaling z by 0.8 against 0.25 for x and y stretches the sphere into a streak 3.2 times
        // as long as it is thick.
        builder.Add(*Primitives::Sphere(0.5f, 12, 8), Vector3::Zero(), Quaternion::Identity(),
                    Vector3(0.25f, 0.25f, 0.8f), Color::White());
        return builder.Build("bullet");
    }();
    auto& renderer = ctx.Add<engine::MeshRenderer>(visual);
    renderer.SetMesh(mesh);
    renderer.SetSharedMaterial(tracer);
    auto& trail = ctx.Add<engine::TrailRenderer>(visual);
    trail.SetTime(0.25f);
    trail.SetWidth(0.18f, 0.0f);
    trail.SetMinVertexDistance(0.5f);
    trail.SetColor(Tier(trailLevel));
    bullet.SetTrail(&trail);
    ctx.SetActive(root, false);
}

}  // namespace

// The rate is zero and one burst at time 0 emits exactly `count` particles, which is also the cap.
// Keep `returnDelay` at or above `lifetime`, or the object goes back to the pool while particles
// are still visible; the hit effect, for example, uses 0.5 s against 0.3 s.
void BuildBurst(engine::BuildContext& ctx, engine::GameObject& root, const char* colour, int count,
                float lifetime, float speed, float size, float returnDelay) {
    auto& vfx = ctx.Add<fendrel::ParticleVfx>(root);
    auto& particles = ctx.Add<engine::ParticleSystem>(root);
    engine::ParticleSystem::MainModule& main = particles.Main();
    main.duration = lifetime;
    main.loop = false;
    main.playOnAwake = false;
    main.startLifetime = {lifetime * 0.6f, lifetime};
    main.startSpeed = {speed * 0.5f, speed};
    main.startSize = {size * 0.6f, size};
    main.startColor = {ui::Hex(colour), ui::Hex(colour)};
    // In world space, particles already thrown stay where they are if the object moves on.
    main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    main.maxParticles = count;
    engine::ParticleSystem::EmissionModule& emission = particles.Emission();
    emission.rateOverTime = {0.0f};
    emission.bursts = {engine::ParticleBurst{0.0f, count, count, 1, 0.01f}};
    particles.Shape().shape = engine::ParticleSystemShapeType::Sphere;
    particles.Shape().radius = 0.1f;
    particles.SizeOverLifetime().enabled = true;
    // Particles shrink to nothing over their life, so they don't pop out of view at the end.
    particles.SizeOverLifetime().size = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    vfx.SetParticleSystem(&particles);
    vfx.SetReturnToPoolDelay(returnDelay);
    ctx.SetActive(root, false);
}

void BuildGun(engine::BuildContext& ctx, engine::GameObject& root, int level) {
    const Color tier = Tier(level);
    const int barrels = kBarrels[level - 1];
    MeshBuilder mesh;
    mesh.Add(*Primitives::Box(Vector3(0.3f, 0.3f, kBodyLength)), Vector3::Zero(), Quaternion::Identity(),
             Vector3::One(), tier);
    // Barrels are sunk 0.05 into the body so that no gap shows. The centre is 0.35 + 0.25 - 0.05 =
    // 0.55, so a barrel runs from 0.3 to 0.8, and muzzleZ starts at that front end.
    const float barrelZ = kBodyLength * 0.5f + kBarrelLength * 0.5f - 0.05f;
    float muzzleZ = kBodyLength * 0.5f + kBarrelLength - 0.05f;
    for (int i = 0; i < barrels; ++i) {
        mesh.Add(*Primitives::Cylinder(kBarrelRadius, kBarrelLength, 10),
                 Vector3(BarrelX(i, barrels), 0.05f, barrelZ), kAlongZ, Vector3::One(), tier);
    }
    if (level >= 5) {
        const float coneLength = 0.18f;
        for (int i = 0; i < barrels; ++i) {
            // Turned the opposite way to the barrels; for a cone, unlike a cylinder, the direction
            // matters.
            mesh.Add(*Primitives::Cone(kBarrelRadius * 1.6f, coneLength, 10),
                     Vector3(BarrelX(i, barrels), 0.05f, muzzleZ + coneLength * 0.5f),
                     Quaternion::Euler(-90, 0, 0), Vector3::One(), ui::Hex("#F2F4F7"));
        }
        // Moves the muzzle points to the front of the cones, from 0.8 to 0.98. This has to come
        // after the loop, which still places the cones by the barrel ends.
        muzzleZ += coneLength;
    }

    // One key, such as "gun_l3", names both the settings asset and the mesh.
    const std::string key = "gun_l" + std::to_string(level);
    const auto* settings =
        engine::Engine::Current().Service<engine::Assets>().Load<fendrel::WeaponSettings>(key);
    engine::GameObject& visual = ctx.Create("Visual", &root.GetTransform());
    auto& renderer = ctx.Add<engine::MeshRenderer>(visual);
    renderer.SetMesh(mesh.Build(key));
    renderer.SetSharedMaterial(LitWhite());

    std::vector<engine::Ref<engine::Transform>> muzzles;
    for (int i = 0; i < barrels; ++i) {
        // Muzzles hang under the root beside Visual, so moving the Visual transform, which the gun
        // also receives, doesn't carry them along.
        engine::GameObject& muzzle = ctx.Create("Barrel" + std::to_string(i + 1), &root.GetTransform());
        muzzle.GetTransform().SetLocalPosition(Vector3(BarrelX(i, barrels), 0.05f, muzzleZ));
        muzzles.emplace_back(&muzzle.GetTransform());
    }
    auto& gun = ctx.Add<fendrel::Gun>(root);
    // Rises from 0 to 1 at the halfway point and falls back to 0.
    engine::AnimationCurve height;
    height.AddKey(0.0f, 0.0f);
    height.AddKey(0.5f, 1.0f);
    height.AddKey(1.0f, 0.0f);
    gun.SetTemplateData(settings, &visual.GetTransform(), std::move(height));
    gun.SetBarrels(std::move(muzzles));
    ctx.SetActive(root, false);
}

void BuildSmallBullet(engine::BuildContext& ctx, engine::GameObject& root) {
    BuildBullet(ctx, root, 1);
}

void BuildLargeBullet(engine::BuildContext& ctx, engine::GameObject& root) {
    BuildBullet(ctx, root, 3);
}

void BuildFlashVfx(engine::BuildContext& ctx, engine::GameObject& root) {
    BuildBurst(ctx, root, "#FFF3B0", 6, 0.12f, 4.0f, 0.35f, 0.3f);
}

void BuildHitVfx(engine::BuildContext& ctx, engine::GameObject& root) {
    BuildBurst(ctx, root, "#FFD23F", 10, 0.3f, 6.0f, 0.3f, 0.5f);
}

void BuildEquipVfx(engine::BuildContext& ctx, engine::GameObject& root) {
    BuildBurst(ctx, root, "#7DF9FF", 16, 0.4f, 3.0f, 0.3f, 0.6f);
}

}  // namespace content
