/*
 * Turns paint functions into RGBA pictures and supplies the shape tests those functions are built
 * from. paintPicture sizes the buffer, then takes one of two ways: the Scaled finish samples
 * finely only where corner colours differ and then spreads colour into clear pixels, while the
 * other finish samples all pixels alike. Both pass through sampled and store. Paints see y
 * pointing up, whereas rows are stored from the top down, so the sampling code flips y.
 */
#include "content/ui/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"

namespace content {

using engine::Vec2;
using engine::Vec4;

namespace {

const Vec4 kClear{0.f};

// Positive when b lies counter-clockwise from a, with y up; triangle uses the sign to tell the
// side of an edge.
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Clear pixels take the colour of a coloured neighbour (alpha stays 0), a few pixels deep, so
// smooth scaling, which mixes neighbours, never pulls a dark fringe into an edge.
void bleedColours(engine::Picture& p) {
    const int w = p.width, h = p.height;
    std::vector<uint8_t> done(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < done.size(); ++i) done[i] = p.rgba[i * 4 + 3] > 0;
    for (int pass = 0; pass < 4; ++pass) {
        // Marks go into a copy, so a pass moves the colour on by exactly one pixel. Marking in
        // place would let one pass carry it along a whole row in scan order.
        std::vector<uint8_t> next = done;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
                if (done[i]) continue;
                const int nx[] = {x - 1, x + 1, x, x}, ny[] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                    const size_t j = static_cast<size_t>(ny[k]) * static_cast<size_t>(w) + static_cast<size_t>(nx[k]);
                    if (!done[j]) continue;
                    // The first coloured neighbour wins, in the order left, right, above, below;
                    // colours are not averaged.
                    for (int c = 0; c < 3; ++c) p.rgba[i * 4 + static_cast<size_t>(c)] = p.rgba[j * 4 + static_cast<size_t>(c)];
                    next[i] = 1;
                    break;
                }
            }
        }
        done = std::move(next);
    }
}

// The mean of n x n samples of pixel (col, row), the colours weighted by their alpha so that a
// clear sample does not darken an edge.
Vec4 sampled(const Paint& paint, int col, int row, int width, int height, int n) {
    Vec4 sum{0.f};
    for (int sy = 0; sy < n; ++sy) {
        for (int sx = 0; sx < n; ++sx) {
            // Samples sit at the centres of the sub-cells: for n = 4 at 0.125, 0.375, 0.625 and
            // 0.875 of the pixel.
            const float at = (static_cast<float>(sx) + 0.5f) / static_cast<float>(n);
            const float up = (static_cast<float>(sy) + 0.5f) / static_cast<float>(n);
            const Vec4 s = paint({(static_cast<float>(col) + at) / static_cast<float>(width),
                                  1.f - (static_cast<float>(row) + up) / static_cast<float>(height)});
            sum += Vec4(s.r * s.a, s.g * s.a, s.b * s.a, s.a);
        }
    }
    const float alpha = sum.a / static_cast<float>(n * n);
    // Two opaque white and two clear samples sum to 2 in every channel: alpha is 2 / 4 = 0.5 and
    // the colour 2 / 2 = 1, still pure white. With no coverage the division by sum.a must be
    // skipped.
    return alpha > 0.f ? Vec4(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, alpha) : kClear;
}

void store(engine::Picture& p, int col, int row, const Vec4& c) {
    uint8_t* out = &p.rgba[(static_cast<size_t>(row) * static_cast<size_t>(p.width) + static_cast<size_t>(col)) * 4];
    // Without the clamp, a component above 1 would not fit the byte. 0.5 becomes 127.5 and is
    // stored as 128.
    for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.f, 1.f) * 255.f));
}

// Every pixel sampled n x n.
void paintEvenly(engine::Picture& p, const Paint& paint, int n) {
    for (int row = 0; row < p.height; ++row) {
        for (int col = 0; col < p.width; ++col) store(p, col, row, sampled(paint, col, row, p.width, p.height, n));
    }
}

