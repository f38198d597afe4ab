#pragma once
// The textures the object renderer's stages draw into, made once and reused: first in, first out,
// growing without limit when every texture is in use. Each has 8-bit RGBA colour and a depth
// buffer, so that a model drawn into it hides its own far side.
#include "engine/render/Texture.h"

#include <deque>
#include <memory>
#include <unordered_set>

namespace fendrel {

class RenderTexturePool {
public:
    RenderTexturePool(int initialSize, int width, int height, int depth, engine::TextureFormat format);
    ~RenderTexturePool() { Dispose(); }
    RenderTexturePool(const RenderTexturePool&) = delete;
    RenderTexturePool& operator=(const RenderTexturePool&) = delete;

    std::shared_ptr<engine::RenderTexture> Request();
    void Return(const std::shared_ptr<engine::RenderTexture>& texture);
    void Dispose();

    int Width() const { return _width; }
    int Height() const { return _height; }
    size_t AvailableCount() const { return _availableTextures.size(); }
    size_t InUseCount() const { return _inUseTextures.size(); }

private:
    std::shared_ptr<engine::RenderTexture> Make() const;

    std::deque<std::shared_ptr<engine::RenderTexture>> _availableTextures;
    std::unordered_set<std::shared_ptr<engine::RenderTexture>> _inUseTextures;
    int _width;
    int _height;
    int _depth;
    engine::TextureFormat _format;
};

}  // namespace fendrel
