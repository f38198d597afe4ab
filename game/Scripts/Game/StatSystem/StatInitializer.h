#pragma once
// The project-wide stats of a level. Every rebuild makes them anew from the equipped aircraft's
// card at its level and from the game upgrades, and replaces the previous stats (with whatever the
// level's objects had changed); the rebuild runs after every aircraft or upgrade change. Nothing
// here is saved.
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Scripts/Game/StatSystem/IStatInitializer.h"
#include "game/Scripts/Game/StatSystem/Stat.h"
#include "game/Scripts/Utilities/UpgradesSystem/Progressions/Progression.h"

#include <map>
#include <memory>
#include <string>

namespace fendrel {

class AircraftCardUpgrade;
class GameUpgradeSettings;
class IAircraftInitializer;
class IChapterManager;
class IGameUpgradeInitializer;
class ISaveLoadService;

class StatInitializer final : public engine::Component, public IStatInitializer {
public:
    void Construct(ISaveLoadService& saveLoadService, IGameUpgradeInitializer& gameUpgradeInitializer,
                   IAircraftInitializer& aircraftInitializer, IChapterManager& chapterManager);

    // Scene data: the extra weapon levels granted by chapter and by mission.
    void SetWeaponLevelProgressions(const Progression* chapter, const Progression* mission) {
        _chapterWeaponLevelProgression = chapter;
        _missionWeaponLevelProgression = mission;
    }

    engine::Event<StatId>& OnStatChanged() override { return _onStatChanged; }
    engine::Event<>& OnInitialized() override { return _onInitialized; }

    void Initialize() override;
    float GetStatValue(StatId id) const override;
    float GetUpgradeValue(StatId id, int32_t level) const override;
    int32_t GetUpgradeLevel(StatId id) const override;
    void AddStatModifier(StatId id, std::shared_ptr<StatModifier> modifier) override;
    void ReserveStatModifiers(StatId id, size_t count) override;
    void AddStatValue(StatId id, float value, float progress) override;
    void SetStatValue(StatId id, float value, float progress) override;
    std::shared_ptr<Stat> GetStat(StatId id) override;
    int32_t CalculateWeaponProgressionLevel() const override;

private:
    // Completed capacity levels and the value left toward the next one.
    struct CapacityProgress {
        float levels = 0.0f;
        float progress = 0.0f;
    };

    void Awake() override;
    void OnDestroy() override;

    void OnGameUpgrade(const std::string& id);
    void UpdatePowerStat();
    // The equipped aircraft's card and level; null (logged when `log`) without a record or settings.
    const AircraftCardUpgrade* EquippedCard(int32_t& level, bool log) const;
    const GameUpgradeSettings* UpgradeFor(StatId id) const;
    int32_t SavedLevel(const GameUpgradeSettings& upgrade) const;
    // The weapon upgrade's value at its level with the chapter and mission bonus; 0 without one.
    float WeaponValue() const;
    CapacityProgress CalculateCapacityProgress(const GameUpgradeSettings& upgrade) const;

    const Progression* _chapterWeaponLevelProgression = nullptr;
    const Progression* _missionWeaponLevelProgression = nullptr;
    engine::Event<StatId> _onStatChanged;
    engine::Event<> _onInitialized;
    ISaveLoadService* _saveLoadService = nullptr;
    IGameUpgradeInitializer* _gameUpgradeInitializer = nullptr;
    IAircraftInitializer* _aircraftInitializer = nullptr;
    IChapterManager* _chapterManager = nullptr;
    std::string _selectedAircraftId;
    std::map<StatId, std::shared_ptr<Stat>> _stats;
    engine::Subscription _gameUpgraded;
    engine::Subscription _aircraftEquipped;
    engine::Subscription _aircraftUpgraded;

    ENGINE_SETTINGS_FIELDS(StatInitializer, _chapterWeaponLevelProgression, _missionWeaponLevelProgression)
};

}  // namespace fendrel
