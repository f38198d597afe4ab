#pragma once
// The world around a level: the ground far below the track and the side pylons, painted in the
// colours of the chapter being played (a layout is played in several chapters).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/Scripts/Services/SaveLoad/ISaveLoadService.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace fendrel {

class LevelWorld final : public engine::Component {
public:
    struct ChapterLook {
        engine::Color ground;
        engine::Color accent;
    };

    void Construct(ISaveLoadService& saveLoadService);

    // Template data: chapter 1 first; later chapters wear the last look.
    void SetParts(engine::MeshRenderer* ground, engine::MeshRenderer* accents,
                  std::vector<ChapterLook> looks) {
        _ground = ground;
        _accents = accents;
        _looks = std::move(looks);
    }

    // The look of a chapter, clamped to the authored ones.
    const ChapterLook* LookOf(int chapter) const;

private:
    void Awake() override;

    engine::Ref<engine::MeshRenderer> _ground;
    engine::Ref<engine::MeshRenderer> _accents;
    std::vector<ChapterLook> _looks;
    ISaveLoadService* _saveLoadService = nullptr;
};

}  // namespace fendrel
