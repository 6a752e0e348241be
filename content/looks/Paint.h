#pragma once
// A small painter for the game's generated textures: a picture of float colours that wraps at
// its edges (so whatever is painted tiles seamlessly), noise that tiles with the picture, and
// the few shapes the scenery is made of: pebbles, lines, cracks.
//
// Everything is deterministic: a seed and the same calls give the same picture, so every run
// and every screenshot shows the same looks.

#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"

namespace content::paint {

struct Rgb {
    float r = 0, g = 0, b = 0;
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float f) const { return {r * f, g * f, b * f}; }
    Rgb operator*(const Rgb& o) const { return {r * o.r, g * o.g, b * o.b}; }
    float luma() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};
// A colour from 0..255 channels.
constexpr Rgb rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f}; }
Rgb mix(const Rgb& a, const Rgb& b, float t);

float smoothstep(float e0, float e1, float x);

// A picture of w x h float colours, rows from the top; positions wrap around both edges.
class Canvas {
public:
    Canvas(int w, int h, Rgb fill = {});
    int width() const { return w_; }
    int height() const { return h_; }
    Rgb& at(int x, int y);
    const Rgb& at(int x, int y) const;
    // Lays `c` over the pixel with coverage `a` (0..1).
    void blend(int x, int y, const Rgb& c, float a);
    // Multiplies the pixel by f.
    void shade(int x, int y, float f);
    void toBitmap(engine::Bitmap& out) const;
    // The picture at half the size, each pixel the mean of four.
    Canvas half() const;

private:
    int w_, h_;
    std::vector<Rgb> px_;
};

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed);
float hash01(uint32_t x, uint32_t y, uint32_t seed);

// Value noise over the unit square (u, v in 0..1) with `cells` lattice cells across, tiling
// at the square's edges; 0..1.
float noise(float u, float v, int cells, uint32_t seed);
// Noise of several octaves, each twice as fine and half as strong; 0..1, around 0.5.
float fbm(float u, float v, int cells, int octaves, uint32_t seed);

// A small deterministic generator for placing features.
class Dice {
public:
    explicit Dice(uint32_t seed) : s_(seed * 2654435761u + 1u) {}
    float next();  // 0..1
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
    int below(int n) { return static_cast<int>(next() * n * 0.99999f); }

private:
    uint32_t s_;
};

// A rounded stone lit from the upper left: a body with a light rim above and a shadow below.
void pebble(Canvas& c, float cx, float cy, float rx, float ry, const Rgb& tone, float alpha = 1.f);
// A soft round spot.
void spot(Canvas& c, float cx, float cy, float r, const Rgb& tone, float alpha);
// A line of `width` pixels from (x0, y0) to (x1, y1), with soft edges.
void line(Canvas& c, float x0, float y0, float x1, float y1, float width, const Rgb& tone, float alpha);
// A winding thread (a root, a crack) that starts at (x, y) heading `angle` (radians, 0 to the
// right, growing clockwise on the picture) for `length` pixels; it thins towards its end and
// may fork. Returns nothing; `dice` decides the turns.
void thread(Canvas& c, Dice& dice, float x, float y, float angle, float length, float width,
            const Rgb& tone, float alpha, int forks);
// Darkens the picture towards its edges over `width` pixels by up to `depth` (0..1): the rim
// that makes one cell's face read as a block of its own.
void rim(Canvas& c, float width, float depth);

}  // namespace content::paint
