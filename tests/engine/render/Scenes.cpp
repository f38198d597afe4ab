/*
 * Sets up small fixed scenes, each aimed at one part of the renderer: lit meshes, transparency, a
 * render texture, particles, world text and the 2D canvas. A scene function takes nothing and
 * returns nothing; it creates objects and settings on the current engine, so that engine must
 * exist first. Helpers for the camera, the sun, materials and placed meshes keep the scenes short,
 * and Scenes() hands the functions out in a table. Positions, colours and the particle seed are
 * constants, so a scene is laid out the same way each time.
 */
#include "tests/engine/render/Scenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"

#include <memory>

namespace rendertest {

using namespace engine;

namespace {

// The parse result is dereferenced unchecked, so pass only well-formed colour strings.
Color Hex(const char* hex) {
    return *Color::FromHex(hex);
}

// Tags the camera as the main one, so use it once per scene and build further cameras by hand, as
// the render texture scene does.
Camera& MakeCamera(Vector3 position, Vector3 lookAt, float fov = 60.0f) {
    GameObject& go = GameObject::Create("Main Camera");
    go.SetTag(Camera::kMainCameraTag);
    go.GetTransform().SetPosition(position);
    // Needs the position set above, because the direction is worked out from where the camera
    // stands.
    go.GetTransform().LookAt(lookAt);
    Camera& cam = go.AddComponent<Camera>();
    cam.SetFieldOfView(fov);
    return cam;
}

MeshRenderer& Place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                    Vector3 position, Vector3 euler = Vector3::Zero(), Vector3 scale = Vector3::One()) {
    GameObject& go = GameObject::Create(name);
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetEulerAngles(euler);
    go.GetTransform().SetLocalScale(scale);
    return go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// A light that acts by direction: only the rotation matters, so no position is set. A positive
// pitch tilts it downwards.
void Sun(Vector3 euler, float intensity = 1.0f) {
    GameObject& go = GameObject::Create("Sun");
    go.GetTransform().SetEulerAngles(euler);
    go.AddComponent<Light>().SetIntensity(intensity);
}

// The colour string doubles as the material's name, so each call makes a separate material, even
// for a colour already used.
std::shared_ptr<Material> Lit(const char* hex) {
    return Material::Create(ShaderKind::Lit, hex, Hex(hex));
}

void LitPrimitives() {
    auto sky = Material::Create(ShaderKind::Sky, "Sky");
    sky->SetColor("_TopColor", Hex("#2D6FD8"));
    sky->SetColor("_HorizonColor", Hex("#CFE6FA"));
    sky->SetColor("_BottomColor", Hex("#6B7A8C"));
    RenderSettings::SetSkybox(sky);
    // Dims the ambient taken from the sky, which leaves the sun to shape the surfaces.
    RenderSettings::SetAmbientIntensity(0.55f);
    Sun({50, -30, 0});
    MakeCamera({0, 2.8f, -5.6f}, {0, 0.7f, 0.6f});
    Place("Ground", Primitives::Plane(12, 12), Lit("#6FAF5A"), {0, 0, 0});
    Place("Box", Primitives::Box(), Lit("#C8553D"), {-2.2f, 0.5f, 0}, {0, 30, 0});
    Place("Sphere", Primitives::Sphere(), Lit("#3A7BFF"), {-0.8f, 0.5f, 1.2f});
    // The y of 0.6 is half the height of 1.2, which rests a centred shape on the ground at y = 0.
    Place("Cylinder", Primitives::Cylinder(0.4f, 1.2f), Lit("#FFD23F"), {0.6f, 0.6f, 0});
    Place("Cone", Primitives::Cone(0.5f, 1.2f), Lit("#FF8A3D"), {2.0f, 0.6f, 0.6f});
    Place("Capsule", Primitives::Capsule(0.3f, 1.4f), Lit("#7C3AED"), {0.2f, 0.7f, 2.2f}, {0, 0, 70});
    // A composed aircraft: one mesh, a colour per part.
    MeshBuilder plane;
    // The quarter turn about x lays the body along z. At length 1.6 it ends at z = 0.8, where the
    // nose cone begins: 0.4 long and centred on z = 1.0.
    plane.Add(*Primitives::Cylinder(0.18f, 1.6f), {0, 0, 0}, Quaternion::Euler(90, 0, 0), Vector3::One(),
              Hex("#F2F4F7"));
    plane.Add(*Primitives::Box({2.0f, 0.06f, 0.45f}), {0, 0, 0.1f}, Quaternion::Identity(), Vector3::One(),
              Hex("#5AB0FF"));
    plane.Add(*Primitives::Cone(0.18f, 0.4f), {0, 0, 1.0f}, Quaternion::Euler(90, 0, 0), Vector3::One(),
              Hex("#FF8A3D"));
    // A white material leaves the part colours untinted.
    Place("Aircraft", plane.Build("Aircraft"), Lit("#FFFFFF"), {1.2f, 2.1f, 1.0f}, {-15, -35, 10});
}

void TransparentOverOpaque() {
    Sun({40, 20, 0});
    // Setting a colour also switches the ambient mode to Flat, so no sky is needed.
    RenderSettings::SetAmbientLight(Color(0.35f, 0.35f, 0.4f));
    Camera& cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Hex("#1E2A44"));
    Place("Red", Primitives::Box(), Lit("#E23B3B"), {-0.8f, 0.3f, 1.0f}, {15, 35, 0}, {1.6f, 1.6f, 1.6f});
    Place("White", Primitives::Box(), Lit("#F5F5F5"), {1.3f, -0.7f, 1.5f}, {0, 20, 0}, {1.2f, 1.2f, 1.2f});
    // The far pane is lit and covers both boxes; the near one is unlit and overlaps the far one,
    // the red box and the background. Created near first: drawing order must come from depth.
    auto blue = Material::Create(ShaderKind::Unlit, "Pane blue", Color(0.24f, 0.48f, 1.0f, 0.5f));
    // Set by hand because the pane is of the Unlit kind; the green one gets its blending from the
    // Transparent kind.
    blue->SetBlendMode(BlendMode::Alpha);
    blue->SetCull(CullMode::Off);
    auto green = Material::Create(ShaderKind::Transparent, "Pane green", Color(0.29f, 0.87f, 0.5f, 0.45f));
    green->SetCull(CullMode::Off);
    // From the camera at z = -5 this pane is 4 away in depth and the far one 5.2, so the far pane
    // has to be drawn first although it is created second.
    Place("Near pane", Primitives::Quad(1.4f, 1.4f), blue, {-1.0f, -0.8f, -1.0f});
    Place("Far pane", Primitives::Quad(2.6f, 1.2f), green, {0.6f, 0.1f, 0.2f});
}

void RenderTextureOnQuad() {
    constexpr int kStageLayer = 8;
    // Shared by the stage camera, which draws into it, and the screen quad's material, which
    // samples it. Texture cameras draw before screen cameras, so the quad shows this frame's
    // image.
    auto target = std::make_shared<RenderTexture>(64, 64, 24);
    // The stage: a camera that sees only its layer and draws into the texture.
    GameObject& stageCam = GameObject::Create("Stage camera");
    // The stage lies 1000 units to the side, and the layer masks separate it from the main view as
    // well.
    stageCam.GetTransform().SetPosition({-1000, 0, -3});
    Camera& rtCam = stageCam.AddComponent<Camera>();
    rtCam.SetClearFlags(CameraClearFlags::SolidColor);
    rtCam.SetBackgroundColor(Hex("#FFD23F"));
    rtCam.SetCullingMask(1u << kStageLayer);
    rtCam.SetTargetTexture(target);
    rtCam.SetFieldOfView(40);
    Sun({30, 40, 0});
    MeshRenderer& model = Place("Model", Primitives::Box(), Lit("#3FBF6A"), {-1000, 0, 0}, {25, 35, 0});
    model.GetGameObject().SetLayer(kStageLayer);
    // The screen: a quad showing the texture, and a cube on the stage layer it must not see.
    Camera& main = MakeCamera({0, 0, -3}, {0, 0, 0});
    main.SetClearFlags(CameraClearFlags::SolidColor);
    main.SetBackgroundColor(Hex("#1E2A44"));
    main.SetCullingMask(~(1u << kStageLayer));
    auto shown = Material::Create(ShaderKind::Unlit, "Shows target");
    // The material is unlit, so the sun, which lights the model, does not shade the texture a
    // second time.
    shown->SetMainTexture(target);
    Place("Screen quad", Primitives::Quad(2, 2), shown, {0, 0, 0}, {0, 0, 10});
    MeshRenderer& hidden =
        Place("Hidden", Primitives::Box(), Lit("#E23B3B"), {0, 0, -1}, {0, 0, 0}, {0.4f, 0.4f, 0.4f});
    // At z = -1 this cube stands between the main camera and the quad, so a mask that failed would
    // put a red box in the middle of the image.
    hidden.GetGameObject().SetLayer(kStageLayer);
}

void Particles() {
    Camera& cam = MakeCamera({0, 1.5f, -6}, {0, 1.5f, 0});
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Hex("#101820"));
    // Created inactive so that the system does not start before its seed and modules are set. The
    // SetActive at the end starts it.
    GameObject& go = GameObject::Create("Sparks", nullptr, false);
    go.GetTransform().SetEulerAngles({-90, 0, 0});  // the cone points up
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    // The automatic seed has to be off, or the fixed one below would not make the particles
    // repeatable.
    ps.SetUseAutoRandomSeed(false);
    ps.SetRandomSeed(1234);
    auto& main = ps.Main();
    main.startLifetime = MinMaxCurve(1.0f, 1.6f);
    main.startSpeed = MinMaxCurve(3.0f, 5.0f);
    main.startSize = MinMaxCurve(0.3f, 0.6f);
    main.startColor = MinMaxGradient(Hex("#FFD23F"), Hex("#FF6B3D"));
    main.gravityModifier = 0.4f;
    main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps.Emission().rateOverTime = 30.0f;
    ps.Emission().bursts.push_back({0.0f, 25, 25, 1, 0.0f});
    ps.Shape().shape = ParticleSystemShapeType::Cone;
    ps.Shape().angle = 20;
    ps.Shape().radius = 0.2f;
    ps.SizeOverLifetime().enabled = true;
    // Shrinks each particle to 30 percent over its life: one that starts at 0.5 ends at 0.15.
    ps.SizeOverLifetime().size = AnimationCurve::Linear(0, 1, 1, 0.3f);
    ps.ColorOverLifetime().enabled = true;
    Gradient fade;
    // The colour stays white, so the start colour shows through. Alpha holds at 1 for 60 percent
    // of the life and then falls to 0, passing 0.5 at 80 percent.
    fade.SetKeys({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {1, 0.6f}, {0, 1}});
    ps.ColorOverLifetime().color = fade;
    go.SetActive(true);
}

