/*
 * Draws the main menu's flags, signs, doors and portraits from formulas instead of image files. A
 * paint takes a point with x and y from 0 to 1, y pointing up, and returns one colour, with alpha
 * 0 where nothing is drawn. Layers come from the order of the tests: the first match returns, so
 * whatever lies in front must be tested first. menuPictureTable joins the paints with names and
 * pixel sizes, and registerMenuPictures passes that table to registerPictures, which samples the
 * paints and fills the Registry.
 */
#include "content/ui/MenuPictures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/ui/Painter.h"
#include "game/lang/Localization.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec4;

const Vec4 kClear{0.f};

Vec4 rgb(float r, float g, float b) { return {r, g, b, 1.f}; }

// Flags are 3:2; X runs 0 to 3 and Y 0 to 2 over the picture.
constexpr int kFlagW = 96;
// 96 x 64 pixels over 3 x 2 flag units gives 32 pixels per unit both ways, so a disc or star
// measured in those units comes out undistorted. Changing one size alone would stretch them.
constexpr int kFlagH = 64;

// t = 0 lies in a. Called with p.y, the stripes are therefore listed from the bottom up; with p.x,
// from left to right.
Vec4 stripes3(float t, Vec4 a, Vec4 b, Vec4 c) { return t < 1.f / 3 ? a : t < 2.f / 3 ? b : c; }

Vec4 unionFlag(Vec2 p) {
    const float X = p.x * 3.f, Y = p.y * 2.f;
    const Vec4 blue = rgb(0.f, 0.14f, 0.49f), white = rgb(1.f, 1.f, 1.f), red = rgb(0.8f, 0.07f, 0.18f);
    const float d1 = std::abs(Y * 3.f - X * 2.f) / std::sqrt(13.f);
    const float d2 = std::abs(Y * 3.f - (3.f - X) * 2.f) / std::sqrt(13.f);
    const float cross = std::min(std::abs(X - 1.5f), std::abs(Y - 1.f));
    // The upright cross covers the diagonals, and red covers its own white border, so the widths
    // are tested from the front layer back. At X = 1.7, Y = 0.5, cross is 0.2: past the red 0.17
    // but within the white 0.3.
    if (cross < 0.17f) return red;
    if (cross < 0.3f) return white;
    if (std::min(d1, d2) < 0.07f) return red;
    if (std::min(d1, d2) < 0.2f) return white;
    return blue;
}

Vec4 chinaFlag(Vec2 at) {
    const Vec2 p{at.x * 3.f, at.y * 2.f};
    const Vec4 yellow = rgb(1.f, 0.87f, 0.f);
    if (shape::star(p, {0.5f, 1.5f}, 0.3f)) return yellow;
    const Vec2 small[4] = {{1.0f, 1.8f}, {1.2f, 1.6f}, {1.2f, 1.3f}, {1.0f, 1.1f}};
    for (Vec2 c : small) {
        const Vec2 d = Vec2(0.5f, 1.5f) - c;
        // The angle from the small star's centre to the large one's turns one tip of the small
        // star towards the large star.
        if (shape::star(p, c, 0.1f, std::atan2(d.y, d.x))) return yellow;
    }
    return rgb(0.93f, 0.11f, 0.14f);
}

Vec4 brazilFlag(Vec2 p) {
    const float X = p.x * 3.f, Y = p.y * 2.f;
    const float disc = glm::length(Vec2(X - 1.5f, Y - 1.f));
    // The disc lies on the diamond, which lies on the green, hence this order.
    if (disc < 0.5f) {
        // The white band is part of a large circle, centred below the disc at (1.3, -0.2) with
        // radius 1.05; only the stretch that crosses the disc is visible.
        const float band = glm::length(Vec2(X - 1.3f, Y + 0.2f));
        return std::abs(band - 1.05f) < 0.06f ? rgb(1.f, 1.f, 1.f) : rgb(0.f, 0.15f, 0.46f);
    }
    // Points where the two scaled distances add up to less than 1 form a diamond, 1.3 to each side
    // of the centre and 0.8 up and down.
    if (std::abs(X - 1.5f) / 1.3f + std::abs(Y - 1.f) / 0.8f < 1.f) return rgb(1.f, 0.87f, 0.f);
    return rgb(0.f, 0.61f, 0.23f);
}

