#pragma once
// A level as its designer writes it: the objects along the track by kind code and position, and
// the finish. The level builder turns it into the level's template.
//
//   {"$type": "LevelLayout", "id": "lvl_l01", "title": "First Sortie", "length": 700,
//    "objects": [{"kind": "WG", "z": 60},
//                {"kind": "SG", "z": 120, "x": -4.5, "stat": "D", "value": 0, "wall": true},
//                {"kind": "KC", "z": 200, "move": [5, 4]},        // swings 5 u either side at 4 u/s
//                {"kind": "SIGN", "z": 30, "text": "Drag to steer"}],
//    "finish": {"z": 560, "rows": 6, "multiplier": 1, "curve": "Default"}}
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/math/Vector2.h"
#include "game/Scripts/Game/StatSystem/StatId.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fendrel {

// The object kinds a layout may place.
enum class LevelObjectKind {
    WeaponGate,       // WG
    StatGate,         // SG
    UpgradePlatform,  // UP
    CapacityChest,    // CC
    CoinChest,        // KC
    Drone,            // DR
    TwinDrone,        // DR2
    FastDrone,        // DRf
    BattleGate,       // BG
    Sign,             // SIGN
};

struct LevelObject {
    std::string kind;
    float z = 0.0f;
    float x = 0.0f;
    std::string stat;                     // SG: D, F, R or I
    int32_t value = 0;                    // SG: the initial value
    bool wall = false;                    // SG: a brick wall in front
    std::optional<engine::Vector2> move;  // any but SIGN: (half the path, speed)
    std::string text;                     // SIGN

    ENGINE_SETTINGS_FIELDS(LevelObject, kind, z, x, stat, value, wall, move, text)
};

// The curve the wall's row healths rise along: the wall's own, or one that keeps the early rows
// easier and the crest as hard (for walls of more rows).
enum class FinishCurve { Default, EaseIn };
ENGINE_ENUM_NAMES(FinishCurve, Default, EaseIn)

struct LevelFinish {
    float z = 0.0f;  // the wall's first row
    int32_t rows = 6;
    float multiplier = 1.0f;
    FinishCurve curve = FinishCurve::Default;

    ENGINE_SETTINGS_FIELDS(LevelFinish, z, rows, multiplier, curve)
};

class LevelLayout final : public engine::SettingsAsset {
public:
    // The wall's columns, their spacing, and the spacing of its rows.
    static constexpr int32_t kFinishColumns = 5;
    static constexpr float kColumnSpacing = 4.0f;
    static constexpr float kRowSpacing = 6.0f;
    // The finish zone lies this far before the wall; the gate this far past its last row.
    static constexpr float kZoneLead = 30.0f;
    static constexpr float kGateTrail = 10.0f;
    // How far to either side of the centre line an object may stand.
    static constexpr float kTrackHalfWidth = 8.5f;

    const std::string& Id() const { return id; }
    const std::string& Title() const { return title; }
    float Length() const { return length; }
    const std::vector<LevelObject>& Objects() const { return objects; }
    const LevelFinish& Finish() const { return finish; }
    float GateZ() const { return finish.z + kRowSpacing * static_cast<float>(finish.rows) + kGateTrail; }

    // The kind a code names; empty for an unknown code.
    static std::optional<LevelObjectKind> KindOf(std::string_view code);
    // The stat a stat gate's letter names (D, F, R, I); None for any other.
    static StatId StatOf(std::string_view letter);

    // Indices of the objects in track order (by z, authored order among equals).
    std::vector<size_t> TrackOrder() const;

    void Validate(engine::ValidationContext& context) const override;

    // For tests: a layout built in code.
    static LevelLayout Make(std::string id, float length, std::vector<LevelObject> objects,
                            LevelFinish finish);

private:
    std::string id;
    std::string title;
    float length = 0.0f;
    std::vector<LevelObject> objects;
    LevelFinish finish;
    ENGINE_SETTINGS_FIELDS(LevelLayout, id, title, length, objects, finish)
};

}  // namespace fendrel
