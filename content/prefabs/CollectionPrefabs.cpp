/*
 * Builds the UI templates for the aircraft and skill collections, their details views, the skill
 * slots and items, and the loot list. A build function puts the view component on the root,
 * creates the child nodes, collects pointers to them in a Parts struct and, except for the loot
 * pip, hands that struct over in one SetParts call at the end. Shared helpers make the recurring
 * pieces, so tiles and details views look alike. States that exclude each other are often laid
 * over the same area, and the view that receives them decides which one shows. The prefab
 * accessors wrap each build function with a RectTransform root, which the build functions rely on
 * when they cast.
 */
#include "content/prefabs/CollectionPrefabs.h"

#include "content/prefabs/ScreenPrefabs.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/platform/device/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/Game/StatSystem/StatSettings.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftDetailsView.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUnlockButton.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUnlockProgress.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftUpgradeButton.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftViewButton.h"
#include "game/Scripts/UI/AircraftViewSystem/ObjectRenderDisplay.h"
#include "game/Scripts/UI/AircraftViewSystem/StatDisplay.h"
#include "game/Scripts/UI/Animations/ButtonScaleAnimation.h"
#include "game/Scripts/UI/LootViewSystem/LootBoxView.h"
#include "game/Scripts/UI/LootViewSystem/LootItemView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillSlotView.h"
#include "game/Scripts/UI/SkillViewSystem/SkillCardButtons.h"
#include "game/Scripts/UI/SkillViewSystem/SkillDetailsView.h"
#include "game/Scripts/UI/SkillViewSystem/SkillViewButton.h"

