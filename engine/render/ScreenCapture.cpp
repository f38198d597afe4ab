/*
 * Passes screenshot requests to the current RenderSystem and converts between PNG files and images
 * in memory. Writing checks the image, flips its rows, encodes to a buffer and only then opens the
 * file; reading decodes to four channels and flips the rows back. Both report failure by returning
 * false with a message in error, which they leave untouched on success.
 */
#include "engine/render/ScreenCapture.h"

#include "engine/render/RenderSystem.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    RenderSystem::Current().RequestScreenshot(path);
}

bool ScreenCapture::WritePng(const std::string& path, const Image& image, std::string& error) {
    // The sides are widened before multiplying, so the product is not computed in int. The copy
    // below relies on this check, as it reads width times height pixels without looking at the
    // vector's size again.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
        error = "no image to write to '" + path + "'";
        return false;
    }
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<unsigned char> flipped(row * static_cast<size_t>(image.height));
    const auto* src = reinterpret_cast<const unsigned char*>(image.pixels.data());
    // Mirrors the rows: with a height of 3, output row 0 comes from source row 2, row 1 from 1 and
    // row 2 from 0.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(flipped.data() + static_cast<size_t>(y) * row,
                    src + static_cast<size_t>(image.height - 1 - y) * row, row);
    }
    // Encoded in memory and written here: stb's own file writer does not check its writes, so a full
    // disk would pass for success.
    std::vector<unsigned char> png;
    // The encoder may deliver its output in several pieces, so each is added at the end. It is a
    // captureless lambda because stb takes a plain function pointer, and the target vector travels
    // through context.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, flipped.data(),
                                static_cast<int>(row))) {
        error = "cannot encode '" + path + "'";
        return false;
    }
    // Opening with "wb" empties an existing file, so encoding comes first: if that fails, the old
    // file is still intact.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    // The flush pushes buffered bytes out here, so that a failure to store them is noticed while
    // errno still describes it.
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // fclose may overwrite errno, so the value from a failed write is kept for the message. When
    // only the close fails, the current errno is the right one.
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write '" + path + "': " + std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

bool ScreenCapture::ReadPng(const std::string& path, Image& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, so the row size below does
    // not depend on channels. On failure out keeps its former content.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        const char* reason = stbi_failure_reason();
        error = "cannot read image '" + path + "': " + (reason ? reason : "unknown error");
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    const size_t row = static_cast<size_t>(w) * 4;
    auto* dst = reinterpret_cast<unsigned char*>(out.pixels.data());
    for (int y = 0; y < h; ++y) {
        std::memcpy(dst + static_cast<size_t>(y) * row, data + static_cast<size_t>(h - 1 - y) * row, row);
    }
    stbi_image_free(data);
    return true;
}

}  // namespace engine
