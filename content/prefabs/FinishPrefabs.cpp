/*
 * Builds the end of a level: blocks with a health label, a wall of such blocks under one
 * controller, a checkered gate and a striped zone. The wall makes its blocks in place, row by row,
 * and passes the list to the controller with the column and row counts, so the order of the list
 * is part of the contract. Gate and zone are closures over their width, each with a trigger that
 * its component receives. Heights are measured from the flight line at 0, with the ground below
 * it.
 */
#include "content/prefabs/FinishPrefabs.h"

#include "content/prefabs/LevelArtBuild.h"
#include "engine/assets/Registries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextMesh.h"
#include "game/Scripts/Game/InteractableSystem/FinishBlockController.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishBlock.h"
#include "game/Scripts/Game/InteractableSystem/Interactables/FinishGate.h"

#include <cmath>
#include <string>
#include <vector>

namespace content {
namespace {

using engine::Vector3;

// The order matters: it becomes the order of the rank objects handed to the block.
constexpr const char* kRankColours[] = {"#F5F5F5", "#FF9F1C", "#9B1D20"};
// The world's ground lies 8 u below the flight line; the gate stands on it and rises 6 u above.
constexpr float kGround = -8.0f;
// Fourteen boxes from the ground at -8 reach 6, and the two-box bar on top reaches 8. A trigger 16
// high centred on 0 covers the same span, so these two numbers must change together.
constexpr int kGateBoxesUp = 14;
constexpr float kGateHeight = 16.0f;

// An ease-in from 0 to 1: the last rows climb fastest.
engine::AnimationCurve WallCurve() {
    // With slope 0 at the start and 2 at the end the curve is the square of its input: halfway
    // gives 0.25, three quarters about 0.56.
    return engine::AnimationCurve({engine::Keyframe{0, 0, 0, 0}, engine::Keyframe{1, 1, 2, 2}});
}

}  // namespace

void BuildFinishBlock(engine::BuildContext& ctx, engine::GameObject& root) {
    const float half = kFinishBlockSize * 0.5f;
    auto& collider = art::AddLevelTrigger(ctx, root, Vector3::One() * kFinishBlockSize, {0, 0, 0});
    engine::GameObject& view = ctx.Create("View", &root.GetTransform());
    const auto cube = engine::Primitives::Box(Vector3::One() * kFinishBlockSize);
    // The three cubes have the same size and place, so which colour is seen depends on which of
    // them is active. The block receives them to make that choice.
    std::vector<engine::GameObject*> ranks;
    for (const char* colour : kRankColours) {
        ranks.push_back(
            &art::Shape(ctx, "Rank", view.GetTransform(), Vector3::Zero(), cube, art::Lit(colour)));
    }
    // The face towards -z is 1.9 from the centre; the label stands 0.05 in front of it, or the
    // cube would hide it.
    engine::GameObject& label = art::Part(ctx, "Label", view.GetTransform(), {0, 0, -half - 0.05f});
    auto& text = art::AddWorldText(ctx, label, 1.8f, "#FFFFFF");
    auto& block = ctx.Add<fendrel::FinishBlock>(root);
    block.SetCollider(&collider);
    block.SetParts(&view.GetTransform(), std::move(ranks), &text);
}

fendrel::FinishBlockController& BuildFinishWall(engine::BuildContext& ctx, engine::GameObject& root,
                                                int32_t rows, float multiplier) {
    std::vector<fendrel::FinishBlock*> blocks;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < kFinishColumns; ++column) {
            // Centres the columns on the root: five of them at spacing 4 give -8, -4, 0, 4 and 8.
            // Blocks 3.8 wide leave gaps of 0.2.
            const float x = (static_cast<float>(column) - static_cast<float>(kFinishColumns - 1) * 0.5f) *
                            kFinishColumnSpacing;
            engine::GameObject& go = art::Part(ctx, "FinishBlock", root.GetTransform(),
                                               {x, 0, static_cast<float>(row) * kFinishRowSpacing});
            BuildFinishBlock(ctx, go);
            // Blocks are stored row by row, so the one at row 2, column 3 has index 13. Swapping
            // the loops would break the match with the counts passed below.
            blocks.push_back(go.GetComponent<fendrel::FinishBlock>());
        }
    }
    auto& controller = ctx.Add<fendrel::FinishBlockController>(root);
    controller.SetWall(std::move(blocks), kFinishColumns, rows, WallCurve(), multiplier);
    return controller;
}

