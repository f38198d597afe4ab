#pragma once
// One kill of the kill feed: who shot whom (or a self-inflicted end), shown at once and faded out
// after a while on game time.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace fendrel {

class DeathRow final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::ui::CanvasGroup> canvasGroup{};
        engine::Ref<engine::ui::RectTransform> playerA{};
        engine::Ref<engine::ui::RectTransform> playerB{};
        engine::Ref<engine::ui::Text> playerAName{};
        engine::Ref<engine::ui::Text> playerBName{};
        engine::Ref<engine::ui::Image> playerAIcon{};
        engine::Ref<engine::ui::Image> playerBIcon{};
        engine::Ref<engine::ui::Image> playerATeamIcon{};
        engine::Ref<engine::ui::Image> playerBTeamIcon{};
        engine::Ref<engine::ui::Image> killIcon{};
        engine::Ref<engine::ui::Image> deathIcon{};
    };
    static constexpr float DelayBeforeFade = 2.0f;
    static constexpr float FadeDuration = 0.25f;

    // Raised once the row has faded out.
    engine::Event<DeathRow&> OnComplete;

    // Scene data.
    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }

    void Display(const std::string& aName, const std::string& bName, const engine::ui::Sprite* aIcon,
                 const engine::ui::Sprite* bIcon, int32_t aTeam, int32_t bTeam);

private:
    void OnDestroy() override { _tween.Kill(); }

    Parts _parts;
    bool _displayNames = true;  // authored; nothing reads them
    bool _displayIcons = true;
    engine::Tween _tween;
    float _delayBeforeFade = DelayBeforeFade;
    float _fadeDuration = FadeDuration;
};

}  // namespace fendrel
