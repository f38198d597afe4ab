/*
 * Ties a drawing component to the RenderSystem while it is enabled, and settles which material and
 * property block it draws with. Enabling stores the current system and registers there; disabling
 * or destruction unregisters from that same stored system. A null material stands for the one
 * DefaultMaterial returns.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Renderer::~Renderer() {
    // OnDisable nulls _system, so this applies only to a renderer destroyed while still
    // registered, and none is unregistered twice.
    if (_system != nullptr) {
        _system->Unregister(*this);
    }
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    // Ownership ends even if GetMaterial had made a copy before, so the next GetMaterial clones
    // the newly given material instead of exposing it to edits.
    _ownsMaterial = false;
}

const std::shared_ptr<Material>& Renderer::GetMaterial() {
    if (!_ownsMaterial) {
        _material = (_material ? *_material : *DefaultMaterial()).Clone();
        _ownsMaterial = true;
    }
    return _material;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    _block = block;
    _hasBlock = !block.IsEmpty();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& out) const {
    if (_hasBlock) {
        out = _block;
    } else {
        out.Clear();
    }
}

const Material& Renderer::DrawMaterial() const {
    return _material ? *_material : *DefaultMaterial();
}

const std::shared_ptr<Material>& Renderer::DefaultMaterial() const {
    return Material::DefaultLit();
}

void Renderer::OnEnable() {
    _system = &RenderSystem::Current();
    _system->Register(*this);
    OnRendererEnable();
}

void Renderer::OnDisable() {
    if (_system != nullptr) {
        // Unregistering comes before the subclass hook, the reverse of OnEnable, so both hooks see
        // a settled registration.
        _system->Unregister(*this);
        _system = nullptr;
    }
    OnRendererDisable();
}

}  // namespace engine
