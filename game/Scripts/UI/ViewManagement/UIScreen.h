#pragma once
// UIScreen: the base of every screen and pop-up view. It owns the view's show and hide: activating
// and deactivating its object, IsOpened, the OnShowing and OnHiding events, its own input blocker
// (up only while the hide animation runs) and its canvas's sort order. The UI manager decides
// which views show; a view never shows itself.
#include "engine/assets/AssetReference.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <functional>

namespace fendrel {

class AnimationsPlayer;

class UIScreen : public engine::Component {
public:
    void Show();
    void Hide(bool ignoreAnimation = false);
    // As Hide; onHideCompleted runs once the object is deactivated. A show during the hide
    // animation drops it.
    void Hide(std::function<void()> onHideCompleted, bool ignoreAnimation);
    void SetSortOrder(int order);

    bool IsOpened() const { return _isOpened; }
    const engine::AssetReference& AssetReference() const { return _assetReference; }
    engine::ui::Canvas* Canvas();
    engine::ui::RectTransform* RectTransform();

    engine::Event<> OnShowing;
    engine::Event<> OnHiding;

    // Scene data.
    void SetAnimationsPlayer(AnimationsPlayer* player);
    void SetScreenBlocker(engine::ui::Image* blocker) { _screenBlocker = blocker; }
    void SetIgnoreSortOrderSet(bool ignore) { _ignoreSortOrderSet = ignore; }
    void SetIgnoreShowAnimation(bool ignore) { _ignoreShowAnimation = ignore; }
    void SetIgnoreHideAnimation(bool ignore) { _ignoreHideAnimation = ignore; }
    void SetAssetReference(engine::AssetReference reference) { _assetReference = std::move(reference); }

protected:
    // Derived views that have their own creation step run this one first.
    void Awake() override;

private:
    void PlayShowAnimation();
    void PlayHideAnimation();
    void EndHide();
    void SetBlockerActive(bool active);

    engine::Ref<AnimationsPlayer> _animationsPlayer;
    engine::Ref<engine::ui::Image> _screenBlocker;
    bool _ignoreSortOrderSet = false;
    bool _ignoreShowAnimation = false;  // kept for the authored data: the show always animates
    bool _ignoreHideAnimation = false;
    engine::AssetReference _assetReference;
    bool _isOpened = false;
    // The caller's completion of the hide under way; a show drops it.
    std::function<void()> _onHideCompleted;
    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
};

}  // namespace fendrel
