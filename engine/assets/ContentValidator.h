#pragma once
// ContentValidator: checks a whole content folder before the game starts. It reads every settings
// asset of the catalogue and runs its rules (SettingsAsset::Validate), builds every JSON layout's
// template, checks that each prefab, scene and project builder the manifest names is registered,
// and then runs the whole-content rules (ContentRules) over everything that loaded. Each problem
// names the file and the field or rule:
//   "settings/daily_main.json: DailyRewardSettings 'daily_main': _rewards: keys must ascend"
// The report lists each problem once, the files that cannot be read or parsed first (whatever
// else fails because of them follows from them). The app refuses to start when the report is not
// Ok (it prints ToString()). Layouts are built only while an Engine is current.
#include "engine/assets/Catalogue.h"
#include "engine/assets/SettingsAsset.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

struct ValidationReport {
    std::vector<std::string> problems;  // one line each (a multi-line load error gives several)
    int assetsChecked = 0;

    bool Ok() const { return problems.empty(); }
    std::string ToString() const;
};

// What a whole-content rule sees: the catalogue and every asset that loaded without problems.
class ContentView {
public:
    struct Asset {
        const SettingsAsset* asset;
        std::string file;  // "settings/items.json#item_coin"
    };
    struct Layout {
        std::string key;
        std::string file;
        const GameObject* root;  // the built template
    };

    ContentView(const Catalogue& catalogue, std::vector<std::string>& problems)
        : _catalogue(catalogue), _problems(problems) {}

    const Catalogue& GetCatalogue() const { return _catalogue; }
    const std::vector<Asset>& Assets() const { return _assets; }
    const std::vector<Layout>& Layouts() const { return _layouts; }
    // The settings assets of type T (inline ones included), in key order.
    template <class T>
    std::vector<const T*> All() const {
        std::vector<const T*> found;
        for (const Asset& a : _assets) {
            if (const T* t = dynamic_cast<const T*>(a.asset)) {
                found.push_back(t);
            }
        }
        return found;
    }
    // Records violations against one asset, worded like its own rules.
    ValidationContext For(const SettingsAsset& asset) const;
    // Records a violation of the content as a whole ("manifest.json: ..." or "<file>: ...").
    void Fail(std::string problem) const { _problems.push_back(std::move(problem)); }

private:
    friend class ContentValidator;
    const Catalogue& _catalogue;
    std::vector<std::string>& _problems;
    std::vector<Asset> _assets;
    std::vector<Layout> _layouts;
};

// Rules that span several assets. A rule comes with the types it reads: register it beside them.
class ContentRules {
public:
    using Rule = void (*)(const ContentView& content);
    // Registering a name again replaces its rule.
    static void Register(std::string name, Rule rule);
    static void Unregister(std::string_view name);
    // By name.
    static std::vector<Rule> All();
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
