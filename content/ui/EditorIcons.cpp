/*
 * Draws square icons and cell signs from plain geometry: each drawing function takes a point in
 * shares of the picture (0 to 1, y upwards) and answers with a colour or a yes or no. Yes-or-no
 * shapes pass through a wrapper that makes them white on clear; signs for cells get a dark plate
 * behind them, except the cracks. The finished functions go into recipes, which are painted on
 * first use, kept in function statics and added to the registry by name. Within a drawing the
 * first test that matches wins, so details in front are tested before what lies behind them.
 */
#include "content/ui/EditorIcons.h"

#include <cmath>
#include <map>
#include <vector>

#include "content/looks/CellLooks.h"
#include "content/ui/Icons.h"
#include "engine/core/Registry.h"

namespace content {

using engine::Vec2;
using engine::Vec4;
using namespace shape;

namespace {

// Width and height of each picture here. The shapes are given in shares of the picture, so another
// size leaves their layout as it is.
constexpr int kSize = 192;
// Alpha 0 means "nothing drawn here": onPlate and pickup test for it to decide whether their
// background shows.
const Vec4 kClear{0.f};
const Vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const Vec4 kInk{0.12f, 0.10f, 0.08f, 1.f};
const Vec4 kWood{0.9f, 0.72f, 0.45f, 1.f};
const Vec4 kRed{0.86f, 0.16f, 0.14f, 1.f};
const Vec4 kGold = CellPalette::kGold;

// Makes a hard-edged mask: a point is either opaque white or fully clear, with nothing between.
// The returned function owns the moved-in test, so a temporary lambda may be passed.
Paint white(std::function<bool(Vec2)> inside) {
    return [inside = std::move(inside)](Vec2 p) { return inside(p) ? kWhite : kClear; };
}

// Rotated about the picture's middle by `a` radians (counter-clockwise).
Vec2 turn(Vec2 p, float a) {
    // The sample point is turned by -a, which makes the shape tested with the result appear turned
    // by +a.
    const Vec2 d = p - Vec2(0.5f);
    return Vec2(0.5f) + Vec2(d.x * std::cos(a) + d.y * std::sin(a), -d.x * std::sin(a) + d.y * std::cos(a));
}

// With the turn of -45 degrees the tip at (0.5, 0.12) lands at about (0.23, 0.23), so the pencil
// points to the lower left. The band is a clear gap that sets the end piece apart from the body.
bool pencil(Vec2 p) {
    const Vec2 q = turn(p, -0.785f);  // drawn upright, then laid at 45 degrees
    const bool body = box(q, {0.42f, 0.3f}, {0.58f, 0.86f});
    const bool tip = triangle(q, {0.42f, 0.3f}, {0.58f, 0.3f}, {0.5f, 0.12f});
    const bool band = box(q, {0.42f, 0.76f}, {0.58f, 0.8f});
    return (body && !band) || tip;
}

// A frame 0.08 thick with a filled block inside it, a clear gap of 0.08 between the two.
bool rectangleTool(Vec2 p) {
    const bool outer = box(p, {0.16f, 0.24f}, {0.84f, 0.76f});
    const bool inner = box(p, {0.24f, 0.32f}, {0.76f, 0.68f});
    return (outer && !inner) || box(p, {0.32f, 0.4f}, {0.68f, 0.6f});
}

// The falling drop is tested with the unturned point, so it stays upright while the pail tilts.
Vec4 bucket(Vec2 p) {
    const Vec2 q = turn(p, 0.45f);
    if (disc(p, {0.78f, 0.22f}, 0.07f) || triangle(p, {0.71f, 0.24f}, {0.85f, 0.24f}, {0.78f, 0.4f})) return {0.5f, 0.8f, 1.f, 1.f};
    // Two triangles sharing the diagonal from (0.2, 0.7) to (0.7, 0.2) make the pail, 0.6 wide at
    // the rim and 0.4 at the base. The handle is the part of a ring above that rim.
    const bool pail = triangle(q, {0.2f, 0.7f}, {0.8f, 0.7f}, {0.7f, 0.2f}) || triangle(q, {0.2f, 0.7f}, {0.3f, 0.2f}, {0.7f, 0.2f});
    const bool handle = ring(q, {0.5f, 0.7f}, 0.24f, 0.3f) && q.y > 0.7f;
    return pail || handle ? kWhite : kClear;
}

// A curved arrow: `mirror` turns undo's (to the left) into redo's.
bool curvedArrow(Vec2 p, bool mirror) {
    // Only the sample is flipped, so both arrows share one set of numbers: for redo, a point at x
    // = 0.9 is tested as x = 0.1, where the head begins.
    if (mirror) p.x = 1.f - p.x;
    const Vec2 c{0.54f, 0.42f};
    // The arc is the ring's upper half and the tail its lower right quarter. The open lower left
    // quarter leaves room for the head, which points down from the arc's left end.
    const bool arc = ring(p, c, 0.2f, 0.3f) && p.y > c.y;
    const bool head = triangle(p, {0.1f, 0.44f}, {0.38f, 0.44f}, {0.24f, 0.22f});
    const bool tail = ring(p, c, 0.2f, 0.3f) && p.y <= c.y && p.x > c.x;
    return arc || head || tail;
}

// A small grid of three cells across (or down) and a plus or a minus beside it.
bool sizeIcon(Vec2 p, bool column, bool add) {
    if (!column) p = Vec2(p.y, p.x);  // rows are columns turned
    bool cells = false;
    for (int i = 0; i < 3; ++i) {
        // The frames start at 0.1, 0.3 and 0.5 and are 0.16 wide, so they stand 0.04 apart and the
        // last ends at 0.66, clear of the sign that starts at 0.7.
        const float x0 = 0.1f + i * 0.2f;
        cells = cells || (box(p, {x0, 0.2f}, {x0 + 0.16f, 0.8f}) && !box(p, {x0 + 0.04f, 0.24f}, {x0 + 0.12f, 0.76f}));
    }
    const bool bar = box(p, {0.7f, 0.46f}, {0.94f, 0.54f});
    const bool up = box(p, {0.78f, 0.38f}, {0.86f, 0.62f});
    return cells || bar || (add && up);
}

Vec4 sun(Vec2 p) {
    const Vec2 c{0.5f};
    if (disc(p, c, 0.2f)) return {1.f, 0.8f, 0.2f, 1.f};
    for (int i = 0; i < 8; ++i) {
        // Steps of 0.785 are an eighth of a turn. The rays start 0.27 from the middle, outside the
        // disc of radius 0.2, so a clear gap remains.
        const float a = i * 0.785f;
        const Vec2 d{std::cos(a), std::sin(a)};
        if (stroke(p, c + d * 0.27f, c + d * 0.4f, 0.035f)) return {1.f, 0.8f, 0.2f, 1.f};
    }
    return kClear;
}

Vec4 snowflake(Vec2 p) {
    const Vec2 c{0.5f};
    for (int i = 0; i < 6; ++i) {
        // Six arms a sixth of a turn apart. The offset of 0.524 (30 degrees) makes one arm point
        // straight up: i = 1 gives 1.571.
        const float a = i * 1.047f + 0.524f;
        const Vec2 d{std::cos(a), std::sin(a)}, side{-d.y, d.x};
        // Two barbs leave each arm at this point, 45 degrees to either side of its outward
        // direction: `side` is the arm's direction turned by a quarter.
        const Vec2 mid = c + d * 0.26f;
        if (stroke(p, c, c + d * 0.4f, 0.03f) || stroke(p, mid, mid + (d + side) * 0.09f, 0.025f) ||
            stroke(p, mid, mid + (d - side) * 0.09f, 0.025f))
            return {0.85f, 0.93f, 1.f, 1.f};
    }
    return kClear;
}

bool corners(Vec2 p) {
    const float t = 0.06f, l = 0.22f;
    bool on = false;
    for (float x : {0.14f, 0.86f}) {
        for (float y : {0.14f, 0.86f}) {
            // The signs make each bracket's legs run inwards from its corner. For x = 0.86 the
            // long leg spans 0.64 to 0.86; min and max keep the lower corner first, as in the
            // other boxes here.
            const float sx = x < 0.5f ? 1.f : -1.f, sy = y < 0.5f ? 1.f : -1.f;
            on = on || box(p, {std::min(x, x + sx * l), std::min(y, y + sy * t)}, {std::max(x, x + sx * l), std::max(y, y + sy * t)}) ||
                 box(p, {std::min(x, x + sx * t), std::min(y, y + sy * l)}, {std::max(x, x + sx * t), std::max(y, y + sy * l)});
        }
    }
    return on;
}

bool magnifier(Vec2 p, bool plus) {
    // The plus or minus is centred on this same point, so the lens and the bars must be moved
    // together.
    const Vec2 c{0.42f, 0.58f};
    const bool lens = ring(p, c, 0.2f, 0.27f);
    const bool handle = stroke(p, {0.6f, 0.4f}, {0.84f, 0.16f}, 0.06f);
    const bool bar = box(p, {0.3f, 0.55f}, {0.54f, 0.61f});
    const bool up = box(p, {0.39f, 0.46f}, {0.45f, 0.7f});
    return lens || handle || bar || (plus && up);
}

// The two strokes share the end point (0.42, 0.28), which closes the corner. The seal reuses this
// shape at a smaller scale.
bool tick(Vec2 p) { return stroke(p, {0.2f, 0.5f}, {0.42f, 0.28f}, 0.07f) || stroke(p, {0.42f, 0.28f}, {0.82f, 0.74f}, 0.07f); }

bool floppy(Vec2 p) {
    const bool body = box(p, {0.18f, 0.16f}, {0.82f, 0.84f}) && !triangle(p, {0.7f, 0.84f}, {0.82f, 0.84f}, {0.82f, 0.72f});
    const bool label = box(p, {0.3f, 0.16f}, {0.7f, 0.44f});
    // Label and shutter are cut out of the body. The slot is excluded from the shutter, so it
    // stays white inside the hole.
    const bool shutter = box(p, {0.32f, 0.62f}, {0.64f, 0.84f}) && !box(p, {0.52f, 0.66f}, {0.6f, 0.8f});
    return body && !label && !shutter;
}

Vec4 seal(Vec2 p) {
    // Scaling the sample by 1.3 shrinks the tick to about 77 percent; the shift of 0.15 keeps it
    // centred, since 0.5 * 1.3 - 0.15 = 0.5.
    if (tick(p * 1.3f - Vec2(0.15f))) return kInk;
    if (disc(p, Vec2(0.5f), 0.42f)) return kGold;
    // A rosette's scallops round the edge.
    for (int i = 0; i < 12; ++i) {
        // Twelve steps of 0.5236 make a full turn. The scallops are centred on the disc's edge and
        // tested after it, so only their outer parts show; they reach 0.42 + 0.07 = 0.49, just
        // inside the picture.
        const float a = i * 0.5236f;
        if (disc(p, Vec2(0.5f) + Vec2(std::cos(a), std::sin(a)) * 0.42f, 0.07f)) return kGold * Vec4(0.85f, 0.85f, 0.85f, 1.f);
    }
    return kClear;
}

// --- the signs of what cells hide ------------------------------------------------------------

// Each sign stands on a soft dark plate, so it reads on dirt, grass and stone alike.
Paint onPlate(std::function<Vec4(Vec2)> sign) {
    return [sign = std::move(sign)](Vec2 p) {
        const Vec4 s = sign(p);
        // The sign replaces the plate and is not blended with it: even a partly transparent sign
        // colour is returned as it is.
        if (s.a > 0.f) return s;
        const float d = glm::length(p - Vec2(0.5f));
        return d < 0.46f ? Vec4(0.f, 0.f, 0.f, 0.42f) : kClear;
    };
}

Vec4 nugget(Vec2 p) {
    // Where the discs overlap the earlier one wins, so their order decides which lump lies in
    // front. Each has a highlight towards the upper left, sized by its radius.
    for (auto [c, r] : {std::pair{Vec2(0.4f, 0.42f), 0.17f}, std::pair{Vec2(0.6f, 0.38f), 0.14f}, std::pair{Vec2(0.52f, 0.58f), 0.14f}}) {
        if (disc(p, c, r)) return disc(p, c + Vec2(-0.05f, 0.05f), r * 0.4f) ? Vec4(1.f, 0.95f, 0.7f, 1.f) : kGold;
    }
    return kClear;
}

Vec4 ladder(Vec2 p) {
    const bool rails = box(p, {0.3f, 0.16f}, {0.38f, 0.84f}) || box(p, {0.62f, 0.16f}, {0.7f, 0.84f});
    bool rungs = false;
    for (float y : {0.28f, 0.44f, 0.6f, 0.76f}) rungs = rungs || box(p, {0.3f, y - 0.035f}, {0.7f, y + 0.035f});
    return rails || rungs ? kWood : kClear;
}

// Spark and fuse come before the body because the fuse starts inside the body's disc and would
// otherwise be partly covered.
Vec4 bomb(Vec2 p, Vec4 body = {0.15f, 0.15f, 0.17f, 1.f}) {
    if (disc(p, {0.68f, 0.8f}, 0.06f)) return {1.f, 0.75f, 0.2f, 1.f};
    if (stroke(p, {0.56f, 0.62f}, {0.66f, 0.76f}, 0.03f)) return kWood;
    if (disc(p, {0.46f, 0.44f}, 0.24f)) return disc(p, {0.38f, 0.52f}, 0.06f) ? Vec4(0.7f, 0.7f, 0.75f, 1.f) : body;
    return kClear;
}

Vec4 dynamite(Vec2 p) {
    if (disc(p, {0.62f, 0.84f}, 0.05f)) return {1.f, 0.75f, 0.2f, 1.f};
    if (stroke(p, {0.5f, 0.7f}, {0.6f, 0.8f}, 0.025f)) return kWood;
    // Only the stick leans, about 29 degrees clockwise; the fuse and spark above are placed
    // directly in picture coordinates.
    const Vec2 q = turn(p, -0.5f);
    if (box(q, {0.4f, 0.18f}, {0.6f, 0.72f})) return box(q, {0.4f, 0.56f}, {0.6f, 0.6f}) ? kInk : kRed;
    return kClear;
}

// A pickup floats on a pale disc, as the level shows it once it is out.
Vec4 pickup(Vec2 p, const std::function<Vec4(Vec2)>& what) {
    // Stretching the sample about the middle draws the item at 1/1.3 of its size, so the pale disc
    // shows round it. The disc fills only points the item leaves clear.
    const Vec4 w = what((p - Vec2(0.5f)) * 1.3f + Vec2(0.5f));
    if (w.a > 0.f) return w;
    return disc(p, Vec2(0.5f), 0.4f) ? Vec4(0.95f, 0.9f, 0.6f, 0.9f) : kClear;
}

Vec4 enemy(Vec2 p, bool bomber) {
    if (bomber && (disc(p, {0.64f, 0.86f}, 0.05f))) return {1.f, 0.75f, 0.2f, 1.f};
    if (bomber && stroke(p, {0.54f, 0.68f}, {0.62f, 0.82f}, 0.025f)) return kWood;
    const Vec4 skin = bomber ? Vec4(0.92f, 0.45f, 0.1f, 1.f) : Vec4(0.75f, 0.12f, 0.12f, 1.f);
    if (disc(p, {0.4f, 0.5f}, 0.08f) || disc(p, {0.6f, 0.5f}, 0.08f)) {
        // The pupils sit 0.02 to the right of the eyes' centres, so the face looks to the right.
        return disc(p, {0.42f, 0.5f}, 0.035f) || disc(p, {0.62f, 0.5f}, 0.035f) ? kInk : kWhite;
    }
    if (box(p, {0.38f, 0.3f}, {0.62f, 0.35f})) return kInk;
    return disc(p, {0.5f, 0.46f}, 0.27f) ? skin : kClear;
}

Vec4 flame(Vec2 p) {
    // The bright core lies within the outer flame and must be tested first, or the outer colour
    // would hide it.
    if (disc(p, {0.5f, 0.36f}, 0.1f) || triangle(p, {0.42f, 0.36f}, {0.58f, 0.36f}, {0.5f, 0.62f})) return {1.f, 0.92f, 0.45f, 1.f};
    if (disc(p, {0.5f, 0.36f}, 0.2f) || triangle(p, {0.3f, 0.38f}, {0.7f, 0.38f}, {0.5f, 0.86f})) return CellPalette::kFlame;
    return kClear;
}

Vec4 spikes(Vec2 p) {
    if (box(p, {0.16f, 0.2f}, {0.84f, 0.28f})) return {0.4f, 0.4f, 0.45f, 1.f};
    for (float x : {0.24f, 0.42f, 0.58f, 0.76f}) {
        if (triangle(p, {x - 0.08f, 0.28f}, {x + 0.08f, 0.28f}, {x, 0.74f})) return CellPalette::kSpikes;
    }
    return kClear;
}

Vec4 hollow(Vec2 p) {
    // A hollow: a dark hole behind a dashed edge, for it vanishes with its first neighbour.
    const float a = std::atan2(p.y - 0.5f, p.x - 0.5f);
    // The sine of eight times the angle is positive over eight stretches of the turn, which gives
    // eight dashes. The gaps between them are clear, so the plate shows there.
    if (ring(p, Vec2(0.5f), 0.28f, 0.34f) && std::sin(a * 8.f) > 0.f) return {0.95f, 0.9f, 0.8f, 1.f};
    return disc(p, Vec2(0.5f), 0.28f) ? Vec4(0.05f, 0.04f, 0.03f, 0.9f) : kClear;
}

Vec4 cracks(Vec2 p) {
    const Vec4 dark{0.05f, 0.03f, 0.02f, 1.f};
    // The strokes share end points, so they read as one branching crack; the outer branches are
    // thinner.
    const bool on = stroke(p, {0.2f, 0.78f}, {0.42f, 0.56f}, 0.03f) || stroke(p, {0.42f, 0.56f}, {0.36f, 0.36f}, 0.03f) ||
                    stroke(p, {0.36f, 0.36f}, {0.58f, 0.18f}, 0.03f) || stroke(p, {0.42f, 0.56f}, {0.7f, 0.6f}, 0.025f) ||
                    stroke(p, {0.7f, 0.6f}, {0.82f, 0.8f}, 0.025f) || stroke(p, {0.58f, 0.18f}, {0.8f, 0.3f}, 0.02f);
    return on ? dark : kClear;
}

Vec4 question(Vec2 p) {
    const Vec4 ink{1.f, 0.3f, 0.8f, 1.f};
    // Leaving out the ring's lower left quarter opens the hook. The stem reaches up to 0.48 and
    // overlaps the ring's bottom, so the two join.
    const bool hook = ring(p, {0.5f, 0.62f}, 0.11f, 0.18f) && !(p.x < 0.5f && p.y < 0.62f);
    const bool stem = box(p, {0.46f, 0.36f}, {0.54f, 0.48f});
    const bool dot = disc(p, {0.5f, 0.24f}, 0.05f);
    return hook || stem || dot ? ink : kClear;
}

const std::map<char32_t, std::function<Vec4(Vec2)>>& signs() {
    // Keyed by cell code and built on the first call. M and C share one picture of a bomb. The
    // lambdas settle the extra arguments, since an entry takes only a point.
    static const std::map<char32_t, std::function<Vec4(Vec2)>> all = {
        {U'G', nugget},
        {U'S', ladder},
        {U'M', [](Vec2 p) { return bomb(p); }},
        {U'C', [](Vec2 p) { return bomb(p); }},
        {U'Y', dynamite},
        {U'E', [](Vec2 p) { return enemy(p, false); }},
        {U'B', [](Vec2 p) { return enemy(p, true); }},
        {U'J', [](Vec2 p) { return pickup(p, [](Vec2 q) { return bomb(q); }); }},
        {U'I', [](Vec2 p) { return pickup(p, dynamite); }},
        {U'F', flame},
        {U'P', spikes},
        {U'N', hollow},
        {U'T', cracks},
        {U'?', question},
    };
    return all;
}

}  // namespace

// Returns the sign for a cell code, or null if the code has none. Each sign is painted once, and
// later calls share the same picture.
std::shared_ptr<engine::Picture> cellSign(char32_t code) {
    static std::map<char32_t, std::shared_ptr<engine::Picture>> painted;
    auto it = signs().find(code);
    if (it == signs().end()) return nullptr;
    // Reached only for codes that have a sign, so unknown codes leave no empty entries in the
    // cache.
    auto& p = painted[code];
    if (!p) {
        // The code becomes one char at the end of the name. Keys must stay within ASCII, or the
        // cast would cut them and two signs could get the same name.
        const std::string name = std::string(icon::kCellSign) + static_cast<char>(code);
        // Cracks are drawn over the cell itself; every other sign on its plate.
        p = paintPicture({name, kSize, kSize, code == U'T' ? Paint(it->second) : onPlate(it->second)}, Finish::Scaled);
    }
    return p;
}

// Registers the pencil under its own name, apart from the editor's set, so it can be had without
// painting the rest. Further calls repeat only the registration.
void registerEditIcon() {
    static const std::shared_ptr<engine::Picture> pencilIcon =
        paintPicture({icon::kEdit, kSize, kSize, white(pencil)}, Finish::Scaled);
    engine::Registry::add<engine::Picture>(pencilIcon->name, pencilIcon);
}

namespace {

// The workshop's tools and buttons, as recipes.
std::vector<PictureRecipe> editorTable() {
    // Gives each entry the common size. The entries have no plate, so the nugget here is bare
    // while the cell sign for G has one.
    auto square = [](const char* name, Paint paint) { return PictureRecipe{name, kSize, kSize, std::move(paint)}; };
    return {
        square(icon::kToolPaint, white(pencil)),
        square(icon::kToolRect, white(rectangleTool)),
        square(icon::kToolFill, bucket),
        square(icon::kUndo, white([](Vec2 p) { return curvedArrow(p, false); })),
        square(icon::kRedo, white([](Vec2 p) { return curvedArrow(p, true); })),
        square(icon::kAddColumn, white([](Vec2 p) { return sizeIcon(p, true, true); })),
        square(icon::kRemoveColumn, white([](Vec2 p) { return sizeIcon(p, true, false); })),
        square(icon::kAddRow, white([](Vec2 p) { return sizeIcon(p, false, true); })),
        square(icon::kRemoveRow, white([](Vec2 p) { return sizeIcon(p, false, false); })),
        square(icon::kSummer, sun),
        square(icon::kWinter, snowflake),
        square(icon::kFit, white(corners)),
        square(icon::kZoomIn, white([](Vec2 p) { return magnifier(p, true); })),
        square(icon::kZoomOut, white([](Vec2 p) { return magnifier(p, false); })),
        square(icon::kCheck, white(tick)),
        square(icon::kPlay, white([](Vec2 p) { return triangle(p, {0.3f, 0.18f}, {0.3f, 0.82f}, {0.82f, 0.5f}); })),
        square(icon::kSave, white(floppy)),
        square(icon::kProven, seal),
        square(icon::kGoldCount, nugget),
    };
}

}  // namespace

// Paints the tools on the first call only; each call registers them and the cell signs again. The
// signs come through cellSign, so the registry and its direct callers share the same pictures.
void registerEditorIcons() {
    static const std::vector<std::shared_ptr<engine::Picture>> painted = [] {
        std::vector<std::shared_ptr<engine::Picture>> all;
        for (const PictureRecipe& recipe : editorTable()) all.push_back(paintPicture(recipe, Finish::Scaled));
        return all;
    }();
    for (const auto& p : painted) engine::Registry::add<engine::Picture>(p->name, p);
    for (const auto& [code, sign] : signs()) {
        if (auto p = cellSign(code)) engine::Registry::add<engine::Picture>(p->name, p);
    }
}

}  // namespace content
