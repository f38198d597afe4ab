/*
 * Builds the object trees of the menu screens, the overview pop-ups, the pit stop and the revive
 * screen, and registers their builders. Each builder starts with Frame, which adds the view
 * component and returns the panel for the content; it then creates the widgets, collects pointers
 * to them in the view's Parts and hands these over with SetParts at the end. The aircraft and
 * skill screens share the counter row and the scrolling list, and both overviews come from one
 * template function. A content rule also builds the pit stop's template at validation and counts
 * its card views.
 */
#include "content/prefabs/ScreenPrefabs.h"

#include "content/prefabs/CollectionPrefabs.h"
#include "content/prefabs/PitStopPrefabs.h"
#include "content/prefabs/PopUpPrefabs.h"
#include "content/prefabs/SortOrders.h"
#include "content/prefabs/TemplateBuild.h"
#include "content/prefabs/UiBuild.h"
#include "content/prefabs/ViewBuild.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentValidator.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftDetailsView.h"
#include "game/Scripts/UI/AircraftViewSystem/AircraftSelectionView.h"
#include "game/Scripts/UI/Displays/InventoryItemDisplay.h"
#include "game/Scripts/UI/HUDSystem/HUDResourceDisplay.h"
#include "game/Scripts/UI/PitStopViewSystem/PitStopView.h"
#include "game/Scripts/UI/PopUps/AircraftOverviewPopUp.h"
#include "game/Scripts/UI/PopUps/SkillOverviewPopUp.h"
#include "game/Scripts/UI/Screens/AircraftScreen.h"
#include "game/Scripts/UI/Screens/PitStopScreen.h"
#include "game/Scripts/UI/Screens/ReviveScreen.h"
#include "game/Scripts/UI/Screens/SkillScreen.h"
#include "game/Scripts/UI/SkillViewSystem/SkillDetailsView.h"
#include "game/Scripts/UI/SkillViewSystem/SkillSelectionView.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

#include <memory>
#include <string>