namespace content {

namespace {

constexpr const char* kStar = "#FFD23F";
constexpr const char* kGemGlyph = "\u25C6";
constexpr const char* kGemTint = "#3DE0FF";
constexpr const char* kCoinTint = "#FFC83D";
constexpr const char* kEquipped = "#4ADE80";
constexpr const char* kPip = "#334155";
constexpr const char* kPipLit = "#FFD23F";

// The band of a details view's actions (upgrade and equip, or the unlock), low on the panel where
// the thumb reaches.
constexpr float kActionsBottom = 0.095f;
// Both bounds are fractions of the panel's height, giving a band of 0.082. The upgrade, equip and
// unlock controls all use them, so the locked and unlocked states cover the same place.
constexpr float kActionsTop = 0.177f;

// A read-only slider filling its node in `color`, with no background of its own.
engine::ui::Slider& AddFill(engine::BuildContext& ctx, engine::ui::RectTransform& node, const char* color) {
    // The slider stretches the inner Fill node within the Fill Area, so the node passed in keeps
    // its own size. The value starts at zero without raising a change event.
    engine::ui::RectTransform& area = ui::Stretch(ctx, "Fill Area", node);
    engine::ui::RectTransform& fill = ui::Stretch(ctx, "Fill", area);
    ui::AddImage(ctx, fill, ui::Hex(color));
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
    // The component type varies, but the parts are those of CardUpgradeButton, so TButton must
    // accept that struct in SetParts. Both backgrounds, both prices and the maxed label are left
    // active here; the component receives the objects it needs to tell the states apart.
    auto& upgrade = ctx.Add<TButton>(node.GetGameObject());
    // The two backgrounds are created before the prices and the label, which keeps them
    // underneath. Only one of them is meant to be seen at a time.
    engine::ui::RectTransform& active = ui::Stretch(ctx, "Active", node);
    ui::AddImage(ctx, active, ui::Hex(ui::look::kPrimary), true);
    engine::ui::RectTransform& inactive = ui::Stretch(ctx, "Inactive", node);
    ui::AddImage(ctx, inactive, ui::Hex(ui::look::kDisabled), true);
    auto& button = ctx.Add<engine::ui::Button>(node.GetGameObject());
    ui::AddClickFeedback(ctx, node.GetGameObject(), button);
    // The card price takes the upper half and the coin price the lower, while the maxed label
    // covers both halves and so replaces them rather than sitting beside them.
    engine::ui::RectTransform& cards = ui::Node(ctx, "Cards", node, {0.0f, 0.5f}, {1.0f, 1.0f});
    engine::ui::RectTransform& coins = ui::Node(ctx, "Coins", node, {0.0f, 0.0f}, {1.0f, 0.5f});
    engine::ui::RectTransform& maxed = ui::Stretch(ctx, "Maxed", node);
    fendrel::CardUpgradeButton::Parts parts;
    parts.button = &button;
    parts.activeState = &active.GetGameObject();
    parts.inactiveState = &inactive.GetGameObject();
    // The view sets the card and coin icons from the upgrade's items: two bare numbers would not
    // say which price is which.
    parts.cardsIcon = &AddItemIcon(ctx, ui::Node(ctx, "Icon", cards, {0.08f, 0.1f}, {0.28f, 0.9f}));
    parts.coinsIcon = &AddItemIcon(ctx, ui::Node(ctx, "Icon", coins, {0.08f, 0.1f}, {0.28f, 0.9f}));
    parts.cardsLabel = &ui::AddText(ctx, cards, "", 36, ui::Hex(ui::look::kText));
    parts.coinsLabel = &ui::AddText(ctx, coins, "", 36, ui::Hex(kCoinTint));
    // Dark on the primary colour, where the coin's gold and the white read weakly.
    parts.activeTextColor = ui::Hex(ui::look::kPrimaryText);
    parts.maxedLabel = &ui::AddText(ctx, maxed, "MAX", 48, ui::Hex(ui::look::kText));
    // The struct is moved away here, so each part must be assigned before this line.
    upgrade.SetParts(std::move(parts));
    return upgrade;
}

// The three state rows of a collection tile, under its title: the level with the upgrade button,
// the unlock cards on a bar with the gem price, and "Available soon" with the price.
template <class TButton, class TParts>
void AddStateRows(engine::BuildContext& ctx, engine::ui::RectTransform& panel, TParts& parts) {
    // Lets one template serve both tiles, whose structs name the upgrade field differently. The
    // branch that does not fit the type is discarded at compile time, so the missing field causes
    // no error. The result is a reference because the caller assigns through it.
    auto upgradeButton = [](TParts & p) -> auto& {
        if constexpr (requires { p.aircraftUpgradeButton; }) {
            return p.aircraftUpgradeButton;
        } else {
            return p.skillUpgradeButton;
        }
    };
    // Unlocked: level and upgrade.
    engine::ui::RectTransform& progress = ui::Node(ctx, "Progress", panel, {0.23f, 0.05f}, {0.98f, 0.55f});
    // The three state rows share one rectangle, from 0.23 to 0.98 across the panel, which leaves
    // the left side to the icon. They overlap completely, so showing two at once would print one
    // over the other.
    engine::ui::RectTransform& level = ui::Node(ctx, "Level", progress, {0.0f, 0.0f}, {0.4f, 1.0f});
    parts.levelLabel =
        &ui::AddText(ctx, level, "", 44, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    engine::ui::RectTransform& upgrade = ui::Node(ctx, "Upgrade", progress, {0.55f, 0.0f}, {1.0f, 1.05f});
    upgradeButton(parts) = &AddUpgradeButton<TButton>(ctx, upgrade);
    // The view gets the whole row as one object, so a single switch hides the level together with
    // the upgrade button.
    parts.progressState = &progress.GetGameObject();

    // Unlocking: cards collected on a bar, and the gem price.
    engine::ui::RectTransform& unlocking = ui::Node(ctx, "Unlocking", panel, {0.23f, 0.05f}, {0.98f, 0.55f});
    engine::ui::RectTransform& bar = ui::Node(ctx, "Bar", unlocking, {0.0f, 0.2f}, {0.6f, 0.8f});
    parts.unlockingSlider = &ui::AddSlider(ctx, bar, 0.0f);
    // A child of the bar, created after the slider, so the card count is drawn over the fill and
    // follows the bar if it is moved.
    engine::ui::RectTransform& cards = ui::Stretch(ctx, "Cards", bar);
    parts.unlockingLabel = &ui::AddText(ctx, cards, "", 36, ui::Hex(ui::look::kText));
    // The icon ends at 0.76 of the row, exactly where the price begins, and the price is
    // left-aligned to stay next to it.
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
    // Starts at the same 0.76 as the price in the unlocking row, so the number does not jump
    // sideways when the state changes.
    engine::ui::RectTransform& lockPrice = ui::Node(ctx, "Price", lock, {0.76f, 0.0f}, {1.0f, 1.0f});
    parts.lockPriceLabel =
        &ui::AddText(ctx, lockPrice, "", 44, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    // Under the price, so a skill without one hides its currency too.
    engine::ui::RectTransform& lockGem = ui::Node(ctx, "Gem", lockPrice, {-0.5f, 0.0f}, {0.0f, 1.0f});
    // The negative anchors place the icon outside its parent, to the left. The price is 0.24 of
    // the row wide, so half of that is 0.12 and the icon covers 0.64 to 0.76, matching the gem in
    // the unlocking row.
    ui::AddGlyphIcon(ctx, lockGem, kGemGlyph, ui::Hex(kGemTint), nullptr, 48);
    parts.lockState = &lock.GetGameObject();
}

// The gem unlock of a details view: primary while affordable, disabled otherwise, with the price
// beside the currency's icon.
template <class TButton>
TButton& AddUnlockButton(engine::BuildContext& ctx, engine::ui::RectTransform& node) {
    // Built like the upgrade button, with two stacked backgrounds under the content, but with a
    // single price and no maxed state. TButton must accept CardUnlockButton's parts.
    auto& unlock = ctx.Add<TButton>(node.GetGameObject());
    engine::ui::RectTransform& active = ui::Stretch(ctx, "Active", node);
    ui::AddImage(ctx, active, ui::Hex(ui::look::kPrimary), true);
    engine::ui::RectTransform& inactive = ui::Stretch(ctx, "Inactive", node);
    ui::AddImage(ctx, inactive, ui::Hex(ui::look::kDisabled), true);
    fendrel::CardUnlockButton::Parts parts;
    parts.button = &ui::AddClickFeedback(ctx, ctx.Add<engine::ui::Button>(node.GetGameObject()));
    parts.activeState = &active.GetGameObject();
    parts.inactiveState = &inactive.GetGameObject();
    // Icon and price are direct children of the node, not of either background, so they stay
    // visible whichever background is shown.
    parts.gemIcon = &AddItemIcon(ctx, ui::Node(ctx, "Icon", node, {0.12f, 0.15f}, {0.32f, 0.85f}));
    parts.gemLabel = &ui::AddText(ctx, ui::Node(ctx, "Price", node, {0.34f, 0.0f}, {0.95f, 1.0f}), "", 48,
                                  ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    unlock.SetParts(std::move(parts));
    return unlock;
}

// The unlock cards collected so far: the card's icon and "cards/required" on a bar.
template <class TProgress>
TProgress& AddUnlockProgress(engine::BuildContext& ctx, engine::ui::RectTransform& node) {
    // TProgress must accept CardUnlockProgress's parts. The bar starts empty and the label blank,
    // and both wait for the view to supply the numbers.
    auto& progress = ctx.Add<TProgress>(node.GetGameObject());
    fendrel::CardUnlockProgress::Parts parts;
    parts.icon = &AddItemIcon(ctx, ui::Node(ctx, "Icon", node, {0.0f, 0.1f}, {0.2f, 0.9f}));
    engine::ui::RectTransform& bar = ui::Node(ctx, "Bar", node, {0.22f, 0.2f}, {1.0f, 0.8f});
    parts.slider = &ui::AddSlider(ctx, bar, 0.0f);
    // Stretched over the bar and added after the slider, so the text lies on top of the fill.
    parts.label = &ui::AddText(ctx, ui::Stretch(ctx, "Cards", bar), "", 36, ui::Hex(ui::look::kText));
    progress.SetParts(std::move(parts));
    return progress;
}

// The bottom row of a details view: the unlock cards collected beside the gem unlock. Returns the
// row, where the aircraft's equip button also goes.
template <class TProgress, class TButton>
engine::ui::RectTransform& AddUnlockRow(engine::BuildContext& ctx, engine::ui::RectTransform& panel,
                                        engine::Ref<TProgress>& progress, engine::Ref<TButton>& button) {
    // Fills the caller's two references in place, so call it before the parts struct that holds
    // them is moved into the view. The progress takes the left half and the button starts at 0.55,
    // leaving a gap of 0.05 of the row.
    engine::ui::RectTransform& bottom =
        ui::Node(ctx, "Bottom", panel, {0.05f, kActionsBottom}, {0.95f, kActionsTop});
    progress = &AddUnlockProgress<TProgress>(
        ctx, ui::Node(ctx, "UnlockProgress", bottom, {0.0f, 0.0f}, {0.5f, 1.0f}));
    button = &AddUnlockButton<TButton>(ctx, ui::Node(ctx, "Unlock", bottom, {0.55f, 0.0f}, {1.0f, 1.0f}));
    return bottom;
}

// The header of a details view: the title over the panel's top.
engine::ui::Text& AddDetailsTitle(engine::BuildContext& ctx, engine::ui::RectTransform& panel) {
    // The text starts blank and is returned so that the caller can store it among its view's
    // parts.
    return ui::AddText(ctx, ui::Node(ctx, "Title", panel, {0.05f, 0.91f}, {0.95f, 0.98f}), "", 64,
                       ui::Hex(ui::look::kText));
}

// The caller chooses the rectangle, since the two details views give the description different
// heights.
engine::ui::Text& AddDescription(engine::BuildContext& ctx, engine::ui::RectTransform& node) {
    return ui::AddText(ctx, node, "", 40, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
}

// One stat of the aircraft details: its icon and title, the rating with the next level's gain,
// and the bar with the gain marked ahead of the fill.
fendrel::StatDisplay& AddStatRow(engine::BuildContext& ctx, engine::ui::RectTransform& node,
                                 const fendrel::StatSettings* settings) {
    // Everything is placed in fractions of the row: icon at the left, three texts in the upper
    // part and the bar below them. The settings pointer is passed on as given, so the settings
    // must outlive the display.
    auto& stat = ctx.Add<fendrel::StatDisplay>(node.GetGameObject());
    fendrel::StatDisplay::Parts parts;
    parts.statSettings = settings;
    parts.icon = &AddItemIcon(ctx, ui::Node(ctx, "Icon", node, {0.0f, 0.1f}, {0.1f, 0.9f}));
    parts.title = &ui::AddText(ctx, ui::Node(ctx, "Title", node, {0.12f, 0.45f}, {0.55f, 1.0f}), "", 36,
                               ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    parts.value = &ui::AddText(ctx, ui::Node(ctx, "Value", node, {0.55f, 0.45f}, {0.8f, 1.0f}), "", 36,
                               ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleRight);
    // Uses the colour of the bar's next segment, which ties the number for the gain to the strip
    // that marks it.
    parts.upgradeValue =
        &ui::AddText(ctx, ui::Node(ctx, "Upgrade", node, {0.82f, 0.45f}, {1.0f, 1.0f}), "", 36,
                     ui::Hex(ui::look::kSegmentNext), engine::ui::TextAnchor::MiddleLeft);
    engine::ui::RectTransform& bar = ui::Node(ctx, "Bar", node, {0.12f, 0.08f}, {1.0f, 0.4f});
    ui::AddImage(ctx, bar, ui::Hex(ui::look::kSegmentEmpty));
    // Order matters: the next-level fill is created first and the current fill covers it. With a
    // current value of 0.4 and a next value of 0.5, only the strip between them shows in the next
    // colour.
    parts.nextSlider = &AddFill(ctx, ui::Stretch(ctx, "Next", bar), ui::look::kSegmentNext);
    parts.slider = &AddFill(ctx, ui::Stretch(ctx, "Current", bar), ui::look::kSegmentFill);
    stat.SetParts(std::move(parts));
    return stat;
}

}  // namespace

// A list row for one aircraft. The root must carry a RectTransform, because the cast is unchecked;
// the prefab accessor requests one.
void BuildAircraftTile(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& element = ctx.Add<engine::ui::LayoutElement>(root);
    // The minimum equals the preferred height, so a layout group short of space cannot squeeze the
    // tile.
    element.SetPreferredHeight(kAircraftTileHeight);
    element.SetMinHeight(kAircraftTileHeight);
    auto& tile = ctx.Add<fendrel::AircraftViewButton>(root);
    engine::ui::RectTransform& panel = ui::AddPanel(ctx, rect);
    auto& button = ctx.Add<engine::ui::Button>(root);
    ui::AddClickFeedback(ctx, root, button);

    // The icon ends at 0.2 and the texts start at 0.23, the same left edge as the state rows. The
    // title fills the part above 0.55, where those rows end.
    engine::ui::RectTransform& iconNode = ui::Node(ctx, "Icon", panel, {0.02f, 0.1f}, {0.2f, 0.9f});
    engine::ui::RectTransform& titleNode = ui::Node(ctx, "Title", panel, {0.23f, 0.55f}, {0.7f, 0.95f});
    fendrel::AircraftViewButton::Parts parts;
    parts.icon = &AddItemIcon(ctx, iconNode);
    // The pop-up is named by its key only, so building a tile does not build the overview.
    parts.aircraftOverviewPopUpReference = engine::AssetReference(kAircraftOverviewKey);
    parts.button = &button;
    parts.title =
        &ui::AddText(ctx, titleNode, "", 52, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);

    // Fills the level, unlocking and lock fields of the struct, so it has to run before the struct
    // is moved into the tile.
    AddStateRows<fendrel::AircraftUpgradeButton>(ctx, panel, parts);

    // Begins at 0.7, where the title ends, and lies above the state rows, so the mark can show
    // beside any of them.
    engine::ui::RectTransform& equipped = ui::Node(ctx, "Equipped", panel, {0.7f, 0.6f}, {0.98f, 0.95f});
    ui::AddText(ctx, equipped, "EQUIPPED", 36, ui::Hex(kEquipped), engine::ui::TextAnchor::MiddleRight);
    parts.equippedState = &equipped.GetGameObject();
    tile.SetParts(std::move(parts));
}

// The skill counterpart of the aircraft tile: the same height, title position and state rows, but
// the icon sits on a tinted badge and there is no equipped mark.
void BuildSkillTile(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& element = ctx.Add<engine::ui::LayoutElement>(root);
    element.SetPreferredHeight(kAircraftTileHeight);
    element.SetMinHeight(kAircraftTileHeight);
    auto& tile = ctx.Add<fendrel::SkillViewButton>(root);
    engine::ui::RectTransform& panel = ui::AddPanel(ctx, rect);
    auto& button = ctx.Add<engine::ui::Button>(root);
    ui::AddClickFeedback(ctx, root, button);

    // The rarity badge behind the glyph: white, tinted by the rarity's gradient.
    engine::ui::RectTransform& badge = ui::Node(ctx, "Badge", panel, {0.03f, 0.1f}, {0.19f, 0.9f});
    ui::AddImage(ctx, badge, engine::Color::White());
    // Handed to the view separately from the image, so the rarity can change the colours without
    // replacing the badge.
    auto& gradient = ctx.Add<engine::ui::GradientEffect>(badge.GetGameObject());
    // A child of the badge, inset by a tenth on each side so that a rim of the gradient stays
    // visible around it.
    engine::ui::RectTransform& icon = ui::Node(ctx, "Icon", badge, {0.1f, 0.1f}, {0.9f, 0.9f});
    engine::ui::RectTransform& titleNode = ui::Node(ctx, "Title", panel, {0.23f, 0.55f}, {0.7f, 0.95f});
    fendrel::SkillViewButton::Parts parts;
    parts.icon = &AddItemIcon(ctx, icon);
    parts.skillOverviewPopUpReference = engine::AssetReference(kSkillOverviewKey);
    parts.button = &button;
    parts.backgroundGradient = &gradient;
    parts.title =
        &ui::AddText(ctx, titleNode, "", 52, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    AddStateRows<fendrel::SkillUpgradeButton>(ctx, panel, parts);
    tile.SetParts(std::move(parts));
}

// The static is created on the first call and lasts until the program ends, so callers may keep
// the reference. The root transform tag must stay, because BuildSkillTile casts the root's
// transform to RectTransform.
const engine::Prefab& SkillTilePrefab() {
    static const engine::Prefab prefab("tile_skill", &BuildSkillTile,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

// Returns the same object on each call, so all users of the aircraft tile share one template.
const engine::Prefab& AircraftTilePrefab() {
    static const engine::Prefab prefab("tile_aircraft", &BuildAircraftTile,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

// A slot holds no item of its own: it offers an empty container for one, plus an outline and two
// captions that are hidden at first.
void BuildSkillSlot(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& slot = ctx.Add<fendrel::SkillSlotView>(root);
    engine::ui::RectTransform& inner = ui::AddPanel(ctx, rect);
    auto& button = ctx.Add<engine::ui::Button>(root);
    // Lies inside the panel and has its own node, so that whatever is placed in the slot stays
    // apart from the slot's decoration.
    engine::ui::RectTransform& container = ui::Stretch(ctx, "Container", inner);
    // A ring just outside the slot, under its panel, so that it never tints the held item.
    engine::ui::RectTransform& outline = ui::Stretch(ctx, "Outline", rect);
    // The offsets push each edge out by 8 units, so the ring keeps its thickness whatever the size
    // of the slot.
    outline.SetOffsetMin({-8.0f, -8.0f});
    outline.SetOffsetMax({8.0f, 8.0f});
    // The outline was created after the panel and would cover it; moving it to the front of the
    // sibling list puts it underneath.
    outline.SetAsFirstSibling();
    ui::AddImage(ctx, outline, ui::Hex("#FFD23F"));
    ctx.SetActive(outline.GetGameObject(), false);
    // Anchored from 1.0 to 1.25, so the captions float above the slot by a quarter of its height.
    // Both captions fill this same strip.
    engine::ui::RectTransform& states = ui::Node(ctx, "States", rect, {0.0f, 1.0f}, {1.0f, 1.25f});
    engine::ui::RectTransform& replace = ui::Stretch(ctx, "Replace", states);
    ui::AddText(ctx, replace, "SWAP", 36, ui::Hex(ui::look::kText));
    engine::ui::RectTransform& upgrade = ui::Stretch(ctx, "Upgrade", states);
    ui::AddText(ctx, upgrade, "LEVEL UP", 36, ui::Hex(kEquipped));
    // Only the parent is switched off. Both captions stay active beneath it, so showing one means
    // enabling the parent and hiding the other caption.
    ctx.SetActive(states.GetGameObject(), false);
    fendrel::SkillSlotView::Parts parts;
    parts.button = &ui::AddClickFeedback(ctx, button);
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

// The item that goes into a slot. Its parts are laid out in fractions of the root, so it adapts to
// whatever size it is given.
void BuildSkillItem(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& item = ctx.Add<fendrel::SkillItemView>(root);
    fendrel::SkillItemView::Parts parts;
    parts.background = &ui::AddImage(ctx, rect, engine::Color::White(), true);
    // One group on the root lets the view fade the background, icon, level and stars together.
    parts.canvasGroup = &ctx.Add<engine::ui::CanvasGroup>(root);
    engine::ui::RectTransform& icon = ui::Node(ctx, "Icon", rect, {0.1f, 0.25f}, {0.9f, 0.85f});
    parts.icon = &AddItemIcon(ctx, icon);
    engine::ui::RectTransform& level = ui::Node(ctx, "Level", rect, {0.55f, 0.62f}, {0.97f, 0.98f});
    parts.levelLabel =
        &ui::AddText(ctx, level, "", 40, ui::Hex(ui::look::kText), engine::ui::TextAnchor::UpperRight);
    for (int i = 0; i < fendrel::SkillItemView::maxUpgradeLevel; ++i) {
        // Each star is 0.1 wide with a gap of 0.027 to the next. The first covers 0.06 to 0.16 and
        // a seventh would end at 0.922; an eighth would reach 1.049, past the item's edge, so a
        // higher maximum needs a smaller step.
        const float from = 0.06f + 0.127f * static_cast<float>(i);
        engine::ui::RectTransform& star = ui::Node(ctx, "Star", rect, {from, 0.06f}, {from + 0.1f, 0.16f});
        ui::AddImage(ctx, star, ui::Hex(kStar));
        // Stored from left to right, so index 0 is the leftmost star. All of them are left active
        // here.
        parts.levelStars.emplace_back(&star.GetGameObject());
    }
    item.SetParts(std::move(parts));
}

// The root must be a RectTransform, as BuildSkillItem casts it without a check.
const engine::Prefab& SkillItemPrefab() {
    static const engine::Prefab prefab("item_skill", &BuildSkillItem,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

// One line of the loot list: an icon and an amount on a panel. The fixed height comes from the
// layout element, which the column's layout group reads.
void BuildLootRow(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& element = ctx.Add<engine::ui::LayoutElement>(root);
    element.SetPreferredHeight(kLootRowHeight);
    element.SetMinHeight(kLootRowHeight);
    auto& row = ctx.Add<fendrel::LootItemView>(root);
    fendrel::LootItemView::Parts parts;
    parts.canvasGroup = &ctx.Add<engine::ui::CanvasGroup>(root);
    // The row starts fully transparent but active, so it remains unseen until the alpha of this
    // group is raised.
    parts.canvasGroup->SetAlpha(0.0f);
    engine::ui::RectTransform& panel = ui::AddPanel(ctx, rect);
    engine::ui::RectTransform& icon = ui::Node(ctx, "Icon", panel, {0.03f, 0.1f}, {0.18f, 0.9f});
    parts.icon = &AddItemIcon(ctx, icon);
    engine::ui::RectTransform& amount = ui::Node(ctx, "Amount", panel, {0.22f, 0.0f}, {0.96f, 1.0f});
    parts.label =
        &ui::AddText(ctx, amount, "", 48, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    row.SetParts(std::move(parts));
}

// Creates the container for the loot rows, and adds none itself. The caller places rows under the
// returned node.
engine::ui::RectTransform& AddLootColumn(engine::BuildContext& ctx, engine::ui::RectTransform& area) {
    engine::ui::RectTransform& column = ui::Node(ctx, "Column", area, {0, 1}, {1, 1});
    // With both anchors on the area's top edge and the pivot at the top, the column grows
    // downwards and its first row stays in place as more are added.
    column.SetPivot({0.5f, 1.0f});
    auto& layout = ctx.Add<engine::ui::VerticalLayoutGroup>(column.GetGameObject());
    layout.SetSpacing(18);
    // The group sets the rows' sizes from their layout elements, and without forced expansion they
    // keep that height. Three rows make the column three row heights plus two gaps of 18, and the
    // size fitter below applies that total.
    layout.SetChildControlHeight(true);
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandHeight(false);
    ctx.Add<engine::ui::ContentSizeFitter>(column.GetGameObject())
        .SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    return column;
}

// Shared by all loot lists; the static is built on first use and never rebuilt.
const engine::Prefab& LootRowPrefab() {
    static const engine::Prefab prefab("row_loot", &BuildLootRow,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

// The dim image is always present and the lit one covers it completely, so lighting a pip only
// means showing the upper image.
void BuildLootPip(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& pip = ctx.Add<fendrel::LootRarityProgressView>(root);
    ui::AddImage(ctx, rect, ui::Hex(kPip));
    engine::ui::RectTransform& lit = ui::Stretch(ctx, "Active", rect);
    // The view gets the lit image before its object is switched off, so a new pip starts dim.
    pip.SetActiveImage(&ui::AddImage(ctx, lit, ui::Hex(kPipLit)));
    ctx.SetActive(lit.GetGameObject(), false);
}

// As with the other accessors, the RectTransform root is what makes the cast in BuildLootPip
// valid.
const engine::Prefab& LootPipPrefab() {
    static const engine::Prefab prefab("pip_loot", &BuildLootPip,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

}  // namespace content

namespace content {

// Stacks the panel from top to bottom: title, rendered model, description, level, four stats and
// the action band. The controls for the unlocked and the locked state are both built here, in the
// same band, and the view receives pointers to both sets.
void BuildAircraftDetails(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& view = ctx.Add<fendrel::AircraftDetailsView>(root);
    engine::ui::RectTransform& panel = ui::AddPanel(ctx, rect);
    fendrel::AircraftDetailsView::Parts parts;
    parts.titleLabel = &AddDetailsTitle(ctx, panel);

    // The render keeps the screen's shape, as the stage's texture does; the finger spins it.
    engine::ui::RectTransform& stage = ui::Node(ctx, "Stage", panel, {0.03f, 0.6f}, {0.97f, 0.9f});
    engine::ui::RectTransform& render = ui::Stretch(ctx, "Render", stage);
    auto& fitter = ctx.Add<engine::ui::AspectRatioFitter>(render.GetGameObject());
    // Fits the largest rectangle of the screen's proportions inside the stage, so the picture is
    // never stretched.
    fitter.SetAspectMode(engine::ui::AspectRatioFitter::AspectMode::FitInParent);
    // Read once, while the template is built. A 1080 by 2400 screen gives a ratio of 0.45; a
    // height of zero falls back to a square instead of dividing by zero.
    const float height = static_cast<float>(engine::Screen::Height());
    fitter.SetAspectRatio(height > 0.0f ? static_cast<float>(engine::Screen::Width()) / height : 1.0f);
    auto& image = ctx.Add<engine::ui::RawImage>(render.GetGameObject());
    // Lets pointer input land on the picture, which dragging to spin the model depends on.
    image.SetRaycastTarget(true);
    // The aircraft pose leaves the model small in the middle of the stage's picture: the middle
    // part is shown, cut to the same shape.
    image.SetUvRect({0.3f, 0.3f, 0.4f, 0.4f});
    // Sits on the same object as the image it draws to, and is stored in the parts so that the
    // details view can reach it.
    auto& display = ctx.Add<fendrel::ObjectRenderDisplay>(render.GetGameObject());
    display.SetParts({.rawImage = &image});
    parts.objectRenderDisplay = &display;

    parts.descriptionLabel =
        &AddDescription(ctx, ui::Node(ctx, "Description", panel, {0.05f, 0.52f}, {0.95f, 0.6f}));
    parts.levelLabel = &ui::AddText(ctx, ui::Node(ctx, "Level", panel, {0.05f, 0.45f}, {0.45f, 0.51f}), "",
                                    52, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);

    // The four stats, in the order the flight reads them; their settings are the content's.
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    // The loop below runs exactly four times, so its bound must change together with this list.
    const char* stats[] = {"stat_damage", "stat_fire_rate", "stat_range", "stat_income"};
    for (int i = 0; i < 4; ++i) {
        // Each row is 0.05 high with a gap of 0.0075. The first runs from 0.44 down to 0.39 and
        // the last from 0.2675 to 0.2175, still above the action band's top at 0.177; a fifth
        // would reach 0.16 and overlap it.
        const float top = 0.44f - 0.0575f * static_cast<float>(i);
        engine::ui::RectTransform& row = ui::Node(ctx, "Stat", panel, {0.05f, top - 0.05f}, {0.95f, top});
        // Displays are added in the order of the keys, so a display's index matches its stat's
        // place in the list.
        parts.statDisplays.emplace_back(&AddStatRow(ctx, row, assets.Load<fendrel::StatSettings>(stats[i])));
    }

    // Unlocked: the upgrade beside the equip button; locked: the unlock row in their place.
    parts.aircraftUpgradeButton = &AddUpgradeButton<fendrel::AircraftUpgradeButton>(
        ctx, ui::Node(ctx, "Upgrade", panel, {0.05f, kActionsBottom}, {0.49f, kActionsTop}));
    // Takes the right half of the band, from 0.51 to 0.95, while the upgrade button ends at 0.49.
    // The unlock row spans both, from 0.05 to 0.95, so the two sets must not be shown together.
    engine::ui::Button& select =
        ui::AddButton(ctx, ui::Node(ctx, "Select", panel, {0.51f, kActionsBottom}, {0.95f, kActionsTop}),
                      "EQUIP", ui::ButtonKind::Secondary);
    ui::AddClickFeedback(ctx, select.GetGameObject(), select);
    parts.selectButton = &select;
    // The returned row is not needed here; the call matters for the two references it fills, which
    // must be set before the parts are moved on the next line.
    AddUnlockRow(ctx, panel, parts.aircraftUnlockProgress, parts.aircraftUnlockButton);
    view.SetParts(std::move(parts));
}

// The template is made on the first call, but the screen ratio is read only when
// BuildAircraftDetails runs.
const engine::Prefab& AircraftDetailsPrefab() {
    static const engine::Prefab prefab("details_aircraft", &BuildAircraftDetails,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

// The skill version of the details panel: a tinted badge takes the place of the rendered model,
// and there are no stat rows or equip button.
void BuildSkillDetails(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& view = ctx.Add<fendrel::SkillDetailsView>(root);
    engine::ui::RectTransform& panel = ui::AddPanel(ctx, rect);
    fendrel::SkillDetailsView::Parts parts;
    // The rule under the title and the badge take the rarity's colours of the skill's level.
    engine::ui::RectTransform& header = ui::Node(ctx, "Rule", panel, {0.15f, 0.895f}, {0.85f, 0.905f});
    ui::AddImage(ctx, header, engine::Color::White());
    // The rule and the badge have separate gradients, so the view has to update both when the
    // rarity changes.
    parts.patternGradient = &ctx.Add<engine::ui::GradientEffect>(header.GetGameObject());
    parts.titleLabel = &AddDetailsTitle(ctx, panel);
    engine::ui::RectTransform& badge = ui::Node(ctx, "Badge", panel, {0.3f, 0.62f}, {0.7f, 0.86f});
    ui::AddImage(ctx, badge, engine::Color::White());
    parts.backgroundGradient = &ctx.Add<engine::ui::GradientEffect>(badge.GetGameObject());
    // Inset by 0.15 on each side of the badge, which leaves the gradient visible as a frame.
    parts.icon = &AddItemIcon(ctx, ui::Node(ctx, "Icon", badge, {0.15f, 0.15f}, {0.85f, 0.85f}));

    parts.descriptionLabel =
        &AddDescription(ctx, ui::Node(ctx, "Description", panel, {0.05f, 0.44f}, {0.95f, 0.58f}));
    engine::ui::RectTransform& level = ui::Node(ctx, "Level", panel, {0.05f, 0.27f}, {0.45f, 0.34f});
    // The caption is fixed and is not given to the view, which therefore writes only the value
    // beside it.
    ui::AddText(ctx, ui::Node(ctx, "Caption", level, {0.0f, 0.0f}, {0.25f, 1.0f}), "Lv.", 52,
                ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    parts.levelLabel = &ui::AddText(ctx, ui::Node(ctx, "Value", level, {0.25f, 0.0f}, {1.0f, 1.0f}), "", 52,
                                    ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    parts.skillUpgradeButton = &AddUpgradeButton<fendrel::SkillUpgradeButton>(
        ctx, ui::Node(ctx, "Upgrade", panel, {0.25f, kActionsBottom}, {0.75f, kActionsTop}));

    // Covers the same band as the upgrade button above, which is centred because no equip button
    // stands beside it. Only one of the two should be visible, and the view holds the references
    // to both.
    AddUnlockRow(ctx, panel, parts.skillUnlockProgress, parts.skillUnlockButton);
    view.SetParts(std::move(parts));
}

// One shared template, created on first use, with the RectTransform root that BuildSkillDetails
// expects.
const engine::Prefab& SkillDetailsPrefab() {
    static const engine::Prefab prefab("details_skill", &BuildSkillDetails,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

}  // namespace content
