#include "app/SolverProof.h"

#include <algorithm>
#include <deque>

namespace app {
namespace {

// The grid with a border of open air round it: the space outside the rows is open too.
class ProofGrid {
public:
    explicit ProofGrid(const GridRows& rows) : rows_(rows) {
        for (const auto& row : rows) width_ = std::max(width_, static_cast<int>(row.size()));
        height_ = static_cast<int>(rows.size());
    }
    int cells() const { return (width_ + 2) * (height_ + 2); }
    bool inside(int c, int r) const { return c >= -1 && c <= width_ && r >= -1 && r <= height_; }
    int index(int c, int r) const { return (r + 1) * (width_ + 2) + (c + 1); }
    GridPos at(int i) const { return {i % (width_ + 2) - 1, i / (width_ + 2) - 1}; }
    char32_t code(int c, int r) const {
        const std::optional<char32_t> ch = GridCharAt(rows_, c, r);
        return ch ? *ch : U' ';
    }
    bool any(char32_t a, char32_t b = 0) const {
        for (const auto& row : rows_) {
            if (row.find(a) != std::u32string::npos || (b && row.find(b) != std::u32string::npos)) return true;
        }
        return false;
    }

private:
    const GridRows& rows_;
    int width_ = 0;
    int height_ = 0;
};

using Mask = std::vector<char>;

const int kSide4[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// Sideways and downwards: the ways out of a place in a level without ladders.
const int kNoClimb[5][2] = {{-1, 0}, {1, 0}, {0, 1}, {-1, 1}, {1, 1}};

struct Walls {
    const ProofGrid& grid;
    bool crackedStoneGoes;
    // Stone and lava never go; cracked stone goes only in a dynamite blast.
    bool wall(int c, int r) const {
        const char32_t ch = grid.code(c, r);
        return ch == U'X' || ch == U'L' || (ch == U'Z' && !crackedStoneGoes);
    }
};

template <size_t N>
Mask spread(const ProofGrid& g, const Walls& w, const std::vector<int>& from, const int (&steps)[N][2]) {
    Mask seen(static_cast<size_t>(g.cells()), 0);
    std::deque<int> todo;
    for (int i : from) {
        const GridPos p = g.at(i);
        if (!w.wall(p.x, p.y) && !seen[i]) {
            seen[i] = 1;
            todo.push_back(i);
        }
    }
    while (!todo.empty()) {
        const GridPos p = g.at(todo.front());
        todo.pop_front();
        for (const auto& s : steps) {
            const int c = p.x + s[0], r = p.y + s[1];
            if (!g.inside(c, r) || w.wall(c, r) || seen[g.index(c, r)]) continue;
            seen[g.index(c, r)] = 1;
            todo.push_back(g.index(c, r));
        }
    }
    return seen;
}

// The cells within one step (the eight round it) of a marked cell, the marked ones included:
// where a gold piece can be touched from, and what a blast from a marked cell reaches.
Mask around(const ProofGrid& g, const Mask& m) {
    Mask out(m.size(), 0);
    for (int i = 0; i < g.cells(); ++i) {
        if (!m[i]) continue;
        const GridPos p = g.at(i);
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (g.inside(p.x + dc, p.y + dr)) out[g.index(p.x + dc, p.y + dr)] = 1;
            }
        }
    }
    return out;
}

bool anyOf(const ProofGrid& g, const Mask& m, std::u32string_view codes) {
    for (int i = 0; i < g.cells(); ++i) {
        const GridPos p = g.at(i);
        if (m[i] && codes.find(g.code(p.x, p.y)) != std::u32string_view::npos) return true;
    }
    return false;
}

// Could dynamite ever go off, with cracked stone taken as wall? A pickup must be touched; hidden
// dynamite goes when its cell is dug or blasted, and blasts chain through hidden bombs and
// bomb enemies (which walk wherever their own part of the level lets them).
bool dynamiteEver(const ProofGrid& g, const Walls& w, const Mask& reach, const std::vector<GridPos>& lying) {
    const Mask touch = around(g, reach);
    if (anyOf(g, touch, U"I")) return true;
    for (GridPos p : lying) {
        if (g.inside(p.x, p.y) && touch[g.index(p.x, p.y)]) return true;
    }
    Mask blasted = touch;
    for (bool grew = true; grew;) {
        grew = false;
        const Mask hit = around(g, blasted);
        for (int i = 0; i < g.cells(); ++i) {
            const GridPos p = g.at(i);
            const char32_t ch = g.code(p.x, p.y);
            if (!hit[i] || blasted[i] || std::u32string_view(U"MCYB").find(ch) == std::u32string_view::npos) continue;
            const Mask walk = ch == U'B' ? spread(g, w, {i}, kSide4) : Mask();
            for (int j = 0; j < g.cells(); ++j) blasted[j] = blasted[j] || j == i || (!walk.empty() && walk[j]);
            grew = true;
        }
    }
    return anyOf(g, around(g, blasted), U"Y");
}

// What walls the level off, in words: stone, lava and (with no dynamite to be had) cracked stone,
// those of them the level has.
std::string wallWords(const ProofGrid& g, bool dynamite) {
    std::vector<std::string> kinds;
    if (g.any(U'X')) kinds.push_back("stone");
    if (g.any(U'L')) kinds.push_back("lava");
    if (!dynamite && g.any(U'Z')) kinds.push_back("cracked stone with no dynamite in reach");
    std::string words;
    for (size_t i = 0; i < kinds.size(); ++i) words += (i == 0 ? "" : i + 1 == kinds.size() ? " and " : ", ") + kinds[i];
    return words.empty() ? "walls" : words;
}

std::string cellText(GridPos p) { return "column " + std::to_string(p.x) + ", row " + std::to_string(p.y); }

std::vector<int> touchCells(const ProofGrid& g, GridPos gold) {
    std::vector<int> cells;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (g.inside(gold.x + dc, gold.y + dr)) cells.push_back(g.index(gold.x + dc, gold.y + dr));
        }
    }
    return cells;
}

