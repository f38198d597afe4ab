#pragma once
// The GL backend: GLES 3.0 calls only (they run on GL 3.3 core as well), through our own loader.
// Meshes, textures and render targets are mirrored on the GPU at first use and refreshed when
// their content version moves; instance data and dynamic geometry stream through buffers that
// are orphaned once a frame and written unsynchronised, so a frame never waits on the GPU.
#include "engine/render/GpuResource.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture;

class GlBackend final : public RenderBackend {
public:
    // Needs a current context. Null with `error` when functions are missing or a shader fails.
    static std::unique_ptr<GlBackend> Create(void* (*loader)(const char*), const char* shaderHeader,
                                             std::string& error);
    ~GlBackend() override;

    const char* Name() const override { return "gl"; }
    bool HasPixels() const override { return true; }

    void BeginFrame(int screenWidth, int screenHeight, const PropertySet& globals) override;
    void BeginPass(const PassDesc& pass, const CameraView& view, const Lighting& lighting) override;
    void DrawSky(const Material& sky) override;
    void DrawMesh(const Mesh& mesh, const Material& material, const PropertySet* block,
                  const InstanceData* instances, int count) override;
    void DrawDynamic(const Vertex* vertices, int vertexCount, const uint16_t* indices, int indexCount,
                     const Material& material, const PropertySet* block,
                     const InstanceData& instance) override;
    void Begin2D(const RenderTexture* target, const Rect& viewport) override;
    void Draw2D(const Vertex2D* vertices, int quadCount, const State2D& state) override;
    void ClearStencil2D() override;
    void End2D() override;
    bool ReadPixels(const RenderTexture* target, int x, int y, int width, int height, Color32* out) override;
    void EndFrame() override;
    void Finish() override;

private:
    struct Impl;
    explicit GlBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
