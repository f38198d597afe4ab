/*
 * Builds three interface templates in code: a two-sided skill card, a shop screen with nested
 * cards and slots, and a roulette window over a sliding tape. Each builder lays out nodes under
 * the root it is given, gathers pointers to the nodes its script will drive, and passes them to
 * that script in one SetParts call. Later siblings are drawn over earlier ones, so the order in
 * which nodes are made is part of the layout. The shop nests the card through the same accessor
 * that outside callers use, so a change to the card shows in both places.
 */
#include "content/prefabs/PitStopPrefabs.h"

#include "content/prefabs/CollectionPrefabs.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "game/Scripts/Game/SkillSystem/SkillSettings.h"
#include "game/Scripts/UI/Displays/StartSkillSelectionDisplay.h"
#include "game/Scripts/UI/PitStopViewSystem/PitStopView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillCardView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillItemView.h"
#include "game/Scripts/UI/PitStopViewSystem/SkillSlotView.h"
#include "game/Scripts/Utilities/InventorySystem/InventoryItem.h"

namespace content {

namespace {

constexpr const char* kStar = "#FFD23F";
constexpr const char* kCoinGlyph = "\u25CF";
constexpr const char* kCoinTint = "#FFC83D";
constexpr const char* kDim = "#000000B3";  // black at 0.7
constexpr const char* kBackdrop = "#0F172A";
constexpr const char* kCoinItemKey = "item_coin";
// The cells in BuildPitStop advance by 0.25 of the row, which fits exactly four; a fifth would
// start at 0.01 + 4 * 0.25 = 1.01, outside it. Change the step along with the count.
constexpr int kSlotCount = 4;
// Tied to the step of 0.32 in BuildPitStop: a fourth card would start at 0.04 + 3 * 0.32 = 1.0,
// past the right edge.
constexpr int kCardCount = 3;
constexpr float kTapeItem = 130.0f;
constexpr float kTapeGap = 14.0f;
// An odd count leaves one item in the middle, here with three on either side, which the centre
// marker relies on.
constexpr int kTapeVisible = 7;

// The coin glyph and a price, side by side in the node.
engine::ui::Text& AddPrice(engine::BuildContext& ctx, engine::ui::RectTransform& node, engine::Color text) {
    // Positions are fractions of the node, so the same pair fits the wide buy control and the
    // narrower reroll cost. The coin keeps its own tint; only the price takes the caller's colour.
    engine::ui::RectTransform& coin = ui::Node(ctx, "Coin", node, {0.06f, 0.0f}, {0.3f, 1.0f});
    ui::AddGlyphIcon(ctx, coin, kCoinGlyph, ui::Hex(kCoinTint), nullptr, 44);
    engine::ui::RectTransform& price = ui::Node(ctx, "Price", node, {0.3f, 0.0f}, {0.94f, 1.0f});
    // The text starts empty, and the caller keeps the returned reference so that its script can
    // write the amount.
    return ui::AddText(ctx, price, "", 44, text);
}

}  // namespace

void BuildSkillCard(engine::BuildContext& ctx, engine::GameObject& root) {
    // The cast holds only for a root made with a RectTransform, which SkillCardPrefab asks for
    // through RootTransform.
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& card = ctx.Add<fendrel::SkillCardView>(root);
    fendrel::SkillCardView::Parts parts;
    parts.containerRect = &rect;

    engine::ui::RectTransform& view = ui::Stretch(ctx, "View", rect);
    // An image with zero alpha draws nothing but still gives the face button an area to be
    // pressed.
    ui::AddImage(ctx, view, ui::Hex("#00000000"), true);
    auto& face = ctx.Add<engine::ui::Button>(view.GetGameObject());
    // No transition, so the button does not tint its own graphic; the look of the card is left to
    // the parts below.
    face.SetTransition(engine::ui::Selectable::Transition::None);
    parts.button = &face;
    parts.viewRect = &view;

    // The front: rarity colour, the badge in the rarity's gradient, the skill's face.
    engine::ui::RectTransform& front = ui::Stretch(ctx, "Front", view);
    parts.front = &front.GetGameObject();
    // White here, as on the badge and the band, is a neutral base for the colours the script sets
    // later.
    parts.background = &ui::AddImage(ctx, front, engine::Color::White(), true);
    engine::ui::RectTransform& badge = ui::Node(ctx, "Badge", front, {0.12f, 0.45f}, {0.88f, 0.86f});
    ui::AddImage(ctx, badge, engine::Color::White());
    parts.backgroundGradient = &ctx.Add<engine::ui::GradientEffect>(badge.GetGameObject());
    engine::ui::RectTransform& icon = ui::Node(ctx, "Icon", badge, {0.15f, 0.1f}, {0.85f, 0.9f});
    parts.icon = &ui::AddIcon(ctx, icon, nullptr);
    engine::ui::RectTransform& level = ui::Node(ctx, "Level", front, {0.62f, 0.87f}, {0.96f, 0.99f});
    parts.levelLabel =
        &ui::AddText(ctx, level, "", 40, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleRight);
    engine::ui::RectTransform& title = ui::Node(ctx, "Title", front, {0.03f, 0.33f}, {0.97f, 0.44f});
    parts.title = &ui::AddText(ctx, title, "", 36, ui::Hex(ui::look::kText));
    // One line: "Needle Rounds" is the longest title and fits the card's width.
    parts.title->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    for (int i = 0; i < fendrel::SkillItemView::maxUpgradeLevel; ++i) {
        // Each star is 0.08 wide with a gap of 0.038: the first covers 0.1 to 0.18, the second
        // 0.218 to 0.298. The seventh ends at 0.888, and an eighth would run past the card's edge
        // at 1.006.
        const float from = 0.1f + 0.118f * static_cast<float>(i);
        engine::ui::RectTransform& star =
            ui::Node(ctx, "Star", front, {from, 0.245f}, {from + 0.08f, 0.295f});
        ui::AddImage(ctx, star, ui::Hex(kStar));
        // Stars are stored from left to right, so the index in the list is also the position in
        // the row.
        parts.levelStars.emplace_back(&star.GetGameObject());
    }

    // The buy control: primary while affordable, the disabled colour otherwise.
    engine::ui::RectTransform& buy = ui::Node(ctx, "Buy", front, {0.07f, 0.04f}, {0.93f, 0.2f});
    // The button sits on a transparent parent, and two stretched children carry its two looks.
    // Switching between them leaves the press area and the price untouched.
    ui::AddImage(ctx, buy, ui::Hex("#00000000"), true);
    auto& purchase = ctx.Add<engine::ui::Button>(buy.GetGameObject());
    purchase.SetTransition(engine::ui::Selectable::Transition::None);
    engine::ui::RectTransform& active = ui::Stretch(ctx, "Active", buy);
    ui::AddImage(ctx, active, ui::Hex(ui::look::kPrimary));
    engine::ui::RectTransform& disabled = ui::Stretch(ctx, "Disabled", buy);
    ui::AddImage(ctx, disabled, ui::Hex(ui::look::kDisabled));
    // Starts in the affordable look; exactly one of the two faces should be active at a time,
    // since both cover the same area.
    ctx.SetActive(disabled.GetGameObject(), false);
    parts.purchaseButton = &purchase;
    parts.activePurchase = &active.GetGameObject();
    parts.disabledPurchase = &disabled.GetGameObject();
    // Added after both faces, so the price is drawn over whichever one is active.
    parts.purchasePriceLabel = &AddPrice(ctx, buy, ui::Hex(ui::look::kPrimaryText));

    // The back reads once the card has turned half round.
    engine::ui::RectTransform& back = ui::Stretch(ctx, "Back", view);
    // Turned by 180 degrees about the vertical axis in advance: when the card itself turns by 180,
    // the two add up to 360 and the text reads the right way round instead of mirrored.
    back.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    parts.back = &back.GetGameObject();
    engine::ui::RectTransform& panel = ui::AddPanel(ctx, back);
    engine::ui::RectTransform& band = ui::Node(ctx, "Band", panel, {0.0f, 0.86f}, {1.0f, 1.0f});
    ui::AddImage(ctx, band, engine::Color::White());
    parts.patternGradient = &ctx.Add<engine::ui::GradientEffect>(band.GetGameObject());
    engine::ui::RectTransform& description =
        ui::Node(ctx, "Description", panel, {0.07f, 0.06f}, {0.93f, 0.82f});
    parts.description = &ui::AddText(ctx, description, "", 36, ui::Hex(ui::look::kText));
    parts.description->SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Wrap);
    // The back is a later sibling than the front and would cover it, so a new card hides it and
    // shows its front.
    ctx.SetActive(back.GetGameObject(), false);

