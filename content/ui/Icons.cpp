#include "content/ui/Icons.h"

#include <cmath>
#include <vector>

#include "content/ui/Painter.h"
#include "engine/core/Registry.h"

namespace content {

using engine::Vec2;
using engine::Vec4;

namespace {

constexpr int kIconSize = 192;
const Vec4 kClear{0.f};
const Vec4 kWhite{1.f, 1.f, 1.f, 1.f};

}  // namespace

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

// A bold arrow pointing right, turned by `quarter` quarter turns counter-clockwise.
bool arrow(Vec2 p, int quarter) {
    Vec2 q = p - Vec2(0.5f);
    for (int i = 0; i < quarter; ++i) q = Vec2(q.y, -q.x);  // turn the point back clockwise
    q += Vec2(0.5f);
    return box(q, {0.16f, 0.41f}, {0.58f, 0.59f}) || triangle(q, {0.54f, 0.2f}, {0.54f, 0.8f}, {0.86f, 0.5f});
}

// A turn on the spot: an open chevron, the way the character comes to face.
bool chevron(Vec2 p, bool right) {
    const Vec2 q = right ? p : Vec2(1.f - p.x, p.y);
    return stroke(q, {0.36f, 0.22f}, {0.66f, 0.5f}, 0.075f) || stroke(q, {0.36f, 0.78f}, {0.66f, 0.5f}, 0.075f);
}

Vec4 bomb(Vec2 p) {
    if (disc(p, {0.72f, 0.8f}, 0.07f)) return {1.f, 0.72f, 0.2f, 1.f};  // the spark
    if (stroke(p, {0.56f, 0.6f}, {0.7f, 0.77f}, 0.03f)) return {0.93f, 0.8f, 0.6f, 1.f};
    if (disc(p, {0.44f, 0.4f}, 0.27f)) return disc(p, {0.36f, 0.5f}, 0.06f) ? Vec4{0.6f, 0.6f, 0.65f, 1.f}
                                                                           : Vec4{0.12f, 0.12f, 0.14f, 1.f};
    return kClear;
}

bool hourglass(Vec2 p) {
    const bool glass = triangle(p, {0.26f, 0.84f}, {0.74f, 0.84f}, {0.5f, 0.5f}) ||
                       triangle(p, {0.26f, 0.16f}, {0.74f, 0.16f}, {0.5f, 0.5f});
    const bool frame = box(p, {0.2f, 0.84f}, {0.8f, 0.9f}) || box(p, {0.2f, 0.1f}, {0.8f, 0.16f});
    return glass || frame;
}

// A lamp: the idea a hint gives.
Vec4 lamp(Vec2 p) {
    if (box(p, {0.4f, 0.14f}, {0.6f, 0.3f})) return {0.75f, 0.75f, 0.78f, 1.f};
    if (disc(p, {0.5f, 0.56f}, 0.25f) || triangle(p, {0.34f, 0.4f}, {0.66f, 0.4f}, {0.5f, 0.28f}))
        return {1.f, 0.86f, 0.3f, 1.f};
    return kClear;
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

// The interface's pictures, each a recipe {name, size, paint}.
std::vector<PictureRecipe> iconTable() {
    auto icon = [](const char* name, Paint paint) { return PictureRecipe{name, kIconSize, kIconSize, std::move(paint)}; };
    return {
        icon(icon::kResume, white([](Vec2 p) { return triangle(p, {0.32f, 0.2f}, {0.32f, 0.8f}, {0.8f, 0.5f}); })),
        icon(icon::kNextLevel, white([](Vec2 p) {
                 return triangle(p, {0.22f, 0.2f}, {0.22f, 0.8f}, {0.66f, 0.5f}) || box(p, {0.68f, 0.2f}, {0.8f, 0.8f});
             })),
        icon(icon::kRegame, white(replayArrow)),
        icon(icon::kExit, white(house)),
        icon(icon::kRaise, heart),
        icon(icon::kAdvert, advert),
        icon(icon::kPause, white([](Vec2 p) { return box(p, {0.27f, 0.2f}, {0.43f, 0.8f}) || box(p, {0.57f, 0.2f}, {0.73f, 0.8f}); })),
        icon(icon::kDig, [](Vec2 p) { return pickaxe(p, {0.93f, 0.8f, 0.6f, 1.f}, kWhite); }),
        icon(icon::kSwitch, swapArrows),
        icon(icon::kMove, white(moveArrows)),
        icon(icon::kMouse, mouse),
        icon(icon::kGold, nugget),
        icon(icon::kClose, white(closeCross)),
        icon(icon::kHint, lamp),
        icon(icon::kHintRight, white([](Vec2 p) { return arrow(p, 0); })),
        icon(icon::kHintUp, white([](Vec2 p) { return arrow(p, 1); })),
        icon(icon::kHintLeft, white([](Vec2 p) { return arrow(p, 2); })),
        icon(icon::kHintDown, white([](Vec2 p) { return arrow(p, 3); })),
        icon(icon::kHintFaceRight, white([](Vec2 p) { return chevron(p, true); })),
        icon(icon::kHintFaceLeft, white([](Vec2 p) { return chevron(p, false); })),
        icon(icon::kHintBomb, bomb),
        icon(icon::kHintWait, white(hourglass)),
        // The joystick's ring is larger than the joystick's touch rectangle, by the knob's
        // radius on each side, so the knob at full deflection stays inside it.
        icon(icon::kRing,
             [](Vec2 p) {
                 const Vec2 c{0.5f};
                 if (ring(p, c, 0.46f, 0.5f)) return Vec4{1.f, 1.f, 1.f, 0.7f};
                 if (disc(p, c, 0.46f)) return Vec4{1.f, 1.f, 1.f, 0.16f};
                 return kClear;
             }),
        icon(icon::kKnob,
             [](Vec2 p) {
                 const Vec2 c{0.5f};
                 if (ring(p, c, 0.42f, 0.5f)) return Vec4{0.85f, 0.85f, 0.85f, 0.8f};
                 if (disc(p, c, 0.42f)) return Vec4{1.f, 1.f, 1.f, 0.7f};
                 return kClear;
             }),
    };
}

void registerIcons() {
    // Painted once per run; a later registration (a new engine in tests) reuses the pictures.
    static const std::vector<std::shared_ptr<engine::Picture>> painted = [] {
        std::vector<std::shared_ptr<engine::Picture>> all;
        for (const PictureRecipe& r : iconTable()) all.push_back(paintPicture(r, Finish::Scaled));
        return all;
    }();
    for (const auto& p : painted) engine::Registry::add<engine::Picture>(p->name, p);
}

namespace {
const Vec2 kToolAt{0.f, 0.09f};
constexpr float kToolScale = 0.86f;
}  // namespace

std::shared_ptr<engine::Picture> gameIcon(int size) {
    return paintPicture({"grubdelve", size, size, [](Vec2 p) -> Vec4 {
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
    }}, Finish::Scaled);
}

}  // namespace content
