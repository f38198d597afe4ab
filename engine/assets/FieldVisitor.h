#pragma once
// Field reflection for authored data: a class lists its fields once with ENGINE_SETTINGS_FIELDS and a
// FieldVisitor (the JSON reader, in one translation unit) walks them by name. No JSON here.
//
//   class LanternSettings final : public engine::SettingsAsset {
//       float _maxBrightness = 1.5f;          // the code default stays when JSON omits the field
//       std::vector<LanternStep> _steps;      // LanternStep lists its own fields the same way
//       ENGINE_SETTINGS_FIELDS(LanternSettings, _maxBrightness, _steps)
//   };
//
// Supported field types: bool, integers (range-checked), float, double, std::string, Vector2/3/4,
// Quaternion (Euler degrees [x,y,z] or [x,y,z,w]), Color ("#RRGGBB[AA]", a colour name, [r,g,b(,a)]),
// AnimationCurve, Gradient, AssetReference (a key), a UTC date (std::chrono::system_clock::time_point,
// as text: engine/math/UtcDate.h), enums with ENGINE_ENUM_NAMES (read by name), structs with their own
// ENGINE_SETTINGS_FIELDS, std::vector and std::deque of any of these, std::optional (null when
// empty), std::pair<K, V> (a
// {"Key":..,"Value":..} object, so a vector of pairs is a dictionary in authored order), pointers
// to settings assets (T*: a catalogue key, or an inline object with "$type"), std::unique_ptr of a
// settings asset (inline, with "$type"), and Ref<T> in prefab components (a path in the tree).
// Another type becomes readable through a free function found by argument-dependent lookup:
//   void VisitFieldValue(engine::FieldVisitor& v, MyType& value);
//
// ENGINE_SETTINGS_FIELDS leaves the class's access at private. A class whose base has fields too
// uses ENGINE_SETTINGS_FIELDS_BASE(Type, Base, fields...), which visits the base's first.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class AnimationCurve;
class AssetReference;
class FieldVisitor;
class Gradient;
class SettingsAsset;
struct Color;
struct Quaternion;
struct Vector2;
struct Vector3;
struct Vector4;

// The names of an enum's values, made by ENGINE_ENUM_NAMES.
struct EnumNames {
    const char* typeName;
    std::vector<std::pair<const char*, int64_t>> values;
};

template <class T>
concept FieldVisitable = requires(T& t, FieldVisitor& v) {
    t.VisitFields(v);
};

