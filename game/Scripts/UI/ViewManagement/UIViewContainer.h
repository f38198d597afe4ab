#pragma once
#include "engine/assets/AssetReference.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/GameObject.h"
#include "game/Scripts/UI/ViewManagement/UIName.h"
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

namespace fendrel {

// The catalogue entries of the views that are loaded by class, keyed by their UIName.
class UIViewContainer final : public engine::SettingsAsset {
public:
    // The entry, or an unset reference (with an error in the log) when the name has none.
    engine::AssetReference GetAssetReference(UIName uiName) const;

    const SerializableDictionary<UIName, engine::AssetReference>& UIAssetReferences() const {
        return _uiAssetReferences;
    }
    void SetUIAssetReferences(SerializableDictionary<UIName, engine::AssetReference> references) {
        _uiAssetReferences = std::move(references);
    }

    // Whether the template root carries the view the name stands for (a component of that class).
    static bool IsViewOf(const engine::GameObject& root, UIName uiName);

    // Every entry names a catalogue entry, once.
    void Validate(engine::ValidationContext& context) const override;

private:
    SerializableDictionary<UIName, engine::AssetReference> _uiAssetReferences;
    ENGINE_SETTINGS_FIELDS(UIViewContainer, _uiAssetReferences)
};

}  // namespace fendrel
