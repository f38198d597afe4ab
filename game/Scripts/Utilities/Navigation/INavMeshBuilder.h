#pragma once
// Builds a walkable surface on request.
namespace fendrel {

class INavMeshBuilder {
public:
    virtual ~INavMeshBuilder() = default;
    virtual void Build() = 0;
};

}  // namespace fendrel
