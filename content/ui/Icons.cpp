#include "content/ui/Icons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Registry.h"

namespace content {

using engine::Vec2;
using engine::Vec4;

namespace {

constexpr int kSamples = 4;  // per pixel side
constexpr int kIconSize = 192;
const Vec4 kClear{0.f};
const Vec4 kWhite{1.f, 1.f, 1.f, 1.f};

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Clear pixels take the colour of a coloured neighbour (alpha stays 0), a few pixels deep, so
// smooth scaling, which mixes neighbours, never pulls a dark fringe into an edge.
void bleedColours(engine::Picture& p) {
    const int w = p.width, h = p.height;
    std::vector<uint8_t> done(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < done.size(); ++i) done[i] = p.rgba[i * 4 + 3] > 0;
    for (int pass = 0; pass < 4; ++pass) {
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
                    for (int c = 0; c < 3; ++c) p.rgba[i * 4 + static_cast<size_t>(c)] = p.rgba[j * 4 + static_cast<size_t>(c)];
                    next[i] = 1;
                    break;
                }
            }
        }
        done = std::move(next);
    }
}

}  // namespace

std::shared_ptr<engine::Picture> paintPicture(const std::string& name, int size, const Paint& paint) {
    auto p = std::make_shared<engine::Picture>();
    p->name = name;
    p->width = size;
    p->height = size;
    p->rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float px = 1.f / static_cast<float>(size);
    // The colour at every pixel corner first: a pixel whose four corners agree is taken as one
    // colour (the shapes are far larger than a pixel), only the others are sampled finely.
    const size_t side = static_cast<size_t>(size) + 1;
    std::vector<Vec4> corner(side * side);
    for (size_t j = 0; j < side; ++j) {
        for (size_t i = 0; i < side; ++i) corner[j * side + i] = paint({static_cast<float>(i) * px, 1.f - static_cast<float>(j) * px});
    }
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            const size_t r = static_cast<size_t>(row), c0 = static_cast<size_t>(col);
            const Vec4& a = corner[r * side + c0];
            Vec4 c = a;
            if (a != corner[r * side + c0 + 1] || a != corner[(r + 1) * side + c0] || a != corner[(r + 1) * side + c0 + 1]) {
                // Colours are summed weighted by alpha, so a clear sample does not darken an edge.
                Vec4 sum{0.f};
                const float step = px / kSamples;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        const float x = static_cast<float>(col) * px + (static_cast<float>(sx) + 0.5f) * step;
                        const float y = 1.f - (static_cast<float>(row) * px + (static_cast<float>(sy) + 0.5f) * step);
                        const Vec4 s = paint({x, y});
                        sum += Vec4(s.r * s.a, s.g * s.a, s.b * s.a, s.a);
                    }
                }
                const float alpha = sum.a / (kSamples * kSamples);
                c = alpha > 0.f ? Vec4(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, alpha) : kClear;
            }
            uint8_t* out = &p->rgba[(r * static_cast<size_t>(size) + c0) * 4];
            for (int k = 0; k < 4; ++k) out[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.f, 1.f) * 255.f));
        }
    }
    bleedColours(*p);
    return p;
}

namespace shape {

bool disc(Vec2 p, Vec2 c, float r) { return glm::dot(p - c, p - c) <= r * r; }

bool ring(Vec2 p, Vec2 c, float inner, float outer) {
    const float d = glm::length(p - c);
    return d >= inner && d <= outer;
}

bool box(Vec2 p, Vec2 lo, Vec2 hi) { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }

bool triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

bool stroke(Vec2 p, Vec2 a, Vec2 b, float half) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
    const Vec2 d = p - (a + ab * t);
    return glm::dot(d, d) <= half * half;
}

bool roundedSquare(Vec2 p, float r) {
    const Vec2 q{std::clamp(p.x, r, 1.f - r), std::clamp(p.y, r, 1.f - r)};
    return glm::length(p - q) <= r;
}

}  // namespace shape

