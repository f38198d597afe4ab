/*
 * Builds the in-game display: a canvas with the red damage flash, made directly in the scene, and
 * a set of widgets registered by key. The widget builders share one pattern: size the root, lay
 * out children by fractions of it, then hand the images and labels to a display component that
 * fills them in later. Texts such as "100" or "0 MPH" are only starting values. The builders cast
 * the root's transform to a RectTransform, so they depend on the factory given at registration.
 */
#include "content/prefabs/HudPrefabs.h"

#include "content/prefabs/CollectionPrefabs.h"
#include "content/prefabs/SortOrders.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/UI/HUDSystem/DeathRow.h"
#include "game/Scripts/UI/HUDSystem/HUDPoolDisplays.h"
#include "game/Scripts/UI/HUDSystem/HUDResourceDisplay.h"
#include "game/Scripts/UI/HUDSystem/HUDSkillDisplay.h"
#include "game/Scripts/UI/HUDSystem/ScreenVisualEffect.h"
#include "game/Scripts/UI/HUDSystem/SkillStateView.h"
#include "game/Scripts/UI/Helpers/SafeArea.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace content {

namespace {

constexpr const char* kDamageRed = "#E23B3B";
constexpr const char* kHealthTint = "#F87171";
constexpr const char* kEnergyTint = "#FFD23F";
constexpr const char* kReloadTint = "#FFD23F80";
constexpr const char* kTeamBlue = "#3A7BFF";
constexpr const char* kCoinKey = "item_coin";
constexpr int kVignetteSize = 64;

// Sizes the root and returns it as a RectTransform. The cast is unchecked: a root made with a
// plain Transform would be undefined behaviour here.
engine::ui::RectTransform& Root(engine::GameObject& root, engine::Vector2 size) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    rect.SetSizeDelta(size);
    return rect;
}

// An icon glyph, a slider and a white number: the health and energy displays' shared shape.
template <class TDisplay>
void BuildPoolBar(engine::BuildContext& ctx, engine::GameObject& root, const char* glyph, const char* tint) {
    // Of the 460 pixels the icon takes the left 92, and the slider starts after a gap of about 9.
    engine::ui::RectTransform& rect = Root(root, {460, 90});
    engine::ui::RectTransform& icon = ui::Node(ctx, "Icon", rect, {0, 0}, {0.2f, 1});
    ui::AddGlyphIcon(ctx, icon, glyph, ui::Hex(tint), nullptr, 64);
    engine::ui::RectTransform& bar = ui::Node(ctx, "Slider", rect, {0.22f, 0.2f}, {1, 0.8f});
    engine::ui::Slider& slider = ui::AddSlider(ctx, bar, 1.0f);
    // The label is a child of the bar, added after the slider's own parts, so the number is drawn
    // over the fill.
    engine::ui::RectTransform& labelNode = ui::Stretch(ctx, "Label", bar);
    engine::ui::Text& label = ui::AddText(ctx, labelNode, "100", 40, ui::Hex(ui::look::kText));
    // Any display type works here as long as its SetParts takes a slider and a text.
    ctx.Add<TDisplay>(root).SetParts(&slider, &label);
}

// Returns the image so that a caller can go on using the card itself, as the ammo display does for
// its icon.
engine::ui::Image& AddCard(engine::BuildContext& ctx, engine::ui::RectTransform& node) {
    return ui::AddImage(ctx, node, ui::Hex(ui::look::kPanel));
}

}  // namespace

const engine::ui::SpritePtr& DamageVignette() {
    // The static runs the lambda on the first call only; later calls share the same sprite and
    // texture.
    static const engine::ui::SpritePtr sprite = [] {
        // White with an alpha that rises towards the edges: the image's colour tints it red and the
        // flash fades that colour in and out.
        std::vector<engine::Color32> pixels(static_cast<size_t>(kVignetteSize * kVignetteSize));
        // 31.5 is the middle between pixels 31 and 32, which makes the picture symmetric: pixels 0
        // and 63 both lie at distance 1.
        const float half = static_cast<float>(kVignetteSize - 1) * 0.5f;
        for (int y = 0; y < kVignetteSize; ++y) {
            for (int x = 0; x < kVignetteSize; ++x) {
                const float dx = std::fabs(static_cast<float>(x) - half) / half;
                const float dy = std::fabs(static_cast<float>(y) - half) / half;
                // Taking the larger of the two distances gives square rings that follow the
                // screen's borders, where a true distance would give round ones.
                const float edge = std::max(dx, dy);
                // The inner 55 percent stays fully clear, and the rest is stretched to run from 0
                // to 1. A pixel at distance 0.775 gets t 0.5.
                const float t = engine::Mathf::Clamp01((edge - 0.55f) / 0.45f);
                // Smoothstep: the slope is zero at both ends, so the glow has no visible rim where
                // it begins. t 0.25 gives about 0.16, and t 0.5 gives 0.5.
                const float alpha = t * t * (3.0f - 2.0f * t);
                pixels[static_cast<size_t>(y * kVignetteSize + x)] = {
                    255, 255, 255, static_cast<uint8_t>(std::lround(alpha * 255.0f))};
            }
        }
        auto made = std::make_shared<engine::ui::Sprite>();
        made->texture = engine::Texture2D::FromPixels(kVignetteSize, kVignetteSize, pixels.data());
        return made;
    }();
    return sprite;
}

