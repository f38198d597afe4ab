/*
 * Tests how skill items move between slots: dropping one on a slot merges, swaps, moves or returns
 * it. Item() makes an item, Place() puts it in a slot, and Drop() plays the pointer events of one
 * drag. The tests then compare what both slots hold, the links between slot and item, and the
 * recorded drag events. Others cover the slot's hints, the level stars and the pop-in.
 */
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillSlotView.h"
#include "tests/game/Game/SkillSystem/SkillTestContent.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"

#include <gtest/gtest.h>

namespace fendreltest {
namespace {

using namespace fendrel;
using uitest::Shown;
using uitest::UiObject;
using uitest::UiPart;

class SkillItems : public SkillFixture {
protected:
    SkillItems() {
        AddSettings("A", SkillJson({.id = "A"}));
        AddSettings("B", SkillJson({.id = "B"}));
        Open();
        dragLayer = &UiObject(nullptr, "drag").GetTransform();
    }
    SkillSlotView& Slot() {
        SkillSlotView& slot = UiPart<SkillSlotView>(nullptr, "slot");
        engine::Transform* t = &slot.GetTransform();
        engine::GameObject& states = UiObject(t, "states");
        // Both hints sit under states, so hiding that object hides them together; the outline is
        // separate and has to be hidden on its own.
        slot.SetParts(
            {.containerTransform = dynamic_cast<engine::ui::RectTransform*>(&UiObject(t).GetTransform()),
             .statesTransform = &states,
             .outline = &UiObject(t, "outline"),
             .replaceState = &UiObject(&states.GetTransform(), "replace"),
             .upgradeState = &UiObject(&states.GetTransform(), "upgrade")});
        return slot;
    }
    SkillItemView& Item(const std::string& id, int level) {
        SkillItemView& item = UiPart<SkillItemView>(nullptr, "item");
        engine::Transform* t = &item.GetTransform();
        std::vector<engine::Ref<engine::GameObject>> stars;
        // One star for each level up to 7, the level at which equal items no longer merge.
        for (int i = 0; i < 7; ++i) {
            stars.emplace_back(&UiObject(t, "star"));
        }
        item.SetParts({.background = &item.GetGameObject().AddComponent<engine::ui::Image>(),
                       .levelLabel = &UiPart<engine::ui::Text>(t),
                       .canvasGroup = &item.GetGameObject().AddComponent<engine::ui::CanvasGroup>(),
                       .levelStars = std::move(stars)});
        item.Initialize(dragLayer, *Load<SkillSettings>(id), level);
        // The suffix is added if the item is already queued for destruction when the event is
        // raised. The merge case expects a plain "end A", so listeners hear of the drop first and
        // the dragged item is destroyed afterwards.
        listening.push_back(item.OnItemEndDrag.Subscribe([this](SkillItemView& i) {
            events.push_back("end " + i.SkillId() + (i.GetGameObject().IsDestroyQueued() ? " gone" : ""));
        }));
        return item;
    }
    // Drags `item` from its slot and drops it over `target` (none: over no slot).
    void Drop(SkillItemView& item, SkillSlotView* target) {
        engine::ui::PointerEventData data;
        item.OnBeginDrag(data);
        data.position = {300, 400};
        item.OnDrag(data);
        if (target != nullptr) {
            // The object under the pointer is a child of the slot's container, not the slot
            // itself, so the drop has to find the slot from there. Without a target the field
            // stays unset.
            data.pointerCurrentRaycast.gameObject = &UiObject(&target->ContainerTransform(), "under finger");
        }
        item.OnEndDrag(data);
    }
    int Stars(const SkillItemView& item) {
        int shown = 0;
        for (const auto& star : item.GetParts().levelStars) {
            shown += Shown(star.Get()) ? 1 : 0;
        }
        return shown;
    }

