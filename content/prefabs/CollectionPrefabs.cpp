#include "content/prefabs/CollectionPrefabs.h"

#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUpgradeButton.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftViewButton.h"
#include "game/Scripts/UI/Animations/ButtonScaleAnimation.h"
#include "game/Scripts/UI/LootViewSystem/LootBoxView.h"
#include "game/Scripts/UI/LootViewSystem/LootItemView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillSlotView.h"
#include "game/Scripts/UI/SkillViewSystem/SkillCardButtons.h"
#include "game/Scripts/UI/SkillViewSystem/SkillViewButton.h"

namespace content {

namespace {

constexpr const char* kStar = "#FFD23F";
constexpr const char* kGemGlyph = "\u25C6";
constexpr const char* kGemTint = "#3DE0FF";
constexpr const char* kCoinTint = "#FFC83D";
constexpr const char* kEquipped = "#4ADE80";
constexpr const char* kSliderFill = "#4ADE80";
constexpr const char* kSliderBack = "#334155";
constexpr const char* kPip = "#334155";
constexpr const char* kPipLit = "#FFD23F";

// The common click feedback: a squash and a buzz, the click sound carried with it.
void AddClickFeedback(engine::BuildContext& ctx, engine::GameObject& go, engine::ui::Button& button) {
    auto& feedback = ctx.Add<fendrel::ButtonScaleAnimation>(go);
    feedback.SetButton(&button);
    feedback.SetSfx(
        engine::Engine::Current().Service<engine::Assets>().Load<fendrel::SfxSettings>("sfx_click"));
}

engine::ui::Slider& AddBar(engine::BuildContext& ctx, engine::ui::RectTransform& node) {
    ui::AddImage(ctx, node, ui::Hex(kSliderBack));
    engine::ui::RectTransform& area = ui::Stretch(ctx, "Fill Area", node);
    engine::ui::RectTransform& fill = ui::Stretch(ctx, "Fill", area);
    ui::AddImage(ctx, fill, ui::Hex(kSliderFill));
    auto& slider = ctx.Add<engine::ui::Slider>(node.GetGameObject());
    slider.SetInteractable(false);
    slider.SetTransition(engine::ui::Selectable::Transition::None);
    slider.SetFillRect(&fill);
    slider.SetValueWithoutNotify(0);
    return slider;
}

// The item's authored icon (its settings' glyph sprite), which the view sets once it knows the item.
engine::ui::Image& AddItemIcon(engine::BuildContext& ctx, engine::ui::RectTransform& node) {
    return ui::AddIcon(ctx, node, nullptr);
}

// The upgrade button: the primary look while affordable, the disabled look otherwise, with the
// card and coin prices on top, or the maxed label.
template <class TButton>
TButton& AddUpgradeButton(engine::BuildContext& ctx, engine::ui::RectTransform& node) {
    auto& upgrade = ctx.Add<TButton>(node.GetGameObject());
    engine::ui::RectTransform& active = ui::Stretch(ctx, "Active", node);
    ui::AddImage(ctx, active, ui::Hex(ui::look::kPrimary), true);
    engine::ui::RectTransform& inactive = ui::Stretch(ctx, "Inactive", node);
    ui::AddImage(ctx, inactive, ui::Hex(ui::look::kDisabled), true);
    auto& button = ctx.Add<engine::ui::Button>(node.GetGameObject());
    AddClickFeedback(ctx, node.GetGameObject(), button);
    engine::ui::RectTransform& cards = ui::Node(ctx, "Cards", node, {0.0f, 0.5f}, {1.0f, 1.0f});
    engine::ui::RectTransform& coins = ui::Node(ctx, "Coins", node, {0.0f, 0.0f}, {1.0f, 0.5f});
    engine::ui::RectTransform& maxed = ui::Stretch(ctx, "Maxed", node);
    fendrel::CardUpgradeButton::Parts parts;
    parts.button = &button;
    parts.activeState = &active.GetGameObject();
    parts.inactiveState = &inactive.GetGameObject();
    parts.cardsLabel = &ui::AddText(ctx, cards, "", 36, ui::Hex(ui::look::kText));
    parts.coinsLabel = &ui::AddText(ctx, coins, "", 36, ui::Hex(kCoinTint));
    parts.maxedLabel = &ui::AddText(ctx, maxed, "MAX", 48, ui::Hex(ui::look::kText));
    upgrade.SetParts(std::move(parts));
    return upgrade;
}

// The three state rows of a collection tile, under its title: the level with the upgrade button,
// the unlock cards on a bar with the gem price, and "Available soon" with the price.
template <class TButton, class TParts>
void AddStateRows(engine::BuildContext& ctx, engine::ui::RectTransform& panel, TParts& parts) {
    auto upgradeButton = [](TParts & p) -> auto& {
        if constexpr (requires { p.aircraftUpgradeButton; }) {
            return p.aircraftUpgradeButton;
        } else {
            return p.skillUpgradeButton;
        }
    };
    // Unlocked: level and upgrade.
    engine::ui::RectTransform& progress = ui::Node(ctx, "Progress", panel, {0.23f, 0.05f}, {0.98f, 0.55f});
    engine::ui::RectTransform& level = ui::Node(ctx, "Level", progress, {0.0f, 0.0f}, {0.4f, 1.0f});
    parts.levelLabel =
        &ui::AddText(ctx, level, "", 44, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    engine::ui::RectTransform& upgrade = ui::Node(ctx, "Upgrade", progress, {0.55f, 0.0f}, {1.0f, 1.05f});
    upgradeButton(parts) = &AddUpgradeButton<TButton>(ctx, upgrade);
    parts.progressState = &progress.GetGameObject();

    // Unlocking: cards collected on a bar, and the gem price.
    engine::ui::RectTransform& unlocking = ui::Node(ctx, "Unlocking", panel, {0.23f, 0.05f}, {0.98f, 0.55f});
    engine::ui::RectTransform& bar = ui::Node(ctx, "Bar", unlocking, {0.0f, 0.2f}, {0.6f, 0.8f});
    parts.unlockingSlider = &AddBar(ctx, bar);
    engine::ui::RectTransform& cards = ui::Stretch(ctx, "Cards", bar);
    parts.unlockingLabel = &ui::AddText(ctx, cards, "", 36, ui::Hex(ui::look::kText));
    engine::ui::RectTransform& gem = ui::Node(ctx, "Gem", unlocking, {0.64f, 0.0f}, {0.76f, 1.0f});
    ui::AddGlyphIcon(ctx, gem, kGemGlyph, ui::Hex(kGemTint), nullptr, 48);
    engine::ui::RectTransform& price = ui::Node(ctx, "Price", unlocking, {0.76f, 0.0f}, {1.0f, 1.0f});
    parts.unlockingPriceLabel =
        &ui::AddText(ctx, price, "", 44, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    parts.unlockingState = &unlocking.GetGameObject();

    // Locked: not yet collectable.
    engine::ui::RectTransform& lock = ui::Node(ctx, "Lock", panel, {0.23f, 0.05f}, {0.98f, 0.55f});
    engine::ui::RectTransform& soon = ui::Node(ctx, "Soon", lock, {0.0f, 0.0f}, {0.62f, 1.0f});
    parts.lockLabel =
        &ui::AddText(ctx, soon, "", 40, ui::Hex(ui::look::kWarning), engine::ui::TextAnchor::MiddleLeft);
    engine::ui::RectTransform& lockPrice = ui::Node(ctx, "Price", lock, {0.76f, 0.0f}, {1.0f, 1.0f});
    parts.lockPriceLabel =
        &ui::AddText(ctx, lockPrice, "", 44, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    // Under the price, so a skill without one hides its currency too.
    engine::ui::RectTransform& lockGem = ui::Node(ctx, "Gem", lockPrice, {-0.5f, 0.0f}, {0.0f, 1.0f});
    ui::AddGlyphIcon(ctx, lockGem, kGemGlyph, ui::Hex(kGemTint), nullptr, 48);
    parts.lockState = &lock.GetGameObject();
}

}  // namespace

void BuildAircraftTile(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& element = ctx.Add<engine::ui::LayoutElement>(root);
    element.SetPreferredHeight(kAircraftTileHeight);
    element.SetMinHeight(kAircraftTileHeight);
    auto& tile = ctx.Add<fendrel::AircraftViewButton>(root);
    engine::ui::RectTransform& panel = ui::AddPanel(ctx, rect);
    auto& button = ctx.Add<engine::ui::Button>(root);
    AddClickFeedback(ctx, root, button);

    engine::ui::RectTransform& iconNode = ui::Node(ctx, "Icon", panel, {0.02f, 0.1f}, {0.2f, 0.9f});
    engine::ui::RectTransform& titleNode = ui::Node(ctx, "Title", panel, {0.23f, 0.55f}, {0.7f, 0.95f});
    fendrel::AircraftViewButton::Parts parts;
    parts.icon = &AddItemIcon(ctx, iconNode);
    parts.aircraftOverviewPopUpReference = engine::AssetReference("popup_aircraft_overview");
    parts.button = &button;
    parts.title =
        &ui::AddText(ctx, titleNode, "", 52, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);

    AddStateRows<fendrel::AircraftUpgradeButton>(ctx, panel, parts);

    engine::ui::RectTransform& equipped = ui::Node(ctx, "Equipped", panel, {0.7f, 0.6f}, {0.98f, 0.95f});
    ui::AddText(ctx, equipped, "EQUIPPED", 36, ui::Hex(kEquipped), engine::ui::TextAnchor::MiddleRight);
    parts.equippedState = &equipped.GetGameObject();
    tile.SetParts(std::move(parts));
}

void BuildSkillTile(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& element = ctx.Add<engine::ui::LayoutElement>(root);
    element.SetPreferredHeight(kAircraftTileHeight);
    element.SetMinHeight(kAircraftTileHeight);
    auto& tile = ctx.Add<fendrel::SkillViewButton>(root);
    engine::ui::RectTransform& panel = ui::AddPanel(ctx, rect);
    auto& button = ctx.Add<engine::ui::Button>(root);
    AddClickFeedback(ctx, root, button);

    // The rarity badge behind the glyph: white, tinted by the rarity's gradient.
    engine::ui::RectTransform& badge = ui::Node(ctx, "Badge", panel, {0.03f, 0.1f}, {0.19f, 0.9f});
    ui::AddImage(ctx, badge, engine::Color::White());
    auto& gradient = ctx.Add<engine::ui::GradientEffect>(badge.GetGameObject());
    engine::ui::RectTransform& icon = ui::Node(ctx, "Icon", badge, {0.1f, 0.1f}, {0.9f, 0.9f});
    engine::ui::RectTransform& titleNode = ui::Node(ctx, "Title", panel, {0.23f, 0.55f}, {0.7f, 0.95f});
    fendrel::SkillViewButton::Parts parts;
    parts.icon = &AddItemIcon(ctx, icon);
    parts.skillOverviewPopUpReference = engine::AssetReference("popup_skill_overview");
    parts.button = &button;
    parts.backgroundGradient = &gradient;
    parts.title =
        &ui::AddText(ctx, titleNode, "", 52, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    AddStateRows<fendrel::SkillUpgradeButton>(ctx, panel, parts);
    tile.SetParts(std::move(parts));
}

const engine::Prefab& SkillTilePrefab() {
    static const engine::Prefab prefab("tile_skill", &BuildSkillTile,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

const engine::Prefab& AircraftTilePrefab() {
    static const engine::Prefab prefab("tile_aircraft", &BuildAircraftTile,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

void BuildSkillSlot(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& slot = ctx.Add<fendrel::SkillSlotView>(root);
    engine::ui::RectTransform& inner = ui::AddPanel(ctx, rect);
    auto& button = ctx.Add<engine::ui::Button>(root);
    engine::ui::RectTransform& container = ui::Stretch(ctx, "Container", inner);
    engine::ui::RectTransform& outline = ui::Stretch(ctx, "Outline", rect);
    ui::AddImage(ctx, outline, ui::Hex("#FFD23F60"));
    ctx.SetActive(outline.GetGameObject(), false);
    engine::ui::RectTransform& states = ui::Node(ctx, "States", rect, {0.0f, 1.0f}, {1.0f, 1.25f});
    engine::ui::RectTransform& replace = ui::Stretch(ctx, "Replace", states);
    ui::AddText(ctx, replace, "SWAP", 36, ui::Hex(ui::look::kText));
    engine::ui::RectTransform& upgrade = ui::Stretch(ctx, "Upgrade", states);
    ui::AddText(ctx, upgrade, "LEVEL UP", 36, ui::Hex(kEquipped));
    ctx.SetActive(states.GetGameObject(), false);
    fendrel::SkillSlotView::Parts parts;
    parts.button = &button;
    parts.containerTransform = &container;
    parts.statesTransform = &states.GetGameObject();
    parts.outline = &outline.GetGameObject();
    parts.replaceState = &replace.GetGameObject();
    parts.upgradeState = &upgrade.GetGameObject();
    slot.SetParts(std::move(parts));
}

const engine::Prefab& SkillSlotPrefab() {
    static const engine::Prefab prefab("slot_skill", &BuildSkillSlot,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

void BuildSkillItem(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& item = ctx.Add<fendrel::SkillItemView>(root);
    fendrel::SkillItemView::Parts parts;
    parts.background = &ui::AddImage(ctx, rect, engine::Color::White(), true);
    parts.canvasGroup = &ctx.Add<engine::ui::CanvasGroup>(root);
    engine::ui::RectTransform& icon = ui::Node(ctx, "Icon", rect, {0.1f, 0.25f}, {0.9f, 0.85f});
    parts.icon = &AddItemIcon(ctx, icon);
    engine::ui::RectTransform& level = ui::Node(ctx, "Level", rect, {0.55f, 0.62f}, {0.97f, 0.98f});
    parts.levelLabel =
        &ui::AddText(ctx, level, "", 40, ui::Hex(ui::look::kText), engine::ui::TextAnchor::UpperRight);
    for (int i = 0; i < fendrel::SkillItemView::maxUpgradeLevel; ++i) {
        const float from = 0.06f + 0.127f * static_cast<float>(i);
        engine::ui::RectTransform& star = ui::Node(ctx, "Star", rect, {from, 0.06f}, {from + 0.1f, 0.16f});
        ui::AddImage(ctx, star, ui::Hex(kStar));
        parts.levelStars.emplace_back(&star.GetGameObject());
    }
    item.SetParts(std::move(parts));
}

const engine::Prefab& SkillItemPrefab() {
    static const engine::Prefab prefab("item_skill", &BuildSkillItem,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

void BuildLootRow(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& element = ctx.Add<engine::ui::LayoutElement>(root);
    element.SetPreferredHeight(kLootRowHeight);
    element.SetMinHeight(kLootRowHeight);
    auto& row = ctx.Add<fendrel::LootItemView>(root);
    fendrel::LootItemView::Parts parts;
    parts.canvasGroup = &ctx.Add<engine::ui::CanvasGroup>(root);
    parts.canvasGroup->SetAlpha(0.0f);
    engine::ui::RectTransform& panel = ui::AddPanel(ctx, rect);
    engine::ui::RectTransform& icon = ui::Node(ctx, "Icon", panel, {0.03f, 0.1f}, {0.18f, 0.9f});
    parts.icon = &AddItemIcon(ctx, icon);
    engine::ui::RectTransform& amount = ui::Node(ctx, "Amount", panel, {0.22f, 0.0f}, {0.96f, 1.0f});
    parts.label =
        &ui::AddText(ctx, amount, "", 48, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    row.SetParts(std::move(parts));
}

const engine::Prefab& LootRowPrefab() {
    static const engine::Prefab prefab("row_loot", &BuildLootRow,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

void BuildLootPip(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& pip = ctx.Add<fendrel::LootRarityProgressView>(root);
    ui::AddImage(ctx, rect, ui::Hex(kPip));
    engine::ui::RectTransform& lit = ui::Stretch(ctx, "Active", rect);
    pip.SetActiveImage(&ui::AddImage(ctx, lit, ui::Hex(kPipLit)));
    ctx.SetActive(lit.GetGameObject(), false);
}

const engine::Prefab& LootPipPrefab() {
    static const engine::Prefab prefab("pip_loot", &BuildLootPip,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

}  // namespace content
