/*
 * Builds the game's pop-ups, the mission row and the toast from shared layout helpers. A pop-up
 * builder first calls PopUpFrame for the view and its dimmed full-screen node, then adds controls
 * to that node and hands their pointers to the view through SetParts. Positions are mostly screen
 * fractions while sizes are often fixed units, so controls spread with the screen but keep their
 * size. Later siblings are drawn over earlier ones, which fixes the order of many steps.
 * RegisterPopUpPrefabs ties the builders to their keys, while the mission row is reached through
 * its own accessor.
 */
#include "content/prefabs/PopUpPrefabs.h"

#include "content/prefabs/CollectionPrefabs.h"
#include "content/prefabs/SortOrders.h"
#include "content/prefabs/ViewBuild.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Registries.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/UI/Buttons/MissionViewButton.h"
#include "game/Scripts/UI/Helpers/ToggleSwitch.h"
#include "game/Scripts/UI/LootViewSystem/LootBoxView.h"
#include "game/Scripts/UI/MessageNotifications/MessageNotificator.h"
#include "game/Scripts/UI/PauseUI/PausePopUp.h"
#include "game/Scripts/UI/PopUps/LootBoxPopUp.h"
#include "game/Scripts/UI/PopUps/LootItemPopUp.h"
#include "game/Scripts/UI/PopUps/ProgressPopUp.h"
#include "game/Scripts/UI/SettingsUI/SettingsPopUp.h"
#include "game/Scripts/UI/SettingsUI/SettingsView.h"

