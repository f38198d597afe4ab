#pragma once
// Textures: Texture2D (pixels in memory, from code or a PNG file) and RenderTexture (a colour
// target with an optional depth-stencil buffer that cameras draw into). Pixel rows run bottom-up
// and uv (0, 0) is the bottom-left corner, as in screen space.
#include "engine/math/Color.h"
#include "engine/render/GpuResource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFormat : uint8_t { RGBA8, R8 };
enum class FilterMode : uint8_t { Point, Bilinear };
enum class TextureWrapMode : uint8_t { Clamp, Repeat };

class Texture : public GpuResource {
public:
    int Width() const { return _width; }
    int Height() const { return _height; }
    TextureFormat Format() const { return _format; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    FilterMode Filter() const { return _filter; }
    void SetFilter(FilterMode filter);
    TextureWrapMode Wrap() const { return _wrap; }
    void SetWrap(TextureWrapMode wrap);

    // Colour already multiplied by alpha (what cameras leave in a render texture).
    bool PremultipliedAlpha() const { return _premultiplied; }
    // The red channel holds a signed distance to a glyph's edge (0.5 on the edge), not a colour.
    bool IsDistanceField() const { return _distanceField; }
    void SetDistanceField(bool distanceField) { _distanceField = distanceField; }

    virtual bool IsRenderTexture() const { return false; }

protected:
    Texture(GpuResourceKind kind, int width, int height, TextureFormat format);
    void SetPremultiplied(bool premultiplied) { _premultiplied = premultiplied; }

private:
    int _width;
    int _height;
    TextureFormat _format;
    FilterMode _filter = FilterMode::Bilinear;
    TextureWrapMode _wrap = TextureWrapMode::Clamp;
    bool _premultiplied = false;
    bool _distanceField = false;
    std::string _name;
};

class Texture2D final : public Texture {
public:
    // Transparent black pixels. Sizes below 1 become 1.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8);

    // Null with `error` naming the file and the reason when it cannot be read.
    static std::shared_ptr<Texture2D> LoadPng(const std::string& path, std::string& error);
    // An RGBA8 texture from width * height pixels, bottom row first.
    static std::shared_ptr<Texture2D> FromPixels(int width, int height, const Color32* pixels);
    // One opaque white texel: what a material without a texture samples.
    static const std::shared_ptr<Texture2D>& White();

    // Raw bytes, bottom row first: 4 per pixel for RGBA8, 1 for R8.
    const std::vector<uint8_t>& Data() const {
        MakePendingPixels();
        return _data;
    }
    std::vector<uint8_t>& MutableData() {
        MakePendingPixels();
        return _data;
    }
    Color32 GetPixel(int x, int y) const;
    // R8 textures keep the red channel only. Out-of-range coordinates are ignored.
    void SetPixel(int x, int y, Color32 c);
    // After changing pixels: the GPU copy is refreshed before the next draw.
    void Apply() { MarkModified(); }

    // Pixels made only when they are first read: after MarkPixelsPending, the next Data,
    // MutableData or GetPixel runs `source` first, which writes them through MutableData. What
    // never draws (a headless run) never pays for them.
    void SetPixelSource(std::function<void(Texture2D&)> source) { _pixelSource = std::move(source); }
    void MarkPixelsPending() { _pixelsPending = true; }

private:
    void MakePendingPixels() const;

    std::vector<uint8_t> _data;
    std::function<void(Texture2D&)> _pixelSource;
    mutable bool _pixelsPending = false;
};

class RenderTexture final : public Texture {
public:
    // depthBits 0 makes no depth buffer; 16 or more makes a 24-bit depth + 8-bit stencil buffer.
    RenderTexture(int width, int height, int depthBits = 24, TextureFormat format = TextureFormat::RGBA8);

    int DepthBits() const { return _depthBits; }
    bool HasDepth() const { return _depthBits > 0; }
    bool IsRenderTexture() const override { return true; }
    // Every format of TextureFormat can be drawn into on GLES 3.0.
    static bool SupportsFormat(TextureFormat format);

    // Drops the contents: the GPU side is made afresh at its next use.
    void Release() { MarkModified(); }

    // Pooled targets of the current engine's renderer: a released one is handed out again to the
    // next request of the same size, depth and format, and dropped after some frames unused.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                                       TextureFormat format = TextureFormat::RGBA8);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

private:
    int _depthBits;
};

}  // namespace engine
