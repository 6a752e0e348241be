#include "content/looks/SceneryLooks.h"

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "content/looks/Paint.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace content {
namespace {

using namespace paint;
using engine::Material;

constexpr int kCell = 128;  // pixels across a cell's face as painted
// and as kept: about half the size a cell has on screen, so the faces are drawn magnified
// (the software renderer's cheapest way to sample) and the few pictures of a screenful of
// randomly mixed variants stay in the processor's caches.
constexpr int kCellTexture = 32;
constexpr float kTwoPi = 6.2831853f;
// The drawing order of what stands behind the cells (engine::Material::renderOrder).
constexpr int kOrderBackdrop = 1, kOrderHillsNear = 2, kOrderHillsFar = 3, kOrderSky = 4;

// A texture painted on first use. A picture painted larger than the texture is halved until
// it fits: the cells' faces are painted at 128 pixels and kept smaller (kCellTexture).
std::shared_ptr<engine::Texture> painted(int w, int h, std::function<Canvas()> paint) {
    return std::make_shared<engine::Texture>(w, h, [paint = std::move(paint), w](engine::Bitmap& out) {
        Canvas c = paint();
        while (c.width() > w) c = c.half();
        c.toBitmap(out);
    });
}

float u01(const Canvas& c, int x) { return (x + 0.5f) / c.width(); }
float v01(const Canvas& c, int y) { return (y + 0.5f) / c.height(); }

// A ground of `base` with blotches of `blotch` strength and a fine grain of `fine`.
Canvas ground(Rgb base, float blotch, float fine, int cells, uint32_t seed, int size = kCell) {
    Canvas c(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float n = fbm(u01(c, x), v01(c, y), cells, 4, seed);
            const float g = hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 7) - 0.5f;
            c.at(x, y) = base * ((1.f + (n - 0.5f) * 2.f * blotch) * (1.f + g * 2.f * fine));
        }
    }
    return c;
}

void specks(Canvas& c, int count, const Rgb& tone, float alpha, uint32_t seed) {
    Dice d(seed);
    for (int i = 0; i < count; ++i) {
        c.blend(static_cast<int>(d.range(0, c.width())), static_cast<int>(d.range(0, c.height())), tone, alpha);
    }
}

// --- the four dirt variants ------------------------------------------------------------------

// Warm loam with small pale pebbles.
Canvas dirtLoam() {
    Canvas c = ground(rgb(150, 100, 60), 0.22f, 0.07f, 4, 201);
    Dice d(202);
    for (int i = 0; i < 11; ++i) {
        const float r = d.range(2.f, 4.5f);
        pebble(c, d.range(0, kCell), d.range(0, kCell), r * d.range(1.f, 1.4f), r, rgb(182, 162, 130) * d.range(0.85f, 1.1f));
    }
    specks(c, 60, rgb(78, 50, 28), 0.8f, 203);
    return c;
}

// Dark humus threaded with pale roots: the darkest of the dirts, and still well lighter and
// warmer than any backdrop, so solid ground never reads as a hole.
Canvas dirtHumus() {
    Canvas c = ground(rgb(118, 80, 52), 0.2f, 0.08f, 5, 211);
    Dice d(212);
    for (int i = 0; i < 3; ++i) {
        thread(c, d, d.range(0, kCell), d.range(0, kCell), d.range(0, kTwoPi), d.range(70, 120), 2.4f,
               rgb(184, 146, 100), 0.9f, 2);
    }
    specks(c, 50, rgb(150, 118, 84), 0.7f, 213);
    return c;
}

// Red clay laid down in wavy bands.
Canvas dirtClay() {
    Canvas c = ground(rgb(164, 88, 52), 0.12f, 0.06f, 3, 221);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const float u = u01(c, x), v = v01(c, y);
            const float warp = (fbm(u, v, 2, 3, 222) - 0.5f) * 0.35f + 0.06f * std::sin(kTwoPi * u);
            const float band = std::sin(kTwoPi * (v + warp) * 3.f);
            c.at(x, y) = c.at(x, y) * (1.f + 0.12f * band);
            const float streak = std::sin(kTwoPi * (v + warp) * 7.f);
            if (streak > 0.8f) c.blend(x, y, rgb(210, 138, 86), (streak - 0.8f) * 2.f);
        }
    }
    specks(c, 40, rgb(220, 170, 120), 0.6f, 223);
    return c;
}

