// The view container's table is checked at load: its keys are UINames and each value names a view
// template of the catalogue; a problem names the file, the field and the rule.
#include "tests/game/Support/ContentFolder.h"

#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ViewsCase {
    const char* name;
    const char* table;  // the _uiAssetReferences pairs
    const char* field;  // where the message points; empty when the table is valid
    const char* rule;
};

class UIViewsAtLoad : public ::testing::TestWithParam<ViewsCase> {
protected:
    UIViewsAtLoad() {
        engine::PrefabRegistry::Register("test_view", [](engine::BuildContext&, engine::GameObject&) {});
    }
    ~UIViewsAtLoad() override { engine::PrefabRegistry::Unregister("test_view"); }

    engine::Engine engine;
    content_test::ContentFolder content;
};

TEST_P(UIViewsAtLoad, RefusesWhatTheUIManagerCouldNotLoad) {
    const ViewsCase& c = GetParam();
    content.AddSettings("item_x", R"({"$type": "InventoryItem", "_id": "item_x"})");
    content.AddPrefab("ui_loading", "test_view");
    content.AddSettings(
        "ui_views", std::string(R"({"$type": "UIViewContainer", "_uiAssetReferences": )") + c.table + "}");
    const engine::ValidationReport report = content.Validate();
    const std::string text = report.ToString();
    if (std::string(c.field).empty()) {
        EXPECT_TRUE(report.Ok()) << text;
        return;
    }
    EXPECT_NE(text.find(std::string("settings/ui_views.json: UIViewContainer 'ui_views': ") + c.field + ": " +
                        c.rule),
              std::string::npos)
        << text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, UIViewsAtLoad, ::testing::Values(
    ViewsCase{"AViewTemplate", R"([{"Key": "LoadingScreen", "Value": "ui_loading"}])", "", ""},
    ViewsCase{"NotAUIName", R"([{"Key": "ShopScreen", "Value": "ui_loading"}])",
              "_uiAssetReferences[0].Key", R"(unknown UIName "ShopScreen")"},
    ViewsCase{"ASettingsAsset", R"([{"Key": "LoadingScreen", "Value": "item_x"}])",
              "_uiAssetReferences.LoadingScreen", "names a view template in the catalogue ('item_x' is a settings asset)"},
    ViewsCase{"NoSuchEntry", R"([{"Key": "AircraftScreen", "Value": "ui_nowhere"}])",
              "_uiAssetReferences.AircraftScreen", "names a view template in the catalogue ('ui_nowhere' is not in it)"},
    ViewsCase{"ListedTwice", R"([{"Key": "LoadingScreen", "Value": "ui_loading"}, {"Key": "LoadingScreen", "Value": "ui_loading"}])",
              "_uiAssetReferences", "each view is listed once"}),
    [](const ::testing::TestParamInfo<ViewsCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
