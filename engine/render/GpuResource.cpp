/*
 * Hands out serials for resources and backends, and passes the handles of dead resources to the
 * backend that made them. Destructors queue into one shared list, and TakeGpuReleases sorts it by
 * backend. Nothing here locks, so calls must stay on one thread.
 */
#include "engine/render/GpuResource.h"

#include <cstddef>

namespace engine {

namespace {
uint32_t g_nextSerial = 1;
uint32_t g_nextBackend = 1;

std::vector<uint32_t>& LiveBackends() {
    // Left allocated on purpose, so it is still usable during static destruction.
    static std::vector<uint32_t>* live = new std::vector<uint32_t>();
    return *live;
}

bool IsLive(uint32_t backend) {
    for (uint32_t b : LiveBackends()) {
        if (b == backend) {
            return true;
        }
    }
    return false;
}
}  // namespace

uint32_t RegisterGpuBackend() {
    const uint32_t serial = g_nextBackend++;
    LiveBackends().push_back(serial);
    return serial;
}

void UnregisterGpuBackend(uint32_t backend) {
    auto& live = LiveBackends();
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (live[i] == backend) {
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
}

void TakeGpuReleases(uint32_t backend, std::vector<GpuRelease>& out) {
    auto& pending = PendingGpuReleases();
    // Compacts in place: w never passes the entry being read, so releases for other live backends
    // keep their order.
    std::size_t w = 0;
    for (const GpuRelease& r : pending) {
        if (r.backend == backend) {
            out.push_back(r);
        } else if (IsLive(r.backend)) {
            pending[w++] = r;
        }
    }
    pending.resize(w);
}

std::vector<GpuRelease>& PendingGpuReleases() {
    // Never destroyed: resources held by other statics may die after this file's statics would.
    static std::vector<GpuRelease>* releases = [] {
        auto* v = new std::vector<GpuRelease>();
        v->reserve(256);
        return v;
    }();
    return *releases;
}

GpuResource::GpuResource(GpuResourceKind kind) : _kind(kind), _serial(g_nextSerial++) {}

GpuResource::GpuResource(const GpuResource& other) : _kind(other._kind), _serial(g_nextSerial++) {}

// Keeps this object's serial and GPU handle; the higher version marks the uploaded content as
// outdated.
GpuResource& GpuResource::operator=(const GpuResource& other) {
    if (this != &other) {
        _kind = other._kind;
        MarkModified();
    }
    return *this;
}

GpuResource::~GpuResource() {
    // Backend serials start at 1, so 0 means there is nothing to free.
    if (_gpu.backend != 0) {
        PendingGpuReleases().push_back({_gpu.backend, _gpu.id, _kind});
    }
}

}  // namespace engine