// Grey-brown stony ground: big stones set in gravel.
Canvas dirtStony() {
    Canvas c = ground(rgb(122, 104, 80), 0.18f, 0.09f, 4, 231);
    Dice d(232);
    for (int i = 0; i < 34; ++i) {
        const float r = d.range(1.2f, 2.4f);
        pebble(c, d.range(0, kCell), d.range(0, kCell), r, r, rgb(150, 140, 124) * d.range(0.8f, 1.1f));
    }
    for (int i = 0; i < 5; ++i) {
        const float r = d.range(8.f, 13.f);
        pebble(c, d.range(0, kCell), d.range(0, kCell), r * d.range(1.f, 1.5f), r, rgb(154, 150, 142) * d.range(0.85f, 1.1f));
    }
    return c;
}

// A dirt picture split by dark cracks from one point, each with a lit lower lip.
Canvas broken(Canvas c, uint32_t seed) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) c.shade(x, y, 0.9f);
    }
    Dice d(seed);
    const float cx = kCell * d.range(0.38f, 0.62f), cy = kCell * d.range(0.38f, 0.62f);
    const int cracks = 5;
    for (int i = 0; i < cracks; ++i) {
        const float angle = kTwoPi * (i + d.range(-0.25f, 0.25f)) / cracks;
        const float length = d.range(45.f, 75.f);
        const uint32_t path = seed * 31u + i;
        Dice lip(path), dark(path);
        const Rgb light = c.at(static_cast<int>(cx), static_cast<int>(cy)) * 1.5f;
        thread(c, lip, cx + 1.3f, cy + 1.3f, angle, length, 3.4f, light, 0.55f, 2);
        thread(c, dark, cx, cy, angle, length, 3.4f, rgb(30, 18, 10), 1.f, 2);
    }
    spot(c, cx, cy, 5.f, rgb(24, 14, 8), 0.9f);
    return c;
}

// --- frost ---------------------------------------------------------------------------------------

// Cools a picture down: paler and bluer, with patches of hoar frost and glinting crystals.
Canvas frost(Canvas c, float amount, uint32_t seed) {
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float u = u01(c, x), v = v01(c, y);
            Rgb p = mix(c.at(x, y), rgb(206, 220, 238), amount) * Rgb{0.95f, 1.f, 1.08f};
            const float n = fbm(u, v, 6, 3, seed + 5);
            if (n > 0.6f) p = mix(p, rgb(232, 240, 250), std::min(1.f, (n - 0.6f) * 2.2f));
            if (hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 31) > 0.982f) p = mix(p, rgb(255, 255, 255), 0.8f);
            c.at(x, y) = p;
        }
    }
    return c;
}

// Snow on earth: the ground keeps its colour, a little cooled, under soft flecks of hoar
// frost, with a few drifts along the top edge that come and go along it. No two variants'
// drifts start and stop in the same places, so a row of cells shows a broken, wandering line
// of snow and never a course of mortar.
Canvas snowOnEarth(Canvas c, uint32_t seed) {
    const Rgb snow = rgb(236, 242, 250);
    // Each variant's drifts: their number across the cell, and where along the top they fall.
    const int drifts = 3 + static_cast<int>(seed % 3u);
    const float phase = hash01(seed, 1u, 77u);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float u = u01(c, x), v = v01(c, y);
            Rgb p = mix(c.at(x, y), rgb(200, 214, 232), 0.08f) * Rgb{0.97f, 1.f, 1.05f};
            // Hoar frost in small soft flecks all over, thickest in a few of them.
            const float n = fbm(u, v, 6, 4, seed + 5);
            p = mix(p, snow * (0.94f + 0.06f * n), 0.7f * smoothstep(0.6f, 0.74f, n));
            // Drifts along the top: as deep as an eighth of the cell where the noise is high,
            // none where it is low; a lumpy lower edge.
            const float drift = smoothstep(0.46f, 0.72f, noise(u + phase, 0.5f, drifts, seed + 9));
            const float depth = c.height() * (0.03f + 0.1f * drift * (0.75f + 0.25f * noise(u, 0.5f, 16, seed + 10)));
            if (drift > 0.f) p = mix(p, snow, drift * smoothstep(depth, depth * 0.55f, static_cast<float>(y)));
            if (hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 31) > 0.99f) p = mix(p, rgb(255, 255, 255), 0.6f);
            c.at(x, y) = p;
        }
    }
    return c;
}

