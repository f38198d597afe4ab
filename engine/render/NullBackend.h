#pragma once
// The headless backend: no GL, no pixels. It counts the calls it receives so that tests can see
// what a frame would have drawn.
#include "engine/render/GpuResource.h"
#include "engine/render/RenderBackend.h"

#include <vector>

namespace engine {

struct NullBackendCounts {
    int frames = 0;
    int passes = 0;
    int skies = 0;
    int meshDraws = 0;
    int instances = 0;
    int dynamicDraws = 0;
    int draws2D = 0;
    int quads2D = 0;
};

class NullBackend final : public RenderBackend {
public:
    const char* Name() const override { return "null"; }
    bool HasPixels() const override { return false; }

    void BeginFrame(int, int, const PropertySet&) override;
    void BeginPass(const PassDesc&, const CameraView&, const Lighting&) override { ++_counts.passes; }
    void DrawSky(const Material&) override { ++_counts.skies; }
    void DrawMesh(const Mesh&, const Material&, const PropertySet*, const InstanceData*, int count) override {
        ++_counts.meshDraws;
        _counts.instances += count;
    }
    void DrawDynamic(const Vertex*, int, const uint16_t*, int, const Material&, const PropertySet*,
                     const InstanceData&) override {
        ++_counts.dynamicDraws;
    }
    void Begin2D(const RenderTexture*, const Rect&) override {}
    void Draw2D(const Vertex2D*, int quadCount, const State2D&) override {
        ++_counts.draws2D;
        _counts.quads2D += quadCount;
    }
    void ClearStencil2D() override {}
    void End2D() override {}
    bool ReadPixels(const RenderTexture*, int, int, int, int, Color32*) override { return false; }
    void EndFrame() override {}
    void Finish() override {}

    // Counts of the last frame (reset when a frame begins).
    const NullBackendCounts& Counts() const { return _counts; }

private:
    NullBackendCounts _counts;
    std::vector<GpuRelease> _released;
};

}  // namespace engine
