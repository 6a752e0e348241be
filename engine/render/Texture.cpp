/*
 * Builds textures from pictures computed in code, mostly with noise drawn from an integer lattice
 * hash. Generators fill a Bitmap and pass it to the image constructor, while a texture given a
 * painter stays unpainted until bitmap(), editBitmap() or opaque() reaches paint(). Code that
 * edits a picture through editBitmap() must call changed() afterwards, because the cached opacity
 * is tied to the version number.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

// Unsigned overflow wraps modulo 2^32, so it is well defined here. The shifts fold high bits into
// the low ones that pictureHash01 reads.
uint32_t pictureHash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// Keeps 24 bits because a float holds every integer of that size exactly; 0xFFFFFF maps to 1, so
// both ends can occur.
float pictureHash01(uint32_t x, uint32_t y, uint32_t seed) {
    return static_cast<float>(pictureHash(x, y, seed) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

namespace {

std::atomic<uint64_t> gNextTextureId{1};

// Value noise that tiles with period `period` cells.
float tiledNoise(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto v = [&](int ix, int iy) {
        // A C++ remainder takes the dividend's sign, hence the second step: with period 8, -1
        // becomes 7 and 8 becomes 0, so the last cell blends into the first.
        ix = ((ix % period) + period) % period;
        iy = ((iy % period) + period) % period;
        return pictureHash01(static_cast<uint32_t>(ix), static_cast<uint32_t>(iy), seed);
    };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = v(x0, y0) + (v(x0 + 1, y0) - v(x0, y0)) * sx;
    float b = v(x0, y0 + 1) + (v(x0 + 1, y0 + 1) - v(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 255.f)); }

Rgba8 shade(Rgba8 c, float factor) {
    return {toByte(c.r * factor), toByte(c.g * factor), toByte(c.b * factor), c.a};
}

Rgba8 mix(Rgba8 a, Rgba8 b, float t) {
    return {toByte(a.r + (b.r - a.r) * t), toByte(a.g + (b.g - a.g) * t),
            toByte(a.b + (b.b - a.b) * t), toByte(a.a + (b.a - a.a) * t)};
}

}  // namespace

Texture::Texture(Bitmap image)
    : bitmap_(std::move(image)), width_(bitmap_.width()), height_(bitmap_.height()), id_(gNextTextureId++) {}

Texture::Texture(int width, int height, Painter painter)
    : painter_(std::move(painter)), width_(std::max(0, width)), height_(std::max(0, height)), id_(gNextTextureId++) {}

// The member is emptied before the painter runs, so a painter that reads this texture's bitmap()
// gets the blank picture instead of recursing. The explicit nullptr is needed because a moved-from
// std::function is left in an unspecified state.
void Texture::paint() const {
    if (!painter_) return;
    Painter p = std::move(painter_);
    painter_ = nullptr;
    bitmap_ = Bitmap(width_, height_);
    p(bitmap_);
}

bool Texture::opaque() const {
    // version_ starts at 1 and opaqueVersion_ at 0, so the first call scans. An edit without
    // changed() would leave the old answer standing.
    if (opaqueVersion_ != version_) {
        const Bitmap& img = bitmap();
        opaque_ = true;
        for (size_t i = 3; i < img.bytes().size() && opaque_; i += 4) opaque_ = img.bytes()[i] == 255;
        opaqueVersion_ = version_;
    }
    return opaque_;
}

std::shared_ptr<Texture> Texture::solid(Rgba8 c) { return std::make_shared<Texture>(Bitmap(4, 4, c)); }

std::shared_ptr<Texture> Texture::checker(int size, int cell, Rgba8 a, Rgba8 b) {
    Bitmap img(size, size);
    cell = std::max(1, cell);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) img.set(x, y, ((x / cell + y / cell) % 2) ? b : a);
    }
    return std::make_shared<Texture>(std::move(img));
}

std::shared_ptr<Texture> Texture::noise(int size, Rgba8 base, float strength, uint32_t seed) {
    Bitmap img(size, size);
    const int period = 8;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = static_cast<float>(x) / size * period, v = static_cast<float>(y) / size * period;
            // The weights add up to 1, so n stays within 0..1 and 0.5 leaves the base colour
            // alone. The finer layer doubles coordinates and period together, which keeps it
            // tiling.
            float n = 0.65f * tiledNoise(u, v, period, seed) +
                      0.35f * tiledNoise(u * 2, v * 2, period * 2, seed + 1);
            float f = 1.f + (n - 0.5f) * 2.f * strength;
            // A few darker and lighter specks: grit, pebbles, snow crystals.
            float s = pictureHash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 7);
            if (s > 0.985f) f *= 1.25f;
            if (s < 0.015f) f *= 0.7f;
            img.set(x, y, shade(base, f));
        }
    }
    return std::make_shared<Texture>(std::move(img));
}

std::shared_ptr<Texture> Texture::bricks(int size, int rows, int columns, Rgba8 block,
                                         Rgba8 mortar, uint32_t seed) {
    Bitmap img(size, size);
    rows = std::max(1, rows);
    columns = std::max(1, columns);
    const int rowH = std::max(2, size / rows);
    const int colW = std::max(2, size / columns);
    const int line = std::max(1, size / 64);
    for (int y = 0; y < size; ++y) {
        int row = y / rowH;
        int shift = (row % 2) ? colW / 2 : 0;
        for (int x = 0; x < size; ++x) {
            // Wrapping carries a shifted brick across the picture's side. With size 64 and 4
            // columns, colW is 16 and shift 8: x = 56..63 and x = 0..7 both fall in col 0 and
            // share one tone.
            int xs = (x + shift) % size;
            int col = xs / colW;
            bool edge = (y % rowH) < line || (xs % colW) < line;
            if (edge) {
                img.set(x, y, mortar);
                continue;
            }
            float tone = 0.85f + 0.3f * pictureHash01(static_cast<uint32_t>(col), static_cast<uint32_t>(row), seed);
            float grain = 0.92f + 0.16f * pictureHash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 3);
            img.set(x, y, shade(block, tone * grain));
        }
    }
    return std::make_shared<Texture>(std::move(img));
}

std::shared_ptr<Texture> Texture::waves(int size, int bands, Rgba8 a, Rgba8 b, uint32_t seed) {
    Bitmap img(size, size);
    const float twoPi = 6.2831853f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
            // The picture spans two whole cycles of u and one noise period of 4, so the wobble
            // meets itself at the edges.
            float wobble = 0.08f * std::sin(twoPi * (u * 2 + tiledNoise(u * 4, v * 4, 4, seed)));
            float t = 0.5f + 0.5f * std::sin(twoPi * (v * bands + wobble));
            img.set(x, y, mix(a, b, t * t));
        }
    }
    return std::make_shared<Texture>(std::move(img));
}

std::shared_ptr<Texture> Texture::cracks(int size, Rgba8 base, Rgba8 line, int count,
                                         uint32_t seed) {
    auto tex = noise(size, base, 0.25f, seed);
    Bitmap& img = tex->editBitmap();
    for (int c = 0; c < count; ++c) {
        // A random walk from one edge across the picture.
        float x = pictureHash01(c, 1, seed) * size, y = 0;
        float dir = (pictureHash01(c, 2, seed) - 0.5f) * 1.5f;
        for (int step = 0; step < size; ++step) {
            for (int w = -1; w <= 0; ++w) img.set(static_cast<int>(x) + w, static_cast<int>(y), line);
            // Steering draws start at lattice row 3, since rows 1 and 2 gave this crack its start
            // and first direction.
            dir += (pictureHash01(c, step + 3, seed) - 0.5f) * 0.8f;
            dir = std::clamp(dir, -1.5f, 1.5f);
            // Adding size keeps the operand from going negative when the walk drifts left: with
            // size 64, x = 0.5 and dir = -1.5 give 63.
            x = std::fmod(x + dir + size, static_cast<float>(size));
            y += 1;
        }
    }
    tex->changed();
    return tex;
}

std::shared_ptr<Texture> Texture::softDot(int size) {
    Bitmap img(size, size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples pixel centres, so the spot is symmetric: with size 4, x = 0 and x = 3 give
            // dx = -0.75 and 0.75.
            float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.f - d, 0.f, 1.f);
            img.set(x, y, {255, 255, 255, toByte(a * a * 255.f)});
        }
    }
    return std::make_shared<Texture>(std::move(img));
}

}  // namespace engine
