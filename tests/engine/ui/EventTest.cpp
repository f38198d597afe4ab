// The event system on synthetic canvases: who receives presses and clicks, blockers and canvas
// groups, drags (threshold, bubbling, cancelling the click, drop), the cut-out's hole.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CutoutMask.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;
using uitest::UiScene;

namespace {

using Image = engine::ui::Image;  // engine::Image is the renderer's pixel read-back
using Log = std::vector<std::string>;

// Records presses, releases and clicks as "name:event".
class PressRecorder : public UiBehaviour,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    explicit PressRecorder(Log& log) : _log(log) {}
    // Logs the object that holds the recorder, which need not be the one that was hit: a press
    // that bubbles up from a child carries the parent's name.
    void OnPointerDown(PointerEventData&) override { _log.push_back(GetGameObject().Name() + ":down"); }
    void OnPointerUp(PointerEventData&) override { _log.push_back(GetGameObject().Name() + ":up"); }
    void OnPointerClick(PointerEventData&) override { _log.push_back(GetGameObject().Name() + ":click"); }

private:
    // Shared by the recorders of a test, so the entries also show the order of events across
    // objects.
    Log& _log;
};

// Logs hover changes as "name:event", so nested objects can be told apart.
class HoverRecorder : public UiBehaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    explicit HoverRecorder(Log& log) : _log(log) {}
    void OnPointerEnter(PointerEventData&) override { _log.push_back(GetGameObject().Name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { _log.push_back(GetGameObject().Name() + ":exit"); }

private:
    Log& _log;
};

// Records drags with the position and delta they carried; `tag` tells two recorders on one object
// apart.
class DragRecorder : public UiBehaviour,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    DragRecorder(Log& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    void OnBeginDrag(PointerEventData& d) override { Record("begin", d); }
    void OnDrag(PointerEventData& d) override { Record("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Record("end", d); }
    // One entry per event of any kind, in step with deltas: index 0 is the begin, the drags follow
    // and the end comes last. Clearing the log does not clear these.
    std::vector<Vector2> positions;
    std::vector<Vector2> deltas;

private:
    void Record(const char* what, const PointerEventData& d) {
        _log.push_back(_tag + ":" + what);
        positions.push_back(d.position);
        deltas.push_back(d.delta);
    }
    Log& _log;
    std::string _tag;
};

// A draggable item as inventory slots use it: it stops catching hits while dragged, so that what
// lies under the finger can be found, and follows the pointer.
class DraggedItem : public UiBehaviour,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
public:
    // Needs a CanvasGroup on the same object before the drag begins, since the pointer is used
    // without a check.
    void OnBeginDrag(PointerEventData&) override { GetComponent<CanvasGroup>()->SetBlocksRaycasts(false); }
    void OnDrag(PointerEventData& d) override { GetTransform().SetPosition({d.position.x, d.position.y, 0}); }
    void OnEndDrag(PointerEventData& d) override {
        GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
        // Taken from the raycast result the event carries, so turning blocking back on just before
        // does not put the item itself here.
        droppedOn = d.pointerCurrentRaycast.gameObject.Get();
    }
    // Stays null until a drag has ended.
    GameObject* droppedOn = nullptr;
};

class DropRecorder : public UiBehaviour, public IDropHandler {
public:
    explicit DropRecorder(Log& log) : _log(log) {}
    void OnDrop(PointerEventData& d) override {
        // pointerDrag is the object being dragged, so an entry names both the receiver and the
        // source.
        _log.push_back(GetGameObject().Name() + ":drop from " +
                       (d.pointerDrag ? d.pointerDrag->Name() : "?"));
    }

private:
    Log& _log;
};

// Scene with helpers that describe input and layout in screen pixels. Tests build boxes, attach
// recorders with With, send input through Tap or Pointer, and compare the log.
struct EventScene : UiScene {
    EventSystem& events = EventSystem::Current();
    Log log;

    // A raycast-target image spanning the pixel box [x0, x1) x [y0, y1) of the screen.
    Image& Box(const std::string& name, RectTransform& parent, float x0, float y0, float x1, float y1) {
        // The size comes from the corners, so x1 and y1 must be larger than x0 and y0.
        RectTransform& rt = Node(name, parent, {0, 0}, {0, 0}, {}, {x1 - x0, y1 - y0}, {0, 0});
        // Set as a world position after parenting, so a box inside another is still given in
        // screen pixels and not relative to its parent.
        rt.SetPosition({x0, y0, 0});
        return rt.GetGameObject().AddComponent<Image>();
    }
    // Adds a T to the image's object and passes the arguments on to its constructor. Taking an
    // Image lets a call to Box stand directly in the argument.
    template <class T, class... A>
    T& With(Image& image, A&&... args) {
        return image.GetGameObject().AddComponent<T>(std::forward<A>(args)...);
    }
    // Press and release at one point, followed by one frame, so the whole down, up and click
    // sequence is in the log on return.
    void Tap(Vector2 p) {
        events.Tap(p);
        engine.Frame(1.0f / 60.0f);
    }
    // Gives the pointer one state and runs one frame. A drag is a row of calls with down = true
    // and then one with false; calls with false alone just hover.
    void Pointer(bool down, Vector2 p) {
        events.SetPointer(down, p);
        engine.Frame(1.0f / 60.0f);
    }
};

// ---- who gets the press and the click ------------------------------------------------------------

struct HitCase {
    // Contains spaces, so it is printed on failure and not used as a test name, where gtest allows
    // no spaces.
    const char* name;
    Vector2 point;
    const char* down;  // object whose handler takes the press
    const char* click;
};

class Hits : public EventScene, public ::testing::WithParamInterface<HitCase> {};

// Builds one layout for all rows, in which boxes overlap on purpose. Later siblings lie above
// earlier ones and children above their parent, so each row's point picks out one rule.
TEST_P(Hits, TheTopmostTargetOrItsNearestHandlingAncestorGetsTheTap) {
    const HitCase& c = GetParam();
    Canvas& canvas = MakeCanvas();
    RectTransform& root = Rt(canvas);
    With<PressRecorder>(Box("background", root, 0, 0, 1080, 1920), log);
    Image& panel = Box("panel", root, 100, 100, 500, 500);
    With<PressRecorder>(panel, log);
    Image& button = Box("button", Rt(panel), 200, 200, 400, 400);
    With<PressRecorder>(button, log);
    Box("icon", Rt(button), 225, 225, 275, 275);                       // no handler: bubbles up
    With<PressRecorder>(Box("cover", root, 350, 200, 450, 400), log);  // drawn after the panel
    Box("ghost", root, 200, 300, 300, 400).SetRaycastTarget(false);    // never hit
    // Added last, so without the flag below its box would cover the button and most of the panel.
    RectTransform& group = Node("group", root);
    group.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    With<PressRecorder>(Box("grouped", group, 100, 100, 300, 550), log);  // invisible to raycasts

    Tap(c.point);
    // The release goes to the object that took the press, so both use the same name.
    const Log expected{std::string(c.down) + ":down", std::string(c.down) + ":up",
                       std::string(c.click) + ":click"};
    EXPECT_EQ(log, expected) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, Hits, ::testing::Values(
    HitCase{"empty screen", {50, 50}, "background", "background"},
    HitCase{"panel outside its button", {150, 150}, "panel", "panel"},
    HitCase{"icon without handler bubbles to its button", {250, 250}, "button", "button"},
    HitCase{"a later sibling covers the button", {380, 250}, "cover", "cover"},
    HitCase{"an image that is no raycast target is skipped", {250, 350}, "button", "button"},
    HitCase{"a group that does not block raycasts is skipped", {150, 520}, "background", "background"},
    HitCase{"the max edge is outside", {500, 300}, "background", "background"}));
// clang-format on

TEST_F(EventScene, ClickNeedsPressAndReleaseOnTheSameHandler) {
    Canvas& canvas = MakeCanvas();
    With<PressRecorder>(Box("a", Rt(canvas), 0, 0, 100, 100), log);
    With<PressRecorder>(Box("b", Rt(canvas), 100, 0, 200, 100), log);
    Pointer(true, {50, 50});
    // Slides from a to b while held. The release still goes to a, which took the press, and
    // neither gets a click.
    Pointer(true, {150, 50});
    Pointer(false, {150, 50});
    EXPECT_EQ(log, (Log{"a:down", "a:up"}));

    log.clear();
    // 40 px is beyond the 10 px at which a drag would start, but no drag handler is here to take
    // it, so the click survives.
    Pointer(true, {20, 50});
    Pointer(true, {60, 50});  // moves, but stays on it
    Pointer(false, {60, 50});
    EXPECT_EQ(log, (Log{"a:down", "a:up", "a:click"}));
}

TEST_F(EventScene, EnterAndExitFollowThePointer) {
    Canvas& canvas = MakeCanvas();
    Image& outer = Box("outer", Rt(canvas), 0, 0, 200, 200);
    With<HoverRecorder>(outer, log);
    With<HoverRecorder>(Box("inner", Rt(outer), 50, 50, 100, 100), log);
    // Not pressed: hovering alone has to produce these events.
    Pointer(false, {10, 10});
    Pointer(false, {60, 60});
    Pointer(false, {150, 150});
    Pointer(false, {500, 500});
    // Moving onto the inner box does not leave the outer one, because the inner is its child. So
    // outer is entered once and left once, at the very end.
    EXPECT_EQ(log, (Log{"outer:enter", "inner:enter", "inner:exit", "outer:exit"}));
}

// ---- blockers and groups ---------------------------------------------------------------------------

TEST_F(EventScene, AFullScreenImageOnAHigherCanvasBlocksButInvokeStillClicks) {
    Canvas& canvas = MakeCanvas();
    Image& image = Box("button", Rt(canvas), 100, 100, 300, 300);
    Button& button = With<Button>(image);
    int clicks = 0;
    Subscription sub = button.OnClick().Subscribe([&] { ++clicks; });

    // Sorted at 10, above the button's canvas, so the stretched image takes hits over the whole
    // screen.
    Canvas& top = MakeCanvas("top", 10);
    Image& blocker = Stretch("blocker", Rt(top)).GetGameObject().AddComponent<Image>();
    blocker.SetColor(Color::Clear());  // invisible, still a raycast target
    Tap({200, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_EQ(events.Raycast({200, 200}).gameObject.Get(), &blocker.GetGameObject());

    // Invoke clicks directly without a raycast, so the blocker has no say.
    button.Invoke();
    EXPECT_EQ(clicks, 1);

    blocker.GetGameObject().SetActive(false);
    Tap({200, 200});
    EXPECT_EQ(clicks, 2);

    // Sort order, not creation order, decides.
    blocker.GetGameObject().SetActive(true);
    // Still created later, but now sorted below the button's canvas.
    top.SetSortingOrder(-1);
    Tap({200, 200});
    EXPECT_EQ(clicks, 3);
}

// Separates the two switches of a group: interactable decides whether buttons react,
// blocksRaycasts decides whether they are hit at all.
TEST_F(EventScene, NonInteractableGroupIsHitButItsButtonsDoNotClick) {
    Canvas& canvas = MakeCanvas();
    With<PressRecorder>(Box("below", Rt(canvas), 0, 0, 400, 400), log);
    RectTransform& groupNode = Node("group", Rt(canvas));
    auto& group = groupNode.GetGameObject().AddComponent<CanvasGroup>();
    Image& image = Box("button", groupNode, 100, 100, 300, 300);
    Button& button = With<Button>(image);
    int clicks = 0;
    Subscription sub = button.OnClick().Subscribe([&] { ++clicks; });

    group.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Disabled);
    Tap({200, 200});
    // Unlike a blocker in front, a disabled group also stops Invoke.
    button.Invoke();
    EXPECT_EQ(clicks, 0);
    // The box below is a sibling of the group and not an ancestor, so the swallowed tap does not
    // bubble to it either.
    EXPECT_TRUE(log.empty()) << "the button still stops the tap";

    group.SetInteractable(true);
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);

    // Now the button is not hit, so the tap reaches the box below and the click count stays at 1.
    group.SetBlocksRaycasts(false);
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log, (Log{"below:down", "below:up", "below:click"}));
}

TEST_F(EventScene, NestedCanvasWithOverrideSortingDrawsAndHitsAboveItsParentsSiblings) {
    Canvas& back = MakeCanvas("back", 0);
    Canvas& front = MakeCanvas("front", 5);
    With<PressRecorder>(Box("front-panel", Rt(front), 0, 0, 500, 500), log);
    RectTransform& popupNode = Node("popup", Rt(back));
    auto& popup = popupNode.GetGameObject().AddComponent<Canvas>();
    With<PressRecorder>(Box("popup-button", popupNode, 100, 100, 200, 200), log);

    // Without override the nested canvas is drawn with its parent at order 0, below front at 5.
    Tap({150, 150});
    EXPECT_EQ(log.front(), "front-panel:down");

    log.clear();
    popup.SetOverrideSorting(true);
    // Has no effect on its own without the override above; 16 then beats the 5 of front.
    popup.SetSortingOrder(16);
    Tap({150, 150});
    EXPECT_EQ(log.front(), "popup-button:down");
    // Brings the draw order up to date before it is read. The list runs from bottom to top, so the
    // last canvas is the topmost.
    ui.UpdateCanvases();
    ASSERT_EQ(ui.CanvasesInDrawOrder().size(), 3u);
    EXPECT_EQ(ui.CanvasesInDrawOrder().back(), &popup);
}

// ---- drags ------------------------------------------------------------------------------------------

TEST_F(EventScene, DragBeginsAtTheThresholdAndCarriesPositionAndDelta) {
    Canvas& canvas = MakeCanvas();
    auto& drag = With<DragRecorder>(Box("item", Rt(canvas), 0, 0, 500, 500), log, "item");
    Pointer(true, {100, 100});
    Pointer(true, {109, 100});  // 9 px: still a tap
    EXPECT_TRUE(log.empty());
    // Distance is measured from the press and not from the last position: this step is 1 px, but
    // the total is 10, and the threshold itself already counts. Begin and the first drag come in
    // the same frame.
    Pointer(true, {110, 100});  // 10 px
    EXPECT_EQ(log, (Log{"item:begin", "item:drag"}));
    Pointer(true, {130, 90});
    // Released without moving, so only the end is added and no further drag.
    Pointer(false, {130, 90});
    EXPECT_EQ(log, (Log{"item:begin", "item:drag", "item:drag", "item:end"}));
    EXPECT_EQ(drag.positions[2], (Vector2{130, 90}));
    // The step since the previous position: (130 - 110, 90 - 100).
    EXPECT_EQ(drag.deltas[2], (Vector2{20, -10}));

    log.clear();
    events.SetDragThreshold(30);
    Pointer(true, {100, 100});
    // 25 px would have been a drag with the old threshold; 31 px passes the new one.
    Pointer(true, {125, 100});
    EXPECT_TRUE(log.empty());
    Pointer(true, {131, 100});
    EXPECT_EQ(log.front(), "item:begin");
    Pointer(false, {131, 100});
}

// The row has no drag handler, so the drag climbs to the list and stops there; outer never hears
// of it.
TEST_F(EventScene, DragBubblesToTheFirstHandlingAncestorAndReachesEveryHandlerOnIt) {
    Canvas& canvas = MakeCanvas();
    Image& outer = Box("outer", Rt(canvas), 0, 0, 600, 600);
    With<DragRecorder>(outer, log, "outer");
    Image& list = Box("list", Rt(outer), 0, 0, 500, 500);
    With<DragRecorder>(list, log, "scroll");
    With<DragRecorder>(list, log, "snap");  // a second component beside the first
    Box("row", Rt(list), 100, 100, 200, 200);
    Pointer(true, {150, 150});
    Pointer(true, {150, 200});
    Pointer(false, {150, 200});
    // Each phase goes to both components, in the order they were added, before the next phase
    // begins.
    EXPECT_EQ(log, (Log{"scroll:begin", "snap:begin", "scroll:drag", "snap:drag", "scroll:end", "snap:end"}));
}

TEST_F(EventScene, ADragCancelsTheClickAndReleasesThePressedButton) {
    Canvas& canvas = MakeCanvas();
    Image& list = Box("list", Rt(canvas), 0, 0, 500, 500);
    With<DragRecorder>(list, log, "list");
    Image& row = Box("row", Rt(list), 100, 100, 300, 300);
    With<PressRecorder>(row, log);
    Pointer(true, {150, 150});
    // 30 px starts the drag. The row gets its release at once, between the begin and the first
    // drag, so a pressed button does not stay down.
    Pointer(true, {150, 180});
    Pointer(true, {150, 150});  // back over the row
    Pointer(false, {150, 150});
    // Returning to the row and releasing there brings no click, since the drag has already
    // cancelled it.
    EXPECT_EQ(log, (Log{"row:down", "list:begin", "row:up", "list:drag", "list:drag", "list:end"}));
}

TEST_F(EventScene, DropGoesToTheObjectUnderTheDraggedItem) {
    Canvas& canvas = MakeCanvas();
    Image& slot = Box("slot", Rt(canvas), 400, 400, 600, 600);
    With<DropRecorder>(slot, log);
    Image& item = Box("item", Rt(canvas), 0, 0, 100, 100);  // drawn above the slot
    // DraggedItem switches this group's raycast blocking off and on, so it must be there first.
    item.GetGameObject().AddComponent<CanvasGroup>();
    auto& dragged = With<DraggedItem>(item);
    Pointer(true, {50, 50});
    Pointer(true, {300, 300});
    // The item now follows the pointer and covers (500, 500) itself; the slot is found only
    // because the item stopped catching hits.
    Pointer(true, {500, 500});
    Pointer(false, {500, 500});
    EXPECT_EQ(log, (Log{"slot:drop from item"}));
    EXPECT_EQ(dragged.droppedOn, &slot.GetGameObject());
    EXPECT_NEAR(item.GetTransform().Position().x, 500, 1e-3f);
}

// ---- the cut-out -----------------------------------------------------------------------------------

TEST_F(EventScene, TapsInsideTheCutoutHolePassThroughAndOthersAreStopped) {
    Canvas& canvas = MakeCanvas();
    Image& image = Box("button", Rt(canvas), 100, 100, 300, 300);
    Button& button = With<Button>(image);
    int clicks = 0;
    Subscription sub = button.OnClick().Subscribe([&] { ++clicks; });
    With<PressRecorder>(Box("other", Rt(canvas), 400, 100, 600, 300), log);

    Canvas& overlay = MakeCanvas("guide", 30);
    RectTransform& dimNode = Stretch("dim", Rt(overlay));
    auto& cutout = dimNode.GetGameObject().AddComponent<CutoutMask>();
    cutout.SetColor({0, 0, 0, 0.7f});
    RectTransform& hole = Node("hole", dimNode);
    // 220 px around the centre (200, 200) gives a hole from 90 to 310, 10 px wider than the button
    // on each side.
    hole.SetSizeDelta({220, 220});
    hole.SetPosition(image.GetTransform().Position() + Vector3{100, 100, 0});  // over the button's centre
    cutout.SetHole(&hole);

    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
    // Over the other box but outside the hole, so the dim layer takes the tap.
    Tap({500, 200});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(events.Raycast({500, 200}).gameObject.Get(), &dimNode.GetGameObject());

    // The dim quad is drawn only outside the hole (stencil), after the hole's shape.
    ui.UpdateCanvases();
    const UiDrawList& list = overlay.DrawList();
    // An assertion that ends the test, because the lines below index into the commands.
    ASSERT_EQ(list.commands.size(), 5u);
    EXPECT_EQ(list.commands[0].op, UiDrawOp::BeginMask);
    EXPECT_TRUE(list.commands[0].inverted);
    EXPECT_EQ(list.commands[1].vertexCount, 4u);
    // The hole's lower left corner, 200 - 110 = 90 on both axes.
    EXPECT_EQ(list.vertices[list.commands[1].firstVertex].position, (Vector2{90, 90}));
    EXPECT_EQ(list.commands[2].op, UiDrawOp::EndMaskShape);
    EXPECT_EQ(list.commands[3].op, UiDrawOp::Quads);
    EXPECT_EQ(list.commands[4].op, UiDrawOp::EndMask);

    // With the hole gone the button's centre is covered too, so the click count stays at 1.
    hole.GetGameObject().SetActive(false);  // no hole: a plain blocker
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventScene, EventTriggerEntriesAddedAtRunTimeFireUntilRemoved) {
    Canvas& canvas = MakeCanvas();
    Image& play = Box("play", Rt(canvas), 0, 0, 200, 200);
    auto& trigger = With<EventTrigger>(play);
    auto& entry = trigger.AddEntry(EventTriggerType::PointerDown);
    int downs = 0;
    // Subscribes after the entry was added, so the trigger has to look up its callbacks when the
    // event comes.
    Subscription sub = entry.callback.Subscribe([&](PointerEventData&) { ++downs; });
    Pointer(true, {100, 100});
    EXPECT_EQ(downs, 1) << "fires on the press, before the release";
    Pointer(false, {100, 100});
    EXPECT_TRUE(trigger.RemoveEntry(entry));
    // Removing an entry twice is harmless and reports that nothing was found.
    EXPECT_FALSE(trigger.RemoveEntry(entry));
    // The object is still pressed as before, but no entry is left to count it.
    Tap({100, 100});
    EXPECT_EQ(downs, 1);
}

}  // namespace