// Builds the canvas from the outside in: safe area, overlay image, then the components. Each
// component is linked to the one before it, image to effect, effect to display and display to
// initializer, and the initializer is returned for the caller to set up further.
fendrel::HUDInitializer& AddHud(engine::BuildContext& ctx) {
    engine::GameObject& holder = ctx.Create("HUD");
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, holder.GetTransform(), kHudSortingOrder);
    canvas.GetGameObject().SetName("HUDCanvas");
    auto& canvasRect = static_cast<engine::ui::RectTransform&>(canvas.GetTransform());
    engine::ui::RectTransform& safe = ui::Stretch(ctx, "SafeArea", canvasRect);
    ctx.Add<fendrel::SafeArea>(safe.GetGameObject());
    engine::ui::RectTransform& overlay = ui::Stretch(ctx, "DamageOverlay", safe);
    engine::ui::Image& image = ui::AddImage(ctx, overlay, ui::Hex(kDamageRed));
    image.SetSprite(DamageVignette());
    // The overlay covers the whole safe area, so it starts disabled; otherwise the red edges would
    // show from the start.
    image.SetEnabled(false);
    auto& effect = ctx.Add<fendrel::ScreenVisualEffect>(overlay.GetGameObject());
    effect.SetImage(&image);
    auto& display = ctx.Add<fendrel::HUDSceenEffectDisplay>(canvas.GetGameObject());
    display.SetDamageEffect(&effect);
    // Last, so that the canvas has its scale and the overlay its colours when it stretches them.
    auto& initializer =
        ctx.Add<fendrel::HUDInitializer>(ctx.Create("HUDInitializer", &canvas.GetTransform()));
    initializer.SetSceenEffectDisplay(&display);
    return initializer;
}

void BuildHudHealth(engine::BuildContext& ctx, engine::GameObject& root) {
    BuildPoolBar<fendrel::HUDHealthDisplay>(ctx, root, "\u2665", kHealthTint);
}

void BuildHudEnergy(engine::BuildContext& ctx, engine::GameObject& root) {
    BuildPoolBar<fendrel::HUDEnergyDisplay>(ctx, root, "\u26A1", kEnergyTint);
}

void BuildHudDefence(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform& rect = Root(root, {360, 70});
    // AddSlider writes its fill image here. The pointer is used on the next lines to recolour the
    // bar, and is then given to the display together with the slider.
    engine::ui::Image* fill = nullptr;
    engine::ui::Slider& slider = ui::AddSlider(ctx, rect, 1.0f, &fill);
    fill->SetColor(ui::Hex(kTeamBlue));
    engine::ui::Text& label =
        ui::AddText(ctx, ui::Stretch(ctx, "Label", rect), "100", 40, ui::Hex(ui::look::kText));
    ctx.Add<fendrel::HealthDefenceDisplay>(root).SetParts(&label, &slider, fill);
}

void BuildHudAmmo(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform& rect = Root(root, {160, 160});
    // The card's own image doubles as the icon, so whatever sprite the display sets on it fills
    // the whole square.
    engine::ui::Image& icon = AddCard(ctx, rect);
    engine::ui::RectTransform& reloadNode = ui::Stretch(ctx, "Reload", rect);
    engine::ui::Image& reload = ui::AddImage(ctx, reloadNode, ui::Hex(kReloadTint));
    reload.SetType(engine::ui::Image::Type::Filled);
    reload.SetFillMethod(engine::ui::Image::FillMethod::Radial360);
    // An empty radial fill on an inactive object: nothing shows until the reload mark is activated
    // and its amount raised.
    reload.SetFillAmount(0.0f);
    ctx.SetActive(reloadNode.GetGameObject(), false);
    // Created after the reload image, so the count stays readable on top of the sweep.
    engine::ui::Text& label =
        ui::AddText(ctx, ui::Stretch(ctx, "Count", rect), "12", 64, ui::Hex(ui::look::kText));
    ctx.Add<fendrel::HUDAmmoDisplay>(root).SetParts(&label, &icon, &reload);
}

