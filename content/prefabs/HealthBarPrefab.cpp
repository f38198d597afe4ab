/*
 * Builds a horizontal bar from an empty-coloured frame and an inset fill image, and registers it
 * with a factory that gives the root the kind of transform the builder needs.
 */
#include "content/prefabs/HealthBarPrefab.h"

#include "content/prefabs/UiBuild.h"
#include "engine/assets/Registries.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Scripts/UI/ElementSpawner/HealthBar.h"

#include <string>
#include <utility>

namespace content {

namespace {

void BuildHealthBar(engine::BuildContext& ctx, engine::GameObject& root) {
    // The cast is unchecked, so the root must have been made with a RectTransform, as the factory
    // below does.
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    rect.SetSizeDelta({220, 28});
    ui::AddImage(ctx, rect, ui::Hex(ui::look::kSegmentEmpty));
    engine::ui::RectTransform& fill = ui::Stretch(ctx, "Fill", rect);
    // Inset so that the empty colour frames the fill even when it is full.
    fill.SetOffsetMin({4, 4});
    // Four pixels off each side leave a fill of 212 by 20 inside the 220 by 28 frame.
    fill.SetOffsetMax({-4, -4});
    engine::ui::Image& image = ui::AddImage(ctx, fill, ui::Hex(ui::look::kSegmentFill));
    image.SetType(engine::ui::Image::Type::Filled);
    image.SetFillMethod(engine::ui::Image::FillMethod::Horizontal);
    // The fill amount crops the image from this origin, so the fill's rectangle never has to be
    // resized.
    image.SetFillOrigin(0);
    image.SetFillAmount(1.0f);
    ctx.Add<fendrel::HealthBar>(root).SetFillImage(&image);
}

}  // namespace

void RegisterHealthBarPrefab() {
    engine::PrefabRegistry::Register(
        "health_bar", &BuildHealthBar,
        [](engine::BuildContext& ctx, std::string name, engine::Transform* parent) -> engine::GameObject& {
            return ctx.CreateWith<engine::ui::RectTransform>(std::move(name), parent, true);
        });
}

}  // namespace content
