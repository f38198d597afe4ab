#pragma once
// AudioListener: the ears of the scene, usually on the main camera. Positional sounds are heard
// from the most recently enabled listener; without one, from the origin looking along +z.
// It also halts the sound output while the application is in the background.
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    void OnApplicationPause(bool paused) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
