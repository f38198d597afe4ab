#pragma once
#include "engine/assets/SettingsAsset.h"

namespace fendrel {

// A marker asset without fields.
class CompleteMission final : public engine::SettingsAsset {
public:
    ENGINE_SETTINGS_FIELDS(CompleteMission)
};

}  // namespace fendrel