template <class T>
concept CustomFieldValue = requires(FieldVisitor& v, T& t) {
    VisitFieldValue(v, t);
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) {
    { EngineEnumNames(e) } -> std::same_as<const EnumNames&>;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // One named field of the current object. An absent field keeps its value.
    template <class T>
    void Field(const char* name, T& value) {
        if (EnterField(name)) {
            Value(value);
            LeaveField();
        }
    }

    void Value(bool& v) { Visit(v); }
    void Value(float& v) { Visit(v); }
    void Value(double& v) { Visit(v); }
    void Value(std::string& v) { Visit(v); }
    void Value(Vector2& v) { Visit(v); }
    void Value(Vector3& v) { Visit(v); }
    void Value(Vector4& v) { Visit(v); }
    void Value(Quaternion& v) { Visit(v); }
    void Value(Color& v) { Visit(v); }
    void Value(AnimationCurve& v) { Visit(v); }
    void Value(Gradient& v) { Visit(v); }
    void Value(AssetReference& v) { Visit(v); }
    void Value(std::chrono::system_clock::time_point& v) { Visit(v); }

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) void Value(T& v) {
        int64_t wide = static_cast<int64_t>(v);
        constexpr int64_t lo = static_cast<int64_t>(std::numeric_limits<T>::min());
        constexpr int64_t hi =
            std::numeric_limits<T>::max() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                ? std::numeric_limits<int64_t>::max()
                : static_cast<int64_t>(std::numeric_limits<T>::max());
        if (Integer(wide, lo, hi)) {
            v = static_cast<T>(wide);
        }
    }

    template <class E>
    requires std::is_enum_v<E>
    void Value(E& e) {
        static_assert(NamedEnum<E>, "declare the enum's names with ENGINE_ENUM_NAMES(Enum, values...)");
        int64_t raw = static_cast<int64_t>(e);
        if (Enum(raw, EngineEnumNames(static_cast<E*>(nullptr)))) {
            e = static_cast<E>(raw);
        }
    }

    template <FieldVisitable T>
    void Value(T& object) {
        if (BeginObject()) {
            object.VisitFields(*this);
            EndObject();
        }
    }

    template <class T>
    requires(CustomFieldValue<T> && !FieldVisitable<T>) void Value(T& value) {
        VisitFieldValue(*this, value);
    }

    template <class T>
    void Value(std::vector<T>& list) {
        Sequence(list);
    }
    template <class T>
    void Value(std::deque<T>& list) {
        Sequence(list);
    }

    // Empty is null.
    template <class T>
    void Value(std::optional<T>& value) {
        if (NullValue(!value.has_value())) {
            value.reset();
            return;
        }
        T inner = value.value_or(T{});
        const size_t refusedBefore = Refusals();
        Value(inner);
        if (Refusals() == refusedBefore) {
            value = std::move(inner);
        }
    }

    template <class K, class V>
    void Value(std::pair<K, V>& pair) {
        if (BeginObject()) {
            Field("Key", pair.first);
            Field("Value", pair.second);
            EndObject();
        }
    }

    // A settings asset elsewhere in the catalogue (by key) or inline (an object with "$type",
    // owned by the asset being read).
    template <class T>
    requires std::is_base_of_v<SettingsAsset, std::remove_const_t<T>>
    void Value(T*& asset) {
        using U = std::remove_const_t<T>;
        SettingsAsset* base = const_cast<U*>(asset);
        AssetPointer(base, typeid(U), &IsA<U>);
        asset = dynamic_cast<U*>(base);
    }

    // An inline settings object with "$type", owned by the field.
    template <class T>
    requires std::is_base_of_v<SettingsAsset, T>
    void Value(std::unique_ptr<T>& asset) {
        std::unique_ptr<SettingsAsset> holder(asset.release());
        OwnedAsset(holder, typeid(T), &IsA<T>);
        asset.reset(dynamic_cast<T*>(holder.release()));
    }

    // An object of the prefab being built: a path below the prefab's root ("" is the root).
    template <class T>
    void Value(Ref<T>& ref) {
        ObjectReference(&ref, &AssignRef<T>, typeid(T));
    }

    using AssetCheck = bool (*)(const SettingsAsset*);
    using RefAssign = bool (*)(void* field, GameObject& target);

    // For VisitFieldValue of a type read from an authored form: whether this visitor reads, and
    // the refusal of the current value, with the reason (the reader names the file and field).
    bool IsReading() const { return Reading(); }
    void Refuse(const std::string& reason) { RefuseValue(reason); }

protected:
    // Visitors that report nothing ignore refusals.
    virtual void RefuseValue(const std::string& /*reason*/) {}

    static constexpr size_t kNotAList = static_cast<size_t>(-1);

    virtual bool Reading() const = 0;
    // Enters the named member of the current object; false when it is absent.
    virtual bool EnterField(const char* name) = 0;
    virtual void LeaveField() = 0;
    // The current node as an object; false (with an error) when it is not one.
    virtual bool BeginObject() = 0;
    virtual void EndObject() = 0;
    // The current node as a list: its length when reading, kNotAList (with an error) otherwise.
    virtual size_t BeginArray(size_t currentSize) = 0;
    virtual void EnterElement(size_t index) = 0;
    // False when the element was refused as a whole and is to be dropped from the list.
    virtual bool LeaveElement() = 0;
    virtual void EndArray() = 0;
    // Reading: whether the current node is null. Writing: writes null when `isNull`, and says so.
    virtual bool NullValue(bool isNull) = 0;
    // How many values were refused so far (reading).
    virtual size_t Refusals() const = 0;

    virtual void Visit(bool& v) = 0;
    virtual void Visit(float& v) = 0;
    virtual void Visit(double& v) = 0;
    virtual void Visit(std::string& v) = 0;
    virtual void Visit(Vector2& v) = 0;
    virtual void Visit(Vector3& v) = 0;
    virtual void Visit(Vector4& v) = 0;
    virtual void Visit(Quaternion& v) = 0;
    virtual void Visit(Color& v) = 0;
    virtual void Visit(AnimationCurve& v) = 0;
    virtual void Visit(Gradient& v) = 0;
    virtual void Visit(AssetReference& v) = 0;
    virtual void Visit(std::chrono::system_clock::time_point& v) = 0;
    // True when `value` was set (in range).
    virtual bool Integer(int64_t& value, int64_t min, int64_t max) = 0;
    virtual bool Enum(int64_t& value, const EnumNames& names) = 0;
    virtual void AssetPointer(SettingsAsset*& asset, const std::type_info& type, AssetCheck check) = 0;
    virtual void OwnedAsset(std::unique_ptr<SettingsAsset>& asset, const std::type_info& type,
                            AssetCheck check) = 0;
    virtual void ObjectReference(void* field, RefAssign assign, const std::type_info& type) = 0;