// Chooses by the exact language name. A name not listed here gets the last flag, so a new language
// needs its own branch to look different.
Paint flagPaint(const std::string& language) {
    if (language == "Russia")
        return [](Vec2 p) { return stripes3(p.y, rgb(0.84f, 0.17f, 0.12f), rgb(0.f, 0.22f, 0.65f), rgb(1.f, 1.f, 1.f)); };
    if (language == "UK") return unionFlag;
    if (language == "France")
        return [](Vec2 p) { return stripes3(p.x, rgb(0.f, 0.14f, 0.58f), rgb(1.f, 1.f, 1.f), rgb(0.94f, 0.25f, 0.21f)); };
    if (language == "Germany")
        return [](Vec2 p) { return stripes3(p.y, rgb(1.f, 0.81f, 0.f), rgb(0.87f, 0.f, 0.f), rgb(0.f, 0.f, 0.f)); };
    if (language == "Italy")
        return [](Vec2 p) { return stripes3(p.x, rgb(0.f, 0.57f, 0.27f), rgb(1.f, 1.f, 1.f), rgb(0.81f, 0.17f, 0.21f)); };
    if (language == "China") return chinaFlag;
    if (language == "Spain")
        return [](Vec2 p) { return p.y > 0.25f && p.y < 0.75f ? rgb(1.f, 0.77f, 0.f) : rgb(0.78f, 0.04f, 0.1f); };
    return brazilFlag;
}

Vec4 gear(Vec2 p) {
    const Vec2 d{p.x - 0.5f, p.y - 0.5f};
    const float r = glm::length(d);
    const float a = std::atan2(d.y, d.x);
    // Eight teeth, each filling half of its 45 degree step. The angle term runs from -4 to 4, so
    // adding 8 keeps fmod's argument positive, where its result would otherwise turn negative. The
    // further 0.25 centres a tooth on angle 0: the fraction there is 0.25, the middle of 0 to 0.5.
    const bool tooth = std::fmod(a / (2.f * kPi) * 8.f + 8.25f, 1.f) < 0.5f;
    const bool on = (r > 0.13f && r < 0.34f) || (tooth && r >= 0.34f && r < 0.45f);
    return on ? rgb(0.92f, 0.9f, 0.86f) : kClear;
}

Vec4 closeCross(Vec2 p) { return shape::closeCross(p) ? rgb(1.f, 1.f, 1.f) : kClear; }

Vec4 lock(Vec2 p) {
    const float x = p.x, y = p.y;
    const Vec4 metal = rgb(0.55f, 0.5f, 0.45f);
    if (x > 0.26f && x < 0.74f && y > 0.14f && y < 0.54f) {
        // The keyhole is a round top with a narrow slot below it.
        const bool hole = glm::length(Vec2(x - 0.5f, y - 0.38f)) < 0.06f || (std::abs(x - 0.5f) < 0.025f && y > 0.22f && y < 0.38f);
        return hole ? rgb(0.2f, 0.18f, 0.16f) : metal;
    }
    const float r = glm::length(Vec2(x - 0.5f, y - 0.54f));
    // The shackle is the upper half of a ring, cut off at y = 0.54, where the body begins.
    if (y >= 0.54f && r > 0.12f && r < 0.19f) return metal;
    return kClear;
}

