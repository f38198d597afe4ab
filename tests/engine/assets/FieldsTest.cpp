/*
 * Checks how JSON members become fields of settings objects, how references between assets are
 * followed, and what the validator reports for bad content. The loading tests go through the asset
 * service, where a first load needs a frame before its result can be read. The validator tests
 * write a manifest and its files, open them, and pass the service's catalogue to ContentValidator
 * without loading through the service. Builder registrations are shared beyond one fixture, so the
 * tests that add them also remove them.
 */
#include "AssetsFixture.h"

#include "engine/assets/ContentValidator.h"
#include "engine/assets/Registries.h"

#include <gmock/gmock.h>

namespace engine::testing {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class Fields : public AssetsFixture {
protected:
    Fields() {
        // The part after '#' picks one member of the file's top-level object, so prog_shared comes
        // from inside progressions.json instead of being the whole file.
        Write("manifest.json", R"({"settings": {
            "daily_full": "settings/daily_full.json",
            "daily_empty": "settings/daily_empty.json",
            "prog_shared": "settings/progressions.json#prog_shared",
            "daily_typo": "settings/daily_typo.json"
        }})");
        // The second reward leaves out _boxes, and the progression is written inline, while _next
        // is a key naming another asset. The tests below rely on each of these forms.
        Write("settings/daily_full.json", R"({
            "$type": "DailyRewardSettings",
            "_rewards": [ {"Key": 3, "Value": {"_boxes": 2, "_rarity": "Rare"}},
                          {"Key": 6, "Value": {"_rarity": "Epic"}} ],
            "_title": "Full",
            "_tint": "#FF000080",
            "_offset": [4, 5, 6],
            "_curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
            "_box": "box_supply",
            "_progression": {"$type": "LinearProgression", "_a": 2, "_b": 1,
                             "_valueForLevels": [{"Key": 3, "Value": 10}]},
            "_next": "daily_empty"
        })");
        Write("settings/daily_empty.json",
              R"({"$type": "DailyRewardSettings", "_progression": "prog_shared"})");
        Write("settings/progressions.json", R"({"prog_shared": {"$type": "LinearProgression", "_a": 1}})");
        Write("settings/daily_typo.json", R"({"$type": "DailyRewardSettings", "_multipler": 2,
            "_rewards": [{"Key": 1, "Value": {"_rarity": "Legendary"}}]})");
        // Opening succeeds even though daily_typo has bad fields. Its errors come out when that
        // asset is loaded.
        Open();
    }

    // Each call takes one more reference to the key and does not give it back, which matters to
    // tests that count references. The frame lets a first load finish, and a cached one is already
    // complete.
    template <class T>
    T* LoadNow(const std::string& key) {
        Task<T*> t = assets.LoadAsset<T>(AssetReference(key));
        Frame();
        return t.Result();
    }
};

TEST_F(Fields, FieldsAreReadByTheirNames) {
    DailyRewardSettings* s = LoadNow<DailyRewardSettings>("daily_full");
    ASSERT_EQ(s->Rewards().size(), 2u);
    EXPECT_EQ(s->Rewards()[0].first, 3);
    EXPECT_EQ(s->Rewards()[0].second._boxes, 2);
    EXPECT_EQ(s->Rewards()[0].second._rarity, Rarity::Rare);  // enums by name
    EXPECT_EQ(s->Rewards()[1].second._boxes, 1);              // nested default kept
    EXPECT_EQ(s->Rewards()[1].second._rarity, Rarity::Epic);
    EXPECT_EQ(s->Title(), "Full");
    // The last two hex digits are alpha: 0x80 is 128, hence 128/255 and not exactly one half.
    EXPECT_EQ(s->Tint(), Color(1, 0, 0, 128.f / 255.f));
    EXPECT_EQ(s->Offset(), (Vector3{4, 5, 6}));
    EXPECT_FLOAT_EQ(s->Curve().Evaluate(1), 2);
    EXPECT_EQ(s->Box().RuntimeKey(), "box_supply");
}

