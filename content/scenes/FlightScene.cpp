/*
 * Builds the flight's cameras, touch controls, aircraft spawner, camera rig and, on request, the
 * player, as well as a simple track for scenes without a level. AddFlight creates the parts before
 * the components that take pointers to them, and returns the three that the scene builders pass on
 * to their installers. The player manager is created last because it relies on the rest. The track
 * is independent of the flight objects but takes its length from the same forward speed.
 */
#include "content/scenes/FlightScene.h"

#include "content/prefabs/SortOrders.h"
#include "content/prefabs/UiBuild.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Sprite.h"
#include "game/Scripts/Constants/LayerNames.h"
#include "game/Scripts/Game/AircraftSystem/AircraftSpawner.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/InputHandler.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/ShootInput.h"
#include "game/Scripts/Game/AircraftSystem/InputControls/SkillInput.h"
#include "game/Scripts/Game/Cameras/CameraMover.h"
#include "game/Scripts/Game/Cameras/CameraShaker.h"
#include "game/Scripts/Game/Cameras/CameraStart.h"
#include "game/Scripts/Game/Cameras/FollowingCamera.h"
#include "game/Scripts/Game/PlayerSystem/Player.h"
#include "game/Scripts/Game/PlayerSystem/PlayerController.h"
#include "game/Scripts/Game/PlayerSystem/PlayerManager.h"
#include "game/Scripts/Game/WeaponSystem/WeaponController.h"
#include "game/Scripts/Services/Input/RunnerJoystick.h"

#include <cmath>
#include <memory>
#include <vector>

namespace content {

namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// The chase pose: behind and above, looking down a little.
constexpr Vector3 kFollowOffset{0, 9, -22};
// Pitch in degrees. From 9 up and 22 back, an 18 degree slope drops about 7.1 by the target, so
// the view's centre passes some 1.9 above it.
constexpr Vector3 kFollowAngles{18, 0, 0};
// The finish framing: further back and higher, so that the whole finish wall ahead is in view.
constexpr Vector3 kFinishOffset{0, 12, -36};
// The flatter pitch raises the view: over 36 units, 10 degrees drop about 6.3 from a height of 12,
// so the centre passes some 5.7 above the target.
constexpr Vector3 kFinishAngles{10, 0, 0};
constexpr float kFieldOfView = 58.0f;
// The start camera frames the standing aircraft from its right rear.
constexpr Vector3 kStartOffset{8, 3, -14};
constexpr float kStartFieldOfView = 40.0f;

// 14 * 180 = 2520 units. Changing the forward speed therefore also resizes the sea and changes the
// number of pylons.
constexpr float kTrackLength = kForwardSpeed * 180.0f;  // three minutes of flight
constexpr float kPylonSpacing = 40.0f;
constexpr float kPylonX = 11.0f;
constexpr float kSeaY = -8.0f;

// A soft-edged disc for the joystick's base and knob.
engine::ui::SpritePtr Disc() {
    // Drawn pixel by pixel on the first call, then shared by the joystick and the buttons.
    static const engine::ui::SpritePtr sprite = [] {
        constexpr int kSize = 64;
        std::vector<engine::Color32> pixels(kSize * kSize);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // Samples the pixel's centre and maps it to -1..1, so that the disc is symmetric:
                // x = 0 gives about -0.98 and x = 63 about 0.98.
                const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                // The distance inside the rim, in pixels, since the radius of 1 spans 32 of them.
                // Alpha climbs from 0 to 1 across the outermost pixel, which smooths the edge. The
                // clamp gives the corners, which lie outside the disc, zero and keeps the later
                // cast to a byte in range.
                const float edge =
                    std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * kSize * 0.5f, 0.0f, 1.0f);
                // White pixels with the shape held in alpha leave the colour to the image that
                // uses the sprite.
                pixels[static_cast<size_t>(y * kSize + x)] = {255, 255, 255,
                                                              static_cast<uint8_t>(edge * 255.0f)};
            }
        }
        auto disc = std::make_shared<engine::ui::Sprite>();
        disc->texture = engine::Texture2D::FromPixels(kSize, kSize, pixels.data());
        return engine::ui::SpritePtr(disc);
    }();
    return sprite;
}

// Holds the settings that both flight cameras share. Pose and tag are left to the caller.
engine::Camera& AddCamera(engine::BuildContext& ctx, const char* name, float fieldOfView) {
    engine::GameObject& go = ctx.Create(name);
    auto& camera = ctx.Add<engine::Camera>(go);
    camera.SetClearFlags(engine::CameraClearFlags::Skybox);  // the mission's sky
    camera.SetFieldOfView(fieldOfView);
    // The object renderer's models stand on the stage layer, which only the stage cameras see.
    camera.SetCullingMask(~(1u << kStageLayer));
    return camera;
}

