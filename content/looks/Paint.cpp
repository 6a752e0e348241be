/*
 * Paints on a grid of float colours, and supplies the noise and random draws that decide what is
 * painted. The shapes work out which pixels they cover and change them through blend() and
 * shade(), which reach the grid by the wrapping at(), so a shape that crosses one edge carries on
 * from the opposite one. Colours may pass 1 along the way; toBitmap() clamps and rounds them at
 * the end. Noise depends on position and seed alone, while Dice carries state, so the order of its
 * draws matters.
 */
#include "content/looks/Paint.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace content::paint {
namespace {
// The second modulo is for negative positions, whose remainder is negative in C++: -1 with n = 128
// gives -1, then 127. n must not be 0.
int wrap(int v, int n) { return ((v % n) + n) % n; }
uint8_t byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

Rgb mix(const Rgb& a, const Rgb& b, float t) { return a + (b - a) * t; }

// The edges may be given in falling order to fade out instead of in: with e0 = 1 and e1 = 0.8, x =
// 0.9 gives 0.5 and x = 0.8 gives 1. They must differ, as their difference is the divisor.
float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

// A side is at least 1, which keeps wrap() from dividing by zero. px_ is sized from w_ and h_, so
// they have to stay declared before it.
Canvas::Canvas(int w, int h, Rgb fill) : w_(std::max(1, w)), h_(std::max(1, h)), px_(static_cast<size_t>(w_) * h_, fill) {}

Rgb& Canvas::at(int x, int y) { return px_[static_cast<size_t>(wrap(y, h_)) * w_ + wrap(x, w_)]; }
const Rgb& Canvas::at(int x, int y) const { return px_[static_cast<size_t>(wrap(y, h_)) * w_ + wrap(x, w_)]; }

void Canvas::blend(int x, int y, const Rgb& c, float a) {
    Rgb& p = at(x, y);
    p = mix(p, c, std::clamp(a, 0.f, 1.f));
}

void Canvas::shade(int x, int y, float f) {
    Rgb& p = at(x, y);
    p = p * f;
}

void Canvas::toBitmap(engine::Bitmap& out) const {
    out = engine::Bitmap(w_, h_);
    for (int y = 0; y < h_; ++y) {
        for (int x = 0; x < w_; ++x) {
            const Rgb& p = px_[static_cast<size_t>(y) * w_ + x];
            out.set(x, y, {byte(p.r), byte(p.g), byte(p.b), 255});
        }
    }
}

// An odd last row or column is dropped: a width of 5 becomes 2, read from columns 0 to 3. A side
// of 1 stays 1, and its second sample wraps back to the same pixel.
Canvas Canvas::half() const {
    Canvas out(std::max(1, w_ / 2), std::max(1, h_ / 2));
    for (int y = 0; y < out.h_; ++y) {
        for (int x = 0; x < out.w_; ++x) {
            out.at(x, y) = (at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1)) * 0.25f;
        }
    }
    return out;
}

// The engine's picture hash, so painted looks and generated textures share one lattice.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) { return engine::pictureHash(x, y, seed); }
float hash01(uint32_t x, uint32_t y, uint32_t seed) { return engine::pictureHash01(x, y, seed); }

// Lattice indices wrap at `cells`, which is what makes the edges meet: with 4 cells, u = 0.99 lies
// between columns 3 and 0. The eased weights are flat at the lattice lines, so no creases show
// there.
float noise(float u, float v, int cells, uint32_t seed) {
    const float x = u * cells, y = v * cells;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int ix, int iy) {
        return hash01(static_cast<uint32_t>(wrap(ix, cells)), static_cast<uint32_t>(wrap(iy, cells)), seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Each octave has its own seed, so the layers do not repeat one another's lattice. Dividing by the
// summed weights (0.9375 for four octaves) brings the result back to the full range; `octaves`
// must be at least 1.
float fbm(float u, float v, int cells, int octaves, uint32_t seed) {
    float sum = 0.f, weight = 0.5f, total = 0.f;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * noise(u, v, cells << o, seed + 101u * o);
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

// Only the low 24 bits are used: a float holds them exactly, so the result stays below 1. An extra
// draw anywhere shifts all the later ones and so changes the picture.
float Dice::next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void pebble(Canvas& c, float cx, float cy, float rx, float ry, const Rgb& tone, float alpha) {
    const int x0 = static_cast<int>(std::floor(cx - rx - 2)), x1 = static_cast<int>(std::ceil(cx + rx + 2));
    const int y0 = static_cast<int>(std::floor(cy - ry - 2)), y1 = static_cast<int>(std::ceil(cy + ry + 2));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            // Distance in units of the stone's radii: 1 is the outline, whatever the stone's
            // shape.
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1.25f) continue;
            if (d > 1.f) {
                // A dark seam around the stone, where it sits in the ground.
                c.shade(x, y, 1.f - 0.35f * alpha * (1.25f - d) / 0.25f);
                continue;
            }
            // Lit from the upper left: lighter there, darker towards the lower right.
            const float light = 1.f + 0.35f * (-dx - dy) * 0.5f * (1.f - 0.4f * d);
            const float edge = smoothstep(1.f, 0.8f, d);
            c.blend(x, y, tone * light, alpha * edge);
        }
    }
}

