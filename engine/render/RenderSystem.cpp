/*
 * Turns the registered cameras, lights and renderers into backend calls, and pools temporary
 * render targets. For each camera, renderers that pass the layer mask and frustum test call back
 * through Collect into AddMesh and AddDynamic, which fill _items; sorted lists of indices into it
 * then go to ExecuteItems. Those buffers are shared by the camera passes and refilled for each, so
 * pointers into them do not outlast a pass. Renderers, cameras and lights are raw, non-owning
 * pointers that must be unregistered before they die. Screen overlays, screenshots, the end of the
 * backend frame and the ageing of the pool follow the cameras, in that order.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/gl/GlBackend.h"

#include <algorithm>

namespace engine {

namespace {

// A free target outlives 120 EndFrame calls and is dropped on the 121st, since the test is
// strictly greater.
constexpr int kTemporaryIdleFrames = 120;

// A point x lies on the inner side when Dot(n, x) + d >= 0.
struct Plane {
    Vector3 n;
    float d;
};

// The six planes of the view volume, from the rows of the view-projection matrix, normals inward.
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
    // A point is inside when -w <= x, y, z <= w in clip space. The left bound x >= -w becomes
    // Dot(r3 + r0, p) >= 0, and the other five bounds follow the same pattern.
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    const Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        const Vector3 n = p[i].ToVector3();
        const float len = n.Magnitude();
        // Dividing by the length turns d into a true distance. A zero normal is kept as it is to
        // avoid dividing by zero; Visible then just tests d < 0.
        out[i] = len > 0.0f ? Plane{n / len, p[i].w / len} : Plane{n, p[i].w};
    }
}

// Conservative test: a box is rejected when it lies wholly behind one plane. A large box near a
// corner of the volume can pass while outside it, which costs a draw but loses nothing on screen.
bool Visible(const Plane planes[6], const BoundingBox& b) {
    for (int i = 0; i < 6; ++i) {
        const Plane& p = planes[i];
        // The box's half-size measured along the plane normal. With extents (1, 2, 3) and normal
        // (0, 0, 1) it is 3, so a centre 2.9 behind the plane is kept and one 3.1 behind is
        // culled.
        const float r = Mathf::Abs(p.n.x) * b.extents.x + Mathf::Abs(p.n.y) * b.extents.y +
                        Mathf::Abs(p.n.z) * b.extents.z;
        if (Vector3::Dot(p.n, b.center) + p.d < -r) {
            return false;
        }
    }
    return true;
}

}  // namespace

// ---- TemporaryRenderTextures -----------------------------------------------------------------

std::shared_ptr<RenderTexture> TemporaryRenderTextures::Get(int width, int height, int depthBits,
                                                            TextureFormat format) {
    // Any positive depth request becomes 24 bits, so requests for 16 and 24 share pooled targets.
    // The match below must compare against this rounded value.
    const int depth = depthBits > 0 ? 24 : 0;
    for (Entry& e : _entries) {
        const RenderTexture& t = *e.texture;
        if (!e.inUse && t.Width() == width && t.Height() == height && t.DepthBits() == depth &&
            t.Format() == format) {
            // A reused target is handed out without being cleared here, so the caller must not
            // count on its contents.
            e.inUse = true;
            e.idleFrames = 0;
            return e.texture;
        }
    }
    // The pool keeps its own reference, so a target stays alive after the caller drops its
    // pointer. Until it is released it counts as in use and does not age.
    _entries.push_back({std::make_shared<RenderTexture>(width, height, depth, format), true, 0});
    _entries.back().texture->SetName("Temporary");
    return _entries.back().texture;
}

// Finds the entry by pointer identity and just marks it free; the texture stays pooled for the
// next matching Get. A second release warns and changes nothing, and a null pointer ends at the
// last warning because no entry holds null.
void TemporaryRenderTextures::Release(const std::shared_ptr<RenderTexture>& texture) {
    for (Entry& e : _entries) {
        if (e.texture == texture) {
            if (!e.inUse) {
                Log::Warning("RenderTexture::ReleaseTemporary: the texture was already released");
            }
            e.inUse = false;
            return;
        }
    }
    Log::Warning("RenderTexture::ReleaseTemporary: the texture did not come from GetTemporary");
}

void TemporaryRenderTextures::EndFrame() {
    for (size_t i = 0; i < _entries.size();) {
        Entry& e = _entries[i];
        // The short circuit keeps targets in use from ageing; Get resets the count when it hands
        // one out.
        if (!e.inUse && ++e.idleFrames > kTemporaryIdleFrames) {
            // Erasing moves the next entry into slot i, so i must not advance on this path.
            _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

size_t TemporaryRenderTextures::InUseCount() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.inUse; }));
}

// ---- RenderSystem ----------------------------------------------------------------------------

RenderSystem::RenderSystem(Engine& engine)
    : _engine(engine), _backend(std::make_unique<NullBackend>()), _canvas(std::make_unique<Canvas2D>(*this)) {
    _renderers.reserve(1024);
    _cameras.reserve(16);
    _cameraOrder.reserve(16);
    _lights.reserve(8);
    _overlays.reserve(16);
    _items.reserve(1024);
    _opaque.reserve(1024);
    _transparent.reserve(256);
    _batch.reserve(1024);
    _dynamicVertices.reserve(16384);
    _dynamicIndices.reserve(24576);
    _screenshots.reserve(4);
    // Registration is what makes the engine call OnPhase; the destructor has to undo it.
    _engine.RegisterSystem(EnginePhase::Render, this);
}

RenderSystem::~RenderSystem() {
    _engine.UnregisterSystem(this);
    // Components may outlive the system, so their back-pointers are cleared, and slot -1 marks a
    // renderer as unregistered.
    for (Renderer* r : _renderers) {
        r->_system = nullptr;
        r->_slot = -1;
    }
    for (Camera* c : _cameras) {
        c->_system = nullptr;
    }
    for (Light* l : _lights) {
        l->_system = nullptr;
    }
}

RenderSystem& RenderSystem::Current() {
    return Engine::Current().Service<RenderSystem>();
}

bool RenderSystem::UseGl(void* (*loader)(const char*), const char* shaderHeader, std::string& error) {
    std::unique_ptr<GlBackend> gl = GlBackend::Create(loader, shaderHeader, error);
    if (!gl) {
        Log::Error("The GL renderer could not start: {}", error);
        return false;
    }
    _backend = std::move(gl);
    return true;
}

void RenderSystem::UseNull() {
    // Assigning destroys the previous backend on the spot, so a GL backend is torn down inside
    // this call.
    _backend = std::make_unique<NullBackend>();
}

void RenderSystem::UseBackend(std::unique_ptr<RenderBackend> backend) {
    // Null is ignored because the rest of the class uses _backend without checking it.
    if (backend) {
        _backend = std::move(backend);
    }
}

bool RenderSystem::HasPixels() const {
    return _backend->HasPixels();
}

void RenderSystem::SetScreenSize(int width, int height) {
    // Zero or negative sizes become 1, which keeps the screen viewport and the buffer in
    // ReadScreen from being empty.
    _screenWidth = std::max(width, 1);
    _screenHeight = std::max(height, 1);
}

void RenderSystem::OnPhase(EnginePhase phase) {
    // The enabled flag is tested here and not in RenderFrame, so a direct call to RenderFrame
    // draws even while the system is disabled.
    if (phase == EnginePhase::Render && _enabled) {
        RenderFrame();
    }
}

// ---- registration ----------------------------------------------------------------------------

void RenderSystem::Register(Renderer& r) {
    if (r._slot >= 0) {
        return;
    }
    // Zero means no number yet, which is why _nextOrder starts at 1. The number survives
    // Unregister, so a renderer switched off and on keeps its place when draws tie.
    if (r._order == 0) {
        r._order = _nextOrder++;
    }
    r._slot = static_cast<int32_t>(_renderers.size());
    _renderers.push_back(&r);
}

void RenderSystem::Unregister(Renderer& r) {
    if (r._slot < 0) {
        return;
    }
    // Constant-time removal: the last renderer moves into the freed slot. Removing A from [A, B,
    // C] gives [C, B], with C now at slot 0. If r is itself the last, these writes change nothing,
    // and its slot must be set to -1 after them. The list is therefore not in registration order,
    // so sorting uses _order.
    Renderer* last = _renderers.back();
    _renderers[static_cast<size_t>(r._slot)] = last;
    last->_slot = r._slot;
    _renderers.pop_back();
    r._slot = -1;
}

void RenderSystem::Register(Camera& c) {
    if (std::find(_cameras.begin(), _cameras.end(), &c) == _cameras.end()) {
        _cameras.push_back(&c);
    }
}

void RenderSystem::Unregister(Camera& c) {
    // Erases in place, unlike the swap used for renderers, because MainCamera and Cameras() depend
    // on the order in which cameras were enabled.
    _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), &c), _cameras.end());
}

void RenderSystem::Register(Light& l) {
    if (std::find(_lights.begin(), _lights.end(), &l) == _lights.end()) {
        _lights.push_back(&l);
    }
}

void RenderSystem::Unregister(Light& l) {
    _lights.erase(std::remove(_lights.begin(), _lights.end(), &l), _lights.end());
}

// The first enabled camera with the main tag wins. Without one it is the camera of lowest depth,
// the earlier enabled on a tie, and null when there are no cameras.
Camera* RenderSystem::MainCamera() const {
    for (Camera* c : _cameras) {
        if (c->GetGameObject().CompareTag(Camera::kMainCameraTag)) {
            return c;
        }
    }
    Camera* best = nullptr;
    for (Camera* c : _cameras) {
        if (best == nullptr || c->Depth() < best->Depth()) {
            best = c;
        }
    }
    return best;
}

// Picks the single strongest light; the strict comparison lets the earlier registered one win a
// tie. Without lights the default black colour stays and only the ambient term contributes.
Lighting RenderSystem::CurrentLighting() const {
    Lighting l;
    l.ambient = _environment.Ambient();
    const Light* sun = nullptr;
    for (const Light* light : _lights) {
        if (sun == nullptr || light->Intensity() > sun->Intensity()) {
            sun = light;
        }
    }
    if (sun != nullptr) {
        const Color c = sun->GetColor();
        const float i = sun->Intensity();
        // Intensity is folded into the colour without clamping: (1, 0.5, 0) at intensity 2 becomes
        // (2, 1, 0).
        l.color = {c.r * i, c.g * i, c.b * i, 1.0f};
        l.direction = sun->GetTransform().Forward();
    }
    return l;
}

// ---- overlays and capture --------------------------------------------------------------------

void RenderSystem::AddOverlay(IRenderOverlay* overlay, int order, Camera* afterCamera) {
    if (overlay == nullptr) {
        return;
    }
    // Adding an overlay again moves it: the old entry is marked as removed and the new one gets a
    // fresh sequence number, so it runs after others of the same order.
    RemoveOverlay(overlay);
    // Whether the overlay is tied is stored apart from the camera reference. Once the camera is
    // destroyed the reference reads absent, and without the flag the overlay would pass for a
    // screen overlay.
    OverlayEntry entry{overlay, order, _overlaySequence++, afterCamera != nullptr, Ref<Camera>(afterCamera)};
    // Keeps the list sorted by order, then sequence. Adding order 0 to [0, 5] inserts at index 1,
    // after the existing 0.
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), entry,
                               [](const OverlayEntry& a, const OverlayEntry& b) {
                                   return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
                               });
    _overlays.insert(at, entry);
}

void RenderSystem::RemoveOverlay(IRenderOverlay* overlay) {
    // Marked, not erased: an overlay may take itself away while the overlays run.
    for (OverlayEntry& e : _overlays) {
        if (e.overlay == overlay) {
            e.overlay = nullptr;
        }
    }
}

// A null camera selects the untied overlays; otherwise only those tied to that camera run. The
// canvas is begun at the first match, so a pass without overlays does no canvas work.
void RenderSystem::RunOverlays(Camera* camera, const RenderTexture* target, const Rect& viewport) {
    bool begun = false;
    // Walks by index and rereads the size, because a callback may add an overlay and make the
    // vector reallocate, which would break iterators.
    for (size_t i = 0; i < _overlays.size(); ++i) {
        const OverlayEntry& e = _overlays[i];
        if (e.overlay == nullptr || e.tied != (camera != nullptr) ||
            (camera != nullptr && e.camera.Get() != camera)) {
            continue;
        }
        if (!begun) {
            _canvas->Begin(target, viewport);
            begun = true;
        }
        _overlays[i].overlay->OnRenderOverlay(*_canvas);
    }
    if (begun) {
        _canvas->End();
    }
}

void RenderSystem::RequestScreenshot(std::string path) {
    _screenshots.push_back(std::move(path));
}

// The null target means the screen. The image is resized before the read, so its size is set even
// when this returns false.
bool RenderSystem::ReadScreen(Image& out) {
    out.width = _screenWidth;
    out.height = _screenHeight;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    return _backend->ReadPixels(nullptr, 0, 0, out.width, out.height, out.pixels.data());
}

bool RenderSystem::ReadTexture(const RenderTexture& texture, Image& out) {
    out.width = texture.Width();
    out.height = texture.Height();
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    return _backend->ReadPixels(&texture, 0, 0, out.width, out.height, out.pixels.data());
}

void RenderSystem::WriteScreenshots() {
    if (_screenshots.empty()) {
        return;
    }
    // One capture serves every pending request. If it cannot be taken, the requests are counted as
    // failed and dropped, not retried next frame.
    if (!_backend->HasPixels() || !ReadScreen(_capture)) {
        for (const std::string& path : _screenshots) {
            Log::Error("Screenshot '{}' not written: the {} renderer has no pixels", path, _backend->Name());
        }
        _failedScreenshots += _screenshots.size();
        _screenshots.clear();
        return;
    }
    for (const std::string& path : _screenshots) {
        std::string error;
        if (ScreenCapture::WritePng(path, _capture, error)) {
            Log::Info("Screenshot written to {}", path);
        } else {
            Log::Error("Screenshot not written: {}", error);
            ++_failedScreenshots;
        }
    }
    _screenshots.clear();
}

// ---- the frame -------------------------------------------------------------------------------

void RenderSystem::RenderFrame() {
    // Counters restart here, so Stats() describes the latest frame until the next one begins.
    _stats = RenderStats{};
    _backend->BeginFrame(_screenWidth, _screenHeight, _globals);

    // Sorting a copy leaves _cameras in the order of enabling.
    _cameraOrder.assign(_cameras.begin(), _cameras.end());
    std::sort(_cameraOrder.begin(), _cameraOrder.end(), [](const Camera* a, const Camera* b) {
        // Texture cameras go first so that screen cameras can sample what was drawn this frame. A
        // screen camera at depth 0, a texture camera at depth 5 and a screen camera at depth -1
        // run as texture, -1, 0.
        const bool at = a->TargetTexture() != nullptr, bt = b->TargetTexture() != nullptr;
        if (at != bt) {
            return at;
        }
        if (a->Depth() != b->Depth()) {
            return a->Depth() < b->Depth();
        }
        return a->RegistrationOrder() < b->RegistrationOrder();
    });
    bool screenDrawn = false;
    for (size_t i = 0; i < _cameraOrder.size(); ++i) {
        Camera* c = _cameraOrder[i];
        screenDrawn |= c->TargetTexture() == nullptr;
        RenderCamera(*c);
    }
    const Rect screen(0, 0, static_cast<float>(_screenWidth), static_cast<float>(_screenHeight));
    if (!screenDrawn) {
        // No camera draws the screen: show black, not the last frame.
        CameraView view;
        view.pixelRect = screen;
        view.targetWidth = _screenWidth;
        view.targetHeight = _screenHeight;
        _backend->BeginPass({nullptr, screen, CameraClearFlags::SolidColor, Color::Black()}, view,
                            Lighting{});
    }
    RunOverlays(nullptr, nullptr, screen);
    // Runs after the screen overlays so that captures include them, and before the backend ends
    // the frame.
    WriteScreenshots();
    _backend->EndFrame();
    _temporaries.EndFrame();

    // Overlays taken away during the frame leave now.
    _overlays.erase(std::remove_if(_overlays.begin(), _overlays.end(),
                                   [](const OverlayEntry& e) { return e.overlay == nullptr; }),
                    _overlays.end());
}

void RenderSystem::RenderCamera(Camera& camera) {
    const CameraView view = camera.BuildView();
    // A viewport under one pixel skips the whole pass, including the overlays tied to this camera.
    if (view.pixelRect.width < 1.0f || view.pixelRect.height < 1.0f) {
        return;
    }
    // Points at a local, so it must be reset before this function returns; it is valid while items
    // are collected and executed.
    _view = &view;
    const std::shared_ptr<Material>& sky = _environment.skybox;
    PassDesc pass{view.target, view.pixelRect, camera.ClearFlags(), camera.BackgroundColor()};
    const bool drawSky = pass.clear == CameraClearFlags::Skybox && sky != nullptr;
    // Without a sky material, a Skybox clear falls back to the camera's background colour.
    if (pass.clear == CameraClearFlags::Skybox && !drawSky) {
        pass.clear = CameraClearFlags::SolidColor;
    }
    _backend->BeginPass(pass, view, CurrentLighting());
    ++_stats.cameras;
    if (drawSky) {
        _backend->DrawSky(*sky);
        ++_stats.drawCalls;
    }

    // Clearing keeps the capacity and makes the vertex and index offsets start at zero for this
    // camera.
    _items.clear();
    _opaque.clear();
    _transparent.clear();
    _dynamicVertices.clear();
    _dynamicIndices.clear();
    Plane planes[6];
    FrustumPlanes(view.viewProjection, planes);
    const uint32_t mask = camera.CullingMask();
    for (size_t i = 0; i < _renderers.size(); ++i) {
        Renderer* r = _renderers[i];
        const int layer = r->GetGameObject().Layer();
        BoundingBox bounds;
        // Layer 3 is tested against bit value 8. This cheap check comes before the bounds are
        // computed.
        if (!(mask & (1u << layer))) {
            ++_stats.culled;
            continue;
        }
        // A renderer without bounds is skipped and counted neither as drawn nor as culled.
        if (!r->GetWorldBounds(bounds)) {
            continue;
        }
        if (!Visible(planes, bounds)) {
            ++_stats.culled;
            continue;
        }
        ++_stats.objects;
        // NewItem copies both of these into each item, so they must be set before Collect. Items
        // from one renderer share a depth and order number.
        _collecting = r;
        // Distance along the view direction, not straight-line distance: from the origin looking
        // along +z, a centre at (3, 0, 10) has depth 10.
        _collectDepth = Vector3::Dot(bounds.center - view.position, view.forward);
        r->Collect(*this);
    }
    _collecting = nullptr;

    for (uint32_t i = 0; i < _items.size(); ++i) {
        (_items[i].queue >= RenderQueue::FirstTransparent ? _transparent : _opaque).push_back(i);
    }
    const std::vector<DrawItem>& items = _items;
    // Within a queue, items are grouped by material and then mesh, so that ExecuteItems finds long
    // runs to instance.
    std::sort(_opaque.begin(), _opaque.end(), [&items](uint32_t ia, uint32_t ib) {
        const DrawItem& a = items[ia];
        const DrawItem& b = items[ib];
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        const uint32_t ma = a.material->Serial(), mb = b.material->Serial();
        if (ma != mb) {
            return ma < mb;
        }
        const uint32_t sa = a.mesh ? a.mesh->Serial() : 0, sb = b.mesh ? b.mesh->Serial() : 0;
        if (sa != sb) {
            return sa < sb;
        }
        // Items with a block draw alone, so they go after the others of the same mesh. Plain,
        // block, plain would take three draws; plain, plain, block takes two.
        if ((a.block == nullptr) != (b.block == nullptr)) {
            return a.block == nullptr;
        }
        // The final index comparison leaves no ties, so std::sort, which is not stable, still
        // gives a repeatable order.
        return a.order != b.order ? a.order < b.order : ia < ib;
    });
    // Blending depends on draw order, so depth decides here and material and mesh are not
    // compared; instancing happens only where equal items end up adjacent.
    std::sort(_transparent.begin(), _transparent.end(), [&items](uint32_t ia, uint32_t ib) {
        const DrawItem& a = items[ia];
        const DrawItem& b = items[ib];
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.queue != b.queue) {
            return a.queue < b.queue;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;  // far first
        }
        return a.order != b.order ? a.order < b.order : ia < ib;
    });
    ExecuteItems(_opaque);
    ExecuteItems(_transparent);
    _view = nullptr;

    RunOverlays(&camera, view.target, view.pixelRect);
}

// Issues draws strictly in the given order and merges only neighbours. Items with the same mesh
// and material on either side of a different one stay separate draws.
void RenderSystem::ExecuteItems(const std::vector<uint32_t>& order) {
    const size_t n = order.size();
    size_t i = 0;
    while (i < n) {
        const DrawItem& a = _items[order[i]];
        if (a.mesh == nullptr) {
            _backend->DrawDynamic(_dynamicVertices.data() + a.firstVertex, static_cast<int>(a.vertexCount),
                                  _dynamicIndices.data() + a.firstIndex, static_cast<int>(a.indexCount),
                                  *a.material, a.block, a.instance);
            ++_stats.drawCalls;
            _stats.triangles += static_cast<int>(a.indexCount / 3);
            ++i;
            continue;
        }
        if (a.block != nullptr) {
            _backend->DrawMesh(*a.mesh, *a.material, a.block, &a.instance, 1);
            ++_stats.drawCalls;
            ++_stats.instances;
            _stats.triangles += static_cast<int>(a.mesh->TriangleCount());
            ++i;
            continue;
        }
        _batch.clear();
        size_t j = i;
        while (j < n) {
            const DrawItem& b = _items[order[j]];
            // The first item always matches itself, so the batch holds at least one instance and i
            // moves forward. Dynamic items end a run because their mesh is null.
            if (b.mesh != a.mesh || b.material != a.material || b.block != nullptr) {
                break;
            }
            _batch.push_back(b.instance);
            ++j;
        }
        _backend->DrawMesh(*a.mesh, *a.material, nullptr, _batch.data(), static_cast<int>(_batch.size()));
        ++_stats.drawCalls;
        _stats.instances += static_cast<int>(_batch.size());
        // Triangles count per instance: a mesh of 12 drawn 5 times adds 60.
        _stats.triangles += static_cast<int>(a.mesh->TriangleCount() * _batch.size());
        i = j;
    }
}

// ---- RenderCollector -------------------------------------------------------------------------

RenderSystem::DrawItem& RenderSystem::NewItem(const Material& material, const MaterialPropertyBlock* block) {
    // The returned reference holds until the next item is added, since growing _items may move it.
    // The block pointer is left null for the caller to decide.
    _items.emplace_back();
    DrawItem& it = _items.back();
    it.material = &material;
    it.queue = material.GetRenderQueue();
    it.sortingOrder = _collecting ? _collecting->SortingOrder() : 0;
    it.order = _collecting ? _collecting->_order : 0;
    it.depth = _collectDepth;
    Color color = material.MainColor();
    // Kinds without "_Fill" draw whole.
    const ShaderProperty* materialFill = material.Lookup(ShaderIds::Fill());
    float fill = materialFill ? materialFill->value.x : 1.0f;
    if (block != nullptr) {
        const PropertySet& props = block->Properties();
        // The block's colour and fill override the material's and travel in the instance data, so
        // objects that differ just in these can share a draw.
        if (const ShaderProperty* c = props.Find(ShaderIds::Color())) {
            color = {c->value.x, c->value.y, c->value.z, c->value.w};
        }
        if (const ShaderProperty* f = props.Find(ShaderIds::Fill())) {
            fill = f->value.x;
        }
    }
    it.instance.color = color;
    it.instance.params = {fill, 0, 0, 0};
    return it;
}

void RenderSystem::AddMesh(const Mesh& mesh, const Material& material, const MaterialPropertyBlock* block,
                           const Matrix4x4& model) {
    if (mesh.Indices().empty()) {
        return;
    }
    DrawItem& it = NewItem(material, block);
    it.mesh = &mesh;
    it.instance.model = model;
    // A block holding only instance properties is already covered by NewItem and does not stop
    // batching. Otherwise a pointer to its properties is kept, so the block must live until this
    // pass has executed.
    if (block != nullptr && !block->OnlyInstanceProperties()) {
        it.block = &block->Properties();
    }
}

RenderCollector::Geometry RenderSystem::AddDynamic(int vertexCount, int indexCount, const Material& material,
                                                   const MaterialPropertyBlock* block, const Matrix4x4& model,
                                                   Color tint) {
    // Indices are 16-bit, so larger vertex counts are refused along with empty requests; the
    // result is then an empty Geometry and no item is queued.
    if (vertexCount <= 0 || indexCount <= 0 || vertexCount > 65535) {
        return {};
    }
    DrawItem& it = NewItem(material, block);
    it.instance.model = model;
    it.instance.color = it.instance.color * tint;
    // Any non-empty block is passed on here, unlike in AddMesh, because dynamic items draw alone
    // anyway.
    if (block != nullptr && !block->IsEmpty()) {
        it.block = &block->Properties();
    }
    // Offsets are stored because the resizes below may move the arrays. After an item of 4
    // vertices and 6 indices, the next starts at 4 and 6, yet its own indices count from 0, since
    // the draw passes a pointer to its first vertex.
    it.firstVertex = static_cast<uint32_t>(_dynamicVertices.size());
    it.vertexCount = static_cast<uint32_t>(vertexCount);
    it.firstIndex = static_cast<uint32_t>(_dynamicIndices.size());
    it.indexCount = static_cast<uint32_t>(indexCount);
    _dynamicVertices.resize(_dynamicVertices.size() + static_cast<size_t>(vertexCount));
    _dynamicIndices.resize(_dynamicIndices.size() + static_cast<size_t>(indexCount));
    // These pointers hold only until the next AddDynamic call, so the caller must fill the
    // geometry before asking for more.
    return {_dynamicVertices.data() + it.firstVertex, _dynamicIndices.data() + it.firstIndex};
}

}  // namespace engine
