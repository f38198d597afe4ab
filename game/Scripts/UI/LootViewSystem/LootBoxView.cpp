/*
 * Requests a rendered stage for the loot box, shows its texture and passes the animator's
 * completion events on to the view's own. Initialize starts Render, which waits for the stage and
 * then raises OnRenderReady. Upgrade and Open schedule a sound and play the animation, or raise
 * the completion event themselves when there is no animator. Since the view can be destroyed
 * during a wait, the code that runs afterwards checks a reference to it before touching its
 * members.
 */
#include "game/Scripts/UI/LootViewSystem/LootBoxView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/device/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ContentSizeFitter.h"
#include "game/Scripts/Game/LootSystem/LootBoxAnimator.h"
#include "game/Scripts/Services/Audio/ISfxPlayer.h"
#include "game/Scripts/UI/UIObjectRenderSystem/IUIObjectRender.h"
#include "game/Scripts/UI/UIObjectRenderSystem/UIObjectRender.h"

#include <exception>
#include <string>

namespace fendrel {

void LootBoxView::Awake() {
    if (auto* fitter = GetGameObject().GetComponent<engine::ui::AspectRatioFitter>()) {
        // The ratio is width over height, so 1920 by 1080 gives about 1.78. A height of zero falls
        // back to 1 instead of dividing by zero.
        const float height = static_cast<float>(engine::Screen::Height());
        fitter->SetAspectMode(engine::ui::AspectRatioFitter::AspectMode::FitInParent);
        fitter->SetAspectRatio(height > 0.0f ? static_cast<float>(engine::Screen::Width()) / height : 1.0f);
    }
}

void LootBoxView::Initialize(IUIObjectRender& uiObjectRender, ISfxPlayer& sfxPlayer) {
    _uiObjectRender = &uiObjectRender;
    auto* owner = dynamic_cast<engine::Component*>(&uiObjectRender);
    _uiObjectRenderOwner = owner;
    // An empty reference alone cannot tell a renderer that was never a component from one already
    // destroyed; OnDestroy needs this flag to separate the two.
    _uiObjectRenderIsComponent = owner != nullptr;
    _sfxPlayer = &sfxPlayer;
    Render().Forget();
}

engine::Task<> LootBoxView::Render() {
    const engine::Ref<LootBoxView> self(this);
    // Numbers this request, so that after the wait an older Render can see that a newer one has
    // taken over and leave its state alone.
    const uint64_t request = ++_renderRequest;
    // Drops the links to the previous box first, so its animator cannot raise this view's events
    // while the new one is being built.
    _upgradeComplete = {};
    _openComplete = {};
    _lootBoxAnimator = nullptr;
    // Copied to a local because members cannot be read after the wait if the view has been
    // destroyed.
    IUIObjectRender* render = _uiObjectRender;
    try {
        engine::Task<std::shared_ptr<ObjectRenderer>> requested = render->RequestRenderer(
            renderId, _parts.boxReference, UIObjectRender::box_camera_fov, UIObjectRender::box_local_position,
            UIObjectRender::box_local_eulerAngles);
        std::shared_ptr<ObjectRenderer> stage = co_await requested;
        if (!self) {
            // Destroyed while the box was built: the stage it asked for is not shown by anyone.
            render->ReleaseRenderer(renderId);
            co_return;
        }
        if (request != _renderRequest) {
            co_return;
        }
        // Without a stage the box shows nothing, and opens as a box without an animator.
        if (stage != nullptr) {
            if (engine::ui::RawImage* image = _parts.rawImage.Get()) {
                image->SetTexture(stage->RenderTexture);
                image->SetColor(engine::Color::White());
            }
            if (engine::GameObject* box = stage->Object.Get()) {
                _lootBoxAnimator = box->GetComponentInChildren<LootBoxAnimator>(true);
            }
        }
        if (LootBoxAnimator* animator = _lootBoxAnimator.Get()) {
            _upgradeComplete =
                animator->OnUpgradeAnimationComplete.Subscribe([this] { OnUpgradeComplete.Invoke(); });
            _openComplete = animator->OnOpenAnimationComplete.Subscribe([this] { OnOpenComplete.Invoke(); });
        }
        // Set before the event, so a listener that asks IsRenderReady already gets true.
        _renderReady = true;
        OnRenderReady.Invoke();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Error. The loot box render failed: ") + error.what());
        // A box that cannot be drawn still opens: without an animator its events come at once.
        if (self && request == _renderRequest && !_renderReady) {
            _renderReady = true;
            OnRenderReady.Invoke();
        }
    }
}

// Without an animator OnUpgradeComplete is raised inside this call, so listeners must subscribe
// before calling it. Open works the same way with OnOpenComplete.
void LootBoxView::Upgrade() {
    PlayUpgradeSound();
    if (LootBoxAnimator* animator = _lootBoxAnimator.Get()) {
        animator->PlayUpgrade();
    } else {
        OnUpgradeComplete.Invoke();
    }
}

void LootBoxView::Open() {
    PlayOpenSound();
    if (LootBoxAnimator* animator = _lootBoxAnimator.Get()) {
        animator->PlayOpen();
    } else {
        OnOpenComplete.Invoke();
    }
}

void LootBoxView::PlayUpgradeSound() {
    PlayDelayed(_parts.upgradeDelay, _parts.upgradeSfx);
}

void LootBoxView::PlayOpenSound() {
    PlayDelayed(_parts.openDelay, _parts.openSfx);
}

// The callback holds a reference instead of this, so a view destroyed during the delay plays
// nothing. The sound settings are held as a plain pointer and must outlive the delay.
void LootBoxView::PlayDelayed(float delay, const SfxSettings* sfx) {
    const engine::Ref<LootBoxView> self(this);
    engine::Tweens::DelayedCall(
        delay,
        [self, sfx] {
            LootBoxView* view = self.Get();
            if (view != nullptr && view->_sfxPlayer != nullptr) {
                // The box's sounds are not placed in the world: they play at the origin.
                view->_sfxPlayer->PlaySfx(sfx, engine::Vector3::Zero()).Forget();
            }
        },
        true);
}

void LootBoxView::OnDestroy() {
    // A renderer that is a component is called just while its reference still holds, since at a
    // teardown it may go first. One that is not a component has to outlive this view.
    if (_uiObjectRender != nullptr && (!_uiObjectRenderIsComponent || _uiObjectRenderOwner)) {
        _uiObjectRender->ReleaseRenderer(renderId);
    }
    _upgradeComplete = {};
    _openComplete = {};
}

void LootRarityProgressView::Activate() {
    if (engine::ui::Image* active = _active.Get()) {
        active->GetGameObject().SetActive(true);
    }
}

}  // namespace fendrel
