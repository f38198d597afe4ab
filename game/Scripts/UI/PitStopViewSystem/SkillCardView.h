#pragma once
// One offered skill card of the pit stop: the skill's face in its rarity colours with a buy
// control charging the run's coins, and a back face with the description that a tap flips to.
// A card given no coin slot only shows the skill (the waiting overlay's copy of a bought card).
// Every animation runs on real time: the shop is shown with the game paused.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fendrel {

class SkillSettings;
class TransientItemSlot;

class SkillCardView final : public engine::Component {
public:
    static constexpr float ScaleSeconds = 0.25f;
    static constexpr float FlipStageSeconds = 0.25f;
    static constexpr float FlipAnimationSeconds = 0.5f;
    static constexpr const char* FreeText = "Free";

    struct Parts {
        engine::Ref<engine::ui::Button> button{};
        engine::Ref<engine::ui::RectTransform> viewRect{};
        engine::Ref<engine::ui::RectTransform> containerRect{};
        engine::Ref<engine::ui::Image> background{};
        engine::Ref<engine::ui::GradientEffect> backgroundGradient{};
        engine::Ref<engine::ui::GradientEffect> patternGradient{};
        engine::Ref<engine::ui::Image> icon{};
        engine::Ref<engine::ui::Text> title{};
        engine::Ref<engine::ui::Text> description{};
        engine::Ref<engine::ui::Text> levelLabel{};
        std::vector<engine::Ref<engine::GameObject>> levelStars{};
        engine::Ref<engine::ui::CanvasGroup> canvasGroup{};
        engine::Ref<engine::ui::Button> purchaseButton{};
        engine::Ref<engine::ui::Image> purchaseResourceIcon{};
        engine::Ref<engine::ui::Text> purchasePriceLabel{};
        engine::Ref<engine::GameObject> activePurchase{};
        engine::Ref<engine::GameObject> disabledPurchase{};
        engine::Ref<engine::GameObject> front{};
        engine::Ref<engine::GameObject> back{};
    };
    // Scene data; wires the card face (flip) and the buy control (purchase).
    void SetParts(Parts parts);
    const Parts& GetParts() const { return _parts; }

    engine::ui::Button* DescriptionButton() const { return _parts.button.Get(); }
    engine::ui::Button* PurchaseButton() const { return _parts.purchaseButton.Get(); }
    engine::ui::RectTransform* ViewRect() const { return _parts.viewRect.Get(); }
    engine::ui::RectTransform* ContainerRect() const { return _parts.containerRect.Get(); }
    const std::string& SkillId() const { return _skillId; }
    int32_t SkillLevel() const { return _skillLevel; }
    int32_t SkillPrice() const { return _purchasePrice; }
    bool IsFlipped() const { return _isFlipped; }

    engine::Event<SkillCardView&> OnSkillCardPurchased;

    // `itemSlot` none: a display-only card without the buy control.
    void Initialize(const SkillSettings& skillSettings, int32_t level, int32_t price,
                    TransientItemSlot* itemSlot);
    void Show() { ScaleViewAnimation(true); }
    void Hide() { ScaleViewAnimation(false); }
    void Purchase();
    void Selected() { FlipCard(); }
    // Turns the card over in two tweened halves, swapping the faces when it stands edge-on.
    void FlipCard();
    // The same turn as one routine of 0.5 s.
    engine::Routine FlipAnimation();
    void ScaleViewAnimation(bool show);

private:
    void OnDisable() override { KillTweens(); }
    void OnDestroy() override;
    void KillTweens();
    void ShowFaces();
    void UpdatePurchase();
    bool HasSlot() const { return _itemSlot != nullptr; }

    Parts _parts;
    std::string _skillId;
    int32_t _skillLevel = 1;
    int32_t _purchasePrice = 0;
    TransientItemSlot* _itemSlot = nullptr;
    bool _isFlipped = false;
    engine::Tween _viewScaleTween;
    engine::Tween _flipTween;
    engine::Subscription _amountChanged;
    engine::Subscription _faceClick;
    engine::Subscription _purchaseClick;
};

}  // namespace fendrel
