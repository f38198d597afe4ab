/*
 * Empties a pile of pieces as health falls. Setup or AddGrade files the pieces under grade keys;
 * UpdateView then turns the lost health into a grade and a position within it, hides pieces from
 * the front of that grade's list and records how many are gone, so the next call continues from
 * there. Keys must run from 1 without gaps, since UpdateView derives them from the number of
 * grades.
 */
#include "game/Scripts/Game/InteractableSystem/ChestView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace fendrel {

// Roots share the grade keys: two roots whose first child holds 3 pieces each make one grade 1 of
// 6, in root order. It only appends, so a second run would list each piece twice.
void ChestView::Setup() {
    for (engine::Transform* root : _roots) {
        if (root == nullptr) {
            continue;
        }
        for (size_t k = 0; k < root->ChildCount(); ++k) {
            engine::Transform& grade = root->GetChild(k);
            for (size_t i = 0; i < grade.ChildCount(); ++i) {
                AddGrade(static_cast<int32_t>(k) + 1, &grade.GetChild(i).GetGameObject());
            }
        }
    }
}

void ChestView::AddGrade(int32_t level, engine::GameObject* piece) {
    std::vector<engine::GameObject*> pieces;
    _grades.TryGetValue(level, pieces);
    pieces.push_back(piece);
    _grades.Set(level, std::move(pieces));
    // The level itself is the index, so level 3 needs 4 slots; a negative level gets none.
    if (level >= 0 && _lastCounts.size() <= static_cast<size_t>(level)) {
        _lastCounts.resize(static_cast<size_t>(level) + 1);
    }
}

// The pointer aims into _lastCounts, so it must not be kept across an AddGrade that grows the
// vector.
std::optional<size_t>* ChestView::LastCount(int32_t key) {
    return key >= 0 && static_cast<size_t>(key) < _lastCounts.size() ? &_lastCounts[static_cast<size_t>(key)]
                                                                     : nullptr;
}

size_t ChestView::PieceCount() const {
    size_t count = 0;
    for (const auto& pair : _grades) {
        count += pair.Value.size();
    }
    return count;
}

void ChestView::ResetView() {
    for (const auto& pair : _grades) {
        for (engine::GameObject* piece : pair.Value) {
            piece->SetActive(true);
        }
    }
}

// Covers from up to but not including to, cut off at the list's end. Positions are appended, so
// clearing removed between calls is up to the caller.
void ChestView::Hide(const std::vector<engine::GameObject*>& pieces, size_t from, size_t to,
                     std::vector<engine::Vector3>& removed) {
    for (size_t i = from; i < to && i < pieces.size(); ++i) {
        pieces[i]->SetActive(false);
        removed.push_back(pieces[i]->GetTransform().Position());
    }
}

int32_t ChestView::UpdateView(float progress, std::vector<engine::Vector3>& removed) {
    if (_grades.Count() == 0) {
        return 1;  // no pile to empty
    }
    // With 2 grades and progress 0.25, lost is 0.75, so g is 1 and the key 2; that grade spans 0.5
    // to 1, within is 0.5, and 2 of its 4 pieces are to be gone.
    const auto n = static_cast<float>(_grades.Count());
    const float lost = 1.0f - engine::Mathf::Clamp01(progress);
    const auto g = static_cast<int32_t>(std::floor(engine::Mathf::Clamp01(lost) * n));
    const float width = 1.0f / n;
    const float low = width * static_cast<float>(g);
    const float high = low + width;
    // At progress 0, g equals the grade count, so the key is one past the last grade and only the
    // grade just left can lose pieces.
    int32_t key = g + 1;
    const float within = low == high ? 0.0f : engine::Mathf::Clamp01((lost - low) / (high - low));

    if (key != _lastKey) {
        if (const std::vector<engine::GameObject*>* last = _grades.Find(_lastKey)) {
            // A grade left before any of its pieces went keeps them: only a recorded count hides the rest.
            std::optional<size_t>* count = LastCount(_lastKey);
            if (count != nullptr && count->has_value()) {
                Hide(*last, **count, last->size(), removed);
            }
            if (count != nullptr) {
                *count = last->size();
            }
        }
        _lastKey = _key = key;
    } else {
        key = _key;
    }

    if (const std::vector<engine::GameObject*>* pieces = _grades.Find(key)) {
        const auto end = static_cast<size_t>(std::floor(within * static_cast<float>(pieces->size())));
        std::optional<size_t>* count = LastCount(key);
        const size_t hidden = count != nullptr && count->has_value() ? **count : 0;
        if (end > hidden) {
            Hide(*pieces, hidden, end, removed);
        }
        // While no piece of the grade is due, both numbers are 0 and the count stays unset, which
        // the grade change above relies on.
        if (end != hidden && count != nullptr) {
            *count = end;
        }
    }
    return key;
}

}  // namespace fendrel