// The joystick over the bottom 40% of the screen, and the shoot and skill buttons (placed
// inactive: nothing in the flight uses them yet).
fendrel::InputHandler& AddControls(engine::BuildContext& ctx) {
    // The input handler on the root gets pointers to the joystick and the buttons' input
    // components, so it is filled in last.
    engine::GameObject& root = ctx.Create("GameplayControls");
    engine::ui::Canvas& canvas = ui::ScreenCanvas(ctx, root.GetTransform(), kGameplayControlsSortingOrder);
    engine::Transform& top = canvas.GetTransform();

    engine::ui::RectTransform& area = ui::Node(ctx, "TouchArea", top, {0, 0}, {1, 0.4f});
    // Comes to 432 canvas units; the knob, at 0.42 of that, is about 181 across.
    constexpr float kBase = 2.0f * 0.2f * 1080.0f;  // twice the range
    engine::ui::RectTransform& base =
        ui::Node(ctx, "Base", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kBase, kBase});
    ui::AddImage(ctx, base, ui::Hex("#FFFFFF66")).SetSprite(Disc());
    auto& group = ctx.Add<engine::ui::CanvasGroup>(base.GetGameObject());
    group.SetAlpha(0.0f);  // invisible until a finger is down
    // Touches pass through the base and its knob to the touch area beneath, where the joystick
    // component sits.
    group.SetBlocksRaycasts(false);
    engine::ui::RectTransform& knob =
        ui::Node(ctx, "Knob", base, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kBase * 0.42f, kBase * 0.42f});
    ui::AddImage(ctx, knob, ui::Hex("#FFFFFF")).SetSprite(Disc());

    auto& joystick = ctx.Add<fendrel::RunnerJoystick>(area.GetGameObject());
    joystick.SetBackground(&group);
    joystick.SetTouchArea(&area);

    engine::ui::RectTransform& shoot =
        ui::Node(ctx, "ShootButton", top, {1, 0}, {1, 0}, {-160, 520}, {200, 200});
    ui::AddImage(ctx, shoot, ui::Hex("#D7263D"), true).SetSprite(Disc());
    auto& shootInput = ctx.Add<fendrel::ShootInput>(shoot.GetGameObject());
    ctx.SetActive(shoot.GetGameObject(), false);
    fendrel::SkillInput* skills[3] = {};
    const char* names[3] = {"MainSkillButton", "PlaneSkillButton", "SecondarySkillButton"};
    for (int i = 0; i < 3; ++i) {
        // Stacked upwards from the bottom left corner at y = 520, 710 and 900. With a height of
        // 160 and a step of 190, 30 units stay free between them.
        engine::ui::RectTransform& button = ui::Node(
            ctx, names[i], top, {0, 0}, {0, 0}, {140, 520.0f + 190.0f * static_cast<float>(i)}, {160, 160});
        ui::AddImage(ctx, button, ui::Hex("#3A7BFF"), true).SetSprite(Disc());
        skills[i] = &ctx.Add<fendrel::SkillInput>(button.GetGameObject());
        ctx.SetActive(button.GetGameObject(), false);
    }

    auto& handler = ctx.Add<fendrel::InputHandler>(root);
    handler.SetJoystick(&joystick);
    handler.SetShootInput(&shootInput);
    // The order follows `names`: main, plane, secondary. Reordering that array would swap the
    // skills behind the buttons.
    handler.SetSkillInputs(skills[0], skills[1], skills[2]);
    return handler;
}

}  // namespace

