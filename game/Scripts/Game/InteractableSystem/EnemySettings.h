#pragma once
// The templates of the battle enemies a battle gate can release.
#include "engine/assets/AssetReference.h"
#include "engine/assets/SettingsAsset.h"

#include <vector>

namespace fendrel {

class EnemySettings final : public engine::SettingsAsset {
public:
    EnemySettings() = default;
    explicit EnemySettings(std::vector<engine::AssetReference> references)
        : _references(std::move(references)) {}

    // The entry at `index`, clamped into the list; an empty reference when the list is empty.
    engine::AssetReference GetEnemyReference(int index) const;
    const std::vector<engine::AssetReference>& References() const { return _references; }

    void Validate(engine::ValidationContext& context) const override;

private:
    std::vector<engine::AssetReference> _references;
    ENGINE_SETTINGS_FIELDS(EnemySettings, _references)
};

}  // namespace fendrel
