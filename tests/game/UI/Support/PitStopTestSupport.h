/*
 * Supplies the pit-stop views with scripted skills and with bare objects to draw into. A draw,
 * rigged or not, takes the next queued deal, and the cards a view applies become the current
 * skills it reads back. BareSlot() and BareCard() return live objects under a given parent, while
 * BareItemPrefab() gives a template that the views can copy themselves. All parts are set before a
 * builder returns, but Initialize() is not called, so that is left to the test.
 */
#pragma once
// Pieces for the pit-stop and roulette tests: a skill service that deals the cards the test queues
// and notes what it is handed, and bare shop parts (slots, cards, an item template) made without a
// canvas, since the views only set them.
#include "engine/di/Prefab.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/SkillSystem/ISkillInitializer.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillCardView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillSlotView.h"
#include "tests/game/UI/Support/CardViewTestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace uitest {

// Raises no event by itself: after an apply, listeners hear nothing unless the test invokes one.
// The three events are a single object, so invoking it reaches the listeners of all of them.
class ScriptedSkills final : public fendrel::ISkillInitializer {
public:
    // Looked up by id only. SkillSettingsList() does not draw on it and stays empty.
    std::map<std::string, const fendrel::SkillSettings*> settings;
    std::vector<fendrel::SkillInfo> current;
    // Each draw takes the next deal; with none queued it hands out nothing.
    std::deque<std::vector<fendrel::SkillInfo>> deals;
    // Rigged draws are noted here too, as they go through SelectSkillsForCards().
    std::vector<int32_t> drawn;  // the amount asked for, per draw
    // One entry per apply, in order, so earlier hands can be checked after current has moved on.
    std::vector<std::vector<fendrel::SkillInfo>> applied;
    std::vector<std::vector<const fendrel::SkillSettings*>> riggedWith;

    engine::Event<>& OnUnlock() override { return _event; }
    engine::Event<>& OnUpgrade() override { return _event; }
    engine::Event<>& OnSkillUpdated() override { return _event; }
    const std::vector<fendrel::SkillInfo>& CurrentSkills() const override { return current; }
    const std::vector<const fendrel::SkillSettings*>& SkillSettingsList() const override { return _list; }
    const fendrel::SkillSettings* GetSkillSettings(const std::string& id) const override {
        // Uses find() because indexing would add an empty entry for an unknown id; such an id
        // gives null instead.
        auto it = settings.find(id);
        return it != settings.end() ? it->second : nullptr;
    }
    fendrel::SkillData* GetSkillData(const std::string&) const override { return nullptr; }
    // The amount is noted but not enforced: if 3 cards are asked for and the next deal holds 2,
    // the caller gets 2.
    std::vector<fendrel::SkillInfo> SelectSkillsForCards(int32_t amount) override {
        drawn.push_back(amount);
        // Calling front() on an empty deque is undefined, so this check has to come first. The
        // draw has been noted by then even though it gives nothing.
        if (deals.empty()) {
            return {};
        }
        // Copied out before the pop, which destroys the element in the queue.
        std::vector<fendrel::SkillInfo> deal = deals.front();
        deals.pop_front();
        return deal;
    }
    std::vector<fendrel::SkillInfo> SelectRiggedSkillsForCards(
        const std::vector<const fendrel::SkillSettings*>& skills, int32_t amount) override {
        // Keeps only the list the caller asked for; the cards still come from the next deal. A
        // rigged draw of 3 thus adds one list here and a 3 to drawn, and uses up one deal.
        riggedWith.push_back(skills);
        return SelectSkillsForCards(amount);
    }
    const std::string& SelectedSkillId() const override { return _selected; }
    void UpdateUnlocking() override {}
    void AddUpgrade(const std::string&, int32_t) override {}
    void AddUnlockCards(int32_t) override {}
    fendrel::SkillData* GetUnlockedUpgradableSkillData() const override { return nullptr; }
    bool HasUpgradableSkill() const override { return false; }
    void ApplySelectedSkills(const std::vector<fendrel::SkillInfo>& skills) override {
        applied.push_back(skills);
        // Replaces the whole hand, so a view that wants to keep older skills must pass them in
        // again.
        current = skills;
    }
    // Any id is accepted, including one without settings.
    void SetSelectedSkill(const std::string& id) override { _selected = id; }
    std::optional<fendrel::SkillInfo> GetRandomAvailableSkill(bool) override { return std::nullopt; }

private:
    engine::Event<> _event;
    std::vector<const fendrel::SkillSettings*> _list;
    std::string _selected;
};

