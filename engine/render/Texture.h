#pragma once
// A texture: an RGBA picture that the backend uploads once (and again after changed()). Every
// texture of the game is generated in code; the generators below make the simple patterns
// that materials start from. Textures wrap (repeat) in both directions, so a texture offset
// scrolls them.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/render/Bitmap.h"

namespace engine {

class Texture {
public:
    // Fills a picture of the texture's size.
    using Painter = std::function<void(Bitmap&)>;

    explicit Texture(Bitmap image);
    // A texture whose picture is painted the first time anyone looks at it: a run that never
    // draws (headless, most tests) never pays for painting it.
    Texture(int width, int height, Painter painter);

    const Bitmap& bitmap() const {
        paint();
        return bitmap_;
    }
    Bitmap& editBitmap() {
        paint();
        return bitmap_;
    }
    // Call after editing the picture so the backend uploads it again.
    void changed() { ++version_; }
    // Whether the picture exists yet (a painted texture makes it on first use).
    bool painted() const { return !painter_; }
    // Whether every pixel of the picture is fully opaque (paints it; kept until changed()).
    bool opaque() const;

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    // --- generators (all deterministic: the same arguments give the same picture) ----------
    static std::shared_ptr<Texture> solid(Rgba8 c);
    // Two colours in squares of `cell` pixels.
    static std::shared_ptr<Texture> checker(int size, int cell, Rgba8 a, Rgba8 b);
    // A base colour with blotchy value noise of the given strength (0..1) and speckles.
    static std::shared_ptr<Texture> noise(int size, Rgba8 base, float strength, uint32_t seed);
    // Bricks or stone blocks: `rows` courses, `columns` blocks each, with mortar lines.
    static std::shared_ptr<Texture> bricks(int size, int rows, int columns, Rgba8 block,
                                           Rgba8 mortar, uint32_t seed);
    // Horizontal bands alternating between two colours, with a soft edge (lava, water).
    static std::shared_ptr<Texture> waves(int size, int bands, Rgba8 a, Rgba8 b, uint32_t seed);
    // A base with jagged dark lines across it (cracked cells).
    static std::shared_ptr<Texture> cracks(int size, Rgba8 base, Rgba8 line, int count,
                                           uint32_t seed);
    // A round soft spot, white in the middle fading to transparent (particles).
    static std::shared_ptr<Texture> softDot(int size);

private:
    void paint() const;

    mutable Bitmap bitmap_;
    mutable Painter painter_;
    mutable uint64_t opaqueVersion_ = 0;  // the version `opaque_` was read at (0: never)
    mutable bool opaque_ = false;
    int width_ = 0;
    int height_ = 0;
    uint64_t id_;
    uint64_t version_ = 1;
};

// A small integer hash of a lattice point, for generated pictures that must not depend on the
// engine's random generator (so they repeat whatever else has drawn from it).
uint32_t pictureHash(uint32_t x, uint32_t y, uint32_t seed);
// The same hash as a float in 0..1.
float pictureHash01(uint32_t x, uint32_t y, uint32_t seed);

}  // namespace engine
