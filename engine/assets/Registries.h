#pragma once
// Registries of the code that content names: prefab builders and scene builders (by the names the
// manifest gives), and the component types JSON layouts may place (by "$type"). Content code fills
// them from an explicit start-up function before the catalogue is used.
//
//   engine::PrefabRegistry::Register("coin", &BuildCoin);
//   engine::SceneRegistry::Register("game", &BuildGameScene);
//   engine::ComponentRegistry::Register<Gate>("Gate");   // fields from its ENGINE_SETTINGS_FIELDS
#include "engine/assets/FieldVisitor.h"
#include "engine/di/Context.h"
#include "engine/di/Prefab.h"

#include <string>
#include <string_view>

namespace engine {

class PrefabRegistry {
public:
    static void Register(std::string name, PrefabBuilder builder);
    // A prefab whose root is made by `createRoot` (a UI template's root rectangle).
    static void Register(std::string name, PrefabBuilder builder, Prefab::RootFactory createRoot);
    static void Unregister(std::string_view name);
    static const PrefabBuilder* Find(std::string_view name);
    // Null for a plain root.
    static Prefab::RootFactory FindRootFactory(std::string_view name);
};

class SceneRegistry {
public:
    static void Register(std::string name, SceneBuilder builder);
    static void Unregister(std::string_view name);
    static const SceneBuilder* Find(std::string_view name);
};

class ComponentRegistry {
public:
    struct Type {
        std::string name;
        Component& (*add)(BuildContext&, GameObject&) = nullptr;  // added and recorded for injection
        Component* (*find)(GameObject&) = nullptr;                // the object's first component of the type
        void (*visit)(Component&, FieldVisitor&) = nullptr;       // null: the type has no fields
    };

    template <class T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "ComponentRegistry takes component types");
        Type type;
        type.name = std::move(name);
        type.add = [](BuildContext& ctx, GameObject& go) -> Component& { return ctx.Add<T>(go); };
        type.find = [](GameObject& go) -> Component* { return go.GetComponent<T>(); };
        if constexpr (FieldVisitable<T>) {
            type.visit = [](Component& c, FieldVisitor& v) { static_cast<T&>(c).VisitFields(v); };
        }
        Add(std::move(type));
    }
    static const Type* Find(std::string_view name);

private:
    static void Add(Type type);
};

}  // namespace engine
