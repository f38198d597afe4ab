#pragma once
// SettingsAsset: base of the game's tuning assets. A settings class keeps the authored field names
// as private members with read-only accessors, lists them with ENGINE_SETTINGS_FIELDS, and is
// registered by name so that JSON can name it with "$type":
//
//   engine::SettingsRegistry::Register<LanternSettings>();   // name: "LanternSettings"
//
// Register from an explicit start-up function (a static initialiser in a static library may be
// dropped by the linker). A class may state content rules in Validate; the content validator runs
// them at load and names the file, the field and the rule on a violation.
#include "engine/assets/FieldVisitor.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

class ValidationContext;

class SettingsAsset {
public:
    virtual ~SettingsAsset() = default;

    // The catalogue key (for an inline object: its owner's key and the field path).
    const std::string& Key() const { return _key; }
    // The registered type name ("DailyRewardSettings").
    const std::string& AssetTypeName() const { return _typeName; }

    virtual void Validate(ValidationContext& context) const { (void)context; }
    // True for an asset authored ahead of the templates it names, whose reader copes with the
    // missing ones: the validator then leaves its asset references unchecked.
    virtual bool NamesTemplatesAhead() const { return false; }

private:
    friend class SettingsRegistry;
    std::string _key;
    std::string _typeName;
};

// Collects rule violations of one asset: "<file>: <Type> '<key>': <field>: <rule>".
class ValidationContext {
public:
    ValidationContext(std::string where, std::vector<std::string>& violations)
        : _where(std::move(where)), _violations(violations) {}

    // Records a violation unless `condition` holds; returns `condition`.
    bool Require(bool condition, std::string_view field, std::string_view rule) {
        if (!condition) {
            Fail(field, rule);
        }
        return condition;
    }
    void Fail(std::string_view field, std::string_view rule);
    int Count() const { return _count; }

private:
    std::string _where;
    std::vector<std::string>& _violations;
    int _count = 0;
};

class SettingsRegistry {
public:
    struct Type {
        std::string name;
        const std::type_info* type = nullptr;
        std::unique_ptr<SettingsAsset> (*create)() = nullptr;
        void (*visit)(SettingsAsset&, FieldVisitor&) = nullptr;
    };

    template <class T>
    static void Register(std::string name = T::StaticTypeName()) {
        static_assert(std::is_base_of_v<SettingsAsset, T>, "settings types derive from SettingsAsset");
        static_assert(FieldVisitable<T>, "list the fields with ENGINE_SETTINGS_FIELDS (it may be empty)");
        Add(Type{std::move(name), &typeid(T), [] { return std::unique_ptr<SettingsAsset>(new T()); },
                 [](SettingsAsset& a, FieldVisitor& v) { static_cast<T&>(a).VisitFields(v); }});
    }
    static const Type* Find(std::string_view name);
    static const Type* Find(const std::type_info& type);
    // A new object of the named type, its key and type name set; null when the name is unknown.
    static std::unique_ptr<SettingsAsset> Create(const Type& type, std::string key);

private:
    static void Add(Type type);
};

}  // namespace engine