namespace content {

namespace ui {

// Both anchors are the same point, so the node keeps the given width and height on any parent size
// and only its position follows the parent. Use Band or Node where the width has to stretch.
engine::ui::RectTransform& At(engine::BuildContext& ctx, std::string name, engine::Transform& parent, float x,
                              float y, float width, float height) {
    return Node(ctx, std::move(name), parent, {x, y}, {x, y}, {0, 0}, {width, height});
}

// Fixes only the name and the glyph; size, colours and behaviour come from AddGlyphButton, so a
// change there reaches the close buttons too.
engine::ui::Button& AddCloseButton(engine::BuildContext& ctx, engine::ui::RectTransform& parent, float x,
                                   float y) {
    return AddGlyphButton(ctx, parent, x, y, "Close", "\u2716");
}

// The 120 by 120 square is both the visible plate and the press area. The glyph is a child made
// after the plate's image, so it is drawn on top. No action is attached here; the caller passes
// the returned button on to its view.
engine::ui::Button& AddGlyphButton(engine::BuildContext& ctx, engine::ui::RectTransform& parent, float x,
                                   float y, std::string name, std::string_view glyph) {
    engine::ui::RectTransform& node = At(ctx, std::move(name), parent, x, y, 120, 120);
    engine::ui::Image& image = AddImage(ctx, node, Hex(look::kPanelEdge), true);
    auto& button = ctx.Add<engine::ui::Button>(node.GetGameObject());
    button.SetTargetGraphic(&image);
    button.SetTransition(engine::ui::Selectable::Transition::None);
    AddText(ctx, Stretch(ctx, "Glyph", node), glyph, 60, Hex(look::kText));
    return button;
}

}  // namespace ui

namespace {

constexpr const char* kBackdrop = "#000000B8";
constexpr const char* kTrack = "#334155";
constexpr const char* kTrackFill = "#4ADE80";
constexpr const char* kDone = "#4ADE80";

// Looks the service up on each call instead of keeping a reference, so it needs a current engine
// whenever a builder that uses it runs.
engine::Assets& ContentAssets() {
    return engine::Engine::Current().Service<engine::Assets>();
}

// The pop-up's frame with a dimmed backdrop over the screen behind; returns the full-screen root.
template <class TView>
TView& PopUpFrame(engine::BuildContext& ctx, engine::GameObject& root, const char* key,
                  engine::ui::RectTransform*& panel) {
    // The view is the return value, while the full-screen node comes back through panel, which
    // callers start as null and may dereference only after this call.
    TView& view = ctx.Add<TView>(root);
    ui::ViewFrame frame = ui::BuildViewFrame(ctx, root, view, ui::ViewLook::PopUp, kPopUpSortingOrderFloor);
    // Gives the view the key of its own template as an asset reference.
    view.SetAssetReference(engine::AssetReference(key));
    engine::ui::RectTransform& backdrop = ui::Stretch(ctx, "Backdrop", *frame.panel);
    // As the first child added here it lies under whatever the builder adds next, and as a press
    // target it keeps taps from reaching the screen behind.
    ui::AddImage(ctx, backdrop, ui::Hex(kBackdrop), true);
    panel = frame.panel;
    return view;
}

// The anchors differ only across, so the width follows the parent and the height stays fixed: from
// 0.30 to 0.85 on a parent 1000 wide gives 550. The vertical position is a single fraction.
engine::ui::RectTransform& Band(engine::BuildContext& ctx, std::string name,
                                engine::ui::RectTransform& parent, float x0, float x1, float y,
                                float height) {
    return ui::Node(ctx, std::move(name), parent, {x0, y}, {x1, y}, {0, 0}, {0, height});
}

engine::ui::Text& Label(engine::BuildContext& ctx, engine::ui::RectTransform& parent, std::string name,
                        float x0, float x1, float y, std::string_view text, int size,
                        engine::ui::TextAnchor anchor = engine::ui::TextAnchor::MiddleLeft) {
    return ui::AddText(ctx, Band(ctx, std::move(name), parent, x0, x1, y, size * 1.6f), text, size,
                       ui::Hex(ui::look::kText), anchor);
}

// A slider the player drags: the track spans the node, so a press at a fraction of its width sets
// that value.
engine::ui::Slider& AddSlider(engine::BuildContext& ctx, engine::ui::RectTransform& node) {
    ui::AddImage(ctx, node, ui::Hex(kTrack), true);
    engine::ui::RectTransform& area = ui::Stretch(ctx, "Fill Area", node);
    engine::ui::RectTransform& fill = ui::Stretch(ctx, "Fill", area);
    ui::AddImage(ctx, fill, ui::Hex(kTrackFill));
    engine::ui::RectTransform& slide = ui::Stretch(ctx, "Handle Slide Area", node);
    // The vertical anchors span the track, so 36 is added to its height: on a band of 56 the
    // handle is 92 high and 44 wide, standing out 18 above and below.
    engine::ui::RectTransform& handle = ui::Node(ctx, "Handle", slide, {0, 0}, {0, 1}, {0, 0}, {44, 36});
    ui::AddImage(ctx, handle, engine::Color::White(), true);
    auto& slider = ctx.Add<engine::ui::Slider>(node.GetGameObject());
    slider.SetTransition(engine::ui::Selectable::Transition::None);
    // Both rects have to exist before the slider is told of them, since it moves them to show its
    // value.
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    return slider;
}

// An On/Off switch: a track the tap lands on, the slider that draws the knob, and its label.
fendrel::ToggleSwitch& AddSwitch(engine::BuildContext& ctx, engine::ui::RectTransform& parent, float x,
                                 float y) {
    engine::ui::RectTransform& node = ui::At(ctx, "Switch", parent, x, y, 260, 96);
    // Only this image is asked to take presses, so a tap lands on the node that holds the toggle,
    // whether it hits the knob or the bare track.
    ui::AddImage(ctx, node, ui::Hex(kTrack), true);
    auto& toggle = ctx.Add<fendrel::ToggleSwitch>(node.GetGameObject());
    // The knob area is 0.9 * 260 = 234 wide and about 73 high, leaving a thin rim of track around
    // it.
    engine::ui::RectTransform& knobs = ui::Node(ctx, "Knob", node, {0.05f, 0.12f}, {0.95f, 0.88f});
    engine::ui::RectTransform& fill = ui::Stretch(ctx, "Fill", knobs);
    ui::AddImage(ctx, fill, ui::Hex(kTrackFill));
    // Inset by half the knob, so the knob stays on the track at both ends.
    engine::ui::RectTransform& slide = ui::Stretch(ctx, "Handle Slide Area", knobs);
    slide.SetOffsetMin({28, 0});
    slide.SetOffsetMax({-28, 0});
    // The knob is 56 wide, twice the inset of 28. Its centre travels from 28 to 206 within the 234
    // units, so the knob covers 0 to 56 at one end and 178 to 234 at the other.
    engine::ui::RectTransform& handle = ui::Node(ctx, "Handle", slide, {0, 0}, {0, 1}, {0, 0}, {56, 0});
    ui::AddImage(ctx, handle, engine::Color::White());
    auto& slider = ctx.Add<engine::ui::Slider>(knobs.GetGameObject());
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    toggle.SetSlider(&slider, 0.0f);
    // Negative anchors put the label outside the switch, to its left: it is 0.52 * 260 = 135.2
    // wide and ends 26 units before the track.
    engine::ui::RectTransform& label = ui::Node(ctx, "State", node, {-0.62f, 0}, {-0.1f, 1});
    toggle.SetLabel(
        &ui::AddText(ctx, label, "Off", 40, ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleRight));
    return toggle;
}

// The settings rows shared by the settings and pause pop-ups.
fendrel::SettingsView& AddSettingsView(engine::BuildContext& ctx, engine::ui::RectTransform& panel) {
    // Stretched over the layer it is given, so the row fractions below are fractions of that whole
    // layer and not of the visible panel.
    engine::ui::RectTransform& node = ui::Stretch(ctx, "SettingsView", panel);
    auto& view = ctx.Add<fendrel::SettingsView>(node.GetGameObject());
    fendrel::SettingsView::Parts parts;
    // Rows step down by 0.08 from 0.60 to 0.36. The buttons of both pop-ups start at 0.26, so a
    // further row at 0.28 would run into them.
    Label(ctx, node, "SoundLabel", 0.06f, 0.29f, 0.60f, "Sound", 44);
    parts.soundSlider = &AddSlider(ctx, Band(ctx, "Sound", node, 0.30f, 0.85f, 0.60f, 56));
    Label(ctx, node, "MusicLabel", 0.06f, 0.29f, 0.52f, "Music", 44);
    parts.musicSlider = &AddSlider(ctx, Band(ctx, "Music", node, 0.30f, 0.85f, 0.52f, 56));
    Label(ctx, node, "VibrationLabel", 0.06f, 0.45f, 0.44f, "Vibration", 44);
    // The switch has a fixed size around 0.75, unlike the sliders above, which stretch from 0.30
    // to 0.85.
    parts.vibrationToggle = &AddSwitch(ctx, node, 0.75f, 0.44f);
    Label(ctx, node, "InverseLabel", 0.06f, 0.45f, 0.36f, "Inverse control", 44);
    parts.inverseToggle = &AddSwitch(ctx, node, 0.75f, 0.36f);
    view.SetParts(std::move(parts));
    return view;
}

// Returns the content layer, not the panel frame. Controls placed in it land on the panel only
// between 0.04 and 0.96 across and between 0.12 and 0.85 up. The layer is made after the frame, so
// its contents are drawn over it.
engine::ui::RectTransform& SettingsPanel(engine::BuildContext& ctx, engine::ui::RectTransform& root,
                                         std::string_view title) {
    engine::ui::RectTransform& frame = ui::Node(ctx, "Panel", root, {0.04f, 0.12f}, {0.96f, 0.85f});
    ui::AddPanel(ctx, frame);
    // Content is laid out in screen fractions: a full-screen layer over the panel.
    engine::ui::RectTransform& layer = ui::Stretch(ctx, "Content", root);
    Label(ctx, layer, "Title", 0.1f, 0.9f, 0.76f, title, 64, engine::ui::TextAnchor::MiddleCenter);
    return layer;
}

}  // namespace

// The frame comes first, then the panel with its title, then the rows and buttons, because each
// step needs the node the previous one returned.
void BuildSettingsPopUp(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform* panel = nullptr;
    auto& popUp = PopUpFrame<fendrel::SettingsPopUp>(ctx, root, kSettingsPopUpKey, panel);
    engine::ui::RectTransform& layer = SettingsPanel(ctx, *panel, "SETTINGS");
    fendrel::SettingsPopUp::Parts parts;
    parts.settingsView = &AddSettingsView(ctx, layer);
    // Done and the cross go into the same list, so the view treats both as ways to close; nothing
    // here tells them apart.
    parts.closeButtons.emplace_back(&ui::AddButton(ctx, ui::At(ctx, "Done", layer, 0.5f, 0.26f, 560, 120),
                                                   "DONE", ui::ButtonKind::Primary, 56));
    parts.closeButtons.emplace_back(&ui::AddCloseButton(ctx, layer, 0.88f, 0.80f));
    popUp.SetParts(std::move(parts));
}

// Shares its panel and rows with the settings pop-up, but resume, exit and close are separate
// fields, since leaving and returning need different handling by the view.
void BuildPausePopUp(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform* panel = nullptr;
    auto& popUp = PopUpFrame<fendrel::PausePopUp>(ctx, root, kPausePopUpKey, panel);
    engine::ui::RectTransform& layer = SettingsPanel(ctx, *panel, "PAUSED");
    fendrel::PausePopUp::Parts parts;
    parts.settingsView = &AddSettingsView(ctx, layer);
    parts.returnButton = &ui::AddButton(ctx, ui::At(ctx, "Resume", layer, 0.5f, 0.26f, 560, 120), "RESUME",
                                        ui::ButtonKind::Primary, 56);
    // Half of both heights is (120 + 110) / 2 = 115 units, so the step of 0.08 between the buttons
    // keeps them apart on a canvas taller than about 1438 units.
    parts.exitButton = &ui::AddButton(ctx, ui::At(ctx, "Exit", layer, 0.5f, 0.18f, 560, 110), "EXIT",
                                      ui::ButtonKind::Secondary, 52);
    parts.closeButton = &ui::AddCloseButton(ctx, layer, 0.88f, 0.80f);
    popUp.SetParts(std::move(parts));
}

// Stacks square layers around one centre at 0.5, 0.52, from the background up to the box. Changing
// that point means changing it in each layer, or the frame and the crate drift apart.
void BuildLootBoxPopUp(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform* panel = nullptr;
    auto& popUp = PopUpFrame<fendrel::LootBoxPopUp>(ctx, root, kLootBoxPopUpKey, panel);
    fendrel::LootBoxPopUp::Parts parts;

    // The rarity's colour behind the box, its gradient over it, and a patterned frame round the box.
    engine::ui::RectTransform& back = ui::At(ctx, "Background", *panel, 0.5f, 0.52f, 940, 1040);
    parts.background = &ui::AddImage(ctx, back, engine::Color::White());
    engine::ui::RectTransform& shade = ui::Stretch(ctx, "Gradient", back);
    // Inset by 12 on each side, the gradient covers 916 by 1016 and leaves the background's plain
    // colour as a rim.
    shade.SetOffsetMin({12, 12});
    shade.SetOffsetMax({-12, -12});
    ui::AddImage(ctx, shade, engine::Color::White());
    parts.backgroundGradient = &ctx.Add<engine::ui::GradientEffect>(shade.GetGameObject());
    engine::ui::RectTransform& pattern = ui::At(ctx, "Pattern", *panel, 0.5f, 0.52f, 680, 680);
    ui::AddImage(ctx, pattern, ui::Hex("#FFFFFF60"));
    parts.patternGradient = &ctx.Add<engine::ui::GradientEffect>(pattern.GetGameObject());
    // Covers the middle of the 680 pattern, so only a border of (680 - 620) / 2 = 30 units of it
    // stays in full view around the box.
    engine::ui::RectTransform& well = ui::At(ctx, "Well", *panel, 0.5f, 0.52f, 620, 620);
    ui::AddImage(ctx, well, ui::Hex("#0F172AD0"));

    // The box, and the tap target over it.
    engine::ui::RectTransform& boxNode = ui::At(ctx, "Box", *panel, 0.5f, 0.52f, 600, 600);
    engine::ui::RectTransform& render = ui::Stretch(ctx, "Render", boxNode);
    auto& image = ctx.Add<engine::ui::RawImage>(render.GetGameObject());
    // Fully transparent at the start, so no blank white square shows before the box has a picture.
    image.SetColor(engine::Color{1, 1, 1, 0});
    // The picture lies over the node that holds the button, so it must not take the presses meant
    // for it.
    image.SetRaycastTarget(false);
    ctx.Add<engine::ui::AspectRatioFitter>(render.GetGameObject());
    auto& boxView = ctx.Add<fendrel::LootBoxView>(render.GetGameObject());
    fendrel::LootBoxView::Parts boxParts;
    engine::Assets& assets = ContentAssets();
    // The catalogue is asked first, so a missing sound leaves a null pointer here instead of a
    // load for an unknown key. The opening sound below follows the same rule.
    boxParts.upgradeSfx = assets.GetCatalogue().Find("sfx_loot_up") != nullptr
                              ? assets.Load<fendrel::SfxSettings>("sfx_loot_up")
                              : nullptr;
    boxParts.openSfx = assets.GetCatalogue().Find("sfx_loot_open") != nullptr
                           ? assets.Load<fendrel::SfxSettings>("sfx_loot_open")
                           : nullptr;
    boxParts.rawImage = &image;
    // Only a reference by key is passed on; the model itself is not loaded by this builder.
    boxParts.boxReference = engine::AssetReference(kLootBoxModelKey);
    boxView.SetParts(std::move(boxParts));
    parts.lootBoxView = &boxView;
    // Invisible, but it makes the full 600 by 600 square tappable, not just the part where the
    // crate is drawn.
    engine::ui::Image& catcher = ui::AddImage(ctx, boxNode, ui::Hex("#00000000"), true);
    auto& button = ctx.Add<engine::ui::Button>(boxNode.GetGameObject());
    button.SetTargetGraphic(&catcher);
    button.SetTransition(engine::ui::Selectable::Transition::None);
    parts.upgradeButton = &button;

    // Made before the rarity label so that the text lies on top; the label's band of 115.2 fits
    // within the plate's height of 130.
    engine::ui::RectTransform& plate = ui::At(ctx, "RarityPlate", *panel, 0.5f, 0.845f, 620, 130);
    ui::AddPanel(ctx, plate);
    parts.rarityLabel =
        &Label(ctx, *panel, "Rarity", 0.1f, 0.9f, 0.845f, "", 72, engine::ui::TextAnchor::MiddleCenter);
    Label(ctx, *panel, "Hint", 0.1f, 0.9f, 0.215f, "Tap the crate!", 48,
          engine::ui::TextAnchor::MiddleCenter);
    for (int i = 0; i < kLootBoxPips; ++i) {
        // The 1.5 is half of 4 - 1, which centres a row of four at 0.35, 0.45, 0.55 and 0.65. With
        // another number of pips it has to change, or the row sits off centre.
        const float x = 0.5f + (static_cast<float>(i) - 1.5f) * 0.1f;
        engine::ui::RectTransform& cell = ui::At(ctx, "Pip", *panel, x, 0.325f, 76, 76);
        engine::GameObject& pip = ctx.Nest(LootPipPrefab(), &cell);
        auto& pipRect = static_cast<engine::ui::RectTransform&>(pip.GetTransform());
        // The anchors span the cell and the zero size delta adds nothing to them, so the pip takes
        // the cell's 76 by 76 whatever size its own template has.
        pipRect.SetAnchors({0, 0}, {1, 1});
        pipRect.SetSizeDelta({0, 0});
        // Kept from left to right, so the index in the list matches the place in the row.
        parts.rarityProgress.emplace_back(pip.GetComponent<fendrel::LootRarityProgressView>());
    }
    popUp.SetParts(std::move(parts));
}

// The pop-up starts without rewards: it hands the view an empty column and the template for a row,
// and the view fills the one with the other.
void BuildLootItemPopUp(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform* panel = nullptr;
    auto& popUp = PopUpFrame<fendrel::LootItemPopUp>(ctx, root, kLootItemPopUpKey, panel);
    engine::ui::RectTransform& frame = ui::Node(ctx, "Panel", *panel, {0.08f, 0.12f}, {0.92f, 0.84f});
    ui::AddPanel(ctx, frame);
    Label(ctx, *panel, "Title", 0.1f, 0.9f, 0.79f, "REWARDS", 64, engine::ui::TextAnchor::MiddleCenter);
    engine::ui::RectTransform& area = ui::Node(ctx, "Rows", *panel, {0.14f, 0.28f}, {0.86f, 0.74f});
    engine::ui::RectTransform& column = AddLootColumn(ctx, area);
    fendrel::LootItemPopUp::Parts parts;
    parts.content = &column;
    parts.lootItemViewPrefab = &LootRowPrefab();
    // Collect is the only close control given to this view; there is no cross as in the settings.
    parts.closeButtons.emplace_back(&ui::AddButton(ctx, ui::At(ctx, "Collect", *panel, 0.5f, 0.20f, 560, 120),
                                                   "COLLECT", ui::ButtonKind::Primary, 56));
    popUp.SetParts(std::move(parts));
}

// The root needs a RectTransform, which MissionRowPrefab provides. Icons and texts start empty, as
// one template serves any mission and the script fills in the rest.
void BuildMissionRow(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& rect = static_cast<engine::ui::RectTransform&>(root.GetTransform());
    auto& element = ctx.Add<engine::ui::LayoutElement>(root);
    // The column in BuildProgressPopUp sets the height of its children and reads it from this
    // element. The equal minimum keeps rows from being squeezed when space runs short.
    element.SetPreferredHeight(kMissionRowHeight);
    element.SetMinHeight(kMissionRowHeight);
    auto& row = ctx.Add<fendrel::MissionViewButton>(root);
    fendrel::MissionViewButton::Parts parts;
    // Placed on the root, so that one alpha value fades the complete row with its icons and texts.
    parts.canvasGroup = &ctx.Add<engine::ui::CanvasGroup>(root);
    engine::ui::RectTransform& inner = ui::AddPanel(ctx, rect);
    parts.button = &ctx.Add<engine::ui::Button>(root);
    parts.icon = &ui::AddIcon(ctx, ui::Node(ctx, "Icon", inner, {0.02f, 0.1f}, {0.12f, 0.9f}), nullptr);
    // The columns follow one another without overlapping: the title ends at 0.64 where the reward
    // icon begins, and the reward text ends at 0.88 where the tick begins.
    parts.titleLabel = &ui::AddText(ctx, ui::Node(ctx, "Title", inner, {0.15f, 0}, {0.64f, 1}), "", 44,
                                    ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    parts.rewardIcon =
        &ui::AddIcon(ctx, ui::Node(ctx, "RewardIcon", inner, {0.64f, 0.15f}, {0.73f, 0.85f}), nullptr);
    parts.rewardLabel = &ui::AddText(ctx, ui::Node(ctx, "Reward", inner, {0.74f, 0}, {0.88f, 1}), "", 40,
                                     ui::Hex(ui::look::kText), engine::ui::TextAnchor::MiddleLeft);
    engine::ui::RectTransform& done = ui::Node(ctx, "Completed", inner, {0.88f, 0}, {0.99f, 1});
    ui::AddText(ctx, done, "\u2714", 56, ui::Hex(kDone));
    // Hidden until the script shows it. The tick has its own column, so showing it moves nothing
    // else.
    ctx.SetActive(done.GetGameObject(), false);
    parts.completedView = &done.GetGameObject();
    row.SetParts(std::move(parts));
}

const engine::Prefab& MissionRowPrefab() {
    // A single shared instance, made on first use, whose address stays valid after the pop-up that
    // was built with it is gone.
    static const engine::Prefab prefab("row_mission", &BuildMissionRow,
                                       engine::RootTransform<engine::ui::RectTransform>{});
    return prefab;
}

// Prepares an empty, self-sizing column and hands it over with the row template; the view adds one
// row for each mission it shows.
void BuildProgressPopUp(engine::BuildContext& ctx, engine::GameObject& root) {
    engine::ui::RectTransform* panel = nullptr;
    auto& popUp = PopUpFrame<fendrel::ProgressPopUp>(ctx, root, kProgressPopUpKey, panel);
    engine::ui::RectTransform& frame = ui::Node(ctx, "Panel", *panel, {0.04f, 0.08f}, {0.96f, 0.88f});
    ui::AddPanel(ctx, frame);
    fendrel::ProgressPopUp::Parts parts;
    parts.chapterLabel =
        &Label(ctx, *panel, "Chapter", 0.1f, 0.8f, 0.835f, "", 64, engine::ui::TextAnchor::MiddleCenter);
    parts.closeButton = &ui::AddCloseButton(ctx, *panel, 0.88f, 0.835f);
    engine::ui::RectTransform& area = ui::Node(ctx, "Missions", *panel, {0.08f, 0.11f}, {0.92f, 0.79f});
    // Anchored to the top edge of the area with its pivot at the top, so the column grows
    // downwards as rows are added and the first row stays in place.
    engine::ui::RectTransform& column = ui::Node(ctx, "Column", area, {0, 1}, {1, 1});
    column.SetPivot({0.5f, 1.0f});
    auto& layout = ctx.Add<engine::ui::VerticalLayoutGroup>(column.GetGameObject());
    layout.SetSpacing(14);
    // Without height control the layout would ignore the preferred height set on each row. Forced
    // expansion stays off below, so spare space is not shared out among the rows.
    layout.SetChildControlHeight(true);
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandHeight(false);
    // Makes the column as high as its contents: three rows give three row heights plus 2 * 14 = 28
    // for the gaps.
    ctx.Add<engine::ui::ContentSizeFitter>(column.GetGameObject())
        .SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
    parts.content = &column;
    parts.missionViewButtonPrefab = &MissionRowPrefab();
    popUp.SetParts(std::move(parts));
}

// Brings its own canvas, so it can be shown over any screen without being placed inside one. The
// view gets both the group, for fading, and the rect, for the rise.
void BuildToast(engine::BuildContext& ctx, engine::GameObject& root) {
    auto& notificator = ctx.Add<fendrel::MessageNotificator>(root);
    // The sorting order belongs to this canvas alone, so it decides how the toast stacks against
    // the pop-ups.
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), kToastSortingOrder);
    // Risen by 600 it rests at 0.60 of the screen's height.
    engine::ui::RectTransform& toast = ui::Node(ctx, "Toast", canvas.GetTransform(), {0.5f, 0.0f},
                                                {0.5f, 0.0f}, {0, 1152 - 600}, {960, 150});
    // The group neither blocks presses nor takes part in them, so a message passing over a button
    // does not stop the player from using it.
    auto& group = ctx.Add<engine::ui::CanvasGroup>(toast.GetGameObject());
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    engine::ui::RectTransform& inner = ui::AddPanel(ctx, toast);
    fendrel::MessageNotificator::Parts parts;
    parts.canvasGroup = &group;
    parts.rectTransform = &toast;
    parts.messageLabel =
        &ui::AddText(ctx, ui::Stretch(ctx, "Message", inner), "", 44, ui::Hex(ui::look::kText));
    notificator.SetParts(std::move(parts));
}

}  // namespace content

namespace content {

// A template can be found by one of these keys only after this has run, so it belongs to start-up,
// before the first pop-up is opened.
void RegisterPopUpPrefabs() {
    // Creates the root with a RectTransform in place of the registry's default one, so that a
    // pop-up can be laid out against its parent from the root down.
    const auto rect = [](engine::BuildContext& ctx, std::string name,
                         engine::Transform* parent) -> engine::GameObject& {
        return ctx.CreateWith<engine::ui::RectTransform>(std::move(name), parent, true);
    };
    engine::PrefabRegistry::Register("loot_box_popup", &BuildLootBoxPopUp, rect);
    engine::PrefabRegistry::Register("loot_item_popup", &BuildLootItemPopUp, rect);
    engine::PrefabRegistry::Register("progress_popup", &BuildProgressPopUp, rect);
    engine::PrefabRegistry::Register("settings_popup", &BuildSettingsPopUp, rect);
    engine::PrefabRegistry::Register("pause_popup", &BuildPausePopUp, rect);
    // Registered without the root factory: the toast's root only holds the script and the canvas
    // beneath it, and BuildToast never treats it as a RectTransform.
    engine::PrefabRegistry::Register("toast", &BuildToast);
}

}  // namespace content