void spot(Canvas& c, float cx, float cy, float r, const Rgb& tone, float alpha) {
    const int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
    const int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            // Fades with the square of the distance: halfway out the spot still has 75% of its
            // strength.
            if (d < 1.f) c.blend(x, y, tone, alpha * (1.f - d * d));
        }
    }
}

void line(Canvas& c, float x0, float y0, float x1, float y1, float width, const Rgb& tone, float alpha) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    const float dx = x1 - x0, dy = y1 - y0;
    const float r = width * 0.5f;
    // Each pixel near the line is covered by how far its middle lies from the segment: wholly
    // up to half a pixel inside the edge at r, not at all from half a pixel beyond it.
    const int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - r - 1)), bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + r + 1));
    const int by0 = static_cast<int>(std::floor(std::min(y0, y1) - r - 1)), by1 = static_cast<int>(std::ceil(std::max(y0, y1) + r + 1));
    for (int y = by0; y <= by1; ++y) {
        for (int x = bx0; x <= bx1; ++x) {
            // Distance from the pixel's middle to the segment.
            const float px = x + 0.5f - x0, py = y + 0.5f - y0;
            // Nearest point along the segment, held between its ends, which rounds them off. A
            // line of no length becomes a dot.
            const float t = len > 0 ? std::clamp((px * dx + py * dy) / (len * len), 0.f, 1.f) : 0.f;
            const float ex = px - t * dx, ey = py - t * dy;
            const float d = std::sqrt(ex * ex + ey * ey);
            const float cover = std::clamp(r + 0.5f - d, 0.f, 1.f);
            if (cover > 0.f) c.blend(x, y, tone, alpha * cover);
        }
    }
}

// The draws do not depend on the start, width or colour, so equal dice with the same angle, length
// and forks trace the same path. broken() relies on this to lay a light copy beside each dark
// crack.
void thread(Canvas& c, Dice& dice, float x, float y, float angle, float length, float width,
            const Rgb& tone, float alpha, int forks) {
    const float step = 2.f;
    float done = 0.f;
    while (done < length) {
        // Tapers towards 40% of the width, but not below 0.6 pixels, so thin threads stay visible.
        const float w = std::max(0.6f, width * (1.f - 0.6f * done / length));
        angle += dice.range(-0.45f, 0.45f);
        const float nx = x + std::cos(angle) * step, ny = y + std::sin(angle) * step;
        line(c, x, y, nx, ny, w, tone, alpha);
        x = nx;
        y = ny;
        done += step;
        if (forks > 0 && dice.next() < 0.06f) {
            --forks;
            // The fork gets half of what is left and no forks of its own, so the recursion stops
            // one level down. If the last step overshot, that length is negative and the fork
            // draws nothing.
            thread(c, dice, x, y, angle + (dice.next() < 0.5f ? -0.9f : 0.9f), (length - done) * 0.5f, w * 0.7f,
                   tone, alpha, 0);
        }
    }
}

void rim(Canvas& c, float width, float depth) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            // Taking the nearest edge alone keeps the corners from being darkened twice. With
            // width 5 and depth 0.3 the outermost pixels (d = 0.5) are multiplied by about 0.76.
            const float d = std::min({x + 0.5f, y + 0.5f, c.width() - x - 0.5f, c.height() - y - 0.5f});
            if (d < width) c.shade(x, y, 1.f - depth * (1.f - d / width) * (1.f - d / width));
        }
    }
}

}  // namespace content::paint
