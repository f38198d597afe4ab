/*
 * Counts nested blocks and switches the full-screen image only when the count leaves or returns to
 * zero.
 */
#include "game/Scripts/Services/UIBlocking/UIBlocker.h"

namespace fendrel {

void UIBlocker::Awake() {
    _blockState = 0;
    SetBlockImageActive(false);
}

void UIBlocker::Block() {
    if (_blockState == 0) {
        SetBlockImageActive(true);
    }
    ++_blockState;
}

void UIBlocker::Unblock() {
    if (_blockState > 0) {
        --_blockState;
        // After two Block calls the first Unblock leaves a count of 1 and the image on; the second
        // switches it off.
        if (_blockState == 0) {
            SetBlockImageActive(false);
        }
        return;
    }
    // More releases than blocks: stay released.
    SetBlockImageActive(false);
}

void UIBlocker::UnblockCompletely() {
    _blockState = 0;
    SetBlockImageActive(false);
}

// Reads the image and not the counter, so without an image this is false even while the count is
// above zero.
bool UIBlocker::IsBlocking() const {
    engine::ui::Graphic* image = _blockImage.Get();
    return image != nullptr && image->GetGameObject().ActiveSelf();
}

void UIBlocker::SetBlockImageActive(bool active) {
    if (engine::ui::Graphic* image = _blockImage.Get()) {
        image->GetGameObject().SetActive(active);
    }
}

}  // namespace fendrel
