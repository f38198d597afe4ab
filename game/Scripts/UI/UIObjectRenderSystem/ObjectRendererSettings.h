#pragma once
#include "engine/assets/SettingsAsset.h"

#include <cstdint>

namespace fendrel {

// The stage textures' size, format and depth.
class ObjectRendererSettings final : public engine::SettingsAsset {
public:
    int32_t TextureWidth() const { return _textureWidth; }
    int32_t TextureHeight() const { return _textureHeight; }
    int32_t Format() const { return _format; }
    int32_t DepthBuffer() const { return _depthBuffer; }

private:
    std::string _baseRenderTexture;  // not used
    int32_t _textureWidth = 1024;
    int32_t _textureHeight = 1024;
    int32_t _format = 0;  // overridden: every stage texture is RGBA8
    int32_t _depthBuffer = 16;
    ENGINE_SETTINGS_FIELDS(ObjectRendererSettings, _baseRenderTexture, _textureWidth, _textureHeight, _format,
                           _depthBuffer)
};

}  // namespace fendrel
