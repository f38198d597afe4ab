/*
 * Stands in for a real renderer, so tests can check what a frame asked for without a GPU.
 * BeginFrame empties the three lists, and the pass, draw and 2D calls then append to them as they
 * arrive, so after a frame they describe that frame alone. Names, viewports and instance data are
 * stored by value, so a record can be read after the call that made it has returned.
 */
#pragma once
// A backend that writes down the calls a frame makes, in order.
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"

#include <string>
#include <vector>

namespace rendertest {

struct RecordedDraw {
    std::string material;
    std::string mesh;  // empty for dynamic geometry and skies
    // Number of instances for a mesh. Skies and dynamic geometry record 1, though a sky leaves the
    // instances list empty.
    int count = 0;
    // True when the draw was handed a property block, whatever that block holds.
    bool block = false;
    std::vector<engine::InstanceData> instances;
};

struct RecordedPass {
    bool toTexture = false;
    engine::Rect viewport;
};

class RecordingBackend final : public engine::RenderBackend {
public:
    std::vector<RecordedDraw> draws;
    std::vector<RecordedPass> passes;
    // One entry per Draw2D call, holding its quad count, so the size is the number of batches.
    std::vector<int> quads2D;

    const char* Name() const override { return "recording"; }
    bool HasPixels() const override { return false; }
    void BeginFrame(int, int, const engine::PropertySet&) override {
        draws.clear();
        passes.clear();
        quads2D.clear();
    }
    void BeginPass(const engine::PassDesc& pass, const engine::CameraView&,
                   const engine::Lighting&) override {
        passes.push_back({pass.target != nullptr, pass.viewport});
    }
    void DrawSky(const engine::Material& sky) override { draws.push_back({sky.Name(), "", 1, false, {}}); }
    void DrawMesh(const engine::Mesh& mesh, const engine::Material& m, const engine::PropertySet* block,
                  const engine::InstanceData* instances, int count) override {
        draws.push_back({m.Name(), mesh.Name(), count, block != nullptr, {instances, instances + count}});
    }
    void DrawDynamic(const engine::Vertex*, int, const uint16_t*, int, const engine::Material& m,
                     const engine::PropertySet* block, const engine::InstanceData& instance) override {
        draws.push_back({m.Name(), "", 1, block != nullptr, {instance}});
    }
    void Begin2D(const engine::RenderTexture*, const engine::Rect&) override {}
    void Draw2D(const engine::Vertex2D*, int quadCount, const engine::State2D&) override {
        quads2D.push_back(quadCount);
    }
    void ClearStencil2D() override {}
    void End2D() override {}
    bool ReadPixels(const engine::RenderTexture*, int, int, int, int, engine::Color32*) override {
        return false;
    }
    void EndFrame() override {}
    void Finish() override {}
};

}  // namespace rendertest
