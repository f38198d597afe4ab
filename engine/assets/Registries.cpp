/*
 * Stores what content registers by name, in one map per value type, and hands back pointers into
 * those maps. A prefab may span two maps, its builder and an optional root factory under the same
 * name, so registering and unregistering keep the two in step. Registering a name again replaces
 * the earlier entry.
 */
#include "engine/assets/Registries.h"

#include <map>

namespace engine {

namespace {
template <class T>
std::map<std::string, T, std::less<>>& Table() {
    static std::map<std::string, T, std::less<>> table;
    return table;
}
template <class T>
const T* FindIn(std::string_view name) {
    // A returned pointer stays valid while other names are added, since map nodes don't move, but
    // dangles once its own name is erased.
    auto& table = Table<T>();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}
template <class T>
void EraseFrom(std::string_view name) {
    auto& table = Table<T>();
    auto it = table.find(name);
    if (it != table.end()) {
        table.erase(it);
    }
}
}  // namespace

void PrefabRegistry::Register(std::string name, PrefabBuilder builder) {
    // Drops a factory left by an earlier registration; otherwise a prefab re-registered as plain
    // would still get the old root.
    EraseFrom<Prefab::RootFactory>(name);
    Table<PrefabBuilder>()[std::move(name)] = std::move(builder);
}
void PrefabRegistry::Register(std::string name, PrefabBuilder builder, Prefab::RootFactory createRoot) {
    // Copies the name, because the next line moves from it.
    Table<Prefab::RootFactory>()[name] = createRoot;
    Table<PrefabBuilder>()[std::move(name)] = std::move(builder);
}
void PrefabRegistry::Unregister(std::string_view name) {
    EraseFrom<PrefabBuilder>(name);
    EraseFrom<Prefab::RootFactory>(name);
}
const PrefabBuilder* PrefabRegistry::Find(std::string_view name) {
    return FindIn<PrefabBuilder>(name);
}
Prefab::RootFactory PrefabRegistry::FindRootFactory(std::string_view name) {
    const Prefab::RootFactory* found = FindIn<Prefab::RootFactory>(name);
    return found != nullptr ? *found : nullptr;
}

void SceneRegistry::Register(std::string name, SceneBuilder builder) {
    Table<SceneBuilder>()[std::move(name)] = std::move(builder);
}
void SceneRegistry::Unregister(std::string_view name) {
    EraseFrom<SceneBuilder>(name);
}
const SceneBuilder* SceneRegistry::Find(std::string_view name) {
    return FindIn<SceneBuilder>(name);
}

void ComponentRegistry::Add(Type type) {
    // A copy, so that the stored Type keeps its own name as well.
    std::string name = type.name;
    Table<Type>()[std::move(name)] = std::move(type);
}
const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) {
    return FindIn<Type>(name);
}

}  // namespace engine