// --- grass, stone --------------------------------------------------------------------------------

// The cap of a grass cell: short blades, lighter at the top. It is seen squeezed onto the cap's
// narrow front, hence the wide picture.
Canvas grass() {
    Canvas c(kCell, 32);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float u = u01(c, x), t = v01(c, y);
            Rgb p = mix(rgb(128, 200, 74), rgb(54, 124, 38), t);
            const float blade = noise(u, 0.5f, 64, 301) * 0.6f + noise(u, t * 0.25f, 24, 302) * 0.4f;
            p = p * (0.8f + 0.4f * blade);
            p = p * (1.f + 0.1f * (hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 303) - 0.5f));
            if (y < 2) p = p * 1.15f;
            c.at(x, y) = p;
        }
    }
    specks(c, 30, rgb(236, 226, 96), 0.8f, 304);  // a few yellow flowers
    return c;
}

// A cap of snow: soft bumps, blue in its hollows, glinting.
Canvas snowCap() {
    Canvas c(kCell, 32);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float u = u01(c, x), t = v01(c, y);
            Rgb p = mix(rgb(252, 253, 255), rgb(200, 216, 238), std::pow(t, 1.4f));
            p = p * (0.93f + 0.09f * fbm(u, t * 0.25f, 16, 3, 311));
            if (hash01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 312) > 0.97f) p = rgb(255, 255, 255);
            c.at(x, y) = p;
        }
    }
    return c;
}

// Stone blocks in two courses, each block bevelled, lit from the upper left. With `snow`, a
// layer of snow lies on every block's ledge.
Canvas stone(bool snow) {
    Canvas c(kCell, kCell);
    const int course = kCell / 2;
    const int joints[2][2] = {{0, 62}, {30, 96}};  // where each course's blocks begin
    const float mortar = 1.8f, bevel = 6.f;
    for (int y = 0; y < kCell; ++y) {
        const int row = y / course;
        const float yIn = static_cast<float>(y % course) + 0.5f;
        for (int x = 0; x < kCell; ++x) {
            // The block this pixel is in, and its distances to the block's four edges.
            int block = 0;
            const int* j = joints[row];
            int start = j[1] <= x || x < j[0] ? j[1] : j[0];
            if (start == j[1]) block = 1;
            int end = block == 0 ? j[1] : j[0] + kCell;
            int xs = x < start ? x + kCell : x;
            const float left = xs - start + 0.5f, right = end - xs - 0.5f;
            const float top = yIn, bottom = course - yIn;
            const float edge = std::min({left, right, top, bottom});
            const float u = u01(c, x), v = v01(c, y);
            if (edge < mortar) {
                c.at(x, y) = rgb(66, 66, 72) * (0.9f + 0.2f * noise(u, v, 16, 401));
                continue;
            }
            const float tone = 0.86f + 0.26f * hash01(static_cast<uint32_t>(block), static_cast<uint32_t>(row), 402);
            Rgb p = rgb(150, 152, 158) * tone * (0.9f + 0.2f * fbm(u, v, 6, 4, 403));
            const float lit = smoothstep(bevel, 0.f, std::min(top, left) - mortar);
            const float dark = smoothstep(bevel, 0.f, std::min(bottom, right) - mortar);
            p = p * (1.f + 0.28f * lit - 0.32f * dark);
            if (snow) {
                const float depth = mortar + 4.f + 6.f * noise(u, 0.5f + row * 0.25f, 10, 404);
                if (top < depth) p = mix(p, rgb(246, 250, 255) * (0.92f + 0.08f * (depth - top) / depth), 0.92f);
            }
            c.at(x, y) = p;
        }
    }
    specks(c, 70, rgb(96, 96, 104), 0.7f, 405);
    return c;
}

// Cracked stone: the stone's blocks, darker and colder, split from edge to edge by wide
// cracks with lit lips, so it reads as stone that has given, apart from whole stone and from
// every dirt by its grain as much as by its light.
Canvas crackedStone() {
    Canvas c = stone(false);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) c.at(x, y) = c.at(x, y) * Rgb{0.8f, 0.83f, 0.9f};
    }
    // Where each crack enters, and the way it heads across.
    const float starts[4][3] = {{0.f, 0.22f, 0.35f}, {0.55f, 0.f, 1.75f}, {1.f, 0.7f, 3.3f}, {0.3f, 1.f, -1.2f}};
    for (int i = 0; i < 4; ++i) {
        const float x = starts[i][0] * kCell, y = starts[i][1] * kCell, angle = starts[i][2];
        Dice lip(420u + i), dark(420u + i);
        thread(c, lip, x + 2.f, y + 2.f, angle, kCell * 1.1f, 8.f, rgb(196, 200, 212), 0.6f, 2);
        thread(c, dark, x, y, angle, kCell * 1.1f, 8.f, rgb(10, 11, 14), 1.f, 2);
    }
    return c;
}

