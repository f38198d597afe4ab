#pragma once
// A headless UI scene for tests: an engine, the UI service at a given screen size, and helpers
// that make canvases and rect nodes in one line.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

struct UiScene : ::testing::Test {
    engine::Engine engine;
    engine::ui::UiSystem& ui = engine::ui::UiSystem::Current();

    UiScene() { ui.SetScreenSize(1080, 1920); }

    // A root overlay canvas scaled from a 1080 x 1920 portrait reference, matching width.
    engine::ui::Canvas& MakeCanvas(const std::string& name = "canvas", int sortingOrder = 0) {
        GameObject& go = GameObject::CreateWith<RectTransform>(name);
        auto& canvas = go.AddComponent<engine::ui::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        auto& scaler = go.AddComponent<engine::ui::CanvasScaler>();
        scaler.SetUiScaleMode(engine::ui::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({1080.0f, 1920.0f});
        return canvas;
    }

    static RectTransform& Rt(engine::Component& c) { return *static_cast<RectTransform*>(&c.GetTransform()); }

    // A node with explicit anchors, pivot, position and size.
    static RectTransform& Node(const std::string& name, RectTransform& parent,
                               Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f},
                               Vector2 position = {}, Vector2 size = {100, 100},
                               Vector2 pivot = {0.5f, 0.5f}) {
        GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
        auto& rt = static_cast<RectTransform&>(go.GetTransform());
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }
    // A full-screen node.
    static RectTransform& Stretch(const std::string& name, RectTransform& parent) {
        return Node(name, parent, {0, 0}, {1, 1}, {}, {0, 0});
    }

    static Vector2 WorldMin(const RectTransform& rt) {
        engine::Vector3 c[4];
        rt.GetWorldCorners(c);
        return {c[0].x, c[0].y};
    }
    static Vector2 WorldMax(const RectTransform& rt) {
        engine::Vector3 c[4];
        rt.GetWorldCorners(c);
        return {c[2].x, c[2].y};
    }
    // Top-left corner of `child` relative to the top-left of `parent`, x right and y down, in
    // parent units (the way layouts are authored).
    static Vector2 TopLeftIn(const RectTransform& child, const RectTransform& parent) {
        engine::Vector3 c[4];
        child.GetWorldCorners(c);
        const engine::Vector3 local = parent.InverseTransformPoint(c[1]);
        const engine::Rect r = parent.Rect();
        return {local.x - r.XMin(), r.YMax() - local.y};
    }
};

}  // namespace uitest