namespace content {

namespace {

using engine::ui::TextAnchor;

// The screens with a catalogue key get this opaque colour. The next one has an alpha pair at its
// end: B8 is 184 of 255, so the pop-ups and the revive screen let about 28% of what lies behind
// show through.
constexpr const char* kBackdrop = "#0F172A";
constexpr const char* kDim = "#000000B8";
constexpr const char* kHudResourceKey = "tmpl_hud_resource";
constexpr const char* kCoinKey = "item_coin";
constexpr const char* kGemKey = "item_gem";
constexpr const char* kPlaneCardKey = "item_card_plane";
constexpr const char* kSkillCardKey = "item_card_skill";
// The list starts under the header and the counters: its first tile covers the first-tile point.
constexpr float kListTop = 0.775f;
// The details of an overview fill this part of the screen.
constexpr float kDetailsBottom = 0.08f;
// Together with kDetailsBottom this gives the details 0.96 - 0.08 = 0.88 of the panel's height,
// the factor BuildOverview uses to place the counters.
constexpr float kDetailsTop = 0.96f;

constexpr size_t kMinCardViews = 3;

// The pit stop deals a card per card view and fills at least three.
void PitStopHasItsCards(const engine::ContentView& content) {
    // The entry is found by its catalogue key; its `builder` field then leads BuildTemplate to the
    // registered function.
    const engine::CatalogueEntry* entry = content.GetCatalogue().Find(kPitStopScreenKey);
    // Building a template's tree needs a running engine; without one it is taken on trust.
    if (entry == nullptr || entry->kind != engine::AssetKind::Prefab ||
        engine::Engine::TryCurrent() == nullptr) {
        // Returning without Fail lets the content pass: this rule has no complaint about an entry
        // that is absent or is not a prefab.
        return;
    }
    // Both failure messages begin with this text, so they name the same manifest entry.
    const std::string where = std::string("manifest.json: prefab '") + kPitStopScreenKey + "': ";
    std::string why;
    // The prefab owns the tree that `screen` and `shop` point into, so it must stay alive until
    // the cards are counted.
    const std::unique_ptr<engine::Prefab> prefab = BuildTemplate(*entry, why);
    const auto* screen =
        prefab != nullptr ? prefab->Template().GetComponent<fendrel::PitStopScreen>() : nullptr;
    if (screen == nullptr) {
        // `why` is filled when the build itself failed. It stays empty when the template was built
        // but its root has no PitStopScreen, and the message then leaves out the brackets.
        content.Fail(where + "is a template whose root is a PitStopScreen" +
                     (why.empty() ? "" : " (" + why + ")"));
        return;
    }
    const fendrel::PitStopView* shop = screen->PitStopView();
    // A screen without a shop view keeps the count at 0 and so fails the check below, with no
    // separate message.
    size_t cards = 0;
    if (shop != nullptr) {
        for (const auto& card : shop->GetParts().skillCardViews) {
            // Empty references do not count: a list of three entries with one unset gives 2, which
            // is under the minimum.
            cards += card ? 1 : 0;
        }
    }
    if (cards < kMinCardViews) {
        content.Fail(where + "_pitStopView._skillCardViews: holds at least " + std::to_string(kMinCardViews) +
                     " card views (it holds " + std::to_string(cards) + ")");
    }
}

// The frame of a view: the view on `root`, its catalogue reference when it has one, and a
// full-screen backdrop in `backdrop`. Returns the panel the content goes on.
template <class TView>
engine::ui::RectTransform& Frame(engine::BuildContext& ctx, engine::GameObject& root, const char* key,
                                 ui::ViewLook look, const char* backdrop, TView*& view) {
    // The view comes first because BuildViewFrame needs it. `view` is set through the reference,
    // so the caller can use its pointer as soon as Frame returns.
    view = &ctx.Add<TView>(root);
    // Pop-ups start from the floor of 15 and screens from 0, so a pop-up lies over the screens
    // even at its starting order.
    const int order = look == ui::ViewLook::PopUp ? kPopUpSortingOrderFloor : kScreenSortingOrder;
    ui::ViewFrame frame = ui::BuildViewFrame(ctx, root, *view, look, order);
    if (key != nullptr) {
        // The revive screen passes a null key, as it is placed in the game scene, and so gets no
        // reference.
        view->SetAssetReference(engine::AssetReference(key));
    }
    // The backdrop is added before the content, so widgets added to the panel later draw over it.
    // The final `true` makes it take taps, which keeps them from reaching what lies behind the
    // view.
    ui::AddImage(ctx, ui::Stretch(ctx, "Backdrop", *frame.panel), ui::Hex(backdrop), true);
    return *frame.panel;
}

// A glyph button with click feedback attached, centred on a point given in fractions of the panel.
// The screens and the overviews use it for home and close, with positions from the `tap`
// constants, so moving a button there moves the scripted tap with it.
engine::ui::Button& AddRoundButton(engine::BuildContext& ctx, engine::ui::RectTransform& panel, float x,
                                   float y, std::string name, std::string_view glyph) {
    engine::ui::Button& button = ui::AddGlyphButton(ctx, panel, x, y, std::move(name), glyph);
    ui::AddClickFeedback(ctx, button.GetGameObject(), button);
    return button;
}

// The title shares the height of the screens' round buttons, so the three form one header line.
void AddTitle(engine::BuildContext& ctx, engine::ui::RectTransform& panel, std::string_view title) {
    engine::ui::RectTransform& node = ui::At(ctx, "Title", panel, 0.5f, tap::kScreenButtonsY, 640, 120);
    ui::AddText(ctx, node, title, 72, ui::Hex(ui::look::kText));
}

// A counter pill of a main-inventory item: its icon and its amount, centred on (x, y).
engine::GameObject& AddCounter(engine::BuildContext& ctx, engine::ui::RectTransform& panel,
                               const char* itemKey, float x, float y, float width = 300) {
    // The item key doubles as the node's name, which keeps the counters of one panel apart.
    engine::ui::RectTransform& node = ui::At(ctx, itemKey, panel, x, y, width, 96);
    engine::ui::RectTransform& inner = ui::AddPanel(ctx, node, 4.0f);
    auto& counter = ctx.Add<fendrel::InventoryItemDisplay>(node.GetGameObject());
    fendrel::InventoryItemDisplay::Parts parts;
    parts.inventoryItem = ui::FindAsset<fendrel::InventoryItem>(itemKey);
    // Icon and label start blank, with no image and an empty text. The display component is given
    // both, together with the item they stand for.
    parts.iconImage = &ui::AddIcon(ctx, ui::Node(ctx, "Icon", inner, {0.03f, 0.1f}, {0.33f, 0.9f}), nullptr);
    parts.countLabel = &ui::AddText(ctx, ui::Node(ctx, "Count", inner, {0.36f, 0}, {0.97f, 1}), "", 44,
                                    ui::Hex(ui::look::kText), TextAnchor::MiddleLeft);
    counter.SetParts(std::move(parts));
    return node.GetGameObject();
}

// The coins, gems and the cards that buy the collection's upgrades, in one row under the header.
void AddCounterRow(engine::BuildContext& ctx, engine::ui::RectTransform& panel, const char* cardKey) {
    // The row sits between the header at 0.92 and the list, whose top edge is at 0.775.
    constexpr float kY = 0.835f;
    AddCounter(ctx, panel, kCoinKey, 0.18f, kY);
    AddCounter(ctx, panel, kGemKey, 0.5f, kY);
    AddCounter(ctx, panel, cardKey, 0.82f, kY);
}

// Pointers into the tree that AddList has just built. They own nothing, and AddList sets all four.
struct ListParts {
    engine::ui::ScrollRect* scrollRect;
    engine::ui::RectTransform* content;
    engine::ui::RectTransform* unlocked;
    engine::ui::RectTransform* locked;
};

// A vertical list clipped to its viewport between the counters and the tab bar: a content column
// holding the unlocked group above the locked one.
ListParts AddList(engine::BuildContext& ctx, engine::ui::RectTransform& panel) {
    engine::ui::RectTransform& viewport =
        ui::Node(ctx, "Viewport", panel, {0.05f, 0.075f}, {0.95f, kListTop});
    // Catches the drags that start between the tiles.
    ui::AddImage(ctx, viewport, ui::Hex("#00000000"), true);
    ctx.Add<engine::ui::RectMask2D>(viewport.GetGameObject());
    // The order of creation gives the order on screen: the unlocked group is the first child of
    // the column, so it stands above the locked one. Both groups are left empty here.
    engine::ui::RectTransform& content = AddLootColumn(ctx, viewport);
    engine::ui::RectTransform& unlocked = AddLootColumn(ctx, content);
    engine::ui::RectTransform& locked = AddLootColumn(ctx, content);
    // The scroll rect goes on the viewport's own object, and the screens add their selection view
    // to that same object through `scrollRect`.
    auto& scroll = ctx.Add<engine::ui::ScrollRect>(viewport.GetGameObject());
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);
    scroll.SetMovementType(engine::ui::ScrollRect::MovementType::Elastic);
    return {&scroll, &content, &unlocked, &locked};
}

// An overview pop-up: the details filling their part of the screen, the close and home buttons
// above them, and the counters of what the next step costs on the details' level row (at
// `levelRow` of their height): coins and cards while it is an upgrade, gems while it is the unlock
// (the details show the ones that matter).
template <class TPopUp, class TDetails>
void BuildOverview(engine::BuildContext& ctx, engine::GameObject& root, const char* key,
                   const engine::Prefab& detailsPrefab, engine::Ref<TDetails> TPopUp::Parts::*detailsField,
                   const char* cardKey, float levelRow) {
    TPopUp* popUp = nullptr;
    // Frame deduces the view type from `popUp` and fills the pointer in before it returns.
    engine::ui::RectTransform& panel = Frame(ctx, root, key, ui::ViewLook::PopUp, kDim, popUp);
    engine::ui::RectTransform& area =
        ui::Node(ctx, "Details", panel, {0.04f, kDetailsBottom}, {0.96f, kDetailsTop});
    engine::GameObject& made = ctx.Nest(detailsPrefab, &area);
    ui::FillParent(made);
    // The result is dereferenced unchecked, so the root of `detailsPrefab` must carry a TDetails
    // component.
    auto& details = *made.GetComponent<TDetails>();

    typename TPopUp::Parts parts;
    parts.closeButtons.emplace_back(
        &AddRoundButton(ctx, panel, tap::kPopUpCloseX, tap::kPopUpButtonsY, "Close", "\u2716"));
    parts.homeButton = &AddRoundButton(ctx, panel, tap::kPopUpHomeX, tap::kPopUpButtonsY, "Home", "\u2302");
    // The two pop-ups name their details field differently; the member pointer tells this shared
    // function which one to set.
    parts.*detailsField = &details;

    // Works on a copy of the parts the details prefab has already set and adds the three counters
    // to it. Starting from empty Parts would lose the other widgets when SetParts is called below.
    typename TDetails::Parts detailsParts = details.GetParts();
    constexpr float kWidth = 220;
    // Converts a height within the details into one within the panel, where the counters are
    // placed. For the aircraft, 0.08 + 0.48 * 0.88 is about 0.502; for the skills, 0.08 + 0.305 *
    // 0.88 is about 0.348.
    const float y = kDetailsBottom + levelRow * (kDetailsTop - kDetailsBottom);
    detailsParts.coinInventoryDisplay = &AddCounter(ctx, panel, kCoinKey, 0.61f, y, kWidth);
    detailsParts.cardInventoryDisplay = &AddCounter(ctx, panel, cardKey, 0.83f, y, kWidth);
    // Gems take the same spot as the cards, since the two are not meant to show together: cards go
    // with an upgrade, gems with the unlock.
    detailsParts.gemInventoryDisplay = &AddCounter(ctx, panel, kGemKey, 0.83f, y, kWidth);
    details.SetParts(std::move(detailsParts));
    popUp->SetParts(std::move(parts));
}

}  // namespace

