#pragma once
// The 3D loot box of the loot-box pop-up, drawn into the UI: it relays the box's upgrade and open
// animations and plays their sounds after a real-time delay. A box model without an animator
// answers each animation at once, so the pop-up never waits on an event that cannot come; the
// pop-up holds its button until the render is ready.
#include "engine/assets/AssetReference.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

#include <cstdint>

namespace fendrel {

class ISfxPlayer;
class IUIObjectRender;
class LootBoxAnimator;
class SfxSettings;

class LootBoxView final : public engine::Component {
public:
    static constexpr const char* renderId = "loot_box";

    struct Parts {
        const SfxSettings* upgradeSfx = nullptr;
        float upgradeDelay = 0.1f;
        const SfxSettings* openSfx = nullptr;
        float openDelay = 0.35f;
        engine::Ref<engine::ui::RawImage> rawImage{};
        engine::AssetReference boxReference{};
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    engine::Event<> OnUpgradeComplete;
    engine::Event<> OnOpenComplete;
    // Raised once the box shows, or its render has failed (the box then opens undrawn); IsRenderReady
    // stays true from then on.
    engine::Event<> OnRenderReady;
    bool IsRenderReady() const { return _renderReady; }
    LootBoxAnimator* Animator() const { return _lootBoxAnimator.Get(); }

    void Initialize(IUIObjectRender& uiObjectRender, ISfxPlayer& sfxPlayer);
    void Upgrade();
    void Open();
    void PlayUpgradeSound();
    void PlayOpenSound();

private:
    void Awake() override;
    void OnDestroy() override;
    engine::Task<> Render();
    void PlayDelayed(float delay, const SfxSettings* sfx);

    Parts _parts;
    IUIObjectRender* _uiObjectRender = nullptr;
    // Set when the renderer is a scene component: it may be gone before this view at a teardown.
    engine::Ref<engine::Component> _uiObjectRenderOwner;
    bool _uiObjectRenderIsComponent = false;
    ISfxPlayer* _sfxPlayer = nullptr;
    engine::Ref<LootBoxAnimator> _lootBoxAnimator;
    engine::Subscription _upgradeComplete;
    engine::Subscription _openComplete;
    bool _renderReady = false;
    uint64_t _renderRequest = 0;
};

// One pip of the loot-box pop-up's rarity progress; once lit it stays lit.
class LootRarityProgressView final : public engine::Component {
public:
    // Scene data.
    void SetActiveImage(engine::ui::Image* active) { _active = active; }
    engine::ui::Image* ActiveImage() const { return _active.Get(); }

    void Activate();

private:
    engine::Ref<engine::ui::Image> _active;
};

}  // namespace fendrel
