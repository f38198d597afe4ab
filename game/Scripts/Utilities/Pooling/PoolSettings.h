#pragma once
#include "engine/assets/AssetReference.h"
#include "engine/assets/FieldVisitor.h"

#include <cstdint>
#include <utility>

namespace fendrel {

// One template to make ahead of time, and how many of it. The template is named by its catalogue key.
class PoolSettings {
public:
    PoolSettings() = default;
    PoolSettings(engine::AssetReference originalPrefab, int32_t initialAmount)
        : _originalPrefab(std::move(originalPrefab)), _initialAmount(initialAmount) {}

    const engine::AssetReference& OriginalPrefab() const { return _originalPrefab; }
    void SetOriginalPrefab(engine::AssetReference originalPrefab) {
        _originalPrefab = std::move(originalPrefab);
    }
    int32_t InitialAmount() const { return _initialAmount; }

private:
    engine::AssetReference _originalPrefab;
    int32_t _initialAmount = 0;
    ENGINE_SETTINGS_FIELDS(PoolSettings, _originalPrefab, _initialAmount)
};

}  // namespace fendrel
