/*
 * Collects validation failures as text and keeps the table of settings types, from which assets
 * are created by a registered type's factory and then stamped with their key and type name.
 */
#include "engine/assets/SettingsAsset.h"

#include "engine/core/Log.h"
#include "engine/di/TypeName.h"

#include <unordered_map>

namespace engine {

namespace {
std::unordered_map<std::string, SettingsRegistry::Type>& Types() {
    static std::unordered_map<std::string, SettingsRegistry::Type> types;
    return types;
}
}  // namespace

void ValidationContext::Fail(std::string_view field, std::string_view rule) {
    // For example, where "a", field "b" and rule "c" give "a: b: c".
    ++_count;
    _violations.push_back(_where + ": " + std::string(field) + ": " + std::string(rule));
}

void SettingsRegistry::Add(Type type) {
    auto& types = Types();
    auto it = types.find(type.name);
    // Repeating a name for the same C++ type is silent; for a different one it warns, and the
    // newcomer still replaces the entry.
    if (it != types.end() && *it->second.type != *type.type) {
        Log::Warning("Settings type name '{}' moves from {} to {}", type.name, TypeName(*it->second.type),
                     TypeName(*type.type));
    }
    std::string name = type.name;
    types[name] = std::move(type);
}

const SettingsRegistry::Type* SettingsRegistry::Find(std::string_view name) {
    auto it = Types().find(std::string(name));
    return it == Types().end() ? nullptr : &it->second;
}

// Scans the whole table, as it is keyed by name; a type registered under two names yields
// whichever comes first in unspecified order.
const SettingsRegistry::Type* SettingsRegistry::Find(const std::type_info& type) {
    for (const auto& [name, t] : Types()) {
        if (*t.type == type) {
            return &t;
        }
    }
    return nullptr;
}

std::unique_ptr<SettingsAsset> SettingsRegistry::Create(const Type& type, std::string key) {
    std::unique_ptr<SettingsAsset> asset = type.create();
    asset->_key = std::move(key);
    asset->_typeName = type.name;
    return asset;
}

}  // namespace engine
