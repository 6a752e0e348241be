#include "app/SolverMap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "game/level/LevelFile.h"

namespace app {
namespace {

constexpr float kWalk = 0.5f;        // a cell, walking or climbing
constexpr float kDig = 0.25f;        // a dig before the walk into the cell
constexpr float kRiskyDig = 1.5f;    // a cell with a bomb inside: dig, then get away
constexpr float kCrackedStone = 3.f; // dynamite: put it, get away, wait
constexpr float kFetchFirst = 3.f;   // the explosive is still to be fetched
constexpr float kFall = 0.05f;       // a cell of falling
constexpr float kCollapse = 1.2f;    // stand on cracked dirt until it gives way
constexpr float kBlastDown = 3.f;    // a bomb beside the floor, get away, come back
constexpr float kFurtherGold = 15.f;  // each gold piece beyond the nearest: taking one always counts
constexpr float kNoWay = 100.f;
// The character's capsule (0.3) and a gold piece (0.3) meet this far apart.
constexpr float kTouchReach = 0.6f;
// How far above the feet a gold piece may lie and still be touched.
constexpr float kTouchAbove = 1.2f;

bool open(char32_t c) { return c == U's' || IsWhiteSpace(c); }
// Hidden contents a destroyed neighbour opens (a cell whose look faces upwards, grass, grass
// with a bomb and cracked stone, opens only its sides).
bool opensWithNeighbour(char32_t c) { return std::u32string_view(U"GNSEBFJI").find(c) != std::u32string_view::npos; }
bool opensBelow(char32_t c) { return c != U'A' && c != U'C' && c != U'Z'; }
bool hiddenBomb(char32_t c) { return c == U'M' || c == U'C' || c == U'Y'; }

class CostMap {
public:
    explicit CostMap(const MapInput& in) : in_(in), rows_(*in.rows) {
        for (const auto& row : rows_) width_ = std::max(width_, static_cast<int>(row.size()));
        height_ = static_cast<int>(rows_.size());
    }

    // The cost to the nearest gold piece (kNoWay when none can be reached) and how many pieces
    // the map cannot reach at all.
    struct Reach {
        float nearest = kNoWay;
        int unreached = 0;
    };
    Reach reachGold() {
        Reach out;
        out.unreached = static_cast<int>(in_.gold.size());
        const GridPos start = GridPosOf(in_.player);
        if (!inside(start.x, start.y)) return out;
        std::vector<float> cost(static_cast<size_t>(width_ * height_), std::numeric_limits<float>::infinity());
        using Item = std::pair<float, int>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> todo;
        cost[index(start.x, start.y)] = 0.f;
        todo.push({0.f, index(start.x, start.y)});
        std::vector<char> goal(cost.size(), 0);
        for (GridPos g : in_.gold) {
            if (inside(g.x, g.y)) goal[index(g.x, g.y)] = 1;
        }
        // The whole map, not only up to the nearest piece: a piece it cannot reach from here
        // (below a fall with no ladder back, say) makes the state nearly hopeless.
        while (!todo.empty()) {
            // Plain copies, not a structured binding: the lambda below reads `d`, which some
            // compilers (the web build's) do not let a lambda capture from a binding.
            const float d = todo.top().first;
            const int i = todo.top().second;
            todo.pop();
            if (d > cost[i]) continue;
            if (goal[i]) {
                out.nearest = std::min(out.nearest, d);
                --out.unreached;
                goal[i] = 0;
            }
            const int c = i % width_, r = i / width_;
            steps(c, r, [&](int c2, int r2, float step) {
                const int j = index(c2, r2);
                if (d + step < cost[j]) {
                    cost[j] = d + step;
                    todo.push({cost[j], j});
                }
            });
        }
        return out;
    }

private:
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < width_ && r < height_; }
    int index(int c, int r) const { return r * width_ + c; }
    char32_t code(int c, int r) const {
        const std::optional<char32_t> ch = GridCharAt(rows_, c, r);
        return ch ? *ch : U' ';
    }
    // What it costs to go into the cell (c, r) sideways; negative when it cannot be entered.
    float enter(int c, int r) const {
        const char32_t ch = code(c, r);
        if (open(ch)) return kWalk;
        if (ch == U'X' || ch == U'L' || ch == U'p' || ch == U'P') return -1.f;
        if (ch == U'Z') {
            if (in_.dynamite) return kCrackedStone + kWalk;
            return in_.dynamiteToFind ? kCrackedStone + kFetchFirst + kWalk : -1.f;
        }
        return (hiddenBomb(ch) ? kRiskyDig : kDig) + kWalk;
    }
    template <class Step>
    void steps(int c, int r, Step&& step) const {
        const char32_t here = code(c, r);
        const char32_t below = inside(c, r + 1) ? code(c, r + 1) : U'X';
        const bool ladder = here == U's';
        if (!ladder && open(below) && inside(c, r + 1)) {
            step(c, r + 1, kFall);  // nothing holds the character: it falls
            return;
        }
        for (int side : {-1, 1}) {
            if (!inside(c + side, r)) continue;
            const float e = enter(c + side, r);
            if (e >= 0.f) step(c + side, r, e);
        }
        if (inside(c, r - 1)) {
            const char32_t above = code(c, r - 1);
            if (above == U's') step(c, r - 1, kWalk);
            if (above == U'S') step(c, r - 1, kDig + kWalk);
            // Climbing over a ladder's top reaches what lies just above it.
            if ((ladder || here == U'S') && (open(above) || above == U'G')) step(c, r - 1, kWalk);
        }
        if (!inside(c, r + 1)) return;
        // A cell dug into opens what hides below it: a hollow, a ladder, gold.
        const bool dugInto = !open(here) && opensBelow(here);
        if (dugInto && opensWithNeighbour(below)) step(c, r + 1, kFall);
        else if (ladder && (open(below) || below == U'S')) step(c, r + 1, below == U'S' ? kDig + kWalk : kWalk);
        else if (below == U'T') step(c, r + 1, kCollapse);
        else if (below != U'X' && below != U'L' && below != U'Z' && below != U'p' && below != U'P' && !open(below)) {
            // Down through the floor takes a blast: a bomb in hand, or one still to be found.
            if (in_.bombs > 0) step(c, r + 1, kBlastDown);
            else if (in_.bombsToFind) step(c, r + 1, kBlastDown + kFetchFirst);
        }
    }

    const MapInput& in_;
    const GridRows& rows_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace

float guideSeconds(const MapInput& in) {
    if (!in.rows || in.gold.empty()) return 0.f;
    const CostMap::Reach reach = CostMap(in).reachGold();
    // Every piece the map cannot reach counts kNoWay, the nearest one's already among them.
    const int pieces = static_cast<int>(in.gold.size());
    const int unreachedBeyond = reach.unreached - (reach.unreached == pieces ? 1 : 0);
    return reach.nearest + kFurtherGold * static_cast<float>(pieces - 1) +
           kNoWay * static_cast<float>(std::max(0, unreachedBeyond));
}

int boundFrames(const MapInput& in) {
    const float framesPerCell = static_cast<float>(in.fps) / in.cellsPerSecond;
    int bound = 0;
    for (GridPos g : in.gold) {
        // Sideways only by walking; up only by climbing; the two never in the same frame.
        const float across = std::max(0.f, std::fabs(in.player.x - static_cast<float>(g.x)) - kTouchReach);
        const float up = std::max(0.f, (-static_cast<float>(g.y)) - in.player.y - kTouchAbove);
        bound = std::max(bound, static_cast<int>(std::floor((across + up) * framesPerCell - 0.01f)));
    }
    return bound;
}

}  // namespace app
