/*
 * Carries a view through opening and closing. Showing activates the object, raises OnShowing and
 * starts the animation; both Hide overloads meet in one path that ends in EndHide, either at once
 * or from the reverse animation's callback. IsOpened changes as a show or hide begins, so a
 * closing view reads closed while its object is still active.
 */
#include "game/Scripts/UI/ViewManagement/UIScreen.h"

#include "engine/core/GameObject.h"
#include "game/Scripts/UI/Animations/AnimationsPlayer.h"

namespace fendrel {

void UIScreen::SetAnimationsPlayer(AnimationsPlayer* player) {
    _animationsPlayer = player;
}

void UIScreen::Awake() {
    SetBlockerActive(false);
    Canvas();
    RectTransform();
}

engine::ui::Canvas* UIScreen::Canvas() {
    if (!_canvas) {
        _canvas = GetComponent<engine::ui::Canvas>();
    }
    return _canvas.Get();
}

engine::ui::RectTransform* UIScreen::RectTransform() {
    if (!_rectTransform) {
        _rectTransform = dynamic_cast<engine::ui::RectTransform*>(&GetTransform());
    }
    return _rectTransform.Get();
}

void UIScreen::Show() {
    GetGameObject().SetActive(true);
    _isOpened = true;
    _onHideCompleted = nullptr;
    OnShowing.Invoke();
    PlayShowAnimation();
}

void UIScreen::Hide(bool ignoreAnimation) {
    Hide(nullptr, ignoreAnimation);
}

void UIScreen::Hide(std::function<void()> onHideCompleted, bool ignoreAnimation) {
    _isOpened = false;
    // A second hide replaces the completion an earlier one left waiting, so the earlier one is not
    // called.
    _onHideCompleted = std::move(onHideCompleted);
    OnHiding.Invoke();
    if (ignoreAnimation || _ignoreHideAnimation) {
        EndHide();
        return;
    }
    PlayHideAnimation();
}

void UIScreen::EndHide() {
    GetGameObject().SetActive(false);
    // Taken out first: the callback may show this view again, or destroy it.
    std::function<void()> done = std::move(_onHideCompleted);
    _onHideCompleted = nullptr;
    if (done) {
        done();
    }
}

void UIScreen::SetSortOrder(int order) {
    if (_ignoreSortOrderSet) {
        return;
    }
    // Reads the cached canvas without looking it up, so the order is dropped until Awake or
    // Canvas() has found one.
    if (engine::ui::Canvas* canvas = _canvas.Get()) {
        canvas->SetSortingOrder(order);
    }
}

void UIScreen::PlayShowAnimation() {
    // A show that interrupts a closing animation can find the blocker still up.
    SetBlockerActive(false);
    if (AnimationsPlayer* player = _animationsPlayer.Get()) {
        player->Play(nullptr);
    }
}

void UIScreen::PlayHideAnimation() {
    AnimationsPlayer* player = _animationsPlayer.Get();
    if (player == nullptr) {
        // Nothing to animate: the hide ends at once.
        EndHide();
        return;
    }
    // The view takes no input while it closes.
    SetBlockerActive(true);
    // The view may be destroyed while the animation runs; the callback then finds nothing and the
    // completion is not called.
    engine::Ref<UIScreen> self(this);
    player->PlayReverse([self] {
        if (UIScreen* screen = self.Get()) {
            screen->SetBlockerActive(false);
            screen->EndHide();
        }
    });
}

void UIScreen::SetBlockerActive(bool active) {
    if (engine::ui::Image* blocker = _screenBlocker.Get()) {
        blocker->GetGameObject().SetActive(active);
    }
}

}  // namespace fendrel
