#pragma once
// The toast of the whole run: it sits on the project context, so it outlives every reload of the
// game scene. A show fades the toast in over 0.2 s while it rises by `moveYBy` in 0.25 s, waits the
// display time and fades out over 0.2 s, all on real time so a paused game still shows it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Scripts/UI/MessageNotifications/IMessageNotificator.h"

namespace fendrel {

class MessageNotificator final : public engine::Component, public IMessageNotificator {
public:
    struct Parts {
        engine::Ref<engine::ui::CanvasGroup> canvasGroup{};
        engine::Ref<engine::ui::RectTransform> rectTransform{};
        engine::Ref<engine::ui::Text> messageLabel{};
        float moveYBy = 600.0f;
    };
    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void ShowNotification(std::string_view text, float displayDuration) override;
    // A developer's check of the look.
    void TestNotification() { ShowNotification("Unlock at Hard 1-1", 1.0f); }

private:
    void Awake() override;
    void OnDestroy() override;
    void Show(float displayDuration);
    void FadeOut();

    Parts _parts;
    engine::Tween _moveTween;
    engine::Tween _fadeTween;
    engine::Vector2 _initialAnchorPosition{};
};

}  // namespace fendrel