// Both list screens follow the same steps, but this one also has home and close buttons to put
// into its Parts.
void BuildAircraftScreen(engine::BuildContext& ctx, engine::GameObject& root) {
    fendrel::AircraftScreen* screen = nullptr;
    engine::ui::RectTransform& panel =
        Frame(ctx, root, kAircraftScreenKey, ui::ViewLook::Screen, kBackdrop, screen);
    AddTitle(ctx, panel, "AIRCRAFT");
    fendrel::AircraftScreen::Parts parts;
    parts.homeButton = &AddRoundButton(ctx, panel, tap::kScreenHomeX, tap::kScreenButtonsY, "Home", "\u2302");
    parts.closeButton =
        &AddRoundButton(ctx, panel, tap::kScreenCloseX, tap::kScreenButtonsY, "Close", "\u2716");
    AddCounterRow(ctx, panel, kPlaneCardKey);
    const ListParts list = AddList(ctx, panel);
    auto& view = ctx.Add<fendrel::AircraftSelectionView>(list.scrollRect->GetGameObject());
    // The tile is passed as a prefab, not as an instance, so the template holds two empty groups
    // and the means to fill them. The groups go in as separate rects, so unlocked and locked tiles
    // can be kept apart.
    view.SetParts({.scrollRect = list.scrollRect,
                   .contentRect = list.content,
                   .unlockedContentRect = list.unlocked,
                   .lockedContentRect = list.locked,
                   .aircraftViewButton = &AircraftTilePrefab()});
    parts.aircraftSelectionView = &view;
    screen->SetParts(std::move(parts));
}