namespace {

using namespace shape;

Paint white(std::function<bool(Vec2)> inside) {
    return [inside = std::move(inside)](Vec2 p) { return inside(p) ? kWhite : kClear; };
}

// A circular arrow going clockwise, open at the upper right: "play again", not "back".
bool replayArrow(Vec2 p) {
    const Vec2 c{0.5f, 0.47f};
    const float r = 0.27f, half = 0.055f;
    const float gapFrom = 15.f, gapTo = 95.f;  // degrees, counter-clockwise from +x
    float angle = std::atan2(p.y - c.y, p.x - c.x) * 57.29578f;
    if (angle < 0) angle += 360.f;
    const bool arc = ring(p, c, r - half, r + half) && !(angle > gapFrom && angle < gapTo);
    // The head sits at the arc's end at the top and points the way the arrow turns.
    const float t = gapTo / 57.29578f;
    const Vec2 radial{std::cos(t), std::sin(t)}, along{std::sin(t), -std::cos(t)};
    const Vec2 base = c + radial * r;
    const bool head = triangle(p, base + radial * 0.14f, base - radial * 0.14f, base + along * 0.17f);
    return arc || head;
}

bool house(Vec2 p) {
    const bool roof = triangle(p, {0.14f, 0.5f}, {0.86f, 0.5f}, {0.5f, 0.86f});
    const bool walls = box(p, {0.24f, 0.16f}, {0.76f, 0.52f});
    const bool door = box(p, {0.43f, 0.16f}, {0.57f, 0.38f});
    return roof || (walls && !door);
}

Vec4 heart(Vec2 p) {
    const bool in = disc(p, {0.35f, 0.6f}, 0.17f) || disc(p, {0.65f, 0.6f}, 0.17f) ||
                    triangle(p, {0.19f, 0.55f}, {0.81f, 0.55f}, {0.5f, 0.16f});
    if (!in) return kClear;
    const bool plus = box(p, {0.45f, 0.35f}, {0.55f, 0.69f}) || box(p, {0.33f, 0.47f}, {0.67f, 0.57f});
    return plus ? kWhite : Vec4{0.86f, 0.16f, 0.2f, 1.f};
}

// A small screen with a play sign: what the revive costs.
Vec4 advert(Vec2 p) {
    if (triangle(p, {0.4f, 0.34f}, {0.4f, 0.7f}, {0.68f, 0.52f})) return {0.15f, 0.12f, 0.08f, 1.f};
    if (box(p, {0.1f, 0.2f}, {0.9f, 0.84f})) return {1.f, 0.84f, 0.3f, 1.f};
    if (stroke(p, {0.35f, 0.1f}, {0.65f, 0.1f}, 0.04f) || box(p, {0.46f, 0.1f}, {0.54f, 0.2f})) return {1.f, 0.84f, 0.3f, 1.f};
    return kClear;
}

Vec4 pickaxe(Vec2 p, const Vec4& wood, const Vec4& iron) {
    // The head: a shallow curve of iron across the top of the handle, pointed at both ends.
    const Vec2 c{0.5f, 0.1f};
    const float d = glm::length(p - c);
    const float spread = (p.x - 0.62f) * (p.x - 0.62f);
    if (d > 0.66f && d < 0.78f - spread * 0.9f && p.y > 0.45f) return iron;
    if (stroke(p, {0.22f, 0.12f}, {0.66f, 0.74f}, 0.055f)) return wood;
    return kClear;
}

Vec4 swapArrows(Vec2 p) {
    const bool top = box(p, {0.18f, 0.6f}, {0.62f, 0.7f}) || triangle(p, {0.6f, 0.5f}, {0.6f, 0.8f}, {0.86f, 0.65f});
    const bool bottom = box(p, {0.38f, 0.3f}, {0.82f, 0.4f}) || triangle(p, {0.4f, 0.2f}, {0.4f, 0.5f}, {0.14f, 0.35f});
    return top || bottom ? kWhite : kClear;
}

// Four arrows out from the middle, one each way.
bool moveArrows(Vec2 p) {
    const Vec2 c{0.5f};
    const Vec2 ways[] = {{1.f, 0.f}, {-1.f, 0.f}, {0.f, 1.f}, {0.f, -1.f}};
    for (Vec2 w : ways) {
        const Vec2 side{-w.y, w.x};
        const Vec2 tip = c + w * 0.44f, base = c + w * 0.24f;
        if (stroke(p, c, base, 0.045f) || triangle(p, tip, base + side * 0.13f, base - side * 0.13f)) return true;
    }
    return false;
}

// A mouse seen from above, its left button lit: hold it down to walk.
Vec4 mouse(Vec2 p) {
    const Vec2 q{(p.x - 0.5f) / 0.27f, (p.y - 0.5f) / 0.38f};
    const float r = glm::length(q);
    if (r > 1.f) return kClear;
    if (r > 0.86f) return kWhite;
    const bool button = q.y > 0.15f;
    if (button && std::abs(q.x) < 0.06f) return kWhite;  // the seam between the buttons
    if (button && q.x < 0.f) return {1.f, 0.84f, 0.3f, 1.f};
    if (std::abs(q.y - 0.15f) < 0.06f) return kWhite;
    return {1.f, 1.f, 1.f, 0.25f};
}

// A gold nugget with a glint: the gold the level hides.
Vec4 nugget(Vec2 p) {
    const bool body = disc(p, {0.42f, 0.42f}, 0.26f) || disc(p, {0.62f, 0.5f}, 0.22f) || disc(p, {0.5f, 0.62f}, 0.2f);
    if (!body) return kClear;
    if (disc(p, {0.44f, 0.6f}, 0.07f)) return {1.f, 0.98f, 0.8f, 1.f};
    const float shade = std::clamp(0.75f + (p.y - 0.4f) * 0.8f, 0.55f, 1.f);
    return {1.f * shade, 0.78f * shade, 0.16f * shade, 1.f};
}

}  // namespace

