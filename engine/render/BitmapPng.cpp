// Bitmap's PNG files, through libpng's simplified interface: 8-bit RGBA in memory, the file's
// own colour type and depth on the way in, zlib's default compression on the way out. The rest
// of the engine sees only Bitmap, so a build without libpng replaces just this file.

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/render/Bitmap.h"

namespace engine {
namespace {

png_image describe(int width, int height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    return image;
}

}  // namespace

std::vector<uint8_t> Bitmap::encodePng() const {
    if (empty()) return {};
    png_image image = describe(width_, height_);
    // Compressed once, into a buffer of the largest size the file can have.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels_.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

// The file is written by us, not by libpng, whose own file writer removes whatever the path
// names when a write fails (a device given as the screenshot's file, say).
bool Bitmap::writePng(const std::string& path) const {
    const std::vector<uint8_t> png = encodePng();
    if (png.empty()) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    f.close();
    return !f.fail();
}

Bitmap Bitmap::decodePng(const std::vector<uint8_t>& png) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png.empty() || !png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    if (image.width == 0 || image.height == 0 || image.width > png_uint_32{kMaxPngSide} || image.height > png_uint_32{kMaxPngSide}) {
        png_image_free(&image);
        return {};
    }
    image.format = PNG_FORMAT_RGBA;
    Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels_.data(), 0, nullptr)) return {};
    return out;
}

Bitmap Bitmap::readPng(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return {};
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    return decodePng(bytes);
}

}  // namespace engine
