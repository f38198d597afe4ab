#pragma once
// What a CPU-side resource (mesh, texture, render target) carries so that a backend can mirror it
// on the GPU: a handle the backend fills in, and a content version that tells it when to upload
// again. A resource that dies queues its handle; the backend that made it frees the GPU side at
// its next frame (or at once when it goes itself). A handle made by a backend that has since been
// replaced is ignored and remade, so resources survive a backend switch.
#include <cstdint>
#include <vector>

namespace engine {

enum class GpuResourceKind : uint8_t { Mesh, Texture, RenderTarget };

struct GpuHandle {
    uint32_t backend = 0;   // serial of the backend that made it; 0 for none
    uint32_t id = 0;        // the backend's slot
    uint32_t uploaded = 0;  // content version the GPU side holds
};

class GpuResource {
public:
    virtual ~GpuResource();
    // A copy is a new resource: new serial, no GPU side yet.
    GpuResource(const GpuResource& other);
    GpuResource& operator=(const GpuResource& other);

    // Unique for the run; orders draws deterministically.
    uint32_t Serial() const { return _serial; }
    uint32_t ContentVersion() const { return _version; }
    GpuResourceKind ResourceKind() const { return _kind; }
    GpuHandle& Gpu() const { return _gpu; }

protected:
    explicit GpuResource(GpuResourceKind kind);
    void MarkModified() { ++_version; }

private:
    GpuResourceKind _kind;
    uint32_t _serial;
    uint32_t _version = 1;
    mutable GpuHandle _gpu;
};

struct GpuRelease {
    uint32_t backend;
    uint32_t id;
    GpuResourceKind kind;
};

// Handles of dead resources, drained by the backends (main thread only).
std::vector<GpuRelease>& PendingGpuReleases();

// Backends say when they come and go; releases meant for a backend that has gone are dropped.
uint32_t RegisterGpuBackend();
void UnregisterGpuBackend(uint32_t backend);
// Moves the releases meant for `backend` into `out` (appended) and drops stale ones.
void TakeGpuReleases(uint32_t backend, std::vector<GpuRelease>& out);

}  // namespace engine