// --- backdrop tiles ------------------------------------------------------------------------------

// The dark earth behind the cells, and what one tile in a few shows in it. A hole must read as
// open at a glance: the tiles are much darker and greyer than any dirt, and what they show is
// faint and earthy, darker than the ground around it or barely lighter, never a bright or
// coloured spot that could pass for something to pick up.
Canvas backdrop(int kind, bool winter) {
    const uint32_t seed = 500u + 13u * kind;
    const Rgb base = winter ? rgb(48, 49, 54) : rgb(44, 39, 36);
    Canvas c = ground(base, 0.18f, 0.05f, 4, 500);  // one ground for all: the tiles join up
    Dice d(seed);
    const float S = kCell;
    auto tone = [&](float f) { return base * f; };
    switch (kind) {
        case 2:  // a dead root across the tile
            thread(c, d, 0.f, d.range(0.3f, 0.7f) * S, d.range(-0.3f, 0.3f), S * 1.1f, 3.f, tone(0.62f), 0.8f, 2);
            break;
        case 3:  // a flat slab of rock set in the earth
            pebble(c, S * d.range(0.4f, 0.6f), S * d.range(0.4f, 0.6f), 24.f, 8.f, tone(1.22f) * Rgb{0.97f, 1.f, 1.04f}, 0.8f);
            break;
        case 4:  // old burrows, filled in with darker earth
            for (int i = 0; i < 2; ++i) thread(c, d, d.range(0, S), d.range(0, S), d.range(0, kTwoPi), S * 0.8f, 4.f, tone(0.72f), 0.55f, 1);
            break;
        case 5:  // a darker, damper patch
            for (int y = 0; y < kCell; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    const float dx = u01(c, x) - 0.5f, dy = v01(c, y) - 0.5f;
                    c.shade(x, y, 0.8f + 0.2f * std::min(1.f, 4.f * (dx * dx + dy * dy)));
                }
            }
            break;
        case 6:  // a streak of finer earth
            for (int i = 0; i < 3; ++i) line(c, -10.f, S * (0.55f + 0.06f * i), S + 10.f, S * (0.35f + 0.06f * i), 5.f, tone(1.22f), 0.3f);
            break;
        case 7:  // grit
            for (int i = 0; i < 18; ++i) {
                const float r = d.range(1.2f, 2.4f);
                pebble(c, d.range(0, S), d.range(0, S), r, r, tone(1.3f), 0.7f);
            }
            break;
        case 8:  // a seam of slate across the tile, finely layered
            for (int i = 0; i < 3; ++i) {
                const float y = S * (0.45f + 0.05f * i);
                line(c, -10.f, y + 6.f, S + 10.f, y - 6.f, 4.f, tone(i == 1 ? 1.15f : 0.72f), 0.5f);
            }
            break;
        case 9:  // dead root hairs hanging from above
            for (int i = 0; i < 6; ++i) {
                thread(c, d, d.range(0, S), 0.f, 1.5708f + d.range(-0.3f, 0.3f), d.range(30.f, 70.f), 1.4f, tone(0.6f), 0.75f, 1);
            }
            break;
        case 10:  // damp seeping down
            for (int i = 0; i < 4; ++i) {
                const float x = d.range(0, S);
                line(c, x, 0.f, x + d.range(-4.f, 4.f), d.range(40.f, 100.f), 3.f, tone(0.6f), 0.7f);
            }
            break;
        case 11:  // a crack
            thread(c, d, d.range(0.3f, 0.7f) * S, 0.f, 1.5708f, S * 1.1f, 2.2f, tone(0.4f), 0.95f, 2);
            break;
        default:  // plain earth
            break;
    }
    // Winter: a faint rime of tiny crystals, no brighter than a frosty dirt's shadows.
    if (winter) specks(c, 90, rgb(120, 128, 140), 0.45f, seed + 3);
    return c;
}

// --- the earth around the level ------------------------------------------------------------------

