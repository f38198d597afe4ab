/*
 * Builds the bottom tab bar from the kTabBar table and registers the content rule that checks the
 * same table. BuildTabBar makes a canvas with a row, lets AddTab create a button for each entry,
 * then passes the tabs to the initializer and the bar to the UI manager. AddTab tolerates a
 * missing lock or screen by leaving that part unset, whereas CheckTabBar reports it as a content
 * failure. The two therefore have to be kept in step when an entry gains a new field.
 */
#include "content/scenes/TabBar.h"

#include "content/prefabs/LevelArtBuild.h"
#include "content/prefabs/SortOrders.h"
#include "content/prefabs/UiBuild.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentValidator.h"
#include "engine/core/Engine.h"
#include "engine/ui/GlyphSprite.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "game/Scripts/Game/GameProgressSystem/LockSettings.h"
#include "game/Scripts/Services/Audio/SfxSettings.h"
#include "game/Scripts/UI/Screens/HomeScreen.h"
#include "game/Scripts/UI/TabsMenuSystem/TabButtonAnimator.h"
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButton.h"
#include "game/Scripts/UI/TabsMenuSystem/TabMenuButtonsInitializer.h"
#include "game/Scripts/UI/ViewManagement/UIManager.h"

#include <string>
#include <string_view>