// Unlike the aircraft screen, this one has no round buttons, and its Parts receive the selection
// view alone.
void BuildSkillScreen(engine::BuildContext& ctx, engine::GameObject& root) {
    fendrel::SkillScreen* screen = nullptr;
    engine::ui::RectTransform& panel =
        Frame(ctx, root, kSkillScreenKey, ui::ViewLook::Screen, kBackdrop, screen);
    AddTitle(ctx, panel, "SKILLS");
    AddCounterRow(ctx, panel, kSkillCardKey);
    const ListParts list = AddList(ctx, panel);
    auto& view = ctx.Add<fendrel::SkillSelectionView>(list.scrollRect->GetGameObject());
    view.SetParts({.scrollRect = list.scrollRect,
                   .contentRect = list.content,
                   .unlockedContentRect = list.unlocked,
                   .lockedContentRect = list.locked,
                   .skillViewButton = &SkillTilePrefab()});
    screen->SetParts({.skillSelectionView = &view});
}

// The level row passed below, 0.48, is the middle of the range 0.45 to 0.51, so the counters are
// centred on that row. It has to follow if the row moves in the details prefab.
void BuildAircraftOverview(engine::BuildContext& ctx, engine::GameObject& root) {
    // The counters on the level row (0.45 to 0.51 of the details).
    BuildOverview<fendrel::AircraftOverviewPopUp>(ctx, root, kAircraftOverviewKey, AircraftDetailsPrefab(),
                                                  &fendrel::AircraftOverviewPopUp::Parts::aircraftDetailsView,
                                                  kPlaneCardKey, 0.48f);
}

