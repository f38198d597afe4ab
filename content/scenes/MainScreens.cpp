/*
 * Builds the widget trees of the home, gameplay, win and lose screens and hands each screen
 * component the pieces it works with. A public builder stretches a board over the given panel,
 * fills it through the helpers above it and finishes with one SetParts call; win and lose share a
 * single board builder. The helpers follow the same pattern: create nodes, attach a component,
 * collect pointers in a local Parts, then move that into the component once its children exist.
 * Settings are looked up by catalogue key and stay null when the key is absent. Positions are
 * mostly anchor fractions of the parent, so boards follow the panel's size.
 */
#include "content/scenes/MainScreens.h"

#include "content/prefabs/CollectionPrefabs.h"
#include "content/prefabs/PopUpPrefabs.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/Game/DailyRewardSystem/DailyRewardSettings.h"
#include "game/Scripts/Game/GameProgressSystem/LockSettings.h"
#include "game/Scripts/Game/GameUpgradeSystem/GameUpgradeSettings.h"
#include "game/Scripts/UI/Buttons/ProgressButton.h"
#include "game/Scripts/UI/DailyRewardViewSystem/DailyRewardProgressDisplay.h"
#include "game/Scripts/UI/Displays/InventoryItemDisplay.h"
#include "game/Scripts/UI/Displays/LevelDisplay.h"
#include "game/Scripts/UI/Displays/PowerDisplay.h"
#include "game/Scripts/UI/Displays/WeaponCapacityDisplay.h"
#include "game/Scripts/UI/GameUpgradeViewSystem/GameUpgradeButton.h"
#include "game/Scripts/UI/LeagueViewSystem/LeagueButton.h"
#include "game/Scripts/UI/LootViewSystem/LootItemsContainerView.h"
#include "game/Scripts/UI/PauseUI/PauseButton.h"
#include "game/Scripts/UI/Screens/GameplayScreen.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/Screens/LoseScreen.h"
#include "game/Scripts/UI/Screens/WinScreen.h"
#include "game/Scripts/UI/SettingsUI/SettingsButton.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

#include <string>

