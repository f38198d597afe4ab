#pragma once
// The capacity chest's pile, divided into grades that empty one after another as the chest loses
// health: grade 1 over the first share of the health, grade 2 over the next, and so on.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "game/Scripts/Utilities/SerializableCollections/SerializableDictionary.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace fendrel {

class ChestView final : public engine::Component {
public:
    // Under each root, the k-th child is grade k + 1 and its children are that grade's pieces.
    void SetRoots(std::vector<engine::Transform*> roots) { _roots = std::move(roots); }
    // Fills the grades from the roots; the chest's template runs it once it is built.
    void Setup();
    void AddGrade(int32_t level, engine::GameObject* piece);
    // Shows every piece again.
    void ResetView();

    // Hides the pieces the health fraction `progress` no longer covers; yields the grade now
    // shown and appends the world positions of the pieces this call hid to `removed`.
    int32_t UpdateView(float progress, std::vector<engine::Vector3>& removed);

    int32_t GradeCount() const { return static_cast<int32_t>(_grades.Count()); }
    // All the pieces of every grade: the most one UpdateView call can hide.
    size_t PieceCount() const;
    const std::vector<engine::GameObject*>* Grade(int32_t level) const { return _grades.Find(level); }

private:
    void Hide(const std::vector<engine::GameObject*>& pieces, size_t from, size_t to,
              std::vector<engine::Vector3>& removed);
    // The record of a grade key; null for a key no grade has.
    std::optional<size_t>* LastCount(int32_t key);

    std::vector<engine::Transform*> _roots;
    SerializableDictionary<int32_t, std::vector<engine::GameObject*>> _grades;
    // Per grade key, how many of its pieces were hidden, when recorded; sized as grades are added,
    // so a hit never grows it.
    std::vector<std::optional<size_t>> _lastCounts;
    int32_t _lastKey = 0;
    int32_t _key = 0;
};

}  // namespace fendrel
