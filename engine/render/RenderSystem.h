#pragma once
// RenderSystem: the current engine's renderer. It keeps the cameras, lights and renderers that are
// active and enabled, and in the Render phase draws every camera (target-texture cameras first,
// then the screen's, each group by depth): sky, opaque items batched by mesh and material into
// instanced draws, then transparent items back to front. After the cameras it runs the 2-D
// overlays (UI, debug console) and writes requested screenshots.
//
// The backend is chosen at start-up: the null backend (headless, no GL; the default) or GL
// through UseGl(loader, shaderHeader), which needs a current GLES 3.0 or GL 3.3 core context.
// Both receive the same calls for a scene, so headless runs count the same draws. Switch back to
// the null backend (UseNull) before the GL context goes away.
//
// A steady frame allocates nothing: every list keeps its capacity from frame to frame.
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderCollector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderProperties.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class Canvas2D;
class Light;
class Material;
class Mesh;
class RenderBackend;
class Renderer;

// Something that draws in 2-D after the 3-D cameras (the UI toolkit, the debug console).
class IRenderOverlay {
public:
    virtual ~IRenderOverlay() = default;
    // The canvas covers the screen, or the camera's pixel rect in its target for an overlay tied
    // to a camera.
    virtual void OnRenderOverlay(Canvas2D& canvas) = 0;
};

// Pooled render targets (RenderTexture::GetTemporary).
class TemporaryRenderTextures {
public:
    std::shared_ptr<RenderTexture> Get(int width, int height, int depthBits, TextureFormat format);
    void Release(const std::shared_ptr<RenderTexture>& texture);
    // Drops targets that have not been asked for in a while.
    void EndFrame();
    size_t PooledCount() const { return _entries.size(); }
    size_t InUseCount() const;

private:
    struct Entry {
        std::shared_ptr<RenderTexture> texture;
        bool inUse = false;
        int idleFrames = 0;
    };
    std::vector<Entry> _entries;
};

struct RenderEnvironment {
    std::shared_ptr<Material> skybox;
    AmbientMode mode = AmbientMode::Skybox;
    Color flatAmbient{0.2f, 0.2f, 0.2f, 1.0f};
    Color skyAmbient{0.2f, 0.2f, 0.2f, 1.0f};
    float ambientIntensity = 1.0f;

    Color Ambient() const;
    void UpdateFromSky();
};

class RenderSystem final : public IEngineService, public IEngineSystem, private RenderCollector {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The current engine's renderer (made on first use).
    static RenderSystem& Current();

    // False with `error` when the GL functions or built-in shaders cannot be had; the previous
    // backend stays. `shaderHeader` starts every shader ("#version 300 es" and precision lines).
    bool UseGl(void* (*loader)(const char*), const char* shaderHeader, std::string& error);
    void UseNull();
    // Any other backend (tests record the calls a frame makes).
    void UseBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& Backend() { return *_backend; }
    // True when frames are drawn into pixels that can be read back.
    bool HasPixels() const;

    // The screen's drawable size in pixels (the window's; 1080 x 1920 until told otherwise).
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }

    // A disabled system draws nothing in the Render phase.
    void SetEnabled(bool enabled) { _enabled = enabled; }
    bool Enabled() const { return _enabled; }

    // Draws one frame now (the Render phase calls this).
    void RenderFrame();
    const RenderStats& Stats() const { return _stats; }

    // Overlays run in ascending order (ties: first added first). With a camera, right after that
    // camera's pass and into its target; otherwise after every camera, into the screen.
    void AddOverlay(IRenderOverlay* overlay, int order = 0, Camera* afterCamera = nullptr);
    void RemoveOverlay(IRenderOverlay* overlay);

    // Written as PNG at the end of this frame's render (GL only; headless it fails with an error).
    void RequestScreenshot(std::string path);
    size_t PendingScreenshots() const { return _screenshots.size(); }
    // Requested screenshots that could not be written (no pixels, or the file failed), this run.
    size_t FailedScreenshots() const { return _failedScreenshots; }
    // The screen as the last frame left it (before the window swaps), or a render texture.
    bool ReadScreen(Image& out);
    bool ReadTexture(const RenderTexture& texture, Image& out);

    // Enabled cameras in the order they were enabled.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    Camera* MainCamera() const;
    size_t RendererCount() const { return _renderers.size(); }

    PropertySet& Globals() { return _globals; }
    RenderEnvironment& Environment() { return _environment; }
    TemporaryRenderTextures& Temporaries() { return _temporaries; }
    Canvas2D& Canvas() { return *_canvas; }
    Lighting CurrentLighting() const;

    void OnPhase(EnginePhase phase) override;

private:
    friend class Renderer;
    friend class Camera;
    friend class Light;
    friend class Canvas2D;

    struct DrawItem {
        const Material* material = nullptr;
        const Mesh* mesh = nullptr;          // null for dynamic geometry
        const PropertySet* block = nullptr;  // set when the item cannot share a draw
        InstanceData instance;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        float depth = 0;
        int queue = 0;
        int sortingOrder = 0;
        uint32_t order = 0;
    };
    struct OverlayEntry {
        IRenderOverlay* overlay;
        int order;
        uint32_t sequence;
        bool tied;           // drawn after one camera's pass rather than over the screen
        Ref<Camera> camera;  // reads absent once that camera is destroyed
    };

    void Register(Renderer& r);
    void Unregister(Renderer& r);
    void Register(Camera& c);
    void Unregister(Camera& c);
    void Register(Light& l);
    void Unregister(Light& l);

    void RenderCamera(Camera& camera);
    void ExecuteItems(const std::vector<uint32_t>& order);
    void RunOverlays(Camera* camera, const RenderTexture* target, const Rect& viewport);
    void WriteScreenshots();
    void CountCanvasDraw(int quads) {
        ++_stats.canvasDrawCalls;
        _stats.canvasQuads += quads;
    }

    // RenderCollector
    void AddMesh(const Mesh& mesh, const Material& material, const MaterialPropertyBlock* block,
                 const Matrix4x4& model) override;
    Geometry AddDynamic(int vertexCount, int indexCount, const Material& material,
                        const MaterialPropertyBlock* block, const Matrix4x4& model, Color tint) override;
    void CountParticles(int n) override { _stats.particles += n; }
    DrawItem& NewItem(const Material& material, const MaterialPropertyBlock* block);

    Engine& _engine;
    std::unique_ptr<RenderBackend> _backend;
    std::unique_ptr<Canvas2D> _canvas;
    bool _enabled = true;
    int _screenWidth = 1080;
    int _screenHeight = 1920;

    std::vector<Renderer*> _renderers;
    std::vector<Camera*> _cameras;
    std::vector<Camera*> _cameraOrder;
    std::vector<Light*> _lights;
    std::vector<OverlayEntry> _overlays;
    uint32_t _overlaySequence = 0;
    uint32_t _nextOrder = 1;

    // Per camera pass.
    std::vector<DrawItem> _items;
    std::vector<uint32_t> _opaque;
    std::vector<uint32_t> _transparent;
    std::vector<InstanceData> _batch;
    std::vector<Vertex> _dynamicVertices;
    std::vector<uint16_t> _dynamicIndices;
    Renderer* _collecting = nullptr;
    float _collectDepth = 0;

    PropertySet _globals;
    RenderEnvironment _environment;
    TemporaryRenderTextures _temporaries;
    std::vector<std::string> _screenshots;
    size_t _failedScreenshots = 0;
    RenderStats _stats;
    Image _capture;
};

}  // namespace engine