void BuildHudSpeed(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform& rect = Root(root, {360, 90});
    AddCard(ctx, rect);
    engine::ui::Text& label =
        ui::AddText(ctx, ui::Stretch(ctx, "Label", rect), "0 MPH", 48, ui::Hex(ui::look::kText));
    ctx.Add<fendrel::HUDSpeedDisplay>(root).SetLabel(&label);
}

void BuildHudSkills(engine::BuildContext& ctx, engine::GameObject& root) {
    constexpr float kHolder = 180.0f;
    constexpr float kGap = 30.0f;
    // Three holders of 180 and two gaps of 30 make the root 600 wide.
    engine::ui::RectTransform& rect = Root(root, {3 * kHolder + 2 * kGap, 240});
    std::vector<engine::Ref<engine::ui::RectTransform>> holders;
    engine::ui::RectTransform* current = nullptr;
    engine::ui::RectTransform* overlay = nullptr;
    for (int i = 0; i < 3; ++i) {
        // Places the holders at -210, 0 and 210, so the outer ones end exactly at the root's
        // edges.
        const float x = (static_cast<float>(i) - 1.0f) * (kHolder + kGap);
        engine::ui::RectTransform& holder =
            ui::Node(ctx, "Holder", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {kHolder, kHolder});
        // The middle holder is the current one. Both pointers passed to SetCurrent are set only in
        // this pass, so a loop that skipped index 1 would pass nulls.
        if (i == 1) {
            // The current skill's frame, drawn behind its item and pulsing with it.
            engine::ui::RectTransform& frame =
                ui::Node(ctx, "CurrentOverlay", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0},
                         {kHolder + 24.0f, kHolder + 24.0f});
            ui::AddImage(ctx, frame, ui::Hex(ui::look::kSegmentNext));
            // The frame is created after its holder and would be drawn over it; moving it to the
            // front of the sibling list puts it behind the holders. It is 24 larger than the
            // holder, which leaves a border of 12 all round.
            frame.SetAsFirstSibling();
            overlay = &frame;
            current = &holder;
        }
        // The holders are listed from left to right, with the current one at index 1.
        holders.emplace_back(&holder);
    }
    engine::ui::RectTransform& idle = ui::Stretch(ctx, "SkillPool", rect);
    auto& display = ctx.Add<fendrel::HUDSkillDisplay>(root);
    display.SetSkillItemViewPrefab(&SkillItemPrefab());
    display.SetSkillHolders(std::move(holders));
    display.SetSkillPoolTransform(&idle);
    display.SetCurrent(current, overlay);
    // The editor's 0 never pulses; one cycle per unit of phase does.
    display.SetPulse(1.0f, 0.1f, 1.0f);
}

void BuildHudSkillState(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform& rect = Root(root, {300, 100});
    AddCard(ctx, rect);
    engine::ui::RectTransform& iconNode = ui::Node(ctx, "Icon", rect, {0.03f, 0.1f}, {0.3f, 0.9f});
    // The icon starts without a sprite; the state view receives the image and the timer text to
    // fill in.
    engine::ui::Image& icon = ui::AddIcon(ctx, iconNode, nullptr);
    engine::ui::Text& label = ui::AddText(ctx, ui::Node(ctx, "Timer", rect, {0.35f, 0}, {0.97f, 1}), "0", 48,
                                          ui::Hex(ui::look::kText));
    ctx.Add<fendrel::SkillStateView>(root).SetParts(&icon, &label);
}

