/*
 * Keeps the CPU side of textures: size, format and sampling state and, for Texture2D, the pixel
 * bytes with the bottom row first. Those bytes come from an image file, a caller's array or a
 * source function that runs when a pixel is first accessed. Temporary render textures are obtained
 * from and given back to the current RenderSystem.
 */
#include "engine/render/Texture.h"

#include "engine/render/RenderSystem.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

namespace engine {

// Sizes below 1 are raised to 1, so the texture may be larger than asked for. Code that sizes
// buffers must use Width() and Height(), as the Texture2D constructor does, and not its own
// arguments.
Texture::Texture(GpuResourceKind kind, int width, int height, TextureFormat format)
    : GpuResource(kind), _width(std::max(width, 1)), _height(std::max(height, 1)), _format(format) {}

void Texture::SetFilter(FilterMode filter) {
    // Setting the value it already has does not mark the texture as modified.
    if (_filter != filter) {
        _filter = filter;
        MarkModified();
    }
}

void Texture::SetWrap(TextureWrapMode wrap) {
    if (_wrap != wrap) {
        _wrap = wrap;
        MarkModified();
    }
}

// ---- Texture2D -------------------------------------------------------------------------------

namespace {
// Sizes the pixel buffer. GetPixel and SetPixel make the same split, one byte for R8 and four for
// the rest, so a format of another size has to be handled in all three.
size_t BytesPerPixel(TextureFormat f) {
    return f == TextureFormat::R8 ? 1 : 4;
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : Texture(GpuResourceKind::Texture, width, height, format),
      _data(static_cast<size_t>(Width()) * static_cast<size_t>(Height()) * BytesPerPixel(format), 0) {}

std::shared_ptr<Texture2D> Texture2D::LoadPng(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // Four channels are requested whatever the file holds, which matches the four bytes a pixel
    // used for the rows below.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        error = "cannot read image '" + path + "': " + (reason ? reason : "unknown error");
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h);
    // Files store the top row first; our textures start at the bottom.
    const size_t row = static_cast<size_t>(w) * 4;
    // With a height of 3, texture row 0 is filled from file row 2, row 1 from 1 and row 2 from 0.
    for (int y = 0; y < h; ++y) {
        std::memcpy(texture->_data.data() + static_cast<size_t>(y) * row,
                    pixels + static_cast<size_t>(h - 1 - y) * row, row);
    }
    stbi_image_free(pixels);
    texture->SetName(path);
    error.clear();
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromPixels(int width, int height, const Color32* pixels) {
    auto texture = std::make_shared<Texture2D>(width, height);
    // If the constructor raised a size below 1, the caller's array does not match the buffer and
    // is not read. The texture then stays zeroed, as it does for null pixels.
    if (pixels != nullptr && texture->Width() == width && texture->Height() == height) {
        std::memcpy(texture->_data.data(), pixels, texture->_data.size());
    }
    return texture;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
    // Built on the first call and shared by all callers, so a change made to it shows wherever it
    // is used.
    static const std::shared_ptr<Texture2D> white = [] {
        const Color32 texel{255, 255, 255, 255};
        auto t = FromPixels(1, 1, &texel);
        t->SetName("White");
        return t;
    }();
    return white;
}

void Texture2D::MakePendingPixels() const {
    if (!_pixelsPending || !_pixelSource) {
        return;
    }
    // Cleared before the call, because the source may itself use GetPixel or SetPixel, which come
    // back here and would otherwise start it again without end.
    _pixelsPending = false;
    // Reading the pixels is what makes them: the texture stays the same one to its users.
    _pixelSource(const_cast<Texture2D&>(*this));
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // Coordinates outside the texture give a default Color32 and do not trigger pending pixels.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
        return {};
    }
    MakePendingPixels();
    // Counts pixels, not bytes: in a texture 4 wide, (1, 2) is pixel 9, which is byte 9 in R8 and
    // bytes 36 to 39 otherwise.
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x);
    if (Format() == TextureFormat::R8) {
        return {_data[i], 0, 0, 255};
    }
    return {_data[i * 4], _data[i * 4 + 1], _data[i * 4 + 2], _data[i * 4 + 3]};
}

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) {
        return;
    }
    // Pending pixels are made before the write; made afterwards, they could overwrite it.
    MakePendingPixels();
    const size_t i = static_cast<size_t>(y) * static_cast<size_t>(Width()) + static_cast<size_t>(x);
    if (Format() == TextureFormat::R8) {
        // Only red is stored, so green, blue and alpha are lost and GetPixel reads them back as 0,
        // 0 and 255.
        _data[i] = c.r;
        return;
    }
    _data[i * 4] = c.r;
    _data[i * 4 + 1] = c.g;
    _data[i * 4 + 2] = c.b;
    _data[i * 4 + 3] = c.a;
}

// ---- RenderTexture ---------------------------------------------------------------------------

RenderTexture::RenderTexture(int width, int height, int depthBits, TextureFormat format)
    : Texture(GpuResourceKind::RenderTarget, width, height, format), _depthBits(depthBits > 0 ? 24 : 0) {
    // Applies to every render texture from construction on. The depth request was reduced above to
    // 24 or none, so asking for 16 bits gives 24.
    SetPremultiplied(true);
}

bool RenderTexture::SupportsFormat(TextureFormat) {
    return true;
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits,
                                                           TextureFormat format) {
    return RenderSystem::Current().Temporaries().Get(width, height, depthBits, format);
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    // Goes to the system that is current at this call, which is not remembered from GetTemporary.
    RenderSystem::Current().Temporaries().Release(texture);
}

}  // namespace engine
