/*
 * Paints the ground and the accents in the saved chapter's colours, once, when the object awakes.
 * The save service and the parts must be set before that; without the service or any looks, the
 * materials stay as they are.
 */
#include "game/Scripts/Game/Environment/LevelWorld.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Scripts/Data/PersistentData.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

#include <algorithm>

namespace fendrel {

void LevelWorld::Construct(ISaveLoadService& saveLoadService) {
    _saveLoadService = &saveLoadService;
}

const LevelWorld::ChapterLook* LevelWorld::LookOf(int chapter) const {
    if (_looks.empty()) {
        return nullptr;
    }
    // Chapters count from 1, indices from 0: with 3 looks chapter 2 gives index 1, chapter 7 gives
    // 2 and chapter 0 gives 0. The empty list must be ruled out first, as clamp needs an upper
    // bound of at least 1.
    const int index = std::clamp(chapter, 1, static_cast<int>(_looks.size())) - 1;
    return &_looks[static_cast<size_t>(index)];
}

void LevelWorld::Awake() {
    if (_saveLoadService == nullptr) {
        return;
    }
    const ChapterLook* look = LookOf(_saveLoadService->PersistentData().ProgressData.Chapter);
    if (look == nullptr) {
        return;
    }
    // Materials of this instance only: the template keeps its own.
    const auto paint = [](engine::MeshRenderer* renderer, engine::Color colour) {
        if (renderer == nullptr || renderer->SharedMaterial() == nullptr) {
            return;
        }
        std::shared_ptr<engine::Material> material = renderer->SharedMaterial()->Clone();
        material->SetMainColor(colour);
        renderer->SetSharedMaterial(std::move(material));
    };
    paint(_ground.Get(), look->ground);
    paint(_accents.Get(), look->accent);
}

}  // namespace fendrel