// The cameras, controls, spawner and rig are built in both modes, so the returned pointers are set
// whether or not there is a player.
FlightParts AddFlight(engine::BuildContext& ctx, bool withPlayer) {
    FlightParts parts;

    engine::Camera& main = AddCamera(ctx, "Main Camera", kFieldOfView);
    engine::GameObject& mainObject = main.GetGameObject();
    // The start camera goes without this tag, so a lookup by tag finds this one.
    mainObject.SetTag(engine::Camera::kMainCameraTag);
    // Starts in the same pose that the mover is given below as its follow pose, so there is no
    // jump to it at the beginning.
    mainObject.GetTransform().SetPositionAndRotation(kFollowOffset, Quaternion::Euler(kFollowAngles));
    // The mover eases the camera once per physics step; rendered frames see it between steps.
    ctx.Add<engine::Rigidbody>(mainObject).SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    auto& mover = ctx.Add<fendrel::CameraMover>(mainObject);
    mover.SetCamera(&main);
    mover.SetFollowPose(kFollowOffset, kFollowAngles);
    mover.SetFinishPose(kFinishOffset, kFinishAngles);
    auto& shaker = ctx.Add<fendrel::CameraShaker>(mainObject);
    shaker.SetCameraTransform(&mainObject.GetTransform());

    engine::Camera& startCamera = AddCamera(ctx, "Start Camera", kStartFieldOfView);
    // Aims at a point 0.4 above the origin: the direction is target minus position, (-8, -2.6,
    // 14).
    startCamera.GetTransform().SetPositionAndRotation(
        kStartOffset, Quaternion::LookRotation(Vector3(0, 0.4f, 0) - kStartOffset));
    auto& start = ctx.Add<fendrel::CameraStart>(startCamera.GetGameObject());
    start.SetCamera(&startCamera);
    start.SetCurve(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));

    parts.inputHandler = &AddControls(ctx);
    parts.aircraftSpawner = &ctx.Add<fendrel::AircraftSpawner>(ctx.Create("AircraftSpawner"));

    // With a player, the rig component shares the player's object and so moves with it. Without
    // one it gets an object of its own, and the early return below leaves out the body, weapons
    // and manager.
    engine::GameObject& rigObject = ctx.Create(withPlayer ? "Player" : "CameraRig");
    auto& rig = ctx.Add<fendrel::FollowingCamera>(rigObject);
    rig.SetParts(&main, &mover, &start, &shaker);
    parts.followingCamera = &rig;
    if (!withPlayer) {
        return parts;
    }

    rigObject.SetLayer(fendrel::LayerNames::PlayerLayer);
    auto& body = ctx.Add<engine::Rigidbody>(rigObject);
    // The body moves in physics steps; interpolation smooths what is drawn between them, in line
    // with the camera's own body.
    body.SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    auto& trigger = ctx.Add<engine::SphereCollider>(rigObject);
    trigger.SetRadius(1.5f);
    // A trigger reports overlaps without pushing either object away.
    trigger.SetIsTrigger(true);
    auto& controller = ctx.Add<fendrel::PlayerController>(rigObject);
    controller.SetRigidbody(&body);
    controller.SetSpeeds(kForwardSpeed, kSidewaysSpeed);
    // Keeps the player within 8.5 units of the centre line on either side.
    controller.SetConstrainMovement(true, kXLimit);
    auto& weapons = ctx.Add<fendrel::WeaponController>(rigObject);
    auto& player = ctx.Add<fendrel::Player>(rigObject);
    player.SetParts(&controller, &weapons);

    // Last: its creation step wires everything above, which must exist and be injected by then.
    auto& manager = ctx.Add<fendrel::PlayerManager>(ctx.Create("PlayerManager"));
    manager.SetPlayer(&player);
    return parts;
}

void AddSun(engine::BuildContext& ctx, engine::Transform* parent) {
    engine::GameObject& sun = ctx.Create("Sun", parent);
    sun.GetTransform().SetRotation(Quaternion::Euler(50, -30, 0));
    ctx.Add<engine::Light>(sun);
}

// Brings its own sun, so a scene that calls this shouldn't call AddSun as well, or it would be lit
// twice.
void AddStandInTrack(engine::BuildContext& ctx) {
    engine::GameObject& track = ctx.Create("StandInTrack");
    AddSun(ctx, &track.GetTransform());

    engine::GameObject& sea = ctx.Create("Sea", &track.GetTransform());
    // The plane is 2920 long and centred at z = 1160, so it runs from -300 to 2620: open water
    // behind the start and 100 units past the last pylon.
    sea.GetTransform().SetPosition(Vector3(0, kSeaY, kTrackLength * 0.5f - 100.0f));
    ctx.Add<engine::MeshRenderer>(
        sea, engine::Primitives::Plane(400.0f, kTrackLength + 400.0f),
        engine::Material::Create(engine::ShaderKind::Lit, "sea", ui::Hex("#2D9CDB")));

    // Posts and caps are merged into one mesh with their colours in it, so a single renderer with
    // one white material draws the lot.
    engine::MeshBuilder pylons;
    const auto pylon = engine::Primitives::Cylinder(0.6f, 14.0f, 12);
    const auto cap = engine::Primitives::Box(Vector3(1.6f, 0.6f, 1.6f));
    const engine::Color accent = ui::Hex("#FF8A3D");
    const engine::Color white = ui::Hex("#F2F4F7");
    // Both ends are included: z = 0 to 2520 in steps of 40 gives 64 rows, or 128 pylons.
    for (float z = 0.0f; z <= kTrackLength; z += kPylonSpacing) {
        for (float side : {-1.0f, 1.0f}) {
            // A post is placed by its centre: 14 high and centred 7 above the sea, it runs from y
            // = -8 to 6. The cap, 0.6 high and centred at 6.3, rests on top of it.
            pylons.Add(*pylon, Vector3(side * kPylonX, kSeaY + 7.0f, z), Quaternion::Identity(),
                       Vector3::One(), white);
            pylons.Add(*cap, Vector3(side * kPylonX, kSeaY + 14.3f, z), Quaternion::Identity(),
                       Vector3::One(), accent);
        }
    }
    engine::GameObject& posts = ctx.Create("Pylons", &track.GetTransform());
    ctx.Add<engine::MeshRenderer>(
        posts, pylons.Build("pylons"),
        engine::Material::Create(engine::ShaderKind::Lit, "pylons", engine::Color::White()));
}

}  // namespace content