// A screen on its stand: the graphics quality.
Vec4 screen(Vec2 p) {
    const float x = p.x, y = p.y;
    const Vec4 frame = rgb(0.85f, 0.85f, 0.8f);
    if (x > 0.1f && x < 0.9f && y > 0.3f && y < 0.85f) {
        return x > 0.17f && x < 0.83f && y > 0.37f && y < 0.78f ? rgb(0.35f, 0.6f, 0.9f) : frame;
    }
    // The stand's parts include their upper limit because the part above excludes it, so no clear
    // line shows at y = 0.3 or y = 0.18.
    if (std::abs(x - 0.5f) < 0.06f && y > 0.18f && y <= 0.3f) return frame;
    if (std::abs(x - 0.5f) < 0.22f && y > 0.12f && y <= 0.18f) return frame;
    return kClear;
}

Vec4 star(Vec2 p) { return shape::star(p, {0.5f, 0.47f}, 0.46f) ? rgb(1.f, 0.82f, 0.2f) : kClear; }

Vec4 tick(Vec2 p) {
    // Both strokes share the point (0.42, 0.26), and their round ends close the corner there.
    const bool on = shape::stroke(p, {0.2f, 0.5f}, {0.42f, 0.26f}, 0.08f) ||
                    shape::stroke(p, {0.42f, 0.26f}, {0.82f, 0.76f}, 0.08f);
    return on ? rgb(0.35f, 0.9f, 0.35f) : kClear;
}

// Wooden planks with seams and two iron bands with rivets; the edge at x = 1 is the one that
// meets the other door, shod with iron.
Vec4 door(Vec2 p) {
    const float x = p.x, y = p.y;
    if (x > 0.97f) return rgb(0.22f, 0.22f, 0.24f);
    // Position within one of four planks, 0 to 1. A seam takes 0.04 from each side of a joint.
    const float plank = std::fmod(x * 4.f, 1.f);
    // The plank's number shifts the first wave, so the grain does not run on unbroken from one
    // plank to the next. The sum stays within 0.1 of zero, which keeps the wood's colours in
    // range.
    const float grain = 0.06f * std::sin(y * 40.f + std::floor(x * 4.f) * 2.1f) + 0.04f * std::sin(y * 97.f + x * 13.f);
    Vec4 wood = rgb(0.45f + grain, 0.28f + grain * 0.7f, 0.13f + grain * 0.4f);
    if (plank < 0.04f || plank > 0.96f) wood = rgb(0.2f, 0.12f, 0.06f);
    for (float band : {0.2f, 0.8f}) {
        if (std::abs(y - band) < 0.035f) {
            // Eight rivets along a band: fmod gives the place within one eighth of the width, and
            // the division by 8 brings it back to picture units for comparison with the radius.
            const float rivet = glm::length(Vec2((std::fmod(x * 8.f, 1.f) - 0.5f) / 8.f, (y - band) * 0.5f));
            return rivet < 0.012f ? rgb(0.7f, 0.7f, 0.72f) : rgb(0.25f, 0.25f, 0.27f);
        }
    }
    return wood;
}

struct PortraitLook {
    Vec4 clothes;
    // portrait treats a value other than 0 or 1 as the ears.
    int hat;  // 0 hard hat with a lamp, 1 soldier's helmet, 2 mouse ears
};
const PortraitLook kPortraits[3] = {
    {rgb(0.85f, 0.55f, 0.15f), 0},
    {rgb(0.3f, 0.42f, 0.2f), 1},
    {rgb(0.55f, 0.55f, 0.6f), 2},
};