// Here 0.305 is the middle of 0.27 to 0.34, and the skill card takes the place of the plane card.
void BuildSkillOverview(engine::BuildContext& ctx, engine::GameObject& root) {
    // The counters on the level row (0.27 to 0.34 of the details).
    BuildOverview<fendrel::SkillOverviewPopUp>(ctx, root, kSkillOverviewKey, SkillDetailsPrefab(),
                                               &fendrel::SkillOverviewPopUp::Parts::skillDetailsView,
                                               kSkillCardKey, 0.305f);
}

// The shop is a nested prefab, and the button and the coins are added as its children, not the
// panel's. Only as siblings of its "Blocker" can they be ordered beneath it.
void BuildPitStopScreen(engine::BuildContext& ctx, engine::GameObject& root) {
    fendrel::PitStopScreen* screen = nullptr;
    engine::ui::RectTransform& panel =
        Frame(ctx, root, kPitStopScreenKey, ui::ViewLook::Screen, kBackdrop, screen);
    fendrel::PitStopScreen::Parts parts;
    engine::GameObject& shopObject = ctx.Nest(PitStopPrefab(), &panel);
    engine::ui::RectTransform& shop = ui::FillParent(shopObject);
    parts.pitStopView = shopObject.GetComponent<fendrel::PitStopView>();

    // CONTINUE and the run's coins go under the shop's waiting overlay, which dims all but the
    // slots: while a bought card waits for a slot, neither can be pressed.
    engine::Transform* blocker = shop.Find("Blocker");
    // Taking the blocker's index pushes the blocker up by one. With the blocker at 3, CONTINUE
    // moves to 3 and the blocker to 4; the coins then take 4 and the blocker ends at 5. Without a
    // blocker, the child count is the next free index, so both stay last.
    const size_t underBlocker = blocker != nullptr ? blocker->GetSiblingIndex() : shop.ChildCount();
    engine::ui::Button& continueButton =
        ui::AddButton(ctx, ui::At(ctx, "Continue", shop, tap::kContinueX, tap::kContinueY, 560, 120),
                      "CONTINUE", ui::ButtonKind::Primary, 56);
    ui::AddClickFeedback(ctx, continueButton.GetGameObject(), continueButton);
    // A new node is added as the last child, above the blocker, so it has to be moved down after
    // it is made.
    continueButton.GetTransform().SetSiblingIndex(underBlocker);
    parts.continueButton = &continueButton;

    // If the HUD resource template is not found, the screen is still built, without a coin counter
    // and with `coinsDisplay` left unset.
    if (const auto* resource = ui::FindAsset<engine::Prefab>(kHudResourceKey)) {
        engine::ui::RectTransform& cell = ui::At(ctx, "Coins", shop, 0.83f, 0.915f, 300, 100);
        // One further than CONTINUE, which now holds `underBlocker`; this is still below the
        // blocker.
        cell.SetSiblingIndex(underBlocker + 1);
        engine::GameObject& coins = ctx.Nest(*resource, &cell);
        ui::FillParent(coins);
        parts.coinsDisplay = coins.GetComponent<fendrel::HUDResourceDisplay>();
    }
    screen->SetParts(std::move(parts));
}

