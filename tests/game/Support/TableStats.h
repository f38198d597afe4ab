/*
 * Keeps stats in plain containers: a test writes values through SetStatValue or straight into the
 * map, and the level reads them back. SetStatValue tells listeners, while a direct edit of the map
 * raises nothing. Modifiers and added amounts are only recorded, so neither changes what
 * GetStatValue returns.
 */
#pragma once
// The stats a level reads, from a table a test fills; setting one raises the stat's change.
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/StatSystem/StatModifier.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace fendreltest {

class TableStats final : public fendrel::IStatInitializer {
public:
    engine::Event<fendrel::StatId>& OnStatChanged() override { return changed; }
    engine::Event<>& OnInitialized() override { return initialized; }
    void Initialize() override {}
    float GetStatValue(fendrel::StatId id) const override {
        const auto it = values.find(id);
        // A stat missing from the table reads as 0.
        return it == values.end() ? 0.0f : it->second;
    }
    float GetUpgradeValue(fendrel::StatId id, int32_t) const override { return GetStatValue(id); }
    int32_t GetUpgradeLevel(fendrel::StatId) const override { return 1; }
    void AddStatModifier(fendrel::StatId id, std::shared_ptr<fendrel::StatModifier> m) override {
        // Copies the modifier, so later changes to the shared object do not show in the record;
        // the pointer must not be null.
        modifiers.emplace_back(id, *m);
    }
    void AddStatValue(fendrel::StatId id, float value, float progress) override {
        added.push_back({id, value, progress});
    }
    void SetStatValue(fendrel::StatId id, float value, float) override {
        values[id] = value;
        // Raised after the store, so a listener that reads the stat here gets the new value.
        changed.Invoke(id);
    }
    std::shared_ptr<fendrel::Stat> GetStat(fendrel::StatId) override { return nullptr; }
    int32_t CalculateWeaponProgressionLevel() const override { return 0; }

    std::map<fendrel::StatId, float> values;
    std::vector<std::pair<fendrel::StatId, fendrel::StatModifier>> modifiers;
    struct Added {
        fendrel::StatId id;
        float value;
        float progress;
    };
    std::vector<Added> added;
    engine::Event<fendrel::StatId> changed;
    engine::Event<> initialized;
};

}  // namespace fendreltest
