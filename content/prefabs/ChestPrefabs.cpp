/*
 * Builds the two chests from primitives, each in a closure that keeps its own copy of the amounts
 * it was given. Both closures put a trigger and the game component on the root and the visible
 * shapes under a child, then hand the collider to the component. The capacity chest also needs a
 * view over its pile, which gets its roots and is set up before the chest receives it.
 * Registration publishes both builders with the header's default amounts.
 */
#include "content/prefabs/ChestPrefabs.h"

#include "content/prefabs/LevelArtBuild.h"
#include "engine/assets/Registries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "game/Scripts/Game/InteractableSystem/ChestView.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/CapacityChest.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/CoinChest.h"

#include <string>
#include <vector>

namespace content {
namespace {

using engine::Vector3;

constexpr int kGrades = 3;
constexpr int kColumns = 3;
constexpr int kDepth = 2;
constexpr float kBox = 0.9f;
constexpr float kGap = 0.05f;
// Bottom to top; the top layer is the first grade to go.
constexpr const char* kLayerColours[kGrades] = {"#A0522D", "#CD853F", "#FFC83D"};

}  // namespace

engine::PrefabBuilder CapacityChestBuilder(float multiplier) {
    return [multiplier](engine::BuildContext& ctx, engine::GameObject& root) {
        // One cell is 0.95 wide, so the trigger measures 3.05 by 3.05 by 2.1. Its centre at 1.425
        // puts the base at -0.1 and the top at 2.95, around boxes that reach from 0 to 2.8.
        const float step = kBox + kGap;
        auto& collider = art::AddLevelTrigger(
            ctx, root, {kColumns * step + 0.2f, kGrades * step + 0.2f, kDepth * step + 0.2f},
            {0, kGrades * step * 0.5f, 0});
        engine::GameObject& pile = ctx.Create("Pile", &root.GetTransform());
        const auto box = engine::Primitives::Box(Vector3::One() * kBox);
        for (int grade = 0; grade < kGrades; ++grade) {
            // Grades are created from the top down: grade 0 takes layer 2 and grade 2 takes layer
            // 0.
            const int layer = kGrades - 1 - grade;
            engine::GameObject& gradeObject =
                ctx.Create("Grade" + std::to_string(grade + 1), &pile.GetTransform());
            const auto material = art::Lit(kLayerColours[layer]);
            for (int z = 0; z < kDepth; ++z) {
                for (int x = 0; x < kColumns; ++x) {
                    // The 1.0 and 0.5 centre a grid of three columns by two rows: x is -0.95, 0 or
                    // 0.95, and z is -0.475 or 0.475. Change them together with kColumns and
                    // kDepth.
                    art::Shape(ctx, "Piece", gradeObject.GetTransform(),
                               {(static_cast<float>(x) - 1.0f) * step,
                                static_cast<float>(layer) * step + kBox * 0.5f,
                                (static_cast<float>(z) - 0.5f) * step},
                               box, material);
                }
            }
        }
        auto& view = ctx.Add<fendrel::ChestView>(root);
        view.SetRoots({&pile.GetTransform()});
        view.Setup();
        auto& chest = ctx.Add<fendrel::CapacityChest>(root);
        chest.SetCollider(&collider);
        chest.SetParts(&view,
                       {engine::AssetReference("tmpl_piece_s"), engine::AssetReference("tmpl_piece_m"),
                        engine::AssetReference("tmpl_piece_l")},
                       multiplier);
    };
}

engine::PrefabBuilder CoinChestBuilder(int32_t coinsAmount, int32_t cost) {
    return [coinsAmount, cost](engine::BuildContext& ctx, engine::GameObject& root) {
        // Leaves a margin of 0.1 on each side of the 2.0 by 1.4 by 1.4 body.
        auto& collider = art::AddLevelTrigger(ctx, root, {2.2f, 1.6f, 1.6f}, {0, 0.7f, 0});
        engine::GameObject& view = ctx.Create("View", &root.GetTransform());
        art::Shape(ctx, "Body", view.GetTransform(), {0, 0.7f, 0},
                   engine::Primitives::Box({2.0f, 1.4f, 1.4f}), art::Lit("#FFB020"));
        art::Shape(ctx, "LidBand", view.GetTransform(), {0, 1.05f, 0},
                   engine::Primitives::Box({2.04f, 0.18f, 1.44f}), art::Lit("#5A3A12"));
        // The body's face lies at z -0.7, so the decal stands 0.02 clear of it.
        engine::GameObject& decal = art::Part(ctx, "Decal", view.GetTransform(), {0, 0.6f, -0.72f});
        art::AddWorldText(ctx, decal, 0.8f, "#5A3A12").SetText("\u25CF");
        auto& chest = ctx.Add<fendrel::CoinChest>(root);
        chest.SetCollider(&collider);
        chest.SetCoins(coinsAmount, cost);
    };
}

void RegisterChestPrefabs() {
    engine::PrefabRegistry::Register("chest_capacity", CapacityChestBuilder());
    engine::PrefabRegistry::Register("chest_coin", CoinChestBuilder());
}

}  // namespace content
