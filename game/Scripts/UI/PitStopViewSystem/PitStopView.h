#pragma once
// The pit-stop shop: the run's coins (the local player's unsaved coin slot, not the saved coins)
// buy skill cards, bought skills go into a row of loadout slots (an equal skill merges one level
// up), a reroll deals new cards for a fixed price, and on continue the slotted skills go to the
// skill service for the rest of the run. When every slot is full a bought card waits on an overlay
// until a slot is pressed or the purchase is cancelled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Prefab.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/Game/SkillSystem/SkillInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace fendrel {

class IHapticsService;
class IInventory;
class ISkillInitializer;
class ITransientInventory;
class InventoryItem;
class SkillCardView;
class SkillItemView;
class SkillSettings;
class SkillSlotView;
class TransientItemSlot;
class UserInventory;

class PitStopView final : public engine::Component {
public:
    static constexpr int32_t rerollPrice = 100;
    // Card prices never go below this (a free card aside).
    static constexpr int32_t MinCardPrice = 100;
    // The share of the run's coins that one deal of cards is priced at, split by level squared.
    static constexpr float CoinShare = 0.66f;
    static constexpr float FreeCardChance = 0.1f;

    struct Parts {
        std::vector<engine::Ref<SkillSlotView>> skillSlotViews{};
        std::vector<engine::Ref<SkillCardView>> skillCardViews{};
        const InventoryItem* gameCoinItem = nullptr;
        const engine::Prefab* skillItemViewPrefab = nullptr;
        engine::Ref<engine::ui::RectTransform> skillSlotsContent{};
        engine::Ref<engine::ui::Button> rerollButton{};
        engine::Ref<engine::GameObject> rerollActive{};
        engine::Ref<engine::GameObject> rerollDisable{};
        engine::Ref<engine::ui::Text> rerollPriceLabel{};
        engine::Ref<engine::GameObject> blocker{};
        engine::Ref<SkillCardView> blockerSkillCardView{};
        engine::Ref<engine::ui::Button> cancelButton{};
    };
    // Scene data; wires the reroll and cancel buttons.
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }
    // The free card's draw; the engine's default generator unless set.
    void SetRandom(engine::IRandom* random) { _random = random; }

    engine::ui::RectTransform* SkillSlotsContent() const { return _parts.skillSlotsContent.Get(); }
    bool IsWaitingForSlot() const { return _blockState; }
    TransientItemSlot* CoinSlot() const { return _transientItemSlot; }

    engine::Event<> OnSkillSelected;

    void Initialize(ISkillInitializer& skillInitializer, IInventory& inventory,
                    ITransientInventory& transientInventory, IHapticsService& hapticsService);
    // Hands the slotted skills, in slot order, to the skill service.
    void ApplySelectedSkills();
    void Reroll();
    void Cancel();
    void SkillCardPurchased(SkillCardView& card);
    void SlotSelected(SkillSlotView& slot);
    void SkillItemBeginDrag(SkillItemView& item);
    void SkillItemEndDrag(SkillItemView& item);
    void OverrideCards(const std::vector<SkillInfo>& skillInfos,
                       const std::vector<const SkillSettings*>& skillSettingsArray);
    // Null outside the cards.
    SkillCardView* GetSkillCardView(int32_t index) const;

    // The prices of one deal: the coins' share split by level squared, in single precision, cut
    // to round tens and at least the minimum; one card may be free by chance, and when no card is
    // affordable the cheapest is free. Coins beyond the 32-bit range count as its maximum.
    static std::vector<int32_t> CalculatePrices(int64_t coins, const std::vector<SkillInfo>& skillInfos,
                                                engine::IRandom& random);

private:
    void OnDestroy() override;

    std::vector<int32_t> CalculatePrices(const std::vector<SkillInfo>& skillInfos);
    void FillSlots();
    void DealCards();
    // The card at the index, listened to for its purchase; null when the scene left it empty.
    SkillCardView* WireCard(size_t index);
    void UpdateRerollButton();
    void EnableBlockState(bool enable, const std::optional<SkillInfo>& info = std::nullopt);
    void CompleteAdd(SkillSlotView& slot, const SkillInfo& info);
    // A new item of the skill, wired to the shop's drag handlers; null without a template or settings.
    SkillItemView* CreateItem(const SkillInfo& info);
    void ShowSlotStates(bool active, const SkillInfo& info, const SkillSlotView* except);
    engine::IRandom& Random() const { return _random != nullptr ? *_random : engine::DefaultRandom(); }

    Parts _parts;
    ISkillInitializer* _skillInitializer = nullptr;
    IInventory* _inventory = nullptr;  // kept for the screen's use; nothing here reads it
    ITransientInventory* _transientInventory = nullptr;
    IHapticsService* _hapticsService = nullptr;
    engine::IRandom* _random = nullptr;
    std::shared_ptr<UserInventory> _userInventory;
    TransientItemSlot* _transientItemSlot = nullptr;
    bool _blockState = false;
    std::optional<SkillInfo> _blockSkillInfo;
    engine::Ref<SkillCardView> _purchasedSkillCard;
    engine::Subscription _coinsAdded;
    engine::Subscription _rerollClick;
    engine::Subscription _cancelClick;
    std::vector<engine::Subscription> _slotSelected;
    std::vector<engine::Subscription> _cardPurchased;
    std::vector<engine::Subscription> _itemDrags;
};

}  // namespace fendrel
