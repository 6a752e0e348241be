#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from the top down. Generated textures, rendered
// text and screenshots all pass through it.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Rgba8 fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    // (x, y) with y counted from the top row.
    Rgba8 at(int x, int y) const;
    void set(int x, int y, Rgba8 c);

    const std::vector<uint8_t>& bytes() const { return pixels_; }
    std::vector<uint8_t>& bytes() { return pixels_; }

    // PNG files (BitmapPng.cpp), compressed as usual. Writes the picture as a PNG file (8-bit
    // RGBA); false when the picture is empty or the file cannot be written.
    bool writePng(const std::string& path) const;
    // The PNG file's bytes (none for an empty picture).
    std::vector<uint8_t> encodePng() const;
    // A PNG file of any colour type and depth, as 8-bit RGBA pixels; an empty picture when the
    // bytes are no PNG, are damaged, or hold a picture larger than kMaxPngSide on a side.
    static Bitmap decodePng(const std::vector<uint8_t>& png);
    static Bitmap readPng(const std::string& path);
    static constexpr int kMaxPngSide = 16384;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
