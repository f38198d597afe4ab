#pragma once
// The tutorial overlay: its own canvas over every pop-up, a dim with the hole, the tap button in
// the hole and the pointing hand. It starts hidden; a tutorial step shows it.
#include "engine/di/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace content {

// The pointing hand (the glyph, white on a dark outline) with its fingertip on `anchor`'s
// centre, bobbing. It catches no taps.
engine::ui::RectTransform& AddPointingHand(engine::BuildContext& ctx, engine::ui::RectTransform& anchor);

void BuildTutorialOverlay(engine::BuildContext& ctx, engine::GameObject& root);
// Its root is a UI rectangle (the canvas sits on it).
engine::GameObject& CreateTutorialOverlayRoot(engine::BuildContext& ctx, std::string name,
                                              engine::Transform* parent);
const engine::Prefab& TutorialOverlayPrefab();

// The game's tutorials in priority order under their manager, with the overlay and the hints the
// listening steps show. The one-button steps' targets live in the scene: WireTutorialTargets sets
// them once the prefab is placed.
void BuildTutorials(engine::BuildContext& ctx, engine::GameObject& root);
struct TutorialTargets {
    engine::ui::Button* claim = nullptr;
    engine::ui::Button* aircraftTab = nullptr;
    engine::ui::Button* skillTab = nullptr;
    engine::ui::Button* homeTab = nullptr;
};
void WireTutorialTargets(engine::GameObject& tutorials, const TutorialTargets& targets);

// The tutorials' builder and their load-time rules (save indices within the steps, unique ids).
void RegisterTutorialPrefabs();

}  // namespace content