namespace content {

namespace {

using engine::ui::TextAnchor;

constexpr const char* kCoinTint = "#FFC83D";
constexpr const char* kHeadingShadow = "#1B1B1BD0";
constexpr const char* kPlate = "#0F172AB0";
// These keys go through Find, so content without the entry leaves the matching settings pointer
// null instead of stopping the build.
constexpr const char* kLockSoonKey = "lock_soon";
constexpr const char* kDailyKey = "daily_main";
// The segment count fixes the width of each cell, a tenth of the bar. The preview count also sizes
// the tint array in AddDailyReward, so raising it needs another tint there, or the new slot would
// be a null colour string.
constexpr int kDailySegments = 10;
constexpr int kDailyPreviews = 4;
// Keys and columns are paired by index: "gu_weapon" stands at 0.14 and "gu_income" at 0.86, with
// steps of 0.24 between. The loop in BuildHomeBoard runs over the keys, so a key added without a
// column would read past the end of the second array.
constexpr const char* kUpgradeKeys[] = {"gu_weapon", "gu_count", "gu_capacity", "gu_income"};
constexpr float kUpgradeColumns[] = {0.14f, 0.38f, 0.62f, 0.86f};

engine::Assets& ContentAssets() {
    return engine::Engine::Current().Service<engine::Assets>();
}

// Asks the catalogue before loading, so an absent key gives null and Load is not called for it.
// Callers store the result in their Parts as it is, which means a component built here can receive
// null settings.
template <class T>
const T* Find(const char* key) {
    engine::Assets& assets = ContentAssets();
    return assets.GetCatalogue().Find(key) != nullptr ? assets.Load<T>(key) : nullptr;
}

// Makes a label with empty text, for values that the owning component fills in later. Fixed
// captions such as "MAX" or "LEAGUE" call ui::AddText directly instead.
engine::ui::Text& Label(engine::BuildContext& ctx, engine::ui::RectTransform& node, int size,
                        TextAnchor anchor = TextAnchor::MiddleCenter, const char* color = ui::look::kText) {
    return ui::AddText(ctx, node, "", size, ui::Hex(color), anchor);
}

// A counter pill: the item's icon and its amount.
fendrel::InventoryItemDisplay& AddCounter(engine::BuildContext& ctx, engine::ui::RectTransform& parent,
                                          const char* itemKey, float x0, float x1, float y) {
    // Both anchors share the same y, so the height comes from the size alone (100 units) while the
    // width follows the parent. With x0 0.02 and x1 0.25 the coin pill takes 23% of the board's
    // width. The item key also serves as the node's name.
    engine::ui::RectTransform& node = ui::Node(ctx, itemKey, parent, {x0, y}, {x1, y}, {0, 0}, {0, 100});
    engine::ui::RectTransform& inner = ui::AddPanel(ctx, node, 4.0f);
    auto& counter = ctx.Add<fendrel::InventoryItemDisplay>(node.GetGameObject());
    fendrel::InventoryItemDisplay::Parts parts;
    parts.inventoryItem = Find<fendrel::InventoryItem>(itemKey);
    // The icon starts without a sprite. Its box ends at 0.33 and the count begins at 0.36, so a
    // left-aligned number keeps clear of it.
    parts.iconImage = &ui::AddIcon(ctx, ui::Node(ctx, "Icon", inner, {0.03f, 0.1f}, {0.33f, 0.9f}), nullptr);
    parts.countLabel =
        &Label(ctx, ui::Node(ctx, "Count", inner, {0.36f, 0}, {0.97f, 1}), 48, TextAnchor::MiddleLeft);
    // The move empties the local Parts, so each pointer has to be set before this call.
    counter.SetParts(std::move(parts));
    return counter;
}

// The capacity gauge: the level bought, a bar toward the next one, and "MAX" once none is left.
fendrel::WeaponCapacityDisplay& AddCapacity(engine::BuildContext& ctx, engine::ui::RectTransform& node) {
    // The component sits on the node passed in, and the children are placed as fractions of that
    // node. The same gauge therefore fits the wide strip of the home board and the small pill of
    // the gameplay bar.
    auto& display = ctx.Add<fendrel::WeaponCapacityDisplay>(node.GetGameObject());
    fendrel::WeaponCapacityDisplay::Parts parts;
    parts.currentLevelLabel = &Label(ctx, ui::Node(ctx, "Current", node, {0, 0}, {0.18f, 1}), 44);
    parts.nextLevelLabel = &Label(ctx, ui::Node(ctx, "Next", node, {0.82f, 0}, {1, 1}), 44);
    engine::ui::RectTransform& bar = ui::Node(ctx, "Bar", node, {0.2f, 0.3f}, {0.8f, 0.7f});
    ui::AddImage(ctx, bar, ui::Hex(ui::look::kSegmentEmpty));
    // The fill and the handle each get a full-size parent of their own inside the bar, so the
    // slider can move their rects measured against the whole bar.
    engine::ui::RectTransform& area = ui::Stretch(ctx, "Fill Area", bar);
    engine::ui::RectTransform& fill = ui::Stretch(ctx, "Fill", area);
    ui::AddImage(ctx, fill, ui::Hex(ui::look::kSegmentFill));
    engine::ui::RectTransform& slide = ui::Stretch(ctx, "Handle Slide Area", bar);
    // Anchored to the bar's left edge over its full height: 16 units wide and 20 units taller than
    // the bar, which lets it stick out by 10 above and below.
    engine::ui::RectTransform& handle = ui::Node(ctx, "Handle", slide, {0, 0}, {0, 1}, {0, 0}, {16, 20});
    ui::AddImage(ctx, handle, engine::Color::White());
    auto& slider = ctx.Add<engine::ui::Slider>(bar.GetGameObject());
    // The gauge shows a value and takes no input. Turning the transition off as well keeps the
    // slider from changing its look because it is not interactable.
    slider.SetInteractable(false);
    slider.SetTransition(engine::ui::Selectable::Transition::None);
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    parts.slider = &slider;
    engine::ui::RectTransform& maxed = ui::Stretch(ctx, "Max", node);
    ui::AddText(ctx, maxed, "MAX", 44, ui::Hex(ui::look::kSegmentNext));
    // Hidden from the start, so a fresh gauge shows the bar and the level numbers. The display
    // receives the whole object, not the text, and can switch it on and off.
    ctx.SetActive(maxed.GetGameObject(), false);
    parts.maxLabel = &maxed.GetGameObject();
    display.SetParts(std::move(parts));
    return display;
}

fendrel::GameUpgradeButton& AddUpgradeButton(engine::BuildContext& ctx, engine::ui::RectTransform& parent,
                                             const char* key, float x) {
    // The key is used twice: as the node's name and, below, to look up the upgrade's settings.
    // Renaming one of the keys thus changes the object's name in the tree too.
    engine::ui::RectTransform& node = ui::At(ctx, key, parent, x, 0.29f, 240, 270);
    auto& upgrade = ctx.Add<fendrel::GameUpgradeButton>(node.GetGameObject());
    fendrel::GameUpgradeButton::Parts parts;
    parts.upgradeSettings = Find<fendrel::GameUpgradeSettings>(key);
    // The group goes on the root node rather than on the inner panel, so it covers the panel,
    // icon, labels and price together.
    parts.canvasGroup = &ctx.Add<engine::ui::CanvasGroup>(node.GetGameObject());
    engine::ui::RectTransform& inner = ui::AddPanel(ctx, node);
    auto& button = ctx.Add<engine::ui::Button>(node.GetGameObject());
    button.SetTransition(engine::ui::Selectable::Transition::None);
    // The click feedback is put on the finished button, and the reference it returns is the one
    // the component keeps. With the transition off above, this is what answers a press.
    parts.button = &ui::AddClickFeedback(ctx, button);
    parts.icon = &ui::AddIcon(ctx, ui::Node(ctx, "Icon", inner, {0.3f, 0.66f}, {0.7f, 0.97f}), nullptr);
    parts.titleLabel = &Label(ctx, ui::Node(ctx, "Title", inner, {0, 0.48f}, {1, 0.66f}), 36);
    parts.levelLabel = &Label(ctx, ui::Node(ctx, "Level", inner, {0, 0.31f}, {1, 0.48f}), 36);
    // The card is stacked by height fractions that do not overlap: price 0.03 to 0.29, level 0.31
    // to 0.48, title 0.48 to 0.66, icon 0.66 to 0.97. Enlarging one row means moving its
    // neighbours.
    engine::ui::RectTransform& price = ui::Node(ctx, "Price", inner, {0.05f, 0.03f}, {0.95f, 0.29f});
    ui::AddImage(ctx, price, ui::Hex(ui::look::kPrimary));
    ui::AddText(ctx, ui::Node(ctx, "Coin", price, {0.02f, 0}, {0.3f, 1}), "\u25CF", 40, ui::Hex("#8A5A00"));
    parts.priceLabel = &Label(ctx, ui::Node(ctx, "Amount", price, {0.28f, 0}, {0.98f, 1}), 40,
                              TextAnchor::MiddleCenter, ui::look::kPrimaryText);
    // An empty strip that straddles the card's top edge, from 0.96 to 1.04 of its height. It is
    // created hidden and handed over as an object for the component to show.
    engine::ui::RectTransform& steps = ui::Node(ctx, "Steps", inner, {0.1f, 0.96f}, {0.9f, 1.04f});
    ctx.SetActive(steps.GetGameObject(), false);
    parts.stepsView = &steps.GetGameObject();
    upgrade.SetParts(std::move(parts));
    return upgrade;
}

fendrel::DailyRewardProgressDisplay& AddDailyReward(engine::BuildContext& ctx,
                                                    engine::ui::RectTransform& parent) {
    // The node covers the whole parent, so the fractions below are fractions of the board. They
    // have to stay within the "DailyPlate" that BuildHomeBoard lays underneath (0.595 to 0.78 in
    // height); the claim button alone stands to the right of that plate.
    engine::ui::RectTransform& node = ui::Stretch(ctx, "DailyReward", parent);
    auto& daily = ctx.Add<fendrel::DailyRewardProgressDisplay>(node.GetGameObject());
    fendrel::DailyRewardProgressDisplay::Parts parts;
    parts.dailyRewardSettings = Find<fendrel::DailyRewardSettings>(kDailyKey);

    ui::AddText(ctx, ui::Node(ctx, "Caption", node, {0.06f, 0.735f}, {0.72f, 0.765f}), "DAILY REWARD", 40,
                ui::Hex(ui::look::kText), TextAnchor::MiddleLeft);
    engine::ui::RectTransform& bar = ui::Node(ctx, "Segments", node, {0.06f, 0.648f}, {0.72f, 0.672f});
    auto& segments = ctx.Add<fendrel::SegmentProgressBar>(bar.GetGameObject());
    fendrel::SegmentProgressBar::Parts barParts;
    barParts.fillColor = ui::Hex(ui::look::kSegmentFill);
    barParts.emptyColor = ui::Hex(ui::look::kSegmentEmpty);
    barParts.nextColor = ui::Hex(ui::look::kSegmentNext);
    for (int i = 0; i < kDailySegments; ++i) {
        // The cast matters: with integer division each index below 10 would give 0 and the cells
        // would collapse. For i = 3 the cell runs from 0.3 to 0.4 of the bar.
        const float from = static_cast<float>(i) / kDailySegments;
        const float to = static_cast<float>(i + 1) / kDailySegments;
        engine::ui::RectTransform& cell = ui::Node(ctx, "Segment", bar, {from, 0}, {to, 1});
        // Pulls each side in by 4 units, which leaves a gap of 8 between neighbouring segments and
        // 4 at the bar's ends.
        cell.SetOffsetMin({4, 0});
        cell.SetOffsetMax({-4, 0});
        // The order of insertion is the order from left to right, so index i in the component's
        // list is the cell that starts at i tenths.
        barParts.segments.emplace_back(&ui::AddImage(ctx, cell, ui::Hex(ui::look::kSegmentEmpty)));
    }
    segments.SetParts(std::move(barParts));
    parts.segmentProgressBar = &segments;

    // The previews are placed over their segments by the display.
    engine::ui::RectTransform& previews = ui::Node(ctx, "Previews", node, {0.06f, 0.648f}, {0.72f, 0.672f});
    parts.rewardsContent = &previews;
    const auto* rarities = Find<fendrel::DailyRewardSettings>(kDailyKey);
    (void)rarities;
    const char* tints[kDailyPreviews] = {"#9AA5B1", "#3B82F6", "#14B8A6", "#A855F7"};
    for (int i = 0; i < kDailyPreviews; ++i) {
        // Each preview starts at the centre as an 88 unit square, so the four lie on top of each
        // other until they are moved.
        engine::ui::RectTransform& cell =
            ui::Node(ctx, "Preview", previews, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {88, 88});
        auto& preview = ctx.Add<fendrel::DailyRewardPreview>(cell.GetGameObject());
        // The visible square is a child of the cell, and the preview gets that child as its body.
        // The body can then be moved or scaled without disturbing the cell's own position.
        engine::ui::RectTransform& body = ui::Stretch(ctx, "Body", cell);
        ui::AddText(ctx, body, "\u25A0", 84, ui::Hex(tints[i]));
        fendrel::DailyRewardPreview::Parts previewParts;
        previewParts.body = &body;
        preview.SetParts(std::move(previewParts));
        parts.dailyRewardPreviews.emplace_back(&preview);
    }

    parts.timerLabel = &Label(ctx, ui::Node(ctx, "Timer", node, {0.06f, 0.605f}, {0.72f, 0.635f}), 40);
    // The timer starts hidden. This reads the label back from parts, so it has to come before the
    // move into SetParts.
    ctx.SetActive(parts.timerLabel->GetGameObject(), false);
    parts.button = &ui::AddButton(ctx, ui::At(ctx, "Claim", node, 0.86f, 0.70f, 240, 140), "CLAIM",
                                  ui::ButtonKind::Primary, 48);
    daily.SetParts(std::move(parts));
    return daily;
}

// A null glyph leaves the button blank for callers that draw their own face, as the vibration
// button does with its two states. The background image is the one that takes the tap and is also
// the button's target graphic.
engine::ui::Button& AddIconButton(engine::BuildContext& ctx, engine::ui::RectTransform& parent,
                                  const char* name, float x, float y, const char* glyph) {
    engine::ui::RectTransform& node = ui::At(ctx, name, parent, x, y, 120, 110);
    engine::ui::Image& image = ui::AddImage(ctx, node, ui::Hex(ui::look::kSecondary), true);
    auto& button = ctx.Add<engine::ui::Button>(node.GetGameObject());
    button.SetTargetGraphic(&image);
    button.SetTransition(engine::ui::Selectable::Transition::None);
    if (glyph != nullptr) {
        ui::AddText(ctx, ui::Stretch(ctx, "Glyph", node), glyph, 64, ui::Hex(ui::look::kText));
    }
    return ui::AddClickFeedback(ctx, button);
}

void AddVibrationButton(engine::BuildContext& ctx, engine::ui::RectTransform& parent) {
    engine::ui::Button& button = AddIconButton(ctx, parent, "Vibration", 0.78f, 0.955f, nullptr);
    // The cast relies on AddIconButton putting its button on a node made by ui::At, which is a
    // RectTransform. A button from elsewhere would need a check here.
    auto& node = static_cast<engine::ui::RectTransform&>(button.GetTransform());
    auto& vibration = ctx.Add<fendrel::VibrationButton>(node.GetGameObject());
    engine::ui::RectTransform& on = ui::Stretch(ctx, "On", node);
    ui::AddText(ctx, on, "\u224B", 64, ui::Hex(ui::look::kText));
    // Both faces are full-size children of the same button, and the component gets the two objects
    // along with it. Neither is hidden here, so choosing the visible one is left to the component.
    engine::ui::RectTransform& off = ui::Stretch(ctx, "Off", node);
    ui::AddImage(ctx, off, ui::Hex("#6B7280"));
    ui::AddText(ctx, ui::Stretch(ctx, "Glyph", off), "\u224B", 64, ui::Hex("#FFFFFF80"));
    ui::AddText(ctx, ui::Node(ctx, "Cross", off, {0.5f, 0}, {1, 0.5f}), "\u2715", 40,
                ui::Hex(ui::look::kWarning));
    vibration.SetParts({&button, &on.GetGameObject(), &off.GetGameObject()});
}

// The button is built in the disabled colour, with the title in the upper part and a separate
// "Soon" line below. That line is passed as the disabled state together with the lock settings, so
// the component can show or hide it without touching the title.
void AddLeagueButton(engine::BuildContext& ctx, engine::ui::RectTransform& parent) {
    engine::ui::RectTransform& node = ui::At(ctx, "League", parent, 0.595f, 0.955f, 220, 110);
    auto& league = ctx.Add<fendrel::LeagueButton>(node.GetGameObject());
    engine::ui::Image& image = ui::AddImage(ctx, node, ui::Hex(ui::look::kDisabled), true);
    auto& button = ctx.Add<engine::ui::Button>(node.GetGameObject());
    button.SetTargetGraphic(&image);
    button.SetTransition(engine::ui::Selectable::Transition::None);
    fendrel::LeagueButton::Parts parts;
    parts.button = &ui::AddClickFeedback(ctx, button);
    parts.title = &ui::AddText(ctx, ui::Node(ctx, "Title", node, {0, 0.45f}, {1, 1}), "LEAGUE", 36,
                               ui::Hex(ui::look::kText));
    engine::ui::RectTransform& soon = ui::Node(ctx, "Soon", node, {0, 0}, {1, 0.5f});
    ui::AddText(ctx, soon, "Soon", 36, ui::Hex("#FFFFFFB0"));
    parts.disabledState = &soon.GetGameObject();
    parts.lockSettings = Find<fendrel::LockSettings>(kLockSoonKey);
    league.SetParts(std::move(parts));
}

// The primary button of the main screens, where the tap scripts find it.
engine::ui::Button& AddMainButton(engine::BuildContext& ctx, engine::ui::RectTransform& parent,
                                  const char* name, const char* label) {
    // Position and size come from the header's constants rather than from arguments, so Play, NEXT
    // and RETRY cannot drift apart. Changing the constants moves the three together.
    return ui::AddClickFeedback(ctx, ui::AddButton(ctx,
                                                   ui::At(ctx, name, parent, kMainButtonX, kMainButtonY,
                                                          kMainButtonWidth, kMainButtonHeight),
                                                   label, ui::ButtonKind::Primary, 72));
}

// A level's end: the heading, the mission played, the loot rows and the continue button.
void BuildLevelEndBoard(engine::BuildContext& ctx, fendrel::LevelEndScreen& screen,
                        engine::ui::RectTransform& panel, const char* heading, const char* headingColor,
                        const char* buttonLabel) {
    // Works on the common base of the win and lose screens, so what differs between them is passed
    // in: the heading, its colour and the button's text.
    fendrel::LevelEndScreen::Parts parts;
    engine::ui::RectTransform& board = ui::Stretch(ctx, "Board", panel);
    // A dark copy just below and right of the heading, so that it reads over a light sky.
    engine::ui::RectTransform& title = ui::Node(ctx, "Heading", board, {0.05f, 0.80f}, {0.95f, 0.87f});
    // The shadow is added before the bright text because later siblings draw over earlier ones.
    // Its offset of 6 and -6 moves it right and down, and both texts must use the same size to
    // line up.
    engine::ui::RectTransform& shadow = ui::Stretch(ctx, "Shadow", title);
    shadow.SetAnchoredPosition({6.0f, -6.0f});
    ui::AddText(ctx, shadow, heading, 96, ui::Hex(kHeadingShadow));
    ui::AddText(ctx, ui::Stretch(ctx, "Text", title), heading, 96, ui::Hex(headingColor));
    // The mission's name stands on a dimmed band over the level behind.
    ui::AddImage(ctx, ui::Node(ctx, "MissionPlate", board, {0.15f, 0.742f}, {0.85f, 0.788f}),
                 ui::Hex(kPlate));
    // The label's box is slightly larger than the plate (0.74 to 0.79 against 0.742 to 0.788) and
    // shares its centre, so the name sits in the middle of the band.
    parts.missionLabel = &Label(ctx, ui::Node(ctx, "Mission", board, {0.05f, 0.74f}, {0.95f, 0.79f}), 56);

    engine::ui::RectTransform& plate = ui::Node(ctx, "Rows", board, {0.1f, 0.30f}, {0.9f, 0.71f});
    ui::AddPanel(ctx, plate);
    // The loot view is attached to the column itself and also receives it as its content, so rows
    // made from the prefab go under the node that arranges them. The area is inset by 4% on each
    // side to keep rows off the panel's border.
    engine::ui::RectTransform& column =
        AddLootColumn(ctx, ui::Node(ctx, "Area", plate, {0.04f, 0.04f}, {0.96f, 0.96f}));
    auto& loot = ctx.Add<fendrel::LootItemsContainerView>(column.GetGameObject());
    fendrel::LootItemsContainerView::Parts lootParts;
    lootParts.content = &column;
    lootParts.lootItemViewPrefab = &LootRowPrefab();
    lootParts.coinItem = Find<fendrel::InventoryItem>("item_coin");
    loot.SetParts(std::move(lootParts));
    parts.lootItemsContainerView = &loot;

    // The button hangs on the board, not on the rows' plate, because its fixed position is
    // measured against the full panel.
    parts.continueButton = &AddMainButton(ctx, board, "Continue", buttonLabel);
    screen.SetParts(std::move(parts));
}

}  // namespace

void BuildWinBoard(engine::BuildContext& ctx, fendrel::WinScreen& win, engine::ui::RectTransform& panel) {
    BuildLevelEndBoard(ctx, win, panel, "Mission Complete", ui::look::kPrimary, "NEXT");
}

void BuildLoseBoard(engine::BuildContext& ctx, fendrel::LoseScreen& lose, engine::ui::RectTransform& panel) {
    BuildLevelEndBoard(ctx, lose, panel, "Crashed!", ui::look::kWarning, "RETRY");
}

void BuildHomeBoard(engine::BuildContext& ctx, fendrel::HomeScreen& home, engine::ui::RectTransform& panel) {
    fendrel::HomeScreen::Parts parts;
    engine::ui::RectTransform& board = ui::Stretch(ctx, "Board", panel);

    // Top bar.
    AddCounter(ctx, board, "item_coin", 0.02f, 0.25f, 0.955f);
    AddCounter(ctx, board, "item_gem", 0.27f, 0.47f, 0.955f);
    AddLeagueButton(ctx, board);
    AddVibrationButton(ctx, board);
    engine::ui::Button& settings = AddIconButton(ctx, board, "Settings", 0.91f, 0.955f, "\u2699");
    // The component is given the pop-up's key as an asset reference, so building the board does
    // not load the pop-up.
    ctx.Add<fendrel::SettingsButton>(settings.GetGameObject())
        .SetParts(&settings, engine::AssetReference(kSettingsPopUpKey));

    // Where the player stands.
    auto& chapter = ctx.Add<fendrel::ChapterDisplay>(board.GetGameObject());
    chapter.SetLabel(&Label(ctx, ui::Node(ctx, "Chapter", board, {0.05f, 0.87f}, {0.5f, 0.905f}), 52,
                            TextAnchor::MiddleLeft));
    parts.chapterDisplay = &chapter;
    auto& level = ctx.Add<fendrel::LevelDisplay>(board.GetGameObject());
    level.SetLabel(&Label(ctx, ui::Node(ctx, "Level", board, {0.5f, 0.87f}, {0.95f, 0.905f}), 52,
                          TextAnchor::MiddleRight));
    parts.levelDisplay = &level;

    engine::ui::RectTransform& progressNode = ui::At(ctx, "Progress", board, 0.5f, 0.82f, 760, 104);
    // This image takes the tap for the whole row, so the icon and the mission's name need no
    // buttons of their own.
    engine::ui::Image& progressImage = ui::AddImage(ctx, progressNode, ui::Hex(ui::look::kSecondary), true);
    auto& progressButton = ctx.Add<engine::ui::Button>(progressNode.GetGameObject());
    progressButton.SetTargetGraphic(&progressImage);
    progressButton.SetTransition(engine::ui::Selectable::Transition::None);
    ui::AddClickFeedback(ctx, progressButton);
    auto& progress = ctx.Add<fendrel::ProgressButton>(progressNode.GetGameObject());
    fendrel::ProgressButton::Parts progressParts;
    progressParts.button = &progressButton;
    progressParts.icon =
        &ui::AddIcon(ctx, ui::Node(ctx, "Icon", progressNode, {0.02f, 0.1f}, {0.14f, 0.9f}), nullptr);
    progressParts.label = &Label(ctx, ui::Node(ctx, "Mission", progressNode, {0.16f, 0}, {0.98f, 1}), 48);
    progressParts.assetReference = engine::AssetReference(kProgressPopUpKey);
    progress.SetParts(std::move(progressParts));
    parts.progressButton = &progress;

    // Plates under the daily reward and the stats, so they read over the world behind.
    ui::AddPanel(ctx, ui::Node(ctx, "DailyPlate", board, {0.03f, 0.595f}, {0.75f, 0.78f}));
    parts.dailyRewardProgressDisplay = &AddDailyReward(ctx, board);

    // Holds the power label (0.455 to 0.49) and the capacity gauge (0.39 to 0.43), both of which
    // are placed on the board beside it and not inside it.
    ui::AddPanel(ctx, ui::Node(ctx, "StatsPlate", board, {0.08f, 0.375f}, {0.92f, 0.505f}));
    auto& power = ctx.Add<fendrel::PowerDisplay>(board.GetGameObject());
    power.SetLabel(&Label(ctx, ui::Node(ctx, "Power", board, {0.1f, 0.455f}, {0.9f, 0.49f}), 52));
    parts.powerDisplay = &power;
    parts.weaponCapacityDisplay =
        &AddCapacity(ctx, ui::Node(ctx, "Capacity", board, {0.15f, 0.39f}, {0.85f, 0.43f}));

    auto& upgrades = ctx.Add<fendrel::GameUpgradesDisplay>(board.GetGameObject());
    std::vector<engine::Ref<fendrel::GameUpgradeButton>> buttons;
    for (size_t i = 0; i < std::size(kUpgradeKeys); ++i) {
        buttons.emplace_back(&AddUpgradeButton(ctx, board, kUpgradeKeys[i], kUpgradeColumns[i]));
    }
    // The list keeps the order of kUpgradeKeys, which is also the order on screen from left to
    // right.
    upgrades.SetUpgradeButtons(std::move(buttons));
    parts.gameUpgradesDisplay = &upgrades;

    // Play starts on the press, so the button itself has no click listener.
    parts.playButton = &AddMainButton(ctx, board, "Play", "PLAY");
    home.SetParts(std::move(parts));
}

void BuildGameplayBoard(engine::BuildContext& ctx, fendrel::GameplayScreen& gameplay,
                        engine::ui::RectTransform& panel) {
    fendrel::GameplayScreen::Parts parts;
    engine::ui::RectTransform& board = ui::Stretch(ctx, "TopBar", panel);
    engine::ui::Button& pause = AddIconButton(ctx, board, "Pause", 0.08f, 0.955f, "\u275A\u275A");
    ctx.Add<fendrel::PauseButton>(pause.GetGameObject())
        .SetParts(&pause, engine::AssetReference(kPausePopUpKey));
    // Coins, gems and the gauge share one height and split the bar's width: 0.16 to 0.39, 0.41 to
    // 0.60 and 0.62 to 0.98, with a gap of 0.02 between them. The pause button is centred at 0.08.
    parts.coinsItemDisplay = &AddCounter(ctx, board, "item_coin", 0.16f, 0.39f, 0.955f);
    parts.gemsItemDisplay = &AddCounter(ctx, board, "item_gem", 0.41f, 0.60f, 0.955f);
    engine::ui::RectTransform& capacity =
        ui::Node(ctx, "Capacity", board, {0.62f, 0.955f}, {0.98f, 0.955f}, {0, 0}, {0, 100});
    ui::AddPanel(ctx, capacity, 4.0f);
    // The gauge gets a stretched child of its own, added after the panel, so its bar and numbers
    // are drawn on top of the background.
    parts.weaponCapacityDisplay = &AddCapacity(ctx, ui::Stretch(ctx, "Gauge", capacity));
    auto& level = ctx.Add<fendrel::LevelDisplay>(board.GetGameObject());
    level.SetLabel(&Label(ctx, ui::Node(ctx, "Level", board, {0.2f, 0.88f}, {0.8f, 0.915f}), 48));
    parts.levelDisplay = &level;
    gameplay.SetParts(std::move(parts));
}

}  // namespace content