    // The parts are moved away here, so every pointer has to be filled in before this call.
    card.SetParts(std::move(parts));
}

const engine::Prefab& SkillCardPrefab() {
    // Created on the first call and shared by later ones, so pointers to it, such as those the
    // views keep, stay valid until the program ends.
    static const engine::Prefab prefab("card_skill", &BuildSkillCard,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

void BuildPitStop(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform& rect = ui::FillParent(root);
    auto& shop = ctx.Add<fendrel::PitStopView>(root);
    fendrel::PitStopView::Parts parts;
    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    // Built while the content is checked, before its catalogue opens, the shop goes without it.
    parts.gameCoinItem = assets.IsOpen() ? assets.Load<fendrel::InventoryItem>(kCoinItemKey) : nullptr;
    parts.skillItemViewPrefab = &SkillItemPrefab();

    ui::AddImage(ctx, rect, ui::Hex(kBackdrop));
    engine::ui::RectTransform& heading = ui::Node(ctx, "Heading", rect, {0.05f, 0.88f}, {0.95f, 0.95f});
    ui::AddText(ctx, heading, "PIT STOP", 72, ui::Hex(ui::look::kText));

    for (int i = 0; i < kCardCount; ++i) {
        // Cards are 0.28 wide with gaps of 0.04, giving 0.04 to 0.32, 0.36 to 0.64 and 0.68 to
        // 0.96, with equal margins at both sides.
        const float from = 0.04f + 0.32f * static_cast<float>(i);
        engine::ui::RectTransform& cell = ui::Node(ctx, "Card", rect, {from, 0.47f}, {from + 0.28f, 0.77f});
        // The cell carries the position and the nested card only fills it, so the card template
        // needs no knowledge of the shop's layout.
        engine::GameObject& card = ctx.Nest(SkillCardPrefab(), &cell);
        ui::FillParent(card);
        // The lookup relies on BuildSkillCard having put the view on the card's root.
        parts.skillCardViews.emplace_back(card.GetComponent<fendrel::SkillCardView>());
    }

    // The reroll: secondary while affordable, the disabled colour otherwise.
    engine::ui::RectTransform& reroll = ui::Node(ctx, "Reroll", rect, {0.25f, 0.125f}, {0.75f, 0.175f});
    ui::AddImage(ctx, reroll, ui::Hex("#00000000"), true);
    auto& rerollButton = ctx.Add<engine::ui::Button>(reroll.GetGameObject());
    rerollButton.SetTransition(engine::ui::Selectable::Transition::None);
    engine::ui::RectTransform& rerollActive = ui::Stretch(ctx, "Active", reroll);
    ui::AddImage(ctx, rerollActive, ui::Hex(ui::look::kSecondary));
    engine::ui::RectTransform& rerollDisable = ui::Stretch(ctx, "Disabled", reroll);
    ui::AddImage(ctx, rerollDisable, ui::Hex(ui::look::kDisabled));
    ctx.SetActive(rerollDisable.GetGameObject(), false);
    engine::ui::RectTransform& rerollLabel = ui::Node(ctx, "Label", reroll, {0.04f, 0.0f}, {0.6f, 1.0f});
    ui::AddText(ctx, rerollLabel, "REROLL", 44, ui::Hex(ui::look::kText));
    // AddPrice works in fractions of this node: the amount begins at 0.56 + 0.3 * 0.42 = 0.686 of
    // the reroll's width, to the right of the label.
    engine::ui::RectTransform& rerollPrice = ui::Node(ctx, "Cost", reroll, {0.56f, 0.0f}, {0.98f, 1.0f});
    parts.rerollButton = &rerollButton;
    parts.rerollActive = &rerollActive.GetGameObject();
    parts.rerollDisable = &rerollDisable.GetGameObject();
    parts.rerollPriceLabel = &AddPrice(ctx, rerollPrice, ui::Hex(ui::look::kText));

    // The waiting overlay dims everything but the slots, which are drawn over it and stay pressable.
    engine::ui::RectTransform& blocker = ui::Stretch(ctx, "Blocker", rect);
    // Made after the cards and the reroll and set to take presses, so while it is shown it keeps
    // them from being pressed.
    ui::AddImage(ctx, blocker, ui::Hex(kDim), true);
    engine::ui::RectTransform& ask = ui::Node(ctx, "Ask", blocker, {0.05f, 0.82f}, {0.95f, 0.88f});
    ui::AddText(ctx, ask, "Choose a slot", 52, ui::Hex(ui::look::kText));
    // The same rectangle as the middle card, so the waiting card lies exactly over that one.
    engine::ui::RectTransform& waitingCell = ui::Node(ctx, "Card", blocker, {0.36f, 0.47f}, {0.64f, 0.77f});
    engine::GameObject& waiting = ctx.Nest(SkillCardPrefab(), &waitingCell);
    ui::FillParent(waiting);
    parts.blockerSkillCardView = waiting.GetComponent<fendrel::SkillCardView>();
    // Shares the reroll's rectangle, so the cancel control takes its place while the overlay is
    // up.
    engine::ui::RectTransform& cancel = ui::Node(ctx, "Cancel", blocker, {0.25f, 0.125f}, {0.75f, 0.175f});
    ui::AddImage(ctx, cancel, ui::Hex(ui::look::kWarning), true);
    auto& cancelButton = ctx.Add<engine::ui::Button>(cancel.GetGameObject());
    cancelButton.SetTransition(engine::ui::Selectable::Transition::None);
    ui::AddText(ctx, ui::Stretch(ctx, "Label", cancel), "CANCEL", 44, ui::Hex(ui::look::kPrimaryText));
    parts.blocker = &blocker.GetGameObject();
    parts.cancelButton = &cancelButton;
    ctx.SetActive(blocker.GetGameObject(), false);

    // Must stay after the blocker: made earlier, the slots would be dimmed and cut off from
    // presses just when one has to be chosen.
    engine::ui::RectTransform& slots = ui::Node(ctx, "Slots", rect, {0.04f, 0.29f}, {0.96f, 0.41f});
    parts.skillSlotsContent = &slots;
    for (int i = 0; i < kSlotCount; ++i) {
        // Cells are 0.23 wide with gaps of 0.02: 0.01 to 0.24, then 0.26 to 0.49, and so on up to
        // 0.99.
        const float from = 0.01f + 0.25f * static_cast<float>(i);
        engine::ui::RectTransform& cell = ui::Node(ctx, "Cell", slots, {from, 0.0f}, {from + 0.23f, 1.0f});
        engine::GameObject& slot = ctx.Nest(SkillSlotPrefab(), &cell);
        ui::FillParent(slot);
        parts.skillSlotViews.emplace_back(slot.GetComponent<fendrel::SkillSlotView>());
    }
    shop.SetParts(std::move(parts));
}

const engine::Prefab& PitStopPrefab() {
    static const engine::Prefab prefab("ui_pit_stop", &BuildPitStop,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

void BuildSkillRoulette(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& display = ctx.Add<fendrel::StartSkillSelectionDisplay>(root);
    // One item and one gap make a step of 130 + 14 = 144, and seven steps make a window of 1008.
    // Seven items with six gaps take 994, so 7 units remain at each end when an item is centred.
    const float step = kTapeItem + kTapeGap;
    const float window = step * static_cast<float>(kTapeVisible);

    engine::ui::RectTransform& frame =
        ui::Node(ctx, "Frame", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {window + 24.0f, kTapeItem + 48.0f});
    ui::AddPanel(ctx, frame);
    engine::ui::RectTransform& view =
        ui::Node(ctx, "Window", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {window, kTapeItem + 24.0f});
    // Clips the tape to the window, so items outside it are not drawn as they slide past.
    ctx.Add<engine::ui::RectMask2D>(view.GetGameObject());
    // The tape's origin sits half an item left of the window's centre, so the item the glide
    // stops on rests in the middle.
    engine::ui::RectTransform& track =
        ui::Node(ctx, "Track", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {-kTapeItem * 0.5f, 0.0f}, {0, 0});
    // The tape has no width of its own. With the track shifted by -65, the first item covers -65
    // to 65 around the centre, and moving the tape left by 3 * 144 = 432 centres the fourth.
    engine::ui::RectTransform& tape =
        ui::Node(ctx, "Tape", track, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0.0f, kTapeItem});
    // A pivot on the left edge keeps the start of the tape fixed, however many items are added.
    tape.SetPivot({0.0f, 0.5f});
    auto& layout = ctx.Add<engine::ui::HorizontalLayoutGroup>(tape.GetGameObject());
    layout.SetSpacing(kTapeGap);
    // Items keep the size of their own template, so the step of 144 holds for items that are 130
    // wide.
    layout.SetChildControlWidth(false);
    layout.SetChildControlHeight(false);
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);
    layout.SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);

    // The marker around the middle item: four thin bars.
    const float reach = kTapeItem * 0.5f + 10.0f;
    // With a reach of 65 + 10 = 75, the bars form a square of 150 around an item of 130. They are
    // children of the root and not of the masked window, so they are neither clipped nor moved
    // with the tape.
    const struct {
        engine::Vector2 position, size;
    } bars[] = {{{0, reach}, {2 * reach, 6}},
                {{0, -reach}, {2 * reach, 6}},
                {{-reach, 0}, {6, 2 * reach}},
                {{reach, 0}, {6, 2 * reach}}};
    for (const auto& bar : bars) {
        engine::ui::RectTransform& node =
            ui::Node(ctx, "Marker", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, bar.position, bar.size);
        ui::AddImage(ctx, node, ui::Hex("#FFD23F"));
    }

    engine::Assets& assets = engine::Engine::Current().Service<engine::Assets>();
    std::vector<const fendrel::SkillSettings*> rigged;
    for (const char* key : {"skill_tailwind", "skill_lodestone", "skill_needle"}) {
        rigged.push_back(assets.Load<fendrel::SkillSettings>(key));
    }
    // Designated initialisers have to follow the order in which the fields are declared, so a
    // reordered Parts struct needs the same order here.
    display.SetParts({.itemViewPrefab = &SkillItemPrefab(),
                      .contentRect = &tape,
                      .viewRect = &view,
                      .horizontalLayoutGroup = &layout,
                      .riggedSkills = std::move(rigged)});
    fendrel::StartSkillSelectionDisplay::Tuning tuning;
    // The constant that sized the window, so the script and the layout agree on how many items
    // show.
    tuning.visibleCount = kTapeVisible;
    tuning.spacing = kTapeItem;
    display.SetTuning(tuning);
}

const engine::Prefab& SkillRoulettePrefab() {
    static const engine::Prefab prefab("ui_skill_roulette", &BuildSkillRoulette,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

}  // namespace content