void BuildReviveScreen(engine::BuildContext& ctx, engine::GameObject& root) {
    fendrel::ReviveScreen* screen = nullptr;
    // The null key means no catalogue reference, and the dim colour keeps the flight visible
    // behind the card.
    engine::ui::RectTransform& panel = Frame(ctx, root, nullptr, ui::ViewLook::Screen, kDim, screen);
    engine::ui::RectTransform& card = ui::At(ctx, "Card", panel, 0.5f, 0.55f, 800, 760);
    engine::ui::RectTransform& inner = ui::AddPanel(ctx, card);
    fendrel::ReviveScreen::Parts parts;
    parts.reviveLabel = &ui::AddText(ctx, ui::Node(ctx, "Revive", inner, {0.05f, 0.78f}, {0.95f, 0.95f}),
                                     "REVIVE?", 80, ui::Hex(ui::look::kText));
    // The countdown in a frame of the primary colour.
    engine::ui::RectTransform& ring = ui::At(ctx, "Frame", inner, 0.5f, 0.42f, 400, 400);
    ui::AddImage(ctx, ring, ui::Hex(ui::look::kPrimary));
    engine::ui::RectTransform& well = ui::Stretch(ctx, "Well", ring);
    // Insets the well by 18 on each side: the 400 square keeps a 364 square inside, and the
    // primary colour shows around it as an 18-wide frame.
    well.SetOffsetMin({18, 18});
    well.SetOffsetMax({-18, -18});
    ui::AddImage(ctx, well, ui::Hex(ui::look::kPanel));
    // The countdown text starts empty; the screen receives the label through its Parts.
    parts.timerLabel = &ui::AddText(ctx, ui::Stretch(ctx, "Timer", well), "", 220, ui::Hex(ui::look::kText));
    screen->SetParts(std::move(parts));
}

void RegisterScreenPrefabs() {
    // Root factory shared by the six templates below. It creates the root with a RectTransform
    // from the start, which UI nodes need for their layout.
    const auto rect = [](engine::BuildContext& ctx, std::string name,
                         engine::Transform* parent) -> engine::GameObject& {
        return ctx.CreateWith<engine::ui::RectTransform>(std::move(name), parent, true);
    };
    // These are builder names, not the catalogue keys from the header: the entry
    // "ui_aircraft_screen" is a different string from the builder "aircraft_screen".
    engine::PrefabRegistry::Register("aircraft_screen", &BuildAircraftScreen, rect);
    engine::PrefabRegistry::Register("aircraft_overview", &BuildAircraftOverview, rect);
    engine::PrefabRegistry::Register("skill_screen", &BuildSkillScreen, rect);
    engine::PrefabRegistry::Register("skill_overview", &BuildSkillOverview, rect);
    engine::PrefabRegistry::Register("pitstop_screen", &BuildPitStopScreen, rect);
    engine::PrefabRegistry::Register("revive_screen", &BuildReviveScreen, rect);
    // This only stores the rule. When it runs, it builds the pit stop through the registry, so the
    // builders must be registered by then.
    engine::ContentRules::Register("the pit stop has its cards", PitStopHasItsCards);
}

}  // namespace content