bool meets(const Mask& m, const std::vector<int>& cells) {
    return std::any_of(cells.begin(), cells.end(), [&](int i) { return m[i] != 0; });
}

void proveOneWay(const ProofGrid& g, const Walls& w, const ProofInput& in, std::vector<ProofFinding>& out) {
    if (g.any(U'S', U's')) return;  // a ladder: the player may climb back
    const Mask fromStart = spread(g, w, {g.index(in.player.x, in.player.y)}, kNoClimb);
    std::vector<Mask> from;
    for (GridPos gold : in.gold) from.push_back(spread(g, w, touchCells(g, gold), kNoClimb));
    std::vector<bool> told(in.gold.size(), false);
    for (size_t i = 0; i < in.gold.size(); ++i) {
        if (meets(fromStart, touchCells(g, in.gold[i]))) continue;
        out.push_back({in.gold[i], "the gold at " + cellText(in.gold[i]) +
                                       " lies where the player cannot get from where they stand: the level has no"
                                       " ladder, and a fall cannot be climbed back"});
        told[i] = true;
    }
    for (size_t i = 0; i < in.gold.size(); ++i) {
        for (size_t j = i + 1; j < in.gold.size(); ++j) {
            if (told[i] || told[j]) continue;
            if (meets(from[i], touchCells(g, in.gold[j])) || meets(from[j], touchCells(g, in.gold[i]))) continue;
            out.push_back({in.gold[j], "the gold at " + cellText(in.gold[i]) + " and the gold at " +
                                           cellText(in.gold[j]) +
                                           " lie below one-way falls away from each other: the level has no ladder, so"
                                           " whichever is taken first, the other can no longer be reached"});
            told[j] = true;
        }
    }
}

}  // namespace

std::vector<ProofFinding> proveUnreachableGold(const ProofInput& in) {
    std::vector<ProofFinding> out;
    if (!in.rows) return out;
    const ProofGrid g(*in.rows);
    if (!g.inside(in.player.x, in.player.y)) return out;
    const Walls closed{g, false};
    const Mask sealedReach = spread(g, closed, {g.index(in.player.x, in.player.y)}, kSide4);
    const bool dynamite = in.dynamiteInHand || dynamiteEver(g, closed, sealedReach, in.dynamiteLying);
    const Walls w{g, dynamite};
    const Mask reach = dynamite ? spread(g, w, {g.index(in.player.x, in.player.y)}, kSide4) : sealedReach;
    for (GridPos gold : in.gold) {
        if (meets(reach, touchCells(g, gold))) continue;
        out.push_back({gold, "the gold at " + cellText(gold) + " is sealed in by " + wallWords(g, dynamite) +
                                 ": the player can never get next to it"});
    }
    if (out.empty()) proveOneWay(g, w, in, out);
    return out;
}

}  // namespace app
