#pragma once
#include "engine/assets/AssetReference.h"
#include "engine/async/Task.h"

namespace engine {
class Transform;
}

namespace fendrel {

class Skill;

// Makes skills from their templates through the scene-wide pool.
class ISkillSpawner {
public:
    virtual ~ISkillSpawner() = default;
    // An active instance under `parent` at its pose, or null when none can be made (no template,
    // no parent, or the parent gone by the time the template loaded).
    virtual engine::Task<Skill*> GetSkill(engine::AssetReference assetReference,
                                          engine::Transform* parent) = 0;
};

}  // namespace fendrel
