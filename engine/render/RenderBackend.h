#pragma once
// The drawing backend the RenderSystem talks to: GlBackend (GLES 3.0 / GL 3.3 core) or
// NullBackend (headless, no GL, counts the calls). The RenderSystem culls, sorts and batches;
// a backend only carries out the calls it is given, so both see the same calls for a scene.
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"

#include <cstdint>

namespace engine {

class Material;
class PropertySet;

class RenderBackend {
public:
    RenderBackend();
    virtual ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    virtual const char* Name() const = 0;
    // True when it draws pixels that can be read back.
    virtual bool HasPixels() const = 0;

    // `globals`: values of shader properties that neither material nor block sets.
    virtual void BeginFrame(int screenWidth, int screenHeight, const PropertySet& globals) = 0;
    // Binds the target, sets the viewport and clears what the flags say (Skybox clears colour
    // with clearColor too; the sky is drawn over it by DrawSky).
    virtual void BeginPass(const PassDesc& pass, const CameraView& view, const Lighting& lighting) = 0;
    virtual void DrawSky(const Material& sky) = 0;
    // `block`: property overrides that apply to the whole draw (null when the instances carry
    // everything that differs).
    virtual void DrawMesh(const Mesh& mesh, const Material& material, const PropertySet* block,
                          const InstanceData* instances, int count) = 0;
    // Geometry built this frame (particles, lines, trails, text): indices are local to `vertices`.
    virtual void DrawDynamic(const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                             const Material& material, const PropertySet* block,
                             const InstanceData& instance) = 0;

    // 2-D drawing into the target (null: the screen); `size` is the drawing area in pixels.
    virtual void Begin2D(const RenderTexture* target, const Rect& viewport) = 0;
    // Quads: four vertices each, in order around the quad.
    virtual void Draw2D(const Vertex2D* vertices, int quadCount, const State2D& state) = 0;
    // Clears the stencil of the current 2-D target (before the first mask of a pass).
    virtual void ClearStencil2D() = 0;
    virtual void End2D() = 0;

    // RGBA8 pixels of the target (null: the screen), bottom row first. False without pixels.
    virtual bool ReadPixels(const RenderTexture* target, int x, int y, int width, int height,
                            Color32* out) = 0;
    virtual void EndFrame() = 0;
    // Waits until the GPU is done (benchmarks).
    virtual void Finish() = 0;

    // Tells GpuHandles of this backend from those of an earlier one.
    uint32_t Serial() const { return _serial; }

private:
    uint32_t _serial;
};

}  // namespace engine