// The strips beside the level and the floor below it, one picture for two cells' width.
Canvas fon(bool winter) {
    Canvas c = ground(winter ? rgb(132, 104, 84) : rgb(104, 72, 48), 0.2f, 0.07f, 4, 601);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const float u = u01(c, x), v = v01(c, y);
            const float warp = (fbm(u, v, 2, 2, 602) - 0.5f) * 0.3f;
            c.at(x, y) = c.at(x, y) * (1.f + 0.08f * std::sin(kTwoPi * (v + warp) * 4.f));
        }
    }
    Dice d(603);
    for (int i = 0; i < 8; ++i) {
        const float r = d.range(2.f, 5.f);
        pebble(c, d.range(0, kCell), d.range(0, kCell), r * 1.3f, r, (winter ? rgb(130, 130, 138) : rgb(120, 104, 88)) * d.range(0.85f, 1.1f));
    }
    if (winter) c = frost(std::move(c), 0.24f, 604);
    return c;
}

// --- the far background ------------------------------------------------------------------------------

// The sky over the whole backdrop quad: pale at the horizon (world height kHorizon), deep
// towards the zenith, with soft clouds in a band above the hills. Summer is blue and clear;
// winter is overcast, paler and greyer.
constexpr float kHorizon = -1.f;

Canvas sky(bool winter) {
    Canvas c(512, 256);
    const Rgb horizon = winter ? rgb(226, 232, 240) : rgb(172, 206, 236);
    const Rgb zenith = winter ? rgb(150, 168, 198) : rgb(66, 128, 212);
    for (int y = 0; y < c.height(); ++y) {
        const float worldY = kSkyTop - v01(c, y) * (kSkyTop - kSkyBottom);
        const float e = std::clamp((worldY - kHorizon) / 160.f, 0.f, 1.f);
        for (int x = 0; x < c.width(); ++x) {
            const float u = u01(c, x), v = v01(c, y);
            Rgb p = mix(horizon, zenith, std::pow(e, 0.65f));
            const float n = fbm(u, v, 8, 5, winter ? 702 : 701);
            const float band = smoothstep(8.f, 30.f, worldY) * smoothstep(170.f, 90.f, worldY);
            const float cover = (winter ? smoothstep(0.38f, 0.68f, n) : smoothstep(0.54f, 0.72f, n)) * band;
            const float under = smoothstep(0.5f, 0.85f, fbm(u, v + 0.012f, 8, 5, winter ? 702 : 701));
            const Rgb cloud = mix(winter ? rgb(196, 202, 216) : rgb(206, 214, 230), winter ? rgb(238, 240, 246) : rgb(255, 255, 255), under);
            p = mix(p, cloud, cover * 0.92f);
            c.at(x, y) = p;
        }
    }
    return c;
}

// A range of hills, coloured from its ridge (top of the picture) down to the ground, with dark
// specks of far-off woods.
Canvas hills(Rgb ridge, Rgb low, Rgb woods, float woodsShare, uint32_t seed) {
    Canvas c(64, 64);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float u = u01(c, x), t = v01(c, y);
            Rgb p = mix(ridge, low, t) * (0.96f + 0.08f * fbm(u, t, 4, 3, seed));
            const float w = fbm(u, t, 8, 3, seed + 1);
            if (w < woodsShare) p = mix(p, woods, 0.6f * smoothstep(woodsShare, woodsShare - 0.08f, w));
            c.at(x, y) = p;
        }
    }
    return c;
}

// --- trees ---------------------------------------------------------------------------------------------

Canvas leaves(bool winter) {
    Canvas c = ground(winter ? rgb(236, 242, 250) : rgb(70, 128, 52), 0.15f, 0.1f, 6, 801, 64);
    Dice d(802);
    for (int i = 0; i < 90; ++i) {
        const bool light = d.next() < 0.5f;
        const Rgb tone = winter ? (light ? rgb(252, 254, 255) : rgb(70, 100, 78)) : (light ? rgb(118, 176, 70) : rgb(40, 88, 34));
        spot(c, d.range(0, 64), d.range(0, 64), d.range(2.f, 4.f), tone, winter && !light ? 0.55f : 0.8f);
    }
    return c;
}

Canvas bark() {
    Canvas c(32, 64);
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const float u = u01(c, x), v = v01(c, y);
            c.at(x, y) = rgb(96, 66, 44) * (0.75f + 0.4f * noise(u, v * 0.25f, 16, 811) + 0.1f * noise(u, v, 8, 812));
        }
    }
    return c;
}