namespace content {

namespace {

using engine::ui::RectTransform;

constexpr const char* kBarColor = "#1E2A44";
constexpr const char* kSelectedBackColor = "#2F3F63";
constexpr const char* kUpgradeMarkColor = "#F87171";
constexpr const char* kLockColor = "#E5E7EB";
constexpr const char* kLockedDim = "#1E2A44A0";
constexpr const char* kTabSfxKey = "sfx_tab";
// The scene whose builder places the bar.
constexpr const char* kGameSceneName = "Game";
// The rule compares both the scene's name and its builder, so a scene called "Game" that is made
// by another builder is not checked.
constexpr const char* kGameSceneBuilder = "game";
constexpr float kIconSize = 70.0f;
constexpr int kCaptionSize = 36;
// The tutorials open these tabs at GlobalLevel 2.
constexpr int kTutorialLevel = 2;

// One anchor serves as both corners, so the box keeps a fixed size in units and does not stretch
// with its parent.
RectTransform& Box(engine::BuildContext& ctx, const char* name, RectTransform& parent, engine::Vector2 anchor,
                   engine::Vector2 offset, engine::Vector2 size, const char* color) {
    RectTransform& node = ui::Node(ctx, name, parent, anchor, anchor, offset, size);
    ui::AddImage(ctx, node, ui::Hex(color));
    return node;
}

// A padlock drawn from boxes, on a dark disc: the UI font has no padlock glyph.
void AddLockBadge(engine::BuildContext& ctx, RectTransform& tab) {
    RectTransform& badge = ui::Node(ctx, "Badge", tab, {0.78f, 0.74f}, {0.78f, 0.74f}, {}, {64, 64});
    const engine::Color disc = ui::Hex("#0F172A");
    ui::AddGlyphIcon(ctx, badge, "\u25CF", disc, nullptr, 72);
    // The pieces are measured from the badge's centre. The legs span x from -12 to -6 and 6 to 12,
    // and the top bar, 24 wide, ends flush with their outer sides. The legs reach down to y 0
    // while the body's top is at 7, so they overlap and no gap shows. Change one size and the
    // neighbours must follow.
    Box(ctx, "ShackleLeft", badge, {0.5f, 0.5f}, {-9, 9}, {6, 18}, kLockColor);
    Box(ctx, "ShackleRight", badge, {0.5f, 0.5f}, {9, 9}, {6, 18}, kLockColor);
    Box(ctx, "ShackleTop", badge, {0.5f, 0.5f}, {0, 18}, {24, 6}, kLockColor);
    RectTransform& body = Box(ctx, "Body", badge, {0.5f, 0.5f}, {0, -6}, {34, 26}, kLockColor);
    Box(ctx, "Keyhole", body, {0.5f, 0.5f}, {0, 0}, {6, 10}, "#0F172A");
}

fendrel::TabMenuButton& AddTab(engine::BuildContext& ctx, RectTransform& row, const TabEntry& entry,
                               fendrel::UIManager& manager, fendrel::HomeScreen& home) {
    RectTransform& tab = ui::Node(ctx, entry.name, row, {0, 0}, {0, 0}, {}, {kTabWidth, kTabHeight});
    engine::GameObject& go = tab.GetGameObject();
    auto& canvas = ctx.Add<engine::ui::Canvas>(go);
    // Each tab has a canvas of its own so that it can be sorted apart from the bar; the animator
    // receives this canvas below.
    canvas.SetSortingOrder(kSelectedTabSortingOrder);
    auto& layout = ctx.Add<engine::ui::LayoutElement>(go);
    // The row's layout group controls the children's size, so the preferred size given here
    // counts, and it repeats the node's own. The animator gets the element too, which lets it
    // change the width the row gives this tab.
    layout.SetPreferredWidth(kTabWidth);
    layout.SetPreferredHeight(kTabHeight);
    // The whole tab takes the tap, its own background or not.
    engine::ui::Image& hit = ui::AddImage(ctx, tab, ui::Hex("#00000000"), true);
    auto& button = ctx.Add<engine::ui::Button>(go);
    button.SetTargetGraphic(&hit);
    button.SetTransition(engine::ui::Selectable::Transition::None);

    fendrel::TabButtonAnimator::Parts look;
    RectTransform& back = ui::Stretch(ctx, "SelectedBack", tab);
    look.selectedBack = &ui::AddImage(ctx, back, ui::Hex(kSelectedBackColor));
    look.selectedBackRect = &back;
    // Tabs start unselected. The animator holds both the image and its rect, so it can show the
    // background later.
    ctx.SetActive(back.GetGameObject(), false);

    RectTransform& icon = ui::Node(ctx, "Icon", tab, {0.5f, 0.6f}, {0.5f, 0.6f}, {}, {kIconSize, kIconSize});
    std::string error;
    engine::ui::Image& iconImage = ui::AddImage(ctx, icon, engine::Color::White());
    iconImage.SetSprite(engine::ui::MakeGlyphSprite(entry.glyph, ui::Hex(ui::look::kText), std::nullopt,
                                                    error, ui::UiFont()));
    look.iconImage = &iconImage;
    RectTransform& caption = ui::Node(ctx, "Caption", tab, {0, 0.16f}, {1, 0.16f}, {}, {0, 44});
    look.textLabel = &ui::AddText(ctx, caption, entry.caption, kCaptionSize, ui::Hex(ui::look::kText));
    look.canvas = &canvas;
    look.layoutElement = &layout;
    auto& animator = ctx.Add<fendrel::TabButtonAnimator>(go);
    animator.SetParts(std::move(look));

    fendrel::TabMenuButton::Parts parts;
    parts.button = &button;
    parts.uiManager = &manager;
    parts.tabButtonAnimator = &animator;
    // The home tab points at the screen object that already exists in the scene; other tabs carry
    // a key to be opened later. An entry with an empty or unknown key gets neither.
    if (entry.opensHome) {
        parts.uiScreen = &home;
    } else if (*entry.screenKey != '\0' &&
               engine::Engine::Current().Service<engine::Assets>().GetCatalogue().Find(entry.screenKey) !=
                   nullptr) {
        parts.assetReference = engine::AssetReference(entry.screenKey);
    }
    // Keys in the table use an empty string for "none" and must not be null, since the first
    // character is read directly. An empty key means null settings, that is, a tab without a lock.
    parts.lockSettings =
        *entry.lockKey != '\0' ? art::TryLoad<fendrel::LockSettings>(entry.lockKey) : nullptr;
    parts.sfx = art::TryLoad<fendrel::SfxSettings>(kTabSfxKey);

    // Added after the icon and caption so that the dimming lies over them. The badge is its child,
    // so switching this one object shows or hides both.
    RectTransform& locked = ui::Stretch(ctx, "Locked", tab);
    ui::AddImage(ctx, locked, ui::Hex(kLockedDim));
    AddLockBadge(ctx, locked);
    ctx.SetActive(locked.GetGameObject(), false);
    parts.locked = &locked.GetGameObject();

    // Top left: a locked tab can have something to upgrade too, and its badge is top right.
    RectTransform& upgrade = ui::Node(ctx, "Upgrade", tab, {0.22f, 0.78f}, {0.22f, 0.78f}, {}, {50, 50});
    ui::AddText(ctx, upgrade, "\u25CF", 44, ui::Hex(kUpgradeMarkColor));
    ctx.SetActive(upgrade.GetGameObject(), false);
    parts.actionIndicator = &upgrade.GetGameObject();

    // Added last, when the button, the animator and the indicator objects it refers to exist.
    auto& component = ctx.Add<fendrel::TabMenuButton>(go);
    component.SetParts(std::move(parts));
    return component;
}

// Searches the content being validated rather than the loaded assets, and returns null when no
// lock has the key. CheckTabBar turns that null into a failure naming the tab.
const fendrel::LockSettings* LockOf(const engine::ContentView& content, std::string_view key) {
    for (const fendrel::LockSettings* lock : content.All<fendrel::LockSettings>()) {
        if (lock->Key() == key) {
            return lock;
        }
    }
    return nullptr;
}

// Each tab's lock is a lock of the content; each tab that can ever open has something to open; the
// aircraft and skill tabs are open by the level their tutorials run at.
void CheckTabBar(const engine::ContentView& content) {
    const engine::SceneEntry* scene = content.GetCatalogue().FindScene(kGameSceneName);
    if (scene == nullptr || scene->builder != kGameSceneBuilder) {
        return;  // content without the main menu's scene has no bar
    }
    for (const TabEntry& entry : kTabBar) {
        const std::string where =
            std::string("scene 'Game': BottomTabs/") + entry.name + " (TabMenuButton): ";
        const fendrel::LockSettings* lock = nullptr;
        if (*entry.lockKey != '\0') {
            lock = LockOf(content, entry.lockKey);
            if (lock == nullptr) {
                content.Fail(where + "_lockSettings: names a LockSettings of the catalogue ('" +
                             entry.lockKey + "' is not one)");
                // Goes on to the next tab. Carrying on with a null lock would treat this one as
                // having no lock at all and could add a misleading complaint about its screen.
                continue;
            }
        }
        const std::string_view name = entry.name;
        // The limit itself is allowed: a lock at level 2 passes and one at level 3 fails. The tabs
        // are recognised by their table names, so renaming "Aircraft" or "Skills" would silently
        // drop this check.
        if (lock != nullptr && (name == "Aircraft" || name == "Skills") && lock->Level() > kTutorialLevel) {
            content.For(*lock).Fail("_level", "is at most " + std::to_string(kTutorialLevel) + " on the " +
                                                  entry.caption +
                                                  " tab, whose tutorial runs at that level (it is " +
                                                  std::to_string(lock->Level()) + ")");
        }
        if (entry.opensHome || (lock != nullptr && lock->LockCompletely())) {
            continue;  // the home screen is the scene's own; a tab that never opens needs nothing
        }
        const engine::CatalogueEntry* screen =
            *entry.screenKey != '\0' ? content.GetCatalogue().Find(entry.screenKey) : nullptr;
        // Being in the catalogue is not enough. A settings asset has a key as well but is no
        // screen to open, so it is refused with its own wording in the message.
        if (screen == nullptr || screen->kind == engine::AssetKind::Settings) {
            content.Fail(where + "_assetReference: names a screen template of the catalogue ('" +
                         entry.screenKey + "' is " + (screen == nullptr ? "not in it" : "a settings asset") +
                         ")");
        }
    }
}

}  // namespace

engine::GameObject& BuildTabBar(engine::BuildContext& ctx, engine::Transform& parent,
                                fendrel::UIManager& manager, fendrel::HomeScreen& home) {
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, parent, kTabBarSortingOrder);
    engine::GameObject& go = canvas.GetGameObject();
    go.SetName("BottomTabs");
    // Anchored along the bottom edge at full width. The offset of half the height lifts the bar's
    // centre, so its lower side rests exactly on the edge of the canvas.
    RectTransform& bar =
        ui::Node(ctx, "Bar", canvas.GetTransform(), {0, 0}, {1, 0}, {0, kTabHeight / 2}, {0, kTabHeight});
    ui::AddImage(ctx, bar, ui::Hex(kBarColor), true);
    ui::AddImage(ctx, ui::Node(ctx, "Edge", bar, {0, 1}, {1, 1}, {0, -2}, {0, 4}),
                 ui::Hex(kSelectedBackColor));

