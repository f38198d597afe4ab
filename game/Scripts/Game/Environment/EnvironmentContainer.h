#pragma once
// The level templates: each mission's levels in play order, the introductory tutorial level and the
// level to fall back on.
#include "engine/assets/AssetReference.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SettingsAsset.h"
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

#include <cstdint>
#include <vector>

namespace fendrel {

class EnvironmentContainer final : public engine::SettingsAsset {
public:
    using MissionReferences = SerializableDictionary<int32_t, std::vector<engine::AssetReference>>;

    EnvironmentContainer() = default;
    EnvironmentContainer(MissionReferences missionReferences, engine::AssetReference tutorialReference,
                         engine::AssetReference defaultReference)
        : _missionReferences(std::move(missionReferences)),
          _tutorialReference(std::move(tutorialReference)),
          _defaultReference(std::move(defaultReference)) {}

    const engine::AssetReference& TutorialReference() const { return _tutorialReference; }
    const engine::AssetReference& DefaultReference() const { return _defaultReference; }
    const MissionReferences& Missions() const { return _missionReferences; }

    // The level for the counters. The first mission of every chapter after the first plays the
    // second mission's levels; a mission past the largest key plays the largest key's; any other
    // missing mission plays the default level.
    const engine::AssetReference& GetMissionAssetReference(int32_t chapter, int32_t mission,
                                                           int32_t level) const;
    // Where `level` falls in a list of `count` levels: levels 1..count in order, later ones cycling
    // from the fourth entry to the last. A level of 0 or below plays the first entry; a list of
    // three or fewer, asked past its end, plays its last; an empty list has no entry (-1).
    static int32_t LevelIndex(int32_t level, int32_t count);

    void Validate(engine::ValidationContext& context) const override;

private:
    const engine::AssetReference& FromList(const std::vector<engine::AssetReference>& levels,
                                           int32_t level) const;

    MissionReferences _missionReferences;
    engine::AssetReference _tutorialReference;
    engine::AssetReference _defaultReference;
    ENGINE_SETTINGS_FIELDS(EnvironmentContainer, _missionReferences, _tutorialReference, _defaultReference)
};

}  // namespace fendrel
