/*
 * Lends render textures and takes them back. Each texture sits either in the queue of free ones or
 * in the set of lent ones; Request moves it to the set, Return moves it back, and Dispose releases
 * both groups.
 */
#include "game/Scripts/UI/UIObjectRenderSystem/RenderTexturePool.h"

#include "engine/core/Log.h"

namespace fendrel {

RenderTexturePool::RenderTexturePool(int initialSize, int width, int height, int depth,
                                     engine::TextureFormat format)
    : _width(width), _height(height), _depth(depth), _format(format) {
    // An initial size of zero leaves the queue empty, and the first Request then makes a texture.
    for (int i = 0; i < initialSize; ++i) {
        _availableTextures.push_back(Make());
    }
}

std::shared_ptr<engine::RenderTexture> RenderTexturePool::Make() const {
    if (!engine::RenderTexture::SupportsFormat(engine::TextureFormat::RGBA8)) {
        engine::Log::Warning(
            "GraphicsFormat {} is not supported on this platform. Falling back to R8G8B8A8_UNorm.",
            "R8G8B8A8_UNorm");
    }
    // Every stage texture is RGBA8 whatever the settings ask; the depth buffer is kept.
    return std::make_shared<engine::RenderTexture>(_width, _height, _depth > 0 ? _depth : 16,
                                                   engine::TextureFormat::RGBA8);
}

std::shared_ptr<engine::RenderTexture> RenderTexturePool::Request() {
    std::shared_ptr<engine::RenderTexture> texture;
    if (!_availableTextures.empty()) {
        // Taken from the front while Return adds at the back, so the texture that has been free
        // longest is reused first.
        texture = _availableTextures.front();
        _availableTextures.pop_front();
    } else {
        texture = Make();
    }
    _inUseTextures.insert(texture);
    return texture;
}

void RenderTexturePool::Return(const std::shared_ptr<engine::RenderTexture>& texture) {
    // erase gives 0 for a foreign texture and for a second return alike, so no texture is queued
    // twice and lent to two stages.
    if (texture == nullptr || _inUseTextures.erase(texture) == 0) {
        engine::Log::Warning("Trying to return a RenderTexture to the pool that is not in use.");
        return;
    }
    _availableTextures.push_back(texture);
}

void RenderTexturePool::Dispose() {
    for (const auto& texture : _availableTextures) {
        texture->Release();
    }
    _availableTextures.clear();
    // Lent textures are released too, even if a holder still keeps its shared_ptr.
    for (const auto& texture : _inUseTextures) {
        texture->Release();
    }
    _inUseTextures.clear();
}

}  // namespace fendrel
