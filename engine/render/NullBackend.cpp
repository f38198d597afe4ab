#include "engine/render/NullBackend.h"

#include "engine/render/GpuResource.h"

namespace engine {

RenderBackend::RenderBackend() : _serial(RegisterGpuBackend()) {}

RenderBackend::~RenderBackend() {
    UnregisterGpuBackend(_serial);
}

void NullBackend::BeginFrame(int, int, const PropertySet&) {
    _counts = NullBackendCounts{};
    ++_counts.frames;
    // Nothing of ours is on a GPU: what dead resources queued for this backend is dropped.
    _released.clear();
    TakeGpuReleases(Serial(), _released);
}

}  // namespace engine