// The colour at every pixel corner first: a pixel whose four corners agree is taken as one
// colour, only the others are sampled finely.
void paintByCorners(engine::Picture& p, const Paint& paint, int n) {
    // One more corner than pixels each way, since neighbouring pixels share corners.
    const size_t across = static_cast<size_t>(p.width) + 1;
    std::vector<Vec4> corner(across * (static_cast<size_t>(p.height) + 1));
    for (size_t j = 0; j <= static_cast<size_t>(p.height); ++j) {
        for (size_t i = 0; i < across; ++i) {
            corner[j * across + i] = paint({static_cast<float>(i) / static_cast<float>(p.width),
                                            1.f - static_cast<float>(j) / static_cast<float>(p.height)});
        }
    }
    for (int row = 0; row < p.height; ++row) {
        for (int col = 0; col < p.width; ++col) {
            const size_t r = static_cast<size_t>(row), c0 = static_cast<size_t>(col);
            const Vec4& a = corner[r * across + c0];
            // The comparison is exact, so smoothly shaded areas are sampled finely too. A detail
            // lying wholly between four equal corners is not drawn; shapes need to be wider than a
            // pixel.
            const bool whole = a == corner[r * across + c0 + 1] && a == corner[(r + 1) * across + c0] &&
                               a == corner[(r + 1) * across + c0 + 1];
            store(p, col, row, whole ? a : sampled(paint, col, row, p.width, p.height, n));
        }
    }
}

}  // namespace

std::shared_ptr<engine::Picture> paintPicture(const PictureRecipe& recipe, Finish finish) {
    auto p = std::make_shared<engine::Picture>();
    p->name = recipe.name;
    p->width = recipe.width;
    p->height = recipe.height;
    p->rgba.resize(static_cast<size_t>(recipe.width) * static_cast<size_t>(recipe.height) * 4);
    if (finish == Finish::Scaled) {
        paintByCorners(*p, recipe.paint, 4);
        // Must follow the painting, because it reads the finished alpha to find the clear pixels.
        bleedColours(*p);
    } else {
        paintEvenly(*p, recipe.paint, 2);
    }
    return p;
}

void registerPictures(const std::vector<PictureRecipe>& table, Finish finish) {
    // Paints the whole table at once, so the cost falls on this call and not on first use.
    for (const PictureRecipe& r : table) engine::Registry::add<engine::Picture>(r.name, paintPicture(r, finish));
}

namespace shape {

bool disc(Vec2 p, Vec2 c, float r) { return glm::dot(p - c, p - c) <= r * r; }

bool ring(Vec2 p, Vec2 c, float inner, float outer) {
    const float d = glm::length(p - c);
    return d >= inner && d <= outer;
}

bool box(Vec2 p, Vec2 lo, Vec2 hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

// Inside means that the point is not on different sides of the edges, so the corners may be given
// in either winding. A point on an edge gives 0 and counts as inside.
bool triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Measures the distance to the nearest point of the segment. Clamping t gives round ends that
// reach `half` beyond a and b; the two must differ, because their squared distance is the divisor.
bool stroke(Vec2 p, Vec2 a, Vec2 b, float half) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    const Vec2 d = p - (a + ab * t);
    return glm::dot(d, d) <= half * half;
}

// q is the nearest point of the square shrunk by r. With r = 0.16 the corner (0, 0) gives q =
// (0.16, 0.16), about 0.226 away, so it is cut off. r must not exceed 0.5, or the clamp's limits
// cross.
bool roundedSquare(Vec2 p, float r) {
    const Vec2 q{std::clamp(p.x, r, 1.f - r), std::clamp(p.y, r, 1.f - r)};
    return glm::length(p - q) <= r;
}

bool polygon(Vec2 p, const std::vector<Vec2>& poly) {
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // Counts the edges crossed by a ray towards +x; an odd count is inside, which also works
        // for concave outlines. The y test comes first because it rules out horizontal edges,
        // whose height would be a zero divisor.
        const Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

bool star(Vec2 p, Vec2 c, float r, float up) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, tips at even i and notches at odd i. `up` is the first
        // tip's angle in radians, and 0.382 puts the notches where the lines joining the tips
        // cross.
        const float a = up + i * kPi / 5;
        const float rr = i % 2 == 0 ? r : r * 0.382f;
        corners.push_back(c + rr * Vec2(std::cos(a), std::sin(a)));
    }
    return polygon(p, corners);
}

bool closeCross(Vec2 p) {
    return stroke(p, {0.22f, 0.22f}, {0.78f, 0.78f}, 0.08f) || stroke(p, {0.22f, 0.78f}, {0.78f, 0.22f}, 0.08f);
}

}  // namespace shape

}  // namespace content
