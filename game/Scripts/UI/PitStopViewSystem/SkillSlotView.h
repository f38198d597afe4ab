#pragma once
// A pit-stop slot holding at most one skill item, with the markers that tell, while an item is
// dragged, whether dropping it here merges (upgrade) or swaps (replace).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string>

namespace fendrel {

class SkillItemView;

class SkillSlotView final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::ui::RectTransform> containerTransform{};
        engine::Ref<engine::GameObject> statesTransform{};
        engine::Ref<engine::GameObject> outline{};
        engine::Ref<engine::GameObject> replaceState{};
        engine::Ref<engine::GameObject> upgradeState{};
    };
    // Scene data; wires the slot's button.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    engine::ui::RectTransform* Rect() const;
    // Where the held item sits; the slot itself when no container is set.
    engine::Transform& ContainerTransform() const;
    SkillItemView* CurrentItem() const { return _currentItem.Get(); }
    bool HasSkillItem() const { return _currentItem.Get() != nullptr; }

    engine::Event<SkillSlotView&> OnSlotSelected;

    void Place(SkillItemView& item);
    void Remove() { _currentItem = nullptr; }
    // Destroys the held item's object, then forgets it.
    void Clear();
    bool TryMergeItem(const std::string& id, int32_t level);
    void UpdateState(bool active, const std::string& id, int32_t level);
    void OnPressed() { OnSlotSelected.Invoke(*this); }

private:
    void OnDestroy() override { _click = {}; }

    Parts _parts;
    engine::Ref<SkillItemView> _currentItem;
    engine::Subscription _click;
};

}  // namespace fendrel
