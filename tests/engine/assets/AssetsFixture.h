/*
 * Gives asset tests a family of sample settings types and a fixture that reads them from a
 * temporary folder. The types mix numbers, text, an enum, keyed lists, a nested struct and
 * pointers to other settings, one of them to an abstract base. Constructing the fixture makes the
 * folder and registers the concrete types; a test then calls Write for its files, Open to hand the
 * folder to the asset service, and Frame to step the engine.
 */
#pragma once
// A content folder written by the test, an engine and its asset service.
#include "engine/assets/Assets.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/core/Engine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace engine::testing {

// Values start at 1, so Epic is 3 and a zero matches no name.
enum class Rarity { Common = 1, Rare, Epic };
ENGINE_ENUM_NAMES(Rarity, Common, Rare, Epic)

struct RewardStep {
    int _boxes = 1;
    Rarity _rarity = Rarity::Common;
    ENGINE_SETTINGS_FIELDS(RewardStep, _boxes, _rarity)
};

class Progression : public SettingsAsset {
public:
    virtual float ValueAt(int level) const = 0;
    const std::vector<std::pair<int, float>>& ValueForLevels() const { return _valueForLevels; }

private:
    std::vector<std::pair<int, float>> _valueForLevels;
    ENGINE_SETTINGS_FIELDS(Progression, _valueForLevels)
};

class LinearProgression final : public Progression {
public:
    // With _a at 2 and _b at 3, level 4 gives 11.
    float ValueAt(int level) const override { return _a * static_cast<float>(level) + _b; }

private:
    float _a = 0;
    float _b = 0;
    ENGINE_SETTINGS_FIELDS_BASE(LinearProgression, Progression, _a, _b)
};

class DailyRewardSettings final : public SettingsAsset {
public:
    const std::vector<std::pair<int, RewardStep>>& Rewards() const { return _rewards; }
    float Multiplier() const { return _multiplier; }
    const std::string& Title() const { return _title; }
    const Color& Tint() const { return _tint; }
    const Vector3& Offset() const { return _offset; }
    const AnimationCurve& Curve() const { return _curve; }
    const AssetReference& Box() const { return _box; }
    const Progression* GetProgression() const { return _progression; }
    const DailyRewardSettings* Next() const { return _next; }

    void Validate(ValidationContext& context) const override {
        // Compares neighbours strictly, so keys 1, 3, 3 fail at the last pair, while an empty or
        // single-entry list passes. Only the first bad pair is reported, and the multiplier is
        // checked either way.
        for (size_t i = 1; i < _rewards.size(); ++i) {
            if (!context.Require(_rewards[i - 1].first < _rewards[i].first, "_rewards", "keys must ascend")) {
                break;
            }
        }
        context.Require(_multiplier > 0, "_multiplier", "must be positive");
    }

private:
    std::vector<std::pair<int, RewardStep>> _rewards;
    float _multiplier = 1.5f;
    std::string _title = "Daily";
    Color _tint = Color::White();
    Vector3 _offset{1, 2, 3};
    AnimationCurve _curve;
    AssetReference _box;
    Progression* _progression = nullptr;
    // Points to the same type, so assets can form a chain.
    const DailyRewardSettings* _next = nullptr;
    ENGINE_SETTINGS_FIELDS(DailyRewardSettings, _rewards, _multiplier, _title, _tint, _offset, _curve, _box,
                           _progression, _next)
};

class AudioSettings final : public SettingsAsset {
    ENGINE_SETTINGS_FIELDS(AudioSettings)
};

inline void RegisterTestSettings() {
    SettingsRegistry::Register<DailyRewardSettings>();
    SettingsRegistry::Register<LinearProgression>();
    SettingsRegistry::Register<AudioSettings>();
}

class AssetsFixture : public ::testing::Test {
protected:
    AssetsFixture() {
        // mkdtemp writes the final name over the X characters, so this must be a writable array,
        // not a pointer to a literal.
        char pattern[] = "/tmp/fendrel-assets-XXXXXX";
        _root = mkdtemp(pattern);
        RegisterTestSettings();
    }
    // This body runs before the members are destroyed, so the folder goes while the engine still
    // exists.
    ~AssetsFixture() override { std::filesystem::remove_all(_root); }

    void Write(const std::string& file, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(_root) / file;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is written out
        // before Write returns.
        std::ofstream(p) << text;
    }
    void Open() { assets.Open(_root); }
    void Frame() { engine.Frame(1.f / 60.f); }
    const std::string& Root() const { return _root; }

    // Must stay declared above assets, which is initialised from it.
    Engine engine;
    Assets& assets = engine.Service<Assets>();

private:
    std::string _root;
};

}  // namespace engine::testing
