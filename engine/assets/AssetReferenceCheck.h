#pragma once
// Checks that every asset reference a settings asset holds (its own fields, nested records and
// lists, inline objects) names a template of the catalogue: a prefab builder or a JSON layout. A
// dangling reference would otherwise surface only when something loads it, mid-game. Unset
// references are allowed (optional fields), and so are the references of an asset that names its
// templates ahead (SettingsAsset::NamesTemplatesAhead).
#include "engine/assets/Catalogue.h"

#include <string>
#include <vector>

namespace engine {

class SettingsAsset;

// One line per problem: "<where>: <field path>: names '<key>', <why>".
void CheckAssetReferences(SettingsAsset& asset, const std::string& where, const Catalogue& catalogue,
                          std::vector<std::string>& problems);

}  // namespace engine
