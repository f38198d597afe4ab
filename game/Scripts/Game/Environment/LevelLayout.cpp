/*
 * Turns a layout's short codes into kinds and stats, orders its objects along the track, and
 * checks that a designer's level can be built and played. Validate reads each kind through KindOf
 * and each stat gate's letter through StatOf, and reports broken rules to the context under the
 * field's path. A second pass over the same objects then pairs each upgrade platform with its
 * nearest weapon gate, which no check of a single object could do. TrackOrder yields indices and
 * leaves the authored list as it stands.
 */
#include "game/Scripts/Game/Environment/LevelLayout.h"

#include "engine/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace fendrel {

namespace {

struct KindCode {
    const char* code;
    LevelObjectKind kind;
};
// Codes match whole and by case, so DR never catches DR2 or DRf and the rows may stand in any
// order. A new kind needs a row here and its code in kKindList, which only feeds the error text.
constexpr KindCode kKinds[] = {
    {"WG", LevelObjectKind::WeaponGate},      {"SG", LevelObjectKind::StatGate},
    {"UP", LevelObjectKind::UpgradePlatform}, {"CC", LevelObjectKind::CapacityChest},
    {"KC", LevelObjectKind::CoinChest},       {"DR", LevelObjectKind::Drone},
    {"DR2", LevelObjectKind::TwinDrone},      {"DRf", LevelObjectKind::FastDrone},
    {"BG", LevelObjectKind::BattleGate},      {"SIGN", LevelObjectKind::Sign},
};
constexpr const char* kKindList = "WG, SG, UP, CC, KC, DR, DR2, DRf, BG or SIGN";

// The platform hands its weapons to the nearest weapon gate still standing, whichever way it lies:
// the gate meant to receive them must be ahead, in reach of the flight, and nearer than any other.
constexpr float kHandOverMin = 60.0f;
// Validate's message spells out 60 and 130 as plain text, so a change to either bound must be made
// there too.
constexpr float kHandOverMax = 130.0f;

// std::to_string writes six decimals, and the point stops the trimming of a whole number's own
// zeros: 60 goes from "60.000000" to "60." to "60", while 8.5 ends as "8.5".
std::string Format(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

std::optional<LevelObjectKind> LevelLayout::KindOf(std::string_view code) {
    for (const KindCode& k : kKinds) {
        if (code == k.code) {
            return k.kind;
        }
    }
    return std::nullopt;
}

// None doubles as the answer for an empty or unknown letter, and Validate relies on it to refuse
// such a gate.
StatId LevelLayout::StatOf(std::string_view letter) {
    if (letter == "D") {
        return StatId::Damage;
    }
    if (letter == "F") {
        return StatId::FireRate;
    }
    if (letter == "R") {
        return StatId::Range;
    }
    if (letter == "I") {
        return StatId::Income;
    }
    return StatId::None;
}

std::vector<size_t> LevelLayout::TrackOrder() const {
    std::vector<size_t> order(objects.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Objects at z 60, 30 and 60 give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return objects[a].z < objects[b].z; });
    return order;
}

// Neither sets a title nor runs Validate, so a layout that breaks the rules can be made here too.
LevelLayout LevelLayout::Make(std::string id, float length, std::vector<LevelObject> objects,
                              LevelFinish finish) {
    LevelLayout layout;
    layout.id = std::move(id);
    layout.length = length;
    layout.objects = std::move(objects);
    layout.finish = finish;
    return layout;
}

void LevelLayout::Validate(engine::ValidationContext& context) const {
    context.Require(!id.empty(), "id", "is set");
    context.Require(finish.rows >= 2, "finish.rows", "is at least 2");
    context.Require(finish.multiplier > 0.0f, "finish.multiplier", "is above 0");
    context.Require(finish.z > kZoneLead, "finish.z", "leaves room for the finish zone (above 30)");
    // A wall at z 560 with 6 rows puts the gate at 560 + 36 + 10 = 606, so a length of 700 passes.
    context.Require(length >= GateZ(), "length", "reaches the finish gate (at z " + Format(GateZ()) + ")");

    // With the finish at 560 objects must stand before 530; one at exactly 530 is refused.
    const float lastObjectZ = finish.z - kZoneLead;
    for (size_t i = 0; i < objects.size(); ++i) {
        const LevelObject& o = objects[i];
        const std::string where =
            "objects[" + std::to_string(i) + "] (" + o.kind + " at z " + Format(o.z) + ")";
        const std::optional<LevelObjectKind> kind = KindOf(o.kind);
        // The checks below depend on the kind, so an unknown code yields this one error and the
        // loop moves on.
        if (!context.Require(kind.has_value(), where + ".kind", std::string("is one of ") + kKindList)) {
            continue;
        }
        const bool statGate = *kind == LevelObjectKind::StatGate;
        const bool sign = *kind == LevelObjectKind::Sign;
        context.Require(o.z >= 0.0f && o.z < lastObjectZ, where + ".z",
                        "lies between the start and the finish zone (0 to " + Format(lastObjectZ) + ")");
        context.Require(std::fabs(o.x) <= kTrackHalfWidth, where + ".x", "lies on the track (within 8.5)");
        if (statGate) {
            // Capacity, Count, Power and Weapon gates would grow what the gates never hand out.
            context.Require(StatOf(o.stat) != StatId::None, where + ".stat",
                            "is D, F, R or I (a stat gate of Damage, FireRate, Range or Income)");
        } else {
            // Stray fields are reported instead of ignored, but one written out with its default,
            // such as a value of 0, cannot be told from one left out.
            context.Require(o.stat.empty(), where + ".stat", "is only for stat gates (unknown field)");
            context.Require(o.value == 0, where + ".value", "is only for stat gates (unknown field)");
            context.Require(!o.wall, where + ".wall", "is only for stat gates (unknown field)");
        }
        if (sign) {
            context.Require(!o.text.empty(), where + ".text", "is set");
            context.Require(!o.move.has_value(), where + ".move", "is not for signs (unknown field)");
        } else {
            context.Require(o.text.empty(), where + ".text", "is only for signs (unknown field)");
        }
        if (o.move.has_value()) {
            context.Require(o.move->x > 0.0f && o.move->y > 0.0f, where + ".move",
                            "has a path and a speed above 0");
            // Moving objects get half a unit more than standing ones: x -4.5 with a path of 4.5
            // reaches 9 and passes, a path of 5 reaches 9.5 and fails.
            context.Require(std::fabs(o.x) + o.move->x <= kTrackHalfWidth + 0.5f, where + ".move",
                            "keeps the object on the track (|x| + path within 9)");
        }
    }

    for (size_t i = 0; i < objects.size(); ++i) {
        const LevelObject& platform = objects[i];
        // An unknown code gives an empty optional, which equals no kind, so objects already
        // reported above are passed over here.
        if (KindOf(platform.kind) != LevelObjectKind::UpgradePlatform) {
            continue;
        }
        const engine::Vector3 at(platform.x, 0, platform.z);
        const LevelObject* nearest = nullptr;
        float nearestDistance = 0.0f;
        for (const LevelObject& gate : objects) {
            if (KindOf(gate.kind) != LevelObjectKind::WeaponGate) {
                continue;
            }
            const float distance = (engine::Vector3(gate.x, 0, gate.z) - at).Magnitude();
            // At equal distances the gate authored first stays the nearest.
            if (nearest == nullptr || distance < nearestDistance) {
                nearest = &gate;
                nearestDistance = distance;
            }
        }
        // The sign matters: a gate behind gives a negative number, and no gate gives 0, so both
        // fail the minimum. A platform at 200 with gates at 150 and 280 is refused, because the
        // nearest is 50 behind even though the other lies 80 ahead.
        const float ahead = nearest != nullptr ? nearest->z - platform.z : 0.0f;
        context.Require(nearest != nullptr && ahead >= kHandOverMin && ahead <= kHandOverMax,
                        "objects[" + std::to_string(i) + "] (UP at z " + Format(platform.z) + ")",
                        "has its nearest weapon gate 60 to 130 u ahead, to take its weapons");
    }
}

}  // namespace fendrel
