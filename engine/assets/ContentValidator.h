#pragma once
// ContentValidator: checks a whole content folder before the game starts. It reads every settings
// asset of the catalogue and runs its rules (SettingsAsset::Validate), builds every JSON layout's
// template, and checks that each prefab, scene and project builder the manifest names is
// registered. Each problem names the file and the field or rule:
//   "settings/daily_main.json: DailyRewardSettings 'daily_main': _rewards: keys must ascend"
// The app refuses to start when the report is not Ok (it prints ToString()). Layouts are built
// only while an Engine is current.
#include "engine/assets/Catalogue.h"

#include <string>
#include <vector>

namespace engine {

struct ValidationReport {
    std::vector<std::string> problems;  // one line each (a multi-line load error gives several)
    int assetsChecked = 0;

    bool Ok() const { return problems.empty(); }
    std::string ToString() const;
};

class ContentValidator {
public:
    explicit ContentValidator(const Catalogue& catalogue) : _catalogue(catalogue) {}
    ValidationReport ValidateAll();
    // Every asset reference of the settings names a template of the catalogue (see
    // AssetReferenceCheck.h); assets that do not load are left to ValidateAll. A whole game's content
    // passes both; a test's partial catalogue may leave templates out.
    ValidationReport ValidateAssetReferences();

private:
    const Catalogue& _catalogue;
};

}  // namespace engine