// A slot with its outline and markers.
inline fendrel::SkillSlotView& BareSlot(engine::Transform* parent) {
    auto& slot = UiPart<fendrel::SkillSlotView>(parent, "slot");
    engine::Transform* t = &slot.GetTransform();
    // The replace and upgrade markers hang under this object, so hiding it hides both, whatever
    // their own flags are. The outline is its sibling and switches separately.
    engine::GameObject& states = UiObject(t, "states");
    auto& button = UiPart<engine::ui::Button>(t, "button");
    slot.SetParts(
        {.button = &button,
         .containerTransform = dynamic_cast<engine::ui::RectTransform*>(&UiObject(t).GetTransform()),
         .statesTransform = &states,
         .outline = &UiObject(t, "outline"),
         .replaceState = &UiObject(&states.GetTransform(), "replace"),
         .upgradeState = &UiObject(&states.GetTransform(), "upgrade")});
    // Hidden until a drag or a waiting card shows them, as the template has them.
    slot.UpdateState(false, "", 0);
    return slot;
}

// A card with both faces, its stars and the buy control in its two looks.
inline fendrel::SkillCardView& BareCard(engine::Transform* parent) {
    auto& card = UiPart<fendrel::SkillCardView>(parent, "card");
    engine::Transform* t = &card.GetTransform();
    // The cast is unchecked and holds only because UiObject() always creates a RectTransform. Both
    // faces are children of the body, so moving or turning it carries front and back together.
    auto& body = static_cast<engine::ui::RectTransform&>(UiObject(t, "body").GetTransform());
    engine::GameObject& front = UiObject(&body, "front");
    engine::GameObject& back = UiObject(&body, "back");
    auto& purchase = UiPart<engine::ui::Button>(&front.GetTransform(), "purchase");
    std::vector<engine::Ref<engine::GameObject>> stars;
    // Seven stars, as many as the item template has; the two loops should change together if that
    // number does.
    for (int i = 0; i < 7; ++i) {
        stars.emplace_back(&UiObject(&front.GetTransform(), "star"));
    }
    // The card's own transform is the container and the body is the view inside it. The
    // description alone sits on the back; the title, level, stars and purchase button are on the
    // front. Price and both purchase looks hang under the purchase button, so they go with it when
    // it is hidden.
    card.SetParts({.button = &UiPart<engine::ui::Button>(&front.GetTransform(), "face"),
                   .viewRect = &body,
                   .containerRect = dynamic_cast<engine::ui::RectTransform*>(t),
                   .background = &UiPart<engine::ui::Image>(&front.GetTransform(), "background"),
                   .title = &UiPart<engine::ui::Text>(&front.GetTransform(), "title"),
                   .description = &UiPart<engine::ui::Text>(&back.GetTransform(), "description"),
                   .levelLabel = &UiPart<engine::ui::Text>(&front.GetTransform(), "level"),
                   .levelStars = std::move(stars),
                   .purchaseButton = &purchase,
                   .purchasePriceLabel = &UiPart<engine::ui::Text>(&purchase.GetTransform(), "price"),
                   .activePurchase = &UiObject(&purchase.GetTransform(), "active"),
                   .disabledPurchase = &UiObject(&purchase.GetTransform(), "disabled"),
                   .front = &front,
                   .back = &back});
    return card;
}

// Builds through the context, as a prefab builder must, where BareCard() makes its objects
// directly. The image and the canvas group share the root, so fading the group fades the whole
// item, stars and label included.
inline void BuildBareItem(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& item = ctx.Add<fendrel::SkillItemView>(root);
    std::vector<engine::Ref<engine::GameObject>> stars;
    for (int i = 0; i < 7; ++i) {
        stars.emplace_back(&ctx.CreateWith<engine::ui::RectTransform>("star", &root.GetTransform()));
    }
    engine::GameObject& label = ctx.CreateWith<engine::ui::RectTransform>("level", &root.GetTransform());
    item.SetParts({.background = &ctx.Add<engine::ui::Image>(root),
                   .levelLabel = &ctx.Add<engine::ui::Text>(label),
                   .canvasGroup = &ctx.Add<engine::ui::CanvasGroup>(root),
                   .levelStars = std::move(stars)});
}

// The item template of the shop and the tape.
inline const engine::Prefab& BareItemPrefab() {
    // Made on the first call and kept until the program ends, so views may hold on to the
    // reference. As the function is inline, all test sources share this one template.
    static const engine::Prefab prefab("test_item_skill", &BuildBareItem,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

}  // namespace uitest
