#pragma once
// What the game asks of the frame loop: a frame-rate cap and the swap interval. A windowed run on
// the real clock honours both; headless runs and runs on a virtual clock never wait.
#include "engine/core/Engine.h"

#include <cstdint>

namespace engine {

class FramePacing final : public IEngineService {
public:
    explicit FramePacing(Engine&) {}

    // 0: no cap.
    void SetTargetFrameRate(int32_t fps) { _targetFrameRate = fps > 0 ? fps : 0; }
    int32_t TargetFrameRate() const { return _targetFrameRate; }
    // 0 off, 1 every vertical blank.
    void SetVSyncCount(int32_t count) {
        _vSyncCount = count > 0 ? 1 : 0;
        ++_vSyncRevision;
    }
    int32_t VSyncCount() const { return _vSyncCount; }
    // Rises with every SetVSyncCount, so the loop applies each request once.
    uint32_t VSyncRevision() const { return _vSyncRevision; }

private:
    int32_t _targetFrameRate = 0;
    int32_t _vSyncCount = 1;
    uint32_t _vSyncRevision = 0;
};

}  // namespace engine