// daily_empty sets only _progression, so the values checked here are the initialisers of the
// class. An unset reference is reported as having no valid key.
TEST_F(Fields, MissingFieldsKeepTheirCodeDefaults) {
    DailyRewardSettings* s = LoadNow<DailyRewardSettings>("daily_empty");
    EXPECT_FLOAT_EQ(s->Multiplier(), 1.5f);
    EXPECT_EQ(s->Title(), "Daily");
    EXPECT_EQ(s->Offset(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(s->Rewards().empty());
    EXPECT_FALSE(s->Box().RuntimeKeyIsValid());
}

TEST_F(Fields, TypeNamesPickThePolymorphicKind) {
    DailyRewardSettings* s = LoadNow<DailyRewardSettings>("daily_full");
    auto* inlined = dynamic_cast<const LinearProgression*>(s->GetProgression());
    ASSERT_NE(inlined, nullptr);
    // The inline _valueForLevels pairs level 3 with 10, yet ValueAt(3) follows _a and _b and gives
    // 7. The list is checked separately below.
    EXPECT_FLOAT_EQ(inlined->ValueAt(3), 7);          // 2 * 3 + 1
    ASSERT_EQ(inlined->ValueForLevels().size(), 1u);  // the base class's fields too
    EXPECT_FLOAT_EQ(inlined->ValueForLevels()[0].second, 10);

    // A key names the catalogue's one object, the same one a load of that key gives.
    const DailyRewardSettings* next = s->Next();
    // Loading daily_full has already brought in daily_empty as a dependency, so the pointer is
    // usable without a load of its own.
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, LoadNow<DailyRewardSettings>("daily_empty"));
    EXPECT_EQ(next->GetProgression(), LoadNow<Progression>("prog_shared"));
    // The count depends on the LoadNow<Progression> call just above. daily_full adds nothing to
    // it, because its progression is an inline object and not a reference to prog_shared.
    EXPECT_EQ(assets.ReferenceCount(AssetReference("prog_shared")), 2);  // ours and daily_empty's
}

// The file has two mistakes, a misspelt field and an unknown enum name, and one exception carries
// both, so reading goes on after the first problem. The nested one is located by list index and
// member names.
TEST_F(Fields, UnknownNamesAreErrorsWithTheirPlace) {
    Task<DailyRewardSettings*> t = assets.LoadAsset<DailyRewardSettings>(AssetReference("daily_typo"));
    Frame();
    ASSERT_TRUE(t.IsFaulted());
    try {
        t.Result();
    } catch (const AssetError& e) {
        EXPECT_THAT(e.what(),
                    HasSubstr("settings/daily_typo.json: DailyRewardSettings 'daily_typo': unknown field "
                              "'_multipler'"));
        EXPECT_THAT(e.what(),
                    HasSubstr("_rewards[0].Value._rarity: unknown Rarity \"Legendary\" (one of Common, "
                              "Rare, Epic)"));
    }
}

// a and b name each other, so loading has to link the pair without following the cycle forever,
// and one frame is enough for both. Only a was requested, so its single release must also free b
// even though b points back at it.
TEST_F(AssetsFixture, AssetsMayReferToEachOther) {
    Write("manifest.json", R"({"settings": {"a": "a.json", "b": "b.json"}})");
    Write("a.json", R"({"$type": "DailyRewardSettings", "_next": "b"})");
    Write("b.json", R"({"$type": "DailyRewardSettings", "_next": "a"})");
    Open();
    Task<DailyRewardSettings*> t = assets.LoadAsset<DailyRewardSettings>(AssetReference("a"));
    Frame();
    DailyRewardSettings* a = t.Result();
    ASSERT_NE(a->Next(), nullptr);
    // Read before the release below, while both objects are still held.
    EXPECT_EQ(a->Next()->Next(), a);
    assets.Release(AssetReference("a"));
    EXPECT_FALSE(assets.IsLoaded(AssetReference("a")));
    EXPECT_FALSE(assets.IsLoaded(AssetReference("b")));  // its dependency went with it
}

// An enum nested in a class names its values with a friend declaration.
struct Lamp {
    enum class Mode { Off, Steady, Blink };
    // The friend declaration puts the lookup function in the enclosing namespace, where
    // argument-dependent lookup finds it from the enum's type alone.
    friend ENGINE_ENUM_NAMES(Mode, Off, Steady, Blink)
};

TEST(EnumNames, NestedEnumsAreFoundThroughTheirClass) {
    // The null pointer only carries the type that selects the overload. The entries follow
    // declaration order, so index 2 holds Blink with the value 2.
    const EnumNames& names = EngineEnumNames(static_cast<Lamp::Mode*>(nullptr));
    ASSERT_EQ(names.values.size(), 3u);
    EXPECT_STREQ(names.values[2].first, "Blink");
    EXPECT_EQ(names.values[2].second, 2);
}

// One bad asset: the path the manifest gives it, its text, and a part of the single problem
// expected. Two test suites share it and run different validator passes.
struct ValidatorCase {
    const char* file;
    const char* json;
    const char* problem;
};

class ValidatorRefuses : public AssetsFixture, public ::testing::WithParamInterface<ValidatorCase> {};

// The bad file is listed as 'asset' beside a valid 'good', so a case can refer to an existing
// asset of the wrong type. Both are counted as checked even when one cannot be parsed, and the
// exact problem count shows that one mistake does not set off further reports.
TEST_P(ValidatorRefuses, BadContent) {
    const ValidatorCase& c = GetParam();
    Write("manifest.json",
          std::string(R"({"settings": {"good": "good.json", "asset": ")") + c.file + R"("}})");
    // Keys 1 and 2 ascend, so this file passes the rule that the first case breaks with 5 and 2.
    Write("good.json", R"({"$type": "DailyRewardSettings", "_rewards": [{"Key": 1}, {"Key": 2}]})");
    Write(c.file, c.json);
    Open();
    ValidationReport report = ContentValidator(assets.GetCatalogue()).ValidateAll();
    EXPECT_FALSE(report.Ok());
    EXPECT_EQ(report.assetsChecked, 2);
    EXPECT_THAT(report.problems, Contains(HasSubstr(c.problem))) << report.ToString();
    EXPECT_EQ(report.problems.size(), 1u) << report.ToString();
}

// In the broken file the second line is "x": } and the stray brace is its sixth character, hence
// 2:6. A key of 1.5 is refused, not rounded to a whole number.
INSTANTIATE_TEST_SUITE_P(
    Table, ValidatorRefuses,
    ::testing::Values(
        ValidatorCase{"daily.json",
                      R"({"$type": "DailyRewardSettings", "_rewards": [{"Key": 5}, {"Key": 2}]})",
                      "daily.json: DailyRewardSettings 'asset': _rewards: keys must ascend"},
        ValidatorCase{"daily.json", R"({"$type": "DailyRewardSettings", "_multiplier": -1})",
                      "daily.json: DailyRewardSettings 'asset': _multiplier: must be positive"},
        ValidatorCase{"broken.json", "{\"$type\": \"AudioSettings\",\n\"x\": }",
                      "broken.json:2:6: invalid JSON"},
        ValidatorCase{"untyped.json", R"({"_a": 1})", "untyped.json: missing \"$type\""},
        ValidatorCase{"unknown.json", R"({"$type": "NoSuchSettings"})",
                      "unknown settings type 'NoSuchSettings'"},
        ValidatorCase{"ref.json", R"({"$type": "DailyRewardSettings", "_next": "nowhere"})",
                      "_next: unknown asset key 'nowhere'"},
        ValidatorCase{"wrongref.json", R"({"$type": "DailyRewardSettings", "_progression": "good"})",
                      "_progression: 'good' is a DailyRewardSettings, not a"},
        ValidatorCase{"number.json", R"({"$type": "DailyRewardSettings", "_rewards": [{"Key": 1.5}]})",
                      "_rewards[0].Key: expected a whole number"}));

class ReferencesRefused : public AssetsFixture, public ::testing::WithParamInterface<ValidatorCase> {};

// Runs ValidateAssetReferences, the pass that checks what asset references such as _box point at.
// A key missing from the catalogue and a key of the wrong kind get different wording.
TEST_P(ReferencesRefused, NamingTheFileTheFieldAndTheKey) {
    const ValidatorCase& c = GetParam();
    Write("manifest.json",
          std::string(R"({"settings": {"good": "good.json", "asset": ")") + c.file + R"("}})");
    Write("good.json", R"({"$type": "DailyRewardSettings"})");
    Write(c.file, c.json);
    Open();
    ValidationReport report = ContentValidator(assets.GetCatalogue()).ValidateAssetReferences();
    EXPECT_THAT(report.problems, Contains(HasSubstr(c.problem))) << report.ToString();
    EXPECT_EQ(report.problems.size(), 1u) << report.ToString();
}

// Asset references name templates: a dangling one, one that names a settings asset, one in a list.
INSTANTIATE_TEST_SUITE_P(
    Table, ReferencesRefused,
    ::testing::Values(
        ValidatorCase{"box.json", R"({"$type": "DailyRewardSettings", "_box": "tmpl_gone"})",
                      "box.json: DailyRewardSettings 'asset': _box: names 'tmpl_gone', which is "
                      "not in the catalogue"},
        ValidatorCase{"box.json", R"({"$type": "DailyRewardSettings", "_box": "good"})",
                      "_box: names 'good', a settings asset, where a template is expected"}));

// A reference to a template and one left unset are both accepted by both passes. The count of 2
// covers the two settings assets and leaves out the prefab.
TEST_F(AssetsFixture, ValidatorAcceptsAReferenceToATemplateAndAnUnsetOne) {
    Write("manifest.json", R"({"settings": {"named": "named.json", "unset": "unset.json"},
        "prefabs": {"tmpl_box": "box_builder"}})");
    Write("named.json", R"({"$type": "DailyRewardSettings", "_box": "tmpl_box"})");
    Write("unset.json", R"({"$type": "DailyRewardSettings"})");
    // ValidateAll reports a prefab whose builder is not registered, so an empty builder is enough
    // to let this content pass.
    PrefabRegistry::Register("box_builder", [](BuildContext&, GameObject&) {});
    Open();
    ValidationReport report = ContentValidator(assets.GetCatalogue()).ValidateAll();
    EXPECT_TRUE(report.Ok()) << report.ToString();
    report = ContentValidator(assets.GetCatalogue()).ValidateAssetReferences();
    EXPECT_TRUE(report.Ok()) << report.ToString();
    EXPECT_EQ(report.assetsChecked, 2);
    // The registry outlives the fixture, so the name is removed here. The checks above are
    // EXPECTs, which let the test run on to this line when they fail.
    PrefabRegistry::Unregister("box_builder");
}

// The prefab, the scene and the project each name a builder that does not exist, giving three
// problems. Registering those names then makes the same opened catalogue pass, so builders are
// looked up during validation and not when the catalogue is opened.
TEST_F(AssetsFixture, ValidatorAcceptsGoodContentAndChecksBuilders) {
    Write("manifest.json", R"({"settings": {"good": "good.json"},
        "prefabs": {"tmpl_missing": "no_such_builder"},
        "scenes": {"Game": "no_such_scene"}, "project": "no_such_project"})");
    Write("good.json", R"({"$type": "DailyRewardSettings"})");
    Open();
    ValidationReport report = ContentValidator(assets.GetCatalogue()).ValidateAll();
    EXPECT_THAT(report.problems, Contains(HasSubstr("prefab 'tmpl_missing': no builder is registered as "
                                                    "'no_such_builder'")));
    EXPECT_THAT(report.problems,
                Contains(HasSubstr("scene 'Game': no scene builder is registered as 'no_such_scene'")));
    EXPECT_THAT(report.problems,
                Contains(HasSubstr("project: no scene builder is registered as 'no_such_project'")));
    // An exact count, so the valid settings asset must add no problem of its own.
    EXPECT_EQ(report.problems.size(), 3u);

    PrefabRegistry::Register("no_such_builder", [](BuildContext&, GameObject&) {});
    SceneRegistry::Register("no_such_scene", [](BuildContext&) {});
    SceneRegistry::Register("no_such_project", [](BuildContext&) {});
    EXPECT_TRUE(ContentValidator(assets.GetCatalogue()).ValidateAll().Ok());
    PrefabRegistry::Unregister("no_such_builder");
    SceneRegistry::Unregister("no_such_scene");
    SceneRegistry::Unregister("no_such_project");
}

}  // namespace
}  // namespace engine::testing
