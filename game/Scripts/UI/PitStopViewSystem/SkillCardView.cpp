/*
 * Shows one skill with its price, sells it against a coin slot and animates its appearance and
 * flips. Initialize resets the card for each new skill, then subscribes to the coin amount so that
 * the purchase state follows it. Purchase takes the coins, shrinks the card and raises the event
 * that its owner listens to. One tween handle covers scaling and another covers flipping, and each
 * is killed before its next use. The animations run on unscaled time.
 */
#include "game/Scripts/UI/PitStopViewSystem/SkillCardView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"
#include "game/Scripts/UI/SkillViewSystem/SkillRarityColors.h"
#include "game/Scripts/Utilities/InventorySystem/TransientItemSlot.h"

namespace fendrel {

namespace {

// Passes null through, so callers can hand over an unset part without testing it first.
engine::GameObject* ObjectOf(engine::Component* component) {
    return component != nullptr ? &component->GetGameObject() : nullptr;
}

// At 90 degrees about y the card is seen edge on, which is the moment the faces can be swapped
// unnoticed.
const engine::Vector3 kEdgeOn{0.0f, 90.0f, 0.0f};
const engine::Vector3 kBackUp{0.0f, 180.0f, 0.0f};

}  // namespace

void SkillCardView::SetParts(Parts parts) {
    _parts = std::move(parts);
    _faceClick = {};
    _purchaseClick = {};
    if (engine::ui::Button* face = _parts.button.Get()) {
        _faceClick = face->OnClick().Subscribe([this] { Selected(); });
    }
    if (engine::ui::Button* purchase = _parts.purchaseButton.Get()) {
        _purchaseClick = purchase->OnClick().Subscribe([this] { Purchase(); });
    }
}

// Safe to repeat on a card in use: the old coin subscription goes first, so the former slot can no
// longer refresh a card that now shows another skill. A null slot makes a display card that cannot
// be bought.
void SkillCardView::Initialize(const SkillSettings& skillSettings, int32_t level, int32_t price,
                               TransientItemSlot* itemSlot) {
    _amountChanged = {};
    _skillId = skillSettings.Id();
    _itemSlot = itemSlot;
    _skillLevel = level;

    const RarityInfo* rarity = SkillRarityInfo(skillSettings, level);
    PaintBackground(_parts.background.Get(), rarity);
    PaintGradient(_parts.backgroundGradient.Get(), rarity);
    PaintGradient(_parts.patternGradient.Get(), rarity);
    cardview::SetIcon(_parts.icon.Get(), skillSettings.Icon());
    cardview::SetText(_parts.title.Get(), skillSettings.Title());
    cardview::SetText(_parts.description.Get(),
                      skillSettings.Description() + " " + skillSettings.UpgradeDescription(level));
    cardview::SetText(_parts.levelLabel.Get(), std::to_string(level));

    _purchasePrice = price;
    cardview::SetText(_parts.purchasePriceLabel.Get(),
                      price == 0 ? std::string(FreeText) : std::to_string(price));
    cardview::Show(ObjectOf(_parts.purchaseButton.Get()), HasSlot());
    for (size_t i = 0; i < _parts.levelStars.size(); ++i) {
        // Level 2 lights the stars at index 0 and 1 and hides the rest.
        cardview::Show(_parts.levelStars[i].Get(), static_cast<int32_t>(i) < level);
    }

    // A flip still running would go on turning the card after the reset, so it is stopped before
    // the rotation and the face are put back.
    _flipTween.Kill();
    _isFlipped = false;
    if (engine::ui::RectTransform* body = _parts.viewRect.Get()) {
        body->SetLocalRotation(engine::Quaternion::Identity());
    }
    ShowFaces();
    ScaleViewAnimation(true);
    if (_itemSlot != nullptr) {
        _amountChanged = _itemSlot->AmountChanged.Subscribe([this](int64_t) { UpdatePurchase(); });
    }
    UpdatePurchase();
}

// Without a coin slot the price becomes 0 and the card looks affordable, yet Purchase still
// refuses it. The price label is left as Initialize wrote it.
void SkillCardView::UpdatePurchase() {
    bool affordable = true;
    if (_itemSlot == nullptr) {
        _purchasePrice = 0;
    } else {
        affordable = _itemSlot->CurrentAmount() >= _purchasePrice;
    }
    cardview::Show(_parts.activePurchase.Get(), affordable);
    cardview::Show(_parts.disabledPurchase.Get(), !affordable);
}

// The balance is checked again at the press. The coins are taken before the event is raised, so
// its listeners deal with a purchase that is already paid.
void SkillCardView::Purchase() {
    if (_itemSlot == nullptr || _itemSlot->CurrentAmount() < _purchasePrice) {
        return;
    }
    _itemSlot->AddAmount(-static_cast<int64_t>(_purchasePrice));
    ScaleViewAnimation(false);
    OnSkillCardPurchased.Invoke(*this);
}

void SkillCardView::ScaleViewAnimation(bool show) {
    // A shrink still under way would otherwise deactivate the body at its end, even though the
    // card has since been shown again.
    _viewScaleTween.Kill();
    engine::ui::RectTransform* body = _parts.viewRect.Get();
    if (show) {
        cardview::Show(ObjectOf(body), true);
        cardview::Show(ObjectOf(_parts.purchaseButton.Get()), HasSlot());
        if (body != nullptr) {
            body->SetLocalScale(engine::Vector3::Zero());
            _viewScaleTween =
                engine::DOScale(*body, 1.0f, ScaleSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
        }
        return;
    }
    // The purchase button goes at once, so it cannot be pressed again while the card shrinks; the
    // body itself is switched off only when the scale reaches 0.
    cardview::Show(ObjectOf(_parts.purchaseButton.Get()), false);
    if (body == nullptr) {
        return;
    }
    engine::Ref<engine::ui::RectTransform> hidden = body;
    _viewScaleTween = engine::DOScale(*body, 0.0f, ScaleSeconds)
                          .SetEase(engine::Ease::Linear)
                          .SetUpdate(true)
                          .OnComplete([hidden] { cardview::Show(ObjectOf(hidden.Get()), false); });
}

void SkillCardView::ShowFaces() {
    cardview::Show(_parts.front.Get(), !_isFlipped);
    cardview::Show(_parts.back.Get(), _isFlipped);
}

// The flag changes at the start, so the face shown at the edge-on point is already the new one,
// and another call midway turns the card back from its current angle. Without a body the faces
// simply swap.
void SkillCardView::FlipCard() {
    _flipTween.Kill();
    _isFlipped = !_isFlipped;
    engine::ui::RectTransform* body = _parts.viewRect.Get();
    if (body == nullptr) {
        ShowFaces();
        return;
    }
    _flipTween = engine::DOLocalRotate(*body, kEdgeOn, FlipStageSeconds)
                     .SetEase(engine::Ease::InQuad)
                     .SetUpdate(true)
                     .OnComplete([this] {
                         ShowFaces();
                         if (engine::ui::RectTransform* turned = _parts.viewRect.Get()) {
                             // The second half reuses the same handle, so a single Kill stops the
                             // flip in either stage.
                             _flipTween = engine::DOLocalRotate(
                                              *turned, _isFlipped ? kBackUp : engine::Vector3::Zero(),
                                              FlipStageSeconds)
                                              .SetEase(engine::Ease::OutQuad)
                                              .SetUpdate(true);
                         }
                     });
}

// The same flip as a routine that a caller can wait for, stepped once per frame instead of
// tweened. It interpolates from the rotation found at the start and shows the new face from half
// time on.
engine::Routine SkillCardView::FlipAnimation() {
    engine::Ref<engine::ui::RectTransform> body = _parts.viewRect;
    if (!body) {
        co_return;
    }
    _flipTween.Kill();
    _isFlipped = !_isFlipped;
    const engine::Quaternion from = body->LocalRotation();
    const engine::Quaternion to = engine::Quaternion::Euler(_isFlipped ? kBackUp : engine::Vector3::Zero());
    float elapsed = 0.0f;
    while (elapsed < FlipAnimationSeconds) {
        elapsed += engine::Time::UnscaledDeltaTime();
        const float t = elapsed / FlipAnimationSeconds;
        body->SetLocalRotation(engine::Quaternion::Slerp(from, to, t));
        if (t >= 0.5f) {
            ShowFaces();
        }
        co_await engine::NextFrame{};
        // The body may have been destroyed while the routine was suspended, so it is tested after
        // each wait before being touched.
        if (!body) {
            co_return;
        }
    }
    // Frame times rarely add up to the exact duration, so the final rotation is set outright.
    body->SetLocalRotation(to);
    ShowFaces();
}

void SkillCardView::KillTweens() {
    _viewScaleTween.Kill();
    _flipTween.Kill();
}

void SkillCardView::OnDestroy() {
    // The flip's completion callback uses a raw this, so the tweens must be stopped before the
    // card goes away.
    KillTweens();
    _amountChanged = {};
    _faceClick = {};
    _purchaseClick = {};
}

}  // namespace fendrel