// --- the table of materials ------------------------------------------------------------------------------

struct Entry {
    std::string name;
    std::shared_ptr<Material> material;
};

std::vector<Entry> build() {
    std::vector<Entry> all;
    auto add = [&](const std::string& name, int w, int h, std::function<Canvas()> paint, bool lit = true, int order = 0) {
        auto m = std::make_shared<Material>(name, engine::Vec4(1.f), painted(w, h, std::move(paint)));
        m->lit = lit;
        m->renderOrder = order;
        all.push_back({name, std::move(m)});
    };
    const std::function<Canvas()> dirts[4] = {dirtLoam, dirtHumus, dirtClay, dirtStony};
    for (bool winter : {false, true}) {
        const std::string folder = winter ? "Materials/Winter/" : "Materials/";
        for (int i = 0; i < 4; ++i) {
            const std::string n = "Dirt" + std::to_string(i + 1);
            auto face = [paint = dirts[i], winter, i] {
                Canvas c = paint();
                if (winter) c = snowOnEarth(std::move(c), 900u + 17u * i);
                // A soft edge tells one cell from the next; lighter under snow, where a dark
                // line under every cell's snow would read as mortar.
                rim(c, 5.f, winter ? 0.14f : 0.3f);
                return c;
            };
            add(folder + n, kCellTexture, kCellTexture, face);
            add(folder + n + "Broken", kCellTexture, kCellTexture, [face, i] { return broken(face(), 950u + i); });
        }
        add(folder + "Gras1", kCellTexture, 16, winter ? snowCap : grass);
        // Snow shines even where the light is low.
        if (winter) all.back().material->emission = engine::Vec3(0.22f, 0.24f, 0.27f);
        add(folder + "Stone1", kCellTexture, kCellTexture, [winter] {
            Canvas c = stone(winter);
            return winter ? frost(std::move(c), 0.18f, 910) : c;
        });
        // What stands behind the cells draws after them, the far background after that, nearest
        // first, so the depth test spares what is hidden (see engine::Material::renderOrder).
        // The backdrop darkens towards the cells around a hole (HoleShade).
        for (int k = 1; k <= 11; ++k) {
            add(folder + "Back" + std::to_string(k), kCellTexture, kCellTexture, [k, winter] { return backdrop(k, winter); }, true,
                kOrderBackdrop);
            all.back().material->receivesOcclusion = true;
        }

        add(folder + "Fon", kCell / 2, kCell / 2, [winter] { return fon(winter); });
        add(folder + "Sky", 256, 128, [winter] { return sky(winter); }, false, kOrderSky);
        add(folder + "HillsNear", 64, 64, [winter] {
            return winter ? hills(rgb(238, 242, 250), rgb(200, 212, 230), rgb(150, 164, 176), 0.22f, 721)
                          : hills(rgb(104, 150, 96), rgb(80, 122, 84), rgb(70, 112, 72), 0.36f, 721);
        }, false, kOrderHillsNear);
        add(folder + "HillsFar", 64, 64, [winter] {
            return winter ? hills(rgb(204, 214, 230), rgb(216, 224, 236), rgb(190, 200, 216), 0.f, 731)
                          : hills(rgb(138, 170, 192), rgb(166, 196, 214), rgb(130, 162, 186), 0.f, 731);
        }, false, kOrderHillsFar);
    }
    add("Materials/Winter/ListWinter", 64, 64, [] { return leaves(true); });
    add("Materials/Leaves", 64, 64, [] { return leaves(false); });
    add("Materials/Bark", 32, 64, bark);
    return all;
}

const std::vector<Entry>& entries() {
    static const std::vector<Entry> all = build();
    return all;
}

}  // namespace

void registerSceneryMaterials() {
    for (const Entry& e : entries()) engine::Registry::add<Material>(e.name, e.material);
}

std::shared_ptr<engine::Texture> crackedStoneTexture() {
    static const auto texture = painted(kCellTexture, kCellTexture, crackedStone);
    return texture;
}

std::shared_ptr<engine::Material> sceneryMaterial(const std::string& name) {
    for (const Entry& e : entries()) {
        if (e.name == name) return e.material;
    }
    return nullptr;
}

const std::vector<std::string>& sceneryMaterialNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : entries()) n.push_back(e.name);
        return n;
    }();
    return names;
}

}  // namespace content
