/*
 * Fills one kill feed row and runs its life: full opacity, a wait, a fade, then OnComplete with
 * the row itself.
 */
#include "game/Scripts/UI/HUDSystem/DeathRow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiTweens.h"
#include "game/Scripts/UI/CardViewSystem/CardViewParts.h"

namespace fendrel {

namespace {

template <class T>
void ShowPart(const engine::Ref<T>& part, bool shown) {
    if (T* component = part.Get()) {
        cardview::Show(&component->GetGameObject(), shown);
    }
}

}  // namespace

void DeathRow::Display(const std::string& aName, const std::string& bName, const engine::ui::Sprite* aIcon,
                       const engine::ui::Sprite* bIcon, int32_t aTeam, int32_t bTeam) {
    (void)_displayNames;
    (void)_displayIcons;
    cardview::SetText(_parts.playerAName.Get(), aName);
    cardview::SetText(_parts.playerBName.Get(), bName);
    cardview::SetIcon(_parts.playerAIcon.Get(), aIcon);
    cardview::SetIcon(_parts.playerBIcon.Get(), bIcon);
    // The two-player layout is set first, so a row used again drops the death icon left by an
    // earlier self-inflicted end.
    ShowPart(_parts.killIcon, true);
    ShowPart(_parts.playerB, true);
    ShowPart(_parts.deathIcon, false);
    if (aName == bName) {
        ShowPart(_parts.killIcon, false);
        ShowPart(_parts.playerB, false);
        ShowPart(_parts.deathIcon, true);
    }
    // One nonzero team is enough for both icons: teams 0 and 2 show the pair, 0 and 0 hide it.
    const bool teams = aTeam != 0 || bTeam != 0;
    ShowPart(_parts.playerATeamIcon, teams);
    ShowPart(_parts.playerBTeamIcon, teams);
    engine::ui::CanvasGroup* group = _parts.canvasGroup.Get();
    // A fade left from an earlier call would dim the new kill and raise OnComplete too early.
    _tween.Kill();
    if (group == nullptr) {
        return;
    }
    group->SetAlpha(1.0f);
    _tween = engine::ui::DOFade(*group, 0.0f, _fadeDuration).SetDelay(_delayBeforeFade).OnComplete([this] {
        OnComplete.Invoke(*this);
    });
}

}  // namespace fendrel