void registerIcons() {
    // Painted once per run; a later registration (a new engine in tests) reuses the pictures.
    static const std::vector<std::shared_ptr<engine::Picture>> painted = [] {
        std::vector<std::shared_ptr<engine::Picture>> all;
        auto add = [&all](const char* name, const Paint& paint) { all.push_back(paintPicture(name, kIconSize, paint)); };
        add(icon::kResume, white([](Vec2 p) { return triangle(p, {0.32f, 0.2f}, {0.32f, 0.8f}, {0.8f, 0.5f}); }));
        add(icon::kNextLevel, white([](Vec2 p) {
                return triangle(p, {0.22f, 0.2f}, {0.22f, 0.8f}, {0.66f, 0.5f}) || box(p, {0.68f, 0.2f}, {0.8f, 0.8f});
            }));
        add(icon::kRegame, white(replayArrow));
        add(icon::kExit, white(house));
        add(icon::kRaise, heart);
        add(icon::kAdvert, advert);
        add(icon::kPause, white([](Vec2 p) { return box(p, {0.27f, 0.2f}, {0.43f, 0.8f}) || box(p, {0.57f, 0.2f}, {0.73f, 0.8f}); }));
        add(icon::kDig, [](Vec2 p) { return pickaxe(p, {0.93f, 0.8f, 0.6f, 1.f}, kWhite); });
        add(icon::kSwitch, swapArrows);
        add(icon::kMove, white(moveArrows));
        add(icon::kMouse, mouse);
        add(icon::kGold, nugget);
        add(icon::kClose, white([](Vec2 p) {
                return stroke(p, {0.25f, 0.25f}, {0.75f, 0.75f}, 0.07f) || stroke(p, {0.25f, 0.75f}, {0.75f, 0.25f}, 0.07f);
            }));
        // The joystick's ring is larger than the joystick's touch rectangle, by the knob's radius
        // on each side, so the knob at full deflection stays inside it.
        add(icon::kRing, [](Vec2 p) {
            const Vec2 c{0.5f};
            if (ring(p, c, 0.46f, 0.5f)) return Vec4{1.f, 1.f, 1.f, 0.7f};
            if (disc(p, c, 0.46f)) return Vec4{1.f, 1.f, 1.f, 0.16f};
            return kClear;
        });
        add(icon::kKnob, [](Vec2 p) {
            const Vec2 c{0.5f};
            if (ring(p, c, 0.42f, 0.5f)) return Vec4{0.85f, 0.85f, 0.85f, 0.8f};
            if (disc(p, c, 0.42f)) return Vec4{1.f, 1.f, 1.f, 0.7f};
            return kClear;
        });
        return all;
    }();
    for (const auto& p : painted) engine::Registry::add<engine::Picture>(p->name, p);
}

namespace {
const Vec2 kToolAt{0.f, 0.09f};
constexpr float kToolScale = 0.86f;
}  // namespace

std::shared_ptr<engine::Picture> gameIcon(int size) {
    return paintPicture("grubdelve", size, [](Vec2 p) -> Vec4 {
        // A rounded tile: grass on top, dirt below, a gold nugget, and the pickaxe over it.
        if (!roundedSquare(p, 0.16f)) return kClear;
        // The pickaxe's head reaches from 0.26 to 0.98 across its own square and up to 0.87:
        // scaled and moved so all of it stays inside the tile, clear of the rounded corner.
        const Vec4 tool = pickaxe((p - kToolAt) / kToolScale, {0.72f, 0.5f, 0.25f, 1.f}, {0.82f, 0.85f, 0.9f, 1.f});
        if (tool.a > 0.f) return tool;
        if (disc(p, {0.34f, 0.3f}, 0.14f) || disc(p, {0.48f, 0.26f}, 0.1f)) return {1.f, 0.8f, 0.15f, 1.f};
        if (p.y > 0.8f) return {0.3f, 0.65f, 0.2f, 1.f};
        const float speck = std::sin(p.x * 61.f) * std::sin(p.y * 47.f);
        return speck > 0.85f ? Vec4{0.36f, 0.22f, 0.1f, 1.f} : Vec4{0.5f, 0.32f, 0.16f, 1.f};
    });
}

}  // namespace content
