/*
 * Works out what a skill does at a level by replaying its upgrade groups from the first up to that
 * level. GroupsFor turns the level into a group count, and the value queries then pick out their
 * own kind of upgrade with dynamic_cast: stat changes build on a running value, while for
 * projectiles and effects the latest one wins. Description text comes from the last group reached
 * alone, and its dynamic form is filled with the replayed stat values.
 */
#include "game/Scripts/Game/CardUpgradeSystem/SkillCardUpgrade.h"

#include "engine/assets/SettingsAsset.h"
#include "engine/math/NumberFormat.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/ProjectileSkillUpgrade.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/StatSkillUpgrade.h"
#include "game/Scripts/Game/SkillSystem/SkillUpgrades/VfxSkillUpgrade.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace fendrel {

namespace {

// The highest skill level: levels double as rarities, of which there are seven.
constexpr int32_t SkillLevelCount = 7;

// Fills "{n}" and "{n:Fk}" / "{n:Gk}" items of a composite format with float arguments; "{{" and "}}"
// are literal braces, and an item without an argument stays as written.
std::string FormatComposite(const std::string& format, const std::vector<float>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Doubled braces are tested first, so "{{0}}" gives the text {0} and is not read as an
        // item.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        const size_t close = c == '{' ? format.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            out += c;
            continue;
        }
        const std::string item = format.substr(i + 1, close - i - 1);
        const size_t colon = item.find(':');
        const std::string index = item.substr(0, colon);
        // The digit check keeps strtoul from accepting signs or spaces. A non-numeric index
        // becomes args.size(), which the test below treats as out of range.
        const bool numeric = !index.empty() && std::all_of(index.begin(), index.end(),
                                                           [](char d) { return d >= '0' && d <= '9'; });
        const size_t n =
            numeric ? static_cast<size_t>(std::strtoul(index.c_str(), nullptr, 10)) : args.size();
        if (n >= args.size()) {
            out.append(format, i, close - i + 1);
        } else {
            const std::string format = colon == std::string::npos ? std::string() : item.substr(colon + 1);
            // For "{1:F2}" the part after the colon is F2, so args[1] goes to FormatFixed with 2.
            // An item without a format, or with an F and no digits, goes to FormatG.
            if (format.size() >= 2 && (format[0] == 'F' || format[0] == 'f')) {
                out += engine::FormatFixed(args[n], std::atoi(format.c_str() + 1));
            } else {
                out += engine::FormatG(args[n]);
            }
        }
        i = close;
    }
    return out;
}

}  // namespace

// With 3 groups, level 2 gives 2 and level 5 gives 3. A level of 0 or below comes back unchanged,
// so the callers' loops run zero times and the description methods return early.
int32_t SkillCardUpgrade::GroupsFor(int32_t level) const {
    return std::min(level, static_cast<int32_t>(_skillUpgradeGroups.size()));
}

std::string SkillCardUpgrade::GetDescription(int32_t level) const {
    const int32_t groups = GroupsFor(level);
    if (groups <= 0) {
        return {};
    }
    return _skillUpgradeGroups[static_cast<size_t>(groups - 1)].Description;
}

std::string SkillCardUpgrade::GetDescriptionDynamic(int32_t level) const {
    const int32_t groups = GroupsFor(level);
    if (groups <= 0) {
        return {};
    }
    // Values per stat name, in order of the stat's first appearance.
    std::vector<std::pair<std::string, float>> values;
    for (int32_t g = 0; g < groups; ++g) {
        for (const auto& upgrade : _skillUpgradeGroups[static_cast<size_t>(g)].SkillUpgrades) {
            const auto* stat = dynamic_cast<const StatSkillUpgrade*>(upgrade.get());
            if (stat == nullptr) {
                continue;
            }
            const std::string name = StatIdName(stat->StatId());
            auto it =
                std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
            if (it == values.end()) {
                values.emplace_back(name, 0.0f);
                // emplace_back may move the storage and invalidate iterators, so the new entry is
                // taken again from the end.
                it = values.end() - 1;
            }
            // Each change receives the value left by the earlier ones, so the order of groups and
            // the order within a group both matter.
            it->second = stat->PerformOperation(it->second);
        }
    }
    std::vector<float> args;
    args.reserve(values.size());
    for (const auto& value : values) {
        args.push_back(value.second);
    }
    // Argument n is the stat that appeared nth, counting from 0, so putting a new stat into an
    // early group shifts the numbers that later descriptions must use.
    return FormatComposite(_skillUpgradeGroups[static_cast<size_t>(groups - 1)].Description, args);
}

float SkillCardUpgrade::GetStatValue(StatId statId, int32_t level) const {
    const int32_t groups = GroupsFor(level);
    float value = 0.0f;
    for (int32_t g = 0; g < groups; ++g) {
        for (const auto& upgrade : _skillUpgradeGroups[static_cast<size_t>(g)].SkillUpgrades) {
            const auto* stat = dynamic_cast<const StatSkillUpgrade*>(upgrade.get());
            if (stat != nullptr && stat->StatId() == statId) {
                value = stat->PerformOperation(value);
            }
        }
    }
    return value;
}

const ProjectileSettings* SkillCardUpgrade::GetProjectileSettings(int32_t level) const {
    const ProjectileSettings* found = nullptr;
    const int32_t groups = GroupsFor(level);
    for (int32_t g = 0; g < groups; ++g) {
        for (const auto& upgrade : _skillUpgradeGroups[static_cast<size_t>(g)].SkillUpgrades) {
            if (const auto* projectile = dynamic_cast<const ProjectileSkillUpgrade*>(upgrade.get())) {
                // There is no early exit, so a later upgrade replaces an earlier one: with
                // projectiles in groups 1 and 3, level 2 returns the first and level 3 the second.
                found = projectile->ProjectileSettings();
            }
        }
    }
    return found;
}

const engine::AssetReference* SkillCardUpgrade::GetVfx(int32_t level) const {
    const engine::AssetReference* found = nullptr;
    const int32_t groups = GroupsFor(level);
    for (int32_t g = 0; g < groups; ++g) {
        for (const auto& upgrade : _skillUpgradeGroups[static_cast<size_t>(g)].SkillUpgrades) {
            if (const auto* vfx = dynamic_cast<const VfxSkillUpgrade*>(upgrade.get())) {
                found = &vfx->Reference();
            }
        }
    }
    return found;
}

void SkillCardUpgrade::Validate(engine::ValidationContext& context, std::string_view field) const {
    CardUpgrade::Validate(context, field);
    // Narrows the base class's limit of 10000. The message spells out 7, so it has to change
    // together with SkillLevelCount.
    context.Require(MaxLevel() <= SkillLevelCount, std::string(field) + "._maxLevel", "is at most 7");
    for (const SkillUpgradeGroup& group : _skillUpgradeGroups) {
        for (const auto& upgrade : group.SkillUpgrades) {
            // Stops at the first null because the call below dereferences the pointer. The level
            // queries get by with null entries, since dynamic_cast of a null pointer gives null.
            if (!context.Require(upgrade != nullptr, std::string(field) + "._skillUpgradeGroups",
                                 "every upgrade is set")) {
                return;
            }
            upgrade->Validate(context);
        }
    }
}

}  // namespace fendrel