Paint portrait(const PortraitLook& look) {
    // The look is captured by value, so the paint stays valid after the argument is gone.
    return [look](Vec2 p) {
        const float x = p.x, y = p.y;
        const Vec4 skin = rgb(0.93f, 0.76f, 0.6f);
        const Vec2 head{0.5f, 0.56f};
        const float rh = glm::length(p - head);
        // Headgear first: it sits over the head.
        if (look.hat == 0) {
            // The lamp overlaps the dome, so it is tested before it.
            if (glm::length(p - Vec2(0.5f, 0.76f)) < 0.04f) return rgb(1.f, 1.f, 0.8f);
            if (y > 0.6f && glm::length(p - Vec2(0.5f, 0.6f)) < 0.21f) return rgb(0.95f, 0.78f, 0.1f);
            if (std::abs(y - 0.61f) < 0.025f && std::abs(x - 0.5f) < 0.27f) return rgb(0.85f, 0.68f, 0.05f);
        } else if (look.hat == 1) {
            if (y > 0.6f && glm::length(p - Vec2(0.5f, 0.6f)) < 0.22f) return rgb(0.22f, 0.32f, 0.15f);
            if (std::abs(y - 0.6f) < 0.03f && std::abs(x - 0.5f) < 0.25f) return rgb(0.17f, 0.25f, 0.11f);
        } else {
            for (float ex : {0.3f, 0.7f}) {
                const float re = glm::length(p - Vec2(ex, 0.76f));
                // The pink inner ear lies inside the grey one and must be tested first.
                if (re < 0.07f) return rgb(0.95f, 0.6f, 0.65f);
                if (re < 0.12f) return rgb(0.6f, 0.6f, 0.65f);
            }
        }
        // The head comes before the body: it reaches down to 0.37 and the shoulders up to 0.38, so
        // the chin stays in front.
        if (rh < 0.19f) {
            // Eyes and a smile.
            for (float ex : {0.43f, 0.57f}) {
                if (glm::length(p - Vec2(ex, 0.58f)) < 0.025f) return rgb(0.15f, 0.1f, 0.08f);
            }
            if (look.hat == 2 && glm::length(p - Vec2(0.5f, 0.52f)) < 0.03f) return rgb(0.9f, 0.45f, 0.5f);
            const float mouth = glm::length(p - Vec2(0.5f, 0.53f));
            // Only the part of this small circle below y = 0.5 is drawn, which leaves an arc
            // curving upwards at its ends.
            if (y < 0.5f && std::abs(mouth - 0.07f) < 0.012f) return rgb(0.5f, 0.2f, 0.15f);
            return skin;
        }
        // Shoulders and body.
        if (y < 0.38f && std::abs(x - 0.5f) < 0.3f - std::max(0.f, y - 0.3f)) {
            // The strap is tested inside the body's outline, so it never sticks out past the
            // clothes.
            if (look.hat == 1 && shape::stroke(p, {0.26f, 0.36f}, {0.68f, 0.0f}, 0.03f)) return rgb(0.45f, 0.3f, 0.15f);
            return look.clothes;
        }
        return kClear;
    };
}

}  // namespace

std::vector<PictureRecipe> menuPictureTable() {
    std::vector<PictureRecipe> table;
    // The same string names the picture and selects its paint, so the two cannot drift apart.
    for (const char* language : Localization::kLanguageNames) {
        table.push_back({std::string(kFlagFolder) + language, kFlagW, kFlagH, flagPaint(language)});
    }
    table.insert(table.end(), {
                                  {kGearPicture, 64, 64, gear},
                                  {kClosePicture, 48, 48, closeCross},
                                  {kLockPicture, 48, 48, lock},
                                  {kStarPicture, 48, 48, star},
                                  {kTickPicture, 48, 48, tick},
                                  {kDoorPicture, 128, 256, door},
                                  {kDoorPicture + std::string("Mirrored"), 128, 256,
                                   [](Vec2 p) { return door({1.f - p.x, p.y}); }},
                                  {kScreenPicture, 48, 48, screen},
                              });
    // The index becomes the last part of the picture's name; the bound must match the length of
    // kPortraits.
    for (int i = 0; i < 3; ++i) table.push_back({kPortraitFolder + std::to_string(i), 128, 128, portrait(kPortraits[i])});
    return table;
}

void registerMenuPictures() {
    // The gear stands for the whole table: if it is present, nothing is painted again.
    if (engine::Registry::has<engine::Picture>(kGearPicture)) return;
    registerPictures(menuPictureTable(), Finish::Plain);
}

}  // namespace content