    RectTransform& row = ui::Stretch(ctx, "Tabs", bar);
    auto& layout = ctx.Add<engine::ui::HorizontalLayoutGroup>(row.GetGameObject());
    layout.SetChildAlignment(engine::ui::TextAnchor::LowerCenter);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    // Without forced expansion the tabs keep the widths their layout elements ask for, and spare
    // room in the row stays empty.
    layout.SetChildForceExpandWidth(false);
    layout.SetChildForceExpandHeight(false);

    auto& initializer = ctx.Add<fendrel::TabMenuButtonsInitializer>(go);
    fendrel::TabMenuButtonsInitializer::Parts parts;
    // The table's order is the order in the row and in the initializer's list.
    for (const TabEntry& entry : kTabBar) {
        fendrel::TabMenuButton& tab = AddTab(ctx, row, entry, manager, home);
        parts.tabButtons.emplace_back(&tab);
        // Four tabs are also handed over by role, matched by name; "PitStop" fills the mod tab. A
        // name that matches none of these still gets its button in the list, but a renamed entry
        // would leave its role pointer unset.
        const std::string_view name = entry.name;
        if (name == "Shop") {
            parts.shopTabButton = &tab;
        } else if (name == "Aircraft") {
            parts.aircraftTabButton = &tab;
        } else if (name == "Skills") {
            parts.skillTabButton = &tab;
        } else if (name == "PitStop") {
            parts.modTabButton = &tab;
        }
    }
    initializer.SetParts(std::move(parts));
    // The manager gets the canvas object, so hiding the bar through it covers the background and
    // the tabs together.
    manager.SetBottomTabs(&go);
    return go;
}

// The check takes part in validation only once this has been called, so the call must come before
// the content rules are run.
void RegisterTabBarRules() {
    engine::ContentRules::Register("the tab bar opens what it names", CheckTabBar);
}

}  // namespace content