void WorldText() {
    Camera& cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Hex("#2D9CDB"));
    GameObject& label = GameObject::Create("Label");
    label.GetTransform().SetPosition({0, 0.6f, 0});
    TextMesh& text = label.AddComponent<TextMesh>();
    text.SetText("+12");
    text.SetCharacterSize(1.4f);
    text.SetColor(Hex("#4ADE80"));
    text.SetOutline(Hex("#1B1B1B"), 0.25f);
    GameObject& name = GameObject::Create("Name");
    name.GetTransform().SetPosition({0, -0.8f, 0});
    TextMesh& small = name.AddComponent<TextMesh>();
    // The line break exercises text of more than one line, while colour and outline stay at their
    // defaults, unlike the first label.
    small.SetText("Damage\nLv 3");
    small.SetCharacterSize(0.55f);
}

// Draws through the canvas after the cameras.
class CanvasDemo final : public Component, private IRenderOverlay {
private:
    // The render system is given a plain pointer to this component, so OnDisable has to take it
    // back before the component goes away.
    void OnEnable() override { RenderSystem::Current().AddOverlay(this, 0); }
    void OnDisable() override { RenderSystem::Current().RemoveOverlay(this); }
    void OnRenderOverlay(Canvas2D& c) override {
        const Color panel = Hex("#1E2A44"), edge = Hex("#2F3F63");
        c.DrawQuad(Rect(4, 4, 120, 120), edge);
        // Drawn over the slightly larger quad, leaving a border 4 units wide. Later quads cover
        // earlier ones, so the order of calls matters throughout.
        c.DrawQuad(Rect(8, 8, 112, 112), panel);
        // A gradient quad from four coloured corners.
        const Vertex2D corners[4] = {{{12, 76}, {0, 0}, Hex("#FF6B3D").ToRGBA8()},
                                     {{12, 116}, {0, 1}, Hex("#FFD23F").ToRGBA8()},
                                     {{60, 116}, {1, 1}, Hex("#4ADE80").ToRGBA8()},
                                     {{60, 76}, {1, 0}, Hex("#3DD6FF").ToRGBA8()}};
        c.DrawQuad(corners);
        // A scissor cuts the right half of this bar off.
        c.PushScissor(Rect(68, 70, 24, 60));
        // The bar spans x from 68 to 116 and the scissor 68 to 92, so 24 of its 48 units remain.
        c.DrawQuad(Rect(68, 100, 48, 12), Hex("#FFB020"));
        // Must come before the next quad, which reaches x = 114 and would be cut as well.
        c.PopScissor();
        // A half-transparent quad over the bar's cut end.
        c.DrawQuad(Rect(84, 80, 30, 30), Color(1, 1, 1, 0.5f));
        // A dark veil with a round-ish hole (an inverted mask of two crossing quads).
        c.BeginMask(true);
        c.DrawQuad(Rect(28, 20, 20, 44), Color::White());
        c.DrawQuad(Rect(16, 32, 44, 20), Color::White());
        // Quads up to here only shape the mask. Those from here to EndMask are the content it
        // clips.
        c.EndMaskShape();
        // With the inverted mask the veil covers its square except where the two quads lie, so the
        // panel stays bright in the cross.
        c.DrawQuad(Rect(8, 8, 64, 64), Color(0, 0, 0, 0.7f));
        c.EndMask();
        // A normal mask: only the part of the text inside the square shows.
        c.BeginMask(false);
        c.DrawQuad(Rect(76, 12, 40, 40), Color::White());
        c.EndMaskShape();
        // The bar runs from x = 70 to 130 and the mask from 76 to 116, so 40 of its 60 units show.
        c.DrawQuad(Rect(70, 30, 60, 10), Hex("#F87171"));
        c.EndMask();
        // With no default font the text is skipped and the rest is still drawn.
        if (const auto& font = Font::Default()) {
            c.DrawText(*font, "Lv 7", {76, 56}, 18, Color::White(), Color::Black(), 0.3f);
        }
    }
};

void CanvasDrawing() {
    Camera& cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor(Hex("#7C3AED"));
    // Adding the component enables it, and OnEnable then registers the overlay, so nothing else
    // has to refer to it.
    GameObject::Create("Canvas").AddComponent<CanvasDemo>();
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SceneCase>& Scenes() {
    static const std::vector<SceneCase> scenes = {
        {"lit_primitives", &LitPrimitives, 1},
        {"transparent_over_opaque", &TransparentOverOpaque, 1},
        {"render_texture_quad", &RenderTextureOnQuad, 1},
        {"particles_seeded", &Particles, 30},
        {"world_text", &WorldText, 1},
        {"canvas_2d", &CanvasDrawing, 1},
    };
    return scenes;
}

}  // namespace rendertest