engine::PrefabBuilder FinishGateBuilder(float width) {
    return [width](engine::BuildContext& ctx, engine::GameObject& root) {
        auto& collider = art::AddLevelTrigger(ctx, root, {width, kGateHeight, 1.0f}, {0, 0, 0});
        static const auto black = art::Lit("#111111");
        static const auto white = art::Lit("#FFFFFF");
        const auto box = engine::Primitives::Box(Vector3::One());
        // The gate is made of whole boxes, so a fractional width is rounded for the art while the
        // trigger keeps the exact value. Width 22 puts the box centres from -10.5 to 10.5.
        const int across = static_cast<int>(std::lround(width));
        const int up = kGateBoxesUp;
        const float left = -static_cast<float>(across) * 0.5f + 0.5f;
        // The two posts, two boxes thick, and the two-box top bar, checkered.
        for (int y = 0; y < up; ++y) {
            for (int k = 0; k < 2; ++k) {
                for (int side = 0; side < 2; ++side) {
                    // Counts inwards from each end: for 22 boxes the posts take columns 0 and 1,
                    // and 21 and 20.
                    const int x = side == 0 ? k : across - 1 - k;
                    art::Shape(ctx, "Box", root.GetTransform(),
                               {left + static_cast<float>(x), kGround + 0.5f + static_cast<float>(y), 0}, box,
                               (x + y) % 2 == 0 ? black : white);
                }
            }
        }
        // The bar spans the columns between the posts, 2 to 19 for a width of 22. Its rows go on
        // counting from the posts' height, so the same parity test carries the checker pattern
        // across the join.
        for (int x = 2; x < across - 2; ++x) {
            for (int k = 0; k < 2; ++k) {
                const int y = up + k;
                art::Shape(ctx, "Box", root.GetTransform(),
                           {left + static_cast<float>(x), kGround + 0.5f + static_cast<float>(y), 0}, box,
                           (x + y) % 2 == 0 ? black : white);
            }
        }
        ctx.Add<fendrel::FinishGate>(root).SetCollider(&collider);
    };
}

engine::PrefabBuilder FinishZoneBuilder(float width) {
    return [width](engine::BuildContext& ctx, engine::GameObject& root) {
        auto& collider = art::AddLevelTrigger(ctx, root, {width, kGateHeight, 1.0f}, {0, 0, 0});
        // The zone spans the track 30 u short of the wall, in the middle of the stretch where the
        // guns first reach the wall: on a layer bullets hit it would eat every shot until the
        // aircraft crossed it. The aircraft's trigger still meets it on this layer.
        root.SetLayer(engine::LayerMask::kIgnoreRaycastLayer);
        static const auto white = art::Lit("#FFFFFF");
        const auto stripe = engine::Primitives::Box({width, 0.05f, 1.2f});
        // Stripes 1.2 deep at -2.4, 0 and 2.4 leave gaps as deep as themselves. They lie just
        // above the ground, so they do not flicker against it.
        for (int i = 0; i < 3; ++i) {
            art::Shape(ctx, "Stripe", root.GetTransform(),
                       {0, kGround + 0.05f, static_cast<float>(i) * 2.4f - 2.4f}, stripe, white);
        }
        ctx.Add<fendrel::FinishZoneTrigger>(root).SetCollider(&collider);
    };
}

// The wall gets no key here; it is built by a direct call, which also gives back its controller.
void RegisterFinishPrefabs() {
    engine::PrefabRegistry::Register("finish_block", &BuildFinishBlock);
    engine::PrefabRegistry::Register("finish_gate", FinishGateBuilder());
    engine::PrefabRegistry::Register("finish_zone", FinishZoneBuilder());
}

}  // namespace content
