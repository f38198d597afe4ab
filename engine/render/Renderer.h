#pragma once
// Renderer: the base of every component that draws (MeshRenderer, ParticleSystem, LineRenderer,
// TrailRenderer, TextMesh). It holds the material, the per-renderer property block and the
// sorting order, and is known to the RenderSystem while it is active and enabled. Cameras skip it
// when its object's layer is not in their culling mask or its bounds are out of view.
#include "engine/core/Component.h"
#include "engine/render/BoundingBox.h"
#include "engine/render/MaterialPropertyBlock.h"

#include <memory>

namespace engine {

class Material;
class RenderCollector;
class RenderSystem;

class Renderer : public Component {
public:
    ~Renderer() override;

    // The material as given: possibly shared with other renderers.
    const std::shared_ptr<Material>& SharedMaterial() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the first call replaces a shared material by a copy of it,
    // so that changes show on this renderer only (and it no longer batches with the others).
    const std::shared_ptr<Material>& GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

    // Copies in or out; an empty block removes the overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void GetPropertyBlock(MaterialPropertyBlock& out) const;
    bool HasPropertyBlock() const { return _hasBlock; }
    // Room for a block of this many properties, so that copying one in never allocates.
    void ReservePropertyBlock(size_t properties) { _block.Reserve(properties); }

    // Transparent items sort by this first (higher draws later), then back to front.
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // World-space box around what it draws; false when it draws nothing now.
    virtual bool GetWorldBounds(BoundingBox& out) const = 0;

protected:
    Renderer() = default;
    friend class RenderSystem;

    virtual void Collect(RenderCollector& out) = 0;
    const MaterialPropertyBlock* Block() const { return _hasBlock ? &_block : nullptr; }
    // The material to draw with: the given one, else the subclass's default.
    const Material& DrawMaterial() const;
    virtual const std::shared_ptr<Material>& DefaultMaterial() const;

    // Renderer owns OnEnable/OnDisable (registration); subclasses hook in here.
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}

private:
    void OnEnable() final;
    void OnDisable() final;

    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
    MaterialPropertyBlock _block;
    bool _hasBlock = false;
    int _sortingOrder = 0;
    RenderSystem* _system = nullptr;
    int32_t _slot = -1;
    uint32_t _order = 0;
};

}  // namespace engine
