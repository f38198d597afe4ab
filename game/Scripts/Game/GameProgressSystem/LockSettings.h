#pragma once
#include "engine/assets/SettingsAsset.h"

#include <cstdint>
#include <string>

namespace fendrel {

struct ProgressData;

// When a menu feature opens: never ("Coming Soon!"), at a global level, at a chapter, or at a
// mission of the first chapter. The first rule set wins, in that order, for the test and the text.
class LockSettings final : public engine::SettingsAsset {
public:
    bool LockCompletely() const { return _lockCompletely; }
    int32_t Level() const { return _level; }
    int32_t Mission() const { return _mission; }
    int32_t Chapter() const { return _chapter; }
    std::string Description() const { return GetDescription(); }

    std::string GetDescription() const;
    // Whether the feature is still locked at this progress. A mission rule holds only in the first
    // chapter: from chapter 2 on every mission counts as reached.
    bool IsLocked(const ProgressData& progress) const;

private:
    bool _lockCompletely = false;
    int32_t _level = 0;
    int32_t _mission = 0;
    int32_t _chapter = 0;
    std::string _description;
    ENGINE_SETTINGS_FIELDS(LockSettings, _lockCompletely, _level, _mission, _chapter, _description)
};

}  // namespace fendrel