void BuildHudKillRow(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform& rect = Root(root, {760, 80});
    // The pointers are gathered in one struct and handed over in a single call at the end, once
    // the row's children exist.
    fendrel::DeathRow::Parts parts;
    parts.canvasGroup = &ctx.Add<engine::ui::CanvasGroup>(root);
    ui::AddImage(ctx, rect, ui::Hex("#1E2A44C0"));
    // The two players take 45 percent of the row each, 342 of 760 pixels, and leave 76 in the
    // middle for the mark.
    engine::ui::RectTransform& a = ui::Node(ctx, "PlayerA", rect, {0, 0}, {0.45f, 1});
    engine::ui::RectTransform& b = ui::Node(ctx, "PlayerB", rect, {0.55f, 0}, {1, 1});
    parts.playerA = &a;
    parts.playerB = &b;
    parts.playerAName = &ui::AddText(ctx, ui::Node(ctx, "Name", a, {0.22f, 0}, {1, 1}), "", 36,
                                     ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    parts.playerBName = &ui::AddText(ctx, ui::Node(ctx, "Name", b, {0.22f, 0}, {1, 1}), "", 36,
                                     ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    parts.playerAIcon = &ui::AddIcon(ctx, ui::Node(ctx, "Icon", a, {0.02f, 0.1f}, {0.2f, 0.9f}), nullptr);
    parts.playerBIcon = &ui::AddIcon(ctx, ui::Node(ctx, "Icon", b, {0.02f, 0.1f}, {0.2f, 0.9f}), nullptr);
    // The team mark sits in the top right corner of each half and overlaps the name's area. It is
    // created after the name, so it is drawn over a long one.
    engine::ui::RectTransform& teamA = ui::Node(ctx, "Team", a, {0.9f, 0.7f}, {1, 1});
    engine::ui::RectTransform& teamB = ui::Node(ctx, "Team", b, {0.9f, 0.7f}, {1, 1});
    parts.playerATeamIcon = &ui::AddImage(ctx, teamA, ui::Hex(kTeamBlue));
    parts.playerBTeamIcon = &ui::AddImage(ctx, teamB, ui::Hex(ui::look::kWarning));
    // The kill and death marks are glyphs on a clear image each, so that showing the image's
    // object shows its mark.
    engine::ui::RectTransform& kill = ui::Node(ctx, "Kill", rect, {0.45f, 0}, {0.55f, 1});
    parts.killIcon = &ui::AddImage(ctx, kill, ui::Hex("#00000000"));
    ui::AddText(ctx, ui::Stretch(ctx, "Glyph", kill), "\u27A4", 48, ui::Hex(ui::look::kWarning));
    // Occupies the same middle cell as the kill mark, so only one of the two should be active at a
    // time.
    engine::ui::RectTransform& death = ui::Node(ctx, "Death", rect, {0.45f, 0}, {0.55f, 1});
    parts.deathIcon = &ui::AddImage(ctx, death, ui::Hex("#00000000"));
    ui::AddText(ctx, ui::Stretch(ctx, "Glyph", death), "\u2620", 48, ui::Hex(ui::look::kText));
    // Hides the glyph along with its parent, so a new row starts with the kill mark showing.
    ctx.SetActive(death.GetGameObject(), false);
    ctx.Add<fendrel::DeathRow>(root).SetParts(std::move(parts));
}

void BuildHudResource(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform& rect = Root(root, {300, 100});
    AddCard(ctx, rect);
    engine::ui::RectTransform& iconNode = ui::Node(ctx, "Icon", rect, {0.03f, 0.1f}, {0.33f, 0.9f});
    engine::ui::Image& icon = ui::AddIcon(ctx, iconNode, nullptr);
    engine::ui::Text& label = ui::AddText(ctx, ui::Node(ctx, "Count", rect, {0.36f, 0}, {0.97f, 1}), "0", 48,
                                          ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    auto& display = ctx.Add<fendrel::HUDResourceDisplay>(root);
    display.SetCountLabel(&label);
    display.SetIconImage(&icon);
    // Without a running engine there is no asset service to ask, so the widget is still built but
    // has no item assigned. With one, the coin is the item it starts with.
    if (engine::Engine* engine = engine::Engine::TryCurrent()) {
        display.SetInventoryItem(engine->Service<engine::Assets>().Load<fendrel::InventoryItem>(kCoinKey));
    }
}

void RegisterHudPrefabs() {
    // Gives each widget's root a RectTransform in place of the default transform, which the cast
    // in Root relies on. A new widget registered without it would break there.
    const auto uiRoot = [](engine::BuildContext& ctx, std::string name,
                           engine::Transform* parent) -> engine::GameObject& {
        return ctx.CreateWith<engine::ui::RectTransform>(std::move(name), parent, true);
    };
    engine::PrefabRegistry::Register("hud_health", &BuildHudHealth, uiRoot);
    engine::PrefabRegistry::Register("hud_energy", &BuildHudEnergy, uiRoot);
    engine::PrefabRegistry::Register("hud_defence", &BuildHudDefence, uiRoot);
    engine::PrefabRegistry::Register("hud_ammo", &BuildHudAmmo, uiRoot);
    engine::PrefabRegistry::Register("hud_speed", &BuildHudSpeed, uiRoot);
    engine::PrefabRegistry::Register("hud_skills", &BuildHudSkills, uiRoot);
    engine::PrefabRegistry::Register("hud_skill_state", &BuildHudSkillState, uiRoot);
    engine::PrefabRegistry::Register("hud_kill_row", &BuildHudKillRow, uiRoot);
    engine::PrefabRegistry::Register("hud_resource", &BuildHudResource, uiRoot);
}

}  // namespace content
