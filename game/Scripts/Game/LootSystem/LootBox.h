/*
 * Holds the settings of one loot box and gives read-only access to them. The fields are private
 * and named in the ENGINE_SETTINGS_FIELDS list, and Validate checks the id and the containers, but
 * not the icon or the model reference.
 */
#pragma once
#include "engine/assets/AssetReference.h"
#include "game/Scripts/Game/LootSystem/LootContainer.h"
#include "game/Scripts/Game/LootSystem/LootItem.h"
#include "game/Scripts/Game/LootSystem/Rarity.h"
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

#include <string>

namespace fendrel {

// A loot box: its 3D model and, per rarity, the container it pays.
class LootBox final : public LootItem {
public:
    const std::string& Id() const override { return _id; }
    const engine::ui::Sprite* Icon() const override { return _icon.get(); }
    const engine::AssetReference& AssetReference() const { return _assetReference; }
    const SerializableDictionary<Rarity, const LootContainer*>& LootItems() const { return _lootItems; }

    // Every rarity has a container.
    void Validate(engine::ValidationContext& context) const override;

private:
    std::string _id;
    engine::ui::SpritePtr _icon;
    engine::AssetReference _assetReference;
    // Holds plain pointers that this class never deletes, so the containers have to outlive the
    // box.
    SerializableDictionary<Rarity, const LootContainer*> _lootItems;
    ENGINE_SETTINGS_FIELDS(LootBox, _id, _icon, _assetReference, _lootItems)
};

}  // namespace fendrel
