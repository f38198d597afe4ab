/*
 * Builds the skill tiles and sorts them into the unlocked and locked groups. Initialize refreshes
 * the unlocking state, creates and initializes a tile per settings entry, rebuilds the layouts and
 * then listens for unlocks. On each unlock the existing tiles are regrouped, not created again.
 */
#include "game/Scripts/UI/SkillViewSystem/SkillSelectionView.h"

#include "engine/core/Log.h"
#include "game/Scripts/Data/SkillsData/SkillData.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/SkillViewSystem/SkillViewButton.h"

namespace fendrel {

void SkillSelectionView::Initialize(IUIManager& uiManager, ISkillInitializer& skillInitializer,
                                    ISaveLoadService&, IInventory& mainInventory,
                                    IHapticsService* hapticsService) {
    // Dropped first, so that an unlock raised while the list is being rebuilt doesn't regroup the
    // old tiles.
    _unlocked = {};
    _uiManager = &uiManager;
    _skillInitializer = &skillInitializer;
    // Runs before the loop reads IsUnlocked, so the tiles are placed by the state it leaves
    // behind.
    skillInitializer.UpdateUnlocking();

    _skillViewButtons.clear();
    if (_parts.skillViewButton == nullptr) {
        engine::Log::Error("Error. SkillSelectionView has no tile template");
        return;
    }
    for (const SkillSettings* settings : skillInitializer.SkillSettingsList()) {
        if (settings == nullptr) {
            continue;
        }
        SkillData* data = skillInitializer.GetSkillData(settings->Id());
        // A skill without a record still gets a tile, placed in the locked group.
        engine::ui::RectTransform* parent = data != nullptr && data->IsUnlocked
                                                ? _parts.unlockedContentRect.Get()
                                                : _parts.lockedContentRect.Get();
        // The tile is created without injection; its services are handed over by its Initialize
        // below.
        engine::GameObject& tileObject = _parts.skillViewButton->InstantiateWithoutInjection(parent);
        SkillViewButton* tile = tileObject.GetComponent<SkillViewButton>();
        if (tile == nullptr) {
            // The stray object is destroyed and the loop goes on, so one bad tile doesn't stop the
            // rest.
            engine::Log::Error("Error. The skill tile template has no SkillViewButton");
            engine::Destroy(tileObject);
            continue;
        }
        tile->Initialize(uiManager, skillInitializer, data, mainInventory, hapticsService);
        _skillViewButtons.emplace_back(tile);
    }
    cardview::RebuildLayouts(
        {_parts.contentRect.Get(), _parts.unlockedContentRect.Get(), _parts.lockedContentRect.Get()});
    _unlocked = skillInitializer.OnUnlock().Subscribe([this] { Unlocked(); });
}

SkillViewButton* SkillSelectionView::GetSkillViewButton(const std::string& skillId) const {
    return cardview::FindTile(_skillViewButtons, skillId);
}

void SkillSelectionView::Unlocked() {
    // Regrouping comes first, because the layouts must be rebuilt for the parents the tiles have
    // now.
    cardview::RegroupTiles(_skillViewButtons, _parts.unlockedContentRect.Get(),
                           _parts.lockedContentRect.Get());
    cardview::RebuildLayouts(
        {_parts.contentRect.Get(), _parts.unlockedContentRect.Get(), _parts.lockedContentRect.Get()});
}

}  // namespace fendrel