    engine::Transform* dragLayer = nullptr;
    std::vector<std::string> events;
    std::vector<engine::Subscription> listening;
};

TEST_F(SkillItems, DropTable) {
    struct Case {
        const char* name;
        std::string draggedId;
        int draggedLevel;
        std::string targetId;  // empty: the target slot is empty
        int targetLevel;
        bool overSlot;
        // After the drop: what the source and target slots hold ("" when empty).
        std::string source, target;
        std::vector<std::string> events;
    };
    // A merge needs the same skill and the same level below 7: A3 on A3 gives A4 and empties the
    // source. A swap of two A7 looks like no change, so what tells it from a merge is the source
    // still holding an item.
    const std::vector<Case> cases{
        {"merge", "A", 3, "A", 3, true, "", "A4", {"end A"}},
        {"two at the top swap", "A", 7, "A", 7, true, "A7", "A7", {"end A"}},
        {"another skill swaps", "A", 2, "B", 2, true, "B2", "A2", {"end A"}},
        {"an empty slot takes it", "A", 2, "", 0, true, "", "A2", {"end A"}},
        {"over no slot it goes back", "A", 2, "B", 2, false, "A2", "B2", {"end A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        SkillSlotView& source = Slot();
        SkillSlotView& target = Slot();
        SkillItemView& dragged = Item(c.draggedId, c.draggedLevel);
        source.Place(dragged);
        if (!c.targetId.empty()) {
            target.Place(Item(c.targetId, c.targetLevel));
        }
        Drop(dragged, c.overSlot ? &target : nullptr);
        auto held = [](const SkillSlotView& slot) {
            const SkillItemView* item = slot.CurrentItem();
            return item != nullptr ? item->SkillId() + std::to_string(item->SkillLevel()) : std::string();
        };
        EXPECT_EQ(held(source), c.source);
        EXPECT_EQ(held(target), c.target);
        EXPECT_EQ(events, c.events);
        for (SkillSlotView* slot : {&source, &target}) {
            if (SkillItemView* item = slot->CurrentItem()) {
                // The item's slot pointer and its parent must change together, or a later drag
                // would start from a slot that no longer holds it.
                EXPECT_EQ(item->GetSkillSlotView(), slot);
                EXPECT_EQ(item->GetTransform().Parent(), &slot->ContainerTransform());
            }
        }
        // Two cases leave the source empty: the merge, and the move into an empty slot, which ends
        // with A2. The second keeps the dragged item alive, so it is left out here.
        if (c.source.empty() && c.target != "A2") {
            EXPECT_TRUE(dragged.GetGameObject().IsDestroyQueued());
        }
    }
}

TEST_F(SkillItems, WhileDraggingAnEqualTopLevelItemTheTargetShowsReplaceNotUpgrade) {
    SkillSlotView& slot = Slot();
    slot.Place(Item("A", 7));
    // Two items at level 7 cannot rise further, so the hint is to replace. Level 6 against 7 also
    // replaces, because the levels differ.
    slot.UpdateState(true, "A", 7);
    EXPECT_TRUE(Shown(slot.GetParts().replaceState.Get()));
    EXPECT_FALSE(Shown(slot.GetParts().upgradeState.Get()));
    slot.UpdateState(true, "A", 7 - 1);
    EXPECT_TRUE(Shown(slot.GetParts().replaceState.Get()));
    slot.Place(Item("A", 3));
    slot.UpdateState(true, "A", 3);
    EXPECT_TRUE(Shown(slot.GetParts().upgradeState.Get()));
    EXPECT_FALSE(Shown(slot.GetParts().replaceState.Get()));
    EXPECT_TRUE(Shown(slot.GetParts().outline.Get()));
    slot.UpdateState(false, "A", 3);
    EXPECT_FALSE(Shown(slot.GetParts().statesTransform.Get()));
    EXPECT_FALSE(Shown(slot.GetParts().outline.Get()));
    // The merge raises the held item from 3 to 4. B at level 4 then fails on the skill alone,
    // since the level matches.
    EXPECT_TRUE(slot.TryMergeItem("A", 3));
    EXPECT_EQ(slot.CurrentItem()->SkillLevel(), 4);
    EXPECT_FALSE(slot.TryMergeItem("B", 4));
}

TEST_F(SkillItems, StarsCountTheLevelAndTheSimpleFormShowsNone) {
    SkillItemView& item = Item("A", 5);
    EXPECT_EQ(Stars(item), 5);
    EXPECT_EQ(item.GetParts().levelLabel->GetText(), "5");
    // The item already shows level 5, so the simple form has to hide the stars and the label, not
    // just leave them unset.
    item.InitializeSimple();
    EXPECT_EQ(Stars(item), 0);
    EXPECT_FALSE(Shown(item.GetParts().levelLabel.Get()));
}

TEST_F(SkillItems, ThePopInPlaysWhileTheGameIsPaused) {
    SkillSlotView& slot = Slot();
    SkillItemView& item = Item("A", 2);
    slot.Place(item);
    // The pop-in has to run on real time: 10 frames of 0.05 give 0.5 seconds while game time
    // stands still, and the item must be at full size by then.
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        engine.Frame(0.05f);
    }
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(item.GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace fendreltest
