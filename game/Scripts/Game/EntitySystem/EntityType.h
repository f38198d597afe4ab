#pragma once
#include <cstdint>
#include <string>

namespace fendrel {

// What kind of thing a unit, skill or level object is, as a source of damage or energy.
enum class EntityType : int32_t { Undefined = 0, Unit = 1, Skill = 2, Spell = 3, Obstacle = 4, PickUp = 5 };

// Anything that can name itself as the source of a change.
class IBaseEntity {
public:
    virtual ~IBaseEntity() = default;
    virtual EntityType GetEntityType() const = 0;
    virtual const std::string& EntityId() const = 0;
};

}  // namespace fendrel
