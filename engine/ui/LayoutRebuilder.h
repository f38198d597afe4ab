#pragma once
// LayoutRebuilder: queues and runs layout passes. Marking a node walks up to the outermost chain of
// layout groups above it and queues that root; the queue runs in the next canvas update (or at
// once through ForceRebuildLayoutImmediate). Marks made while a pass runs are dropped: the pass
// already covers its subtree.
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class LayoutRebuilder {
public:
    static void MarkLayoutForRebuild(RectTransform& rect);
    // Runs a full pass over `rect`'s subtree now, with `rect` as the root.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

private:
    friend class UiSystem;
    static void Rebuild(RectTransform& root);
    static void CalculateHorizontal(RectTransform& rect);
    static void CalculateVertical(RectTransform& rect);
    static void ControlHorizontal(RectTransform& rect);
    static void ControlVertical(RectTransform& rect);
};

}  // namespace engine::ui
