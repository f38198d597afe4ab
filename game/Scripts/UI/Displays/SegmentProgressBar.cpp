/*
 * Draws progress in two ways: as separate coloured segments with a pulse on the next one, and as a
 * pair of fill images. The segment bar keeps one endless tween for the pulse, which each update
 * replaces and which ends when the bar is disabled or destroyed.
 */
#include "game/Scripts/UI/Displays/SegmentProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

#include <algorithm>

namespace fendrel {

void SegmentProgressBar::UpdateFill(int value) {
    const int count = static_cast<int>(_parts.segments.size());
    for (int i = 0; i < count; ++i) {
        if (engine::ui::Image* segment = _parts.segments[static_cast<size_t>(i)].Get()) {
            // With 5 segments and a value of 3, segments 0 to 2 are filled, 3 pulses and 4 stays
            // empty.
            segment->SetColor(i < value ? _parts.fillColor : _parts.emptyColor);
        }
    }
    _nextTween.Kill();
    // A hidden bar gets its colours but no pulse, and enabling it does not start one; UpdateFill
    // must be called again once it is visible. A full bar has no next segment to pulse.
    if (!GetGameObject().ActiveInHierarchy() || value < 0 || value >= count) {
        return;
    }
    if (engine::ui::Image* next = _parts.segments[static_cast<size_t>(value)].Get()) {
        _nextTween = engine::ui::DOColor(*next, _parts.nextColor, PulseSeconds)
                         .SetEase(engine::Ease::InOutSine)
                         .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

engine::Vector3 SegmentProgressBar::GetPosition(int value) {
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform())) {
        // Positions are read right below, so the layout must be up to date even if the bar was
        // only just shown or changed.
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
    // Values 0 and 1 both give segment 0; a value of 3 gives segment 2.
    const int index = std::max(value - 1, 0);
    if (index >= static_cast<int>(_parts.segments.size())) {
        return engine::Vector3::Zero();
    }
    engine::ui::Image* segment = _parts.segments[static_cast<size_t>(index)].Get();
    return segment != nullptr ? segment->GetTransform().Position() : engine::Vector3::Zero();
}

void SegmentProgressBar::KillTween() {
    for (const auto& segment : _parts.segments) {
        if (engine::ui::Image* image = segment.Get()) {
            engine::Tweens::Kill(image);
        }
    }
    _nextTween.Kill();
}

void ProgressFillBar::SetColor(const engine::Color& color) {
    if (engine::ui::Image* fill = _currentFill.Get()) {
        fill->SetColor(color);
    }
}

void ProgressFillBar::UpdateFill(float fill, float nextFill) {
    if (engine::ui::Image* current = _currentFill.Get()) {
        current->SetFillAmount(fill);
    }
    if (engine::ui::Image* next = _nextFill.Get()) {
        // The upcoming fill is visible only while it is ahead of the current one; equal values
        // hide it.
        next->GetGameObject().SetActive(fill < nextFill);
        next->SetFillAmount(nextFill);
    }
}

}  // namespace fendrel