private:
    template <class List>
    void Sequence(List& list) {
        const size_t n = BeginArray(list.size());
        if (n == kNotAList) {
            return;
        }
        if (Reading()) {
            list.clear();
            list.resize(n);
        }
        // A dropped element left its slot untouched (it was refused before anything was set), so
        // the next element reuses it.
        size_t kept = 0;
        for (size_t i = 0; i < n; ++i) {
            EnterElement(i);
            Value(list[kept]);
            if (LeaveElement()) {
                ++kept;
            }
        }
        if (Reading()) {
            list.resize(kept);
        }
        EndArray();
    }

    template <class T>
    static bool IsA(const SettingsAsset* asset) {
        return dynamic_cast<const T*>(asset) != nullptr;
    }
    template <class T>
    static bool AssignRef(void* field, GameObject& target) {
        auto& ref = *static_cast<Ref<T>*>(field);
        if constexpr (std::is_same_v<T, GameObject>) {
            ref = Ref<T>(&target);
        } else {
            ref = Ref<T>(target.GetComponent<T>());
        }
        return static_cast<bool>(ref);
    }
};

}  // namespace engine

// ---- macros ------------------------------------------------------------------------------------

#define ENGINE_PP_PARENS ()
#define ENGINE_PP_EXPAND(...) \
    ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(ENGINE_PP_EXPAND3(__VA_ARGS__))))
#define ENGINE_PP_EXPAND3(...) \
    ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(ENGINE_PP_EXPAND2(__VA_ARGS__))))
#define ENGINE_PP_EXPAND2(...) \
    ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(ENGINE_PP_EXPAND1(__VA_ARGS__))))
#define ENGINE_PP_EXPAND1(...) __VA_ARGS__
// ENGINE_PP_FOR_EACH(M, fixed, a, b, ...) expands to M(fixed, a) M(fixed, b) ...
#define ENGINE_PP_FOR_EACH(macro, fixed, ...) \
    __VA_OPT__(ENGINE_PP_EXPAND(ENGINE_PP_FOR_EACH_STEP(macro, fixed, __VA_ARGS__)))
#define ENGINE_PP_FOR_EACH_STEP(macro, fixed, first, ...) \
    macro(fixed, first) __VA_OPT__(ENGINE_PP_FOR_EACH_AGAIN ENGINE_PP_PARENS(macro, fixed, __VA_ARGS__))
#define ENGINE_PP_FOR_EACH_AGAIN() ENGINE_PP_FOR_EACH_STEP

#define ENGINE_PP_VISIT_FIELD(visitor, field) visitor.Field(#field, field);

#define ENGINE_SETTINGS_FIELDS(Type, ...)                                          \
public:                                                                            \
    static constexpr const char* StaticTypeName() {                                \
        return #Type;                                                              \
    }                                                                              \
    void VisitFields(::engine::FieldVisitor& engineFieldVisitor) {                 \
        (void)engineFieldVisitor;                                                  \
        ENGINE_PP_FOR_EACH(ENGINE_PP_VISIT_FIELD, engineFieldVisitor, __VA_ARGS__) \
    }                                                                              \
                                                                                   \
private:

#define ENGINE_SETTINGS_FIELDS_BASE(Type, Base, ...)                               \
public:                                                                            \
    static constexpr const char* StaticTypeName() {                                \
        return #Type;                                                              \
    }                                                                              \
    void VisitFields(::engine::FieldVisitor& engineFieldVisitor) {                 \
        Base::VisitFields(engineFieldVisitor);                                     \
        ENGINE_PP_FOR_EACH(ENGINE_PP_VISIT_FIELD, engineFieldVisitor, __VA_ARGS__) \
    }                                                                              \
                                                                                   \
private:

#define ENGINE_PP_ENUM_ENTRY(Enum, value) {#value, static_cast<int64_t>(Enum::value)},

// At namespace scope after the enum (inside a class for a nested enum, preceded by `friend`):
//   enum class Rarity { Common = 1, Rare, Epic };
//   ENGINE_ENUM_NAMES(Rarity, Common, Rare, Epic)
#define ENGINE_ENUM_NAMES(Enum, ...)                                               \
    inline const ::engine::EnumNames& EngineEnumNames(Enum*) {                     \
        static const ::engine::EnumNames names{                                    \
            #Enum, {ENGINE_PP_FOR_EACH(ENGINE_PP_ENUM_ENTRY, Enum, __VA_ARGS__)}}; \
        return names;                                                              \
    }
