/*
 * Turns moves into text and back, and folds a finished play into the lines of a plan. moveName and
 * moveFromName share one name table, so a name written by the first is read back by the second.
 * planLines walks the play once, joining runs of equal moves and carrying the gold count from line
 * to line to see which line took a piece.
 */
#include "app/SolverMove.h"

#include <cstdio>

namespace app {
namespace {

// Indexed by the value of SolverMove, so the order here must follow the enum; moveFromName casts
// the index straight back to a move.
const char* const kNames[kSolverMoves] = {"L", "R", "U", "D", "dig L", "dig R", "bomb L", "bomb R", "switch", "wait"};

bool isWalkOrClimb(SolverMove m) { return static_cast<int>(m) <= static_cast<int>(SolverMove::Down); }

std::string seconds(int frames, int fps) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(frames) / fps);
    // Trailing zeros go first, then a bare point: "1.50" becomes "1.5", and "10.00" becomes "10."
    // and then "10". The point stops the loop before it can eat zeros of the whole part.
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// goldAfter counts pieces still needed, so the note subtracts: 3 left of 5 reads "gold: 2 of 5".
std::string goldNote(int goldAfter, int goldTotal) {
    if (goldAfter == 0) return "  # the last gold piece";
    return "  # gold: " + std::to_string(goldTotal - goldAfter) + " of " + std::to_string(goldTotal);
}

}  // namespace

int moveSide(SolverMove m) {
    switch (m) {
        case SolverMove::Left:
        case SolverMove::DigLeft:
        case SolverMove::BombLeft:
            return -1;
        case SolverMove::Right:
        case SolverMove::DigRight:
        case SolverMove::BombRight:
            return 1;
        default:
            return 0;
    }
}

std::string moveName(SolverMove m) { return kNames[static_cast<int>(m)]; }

std::optional<SolverMove> moveFromName(const std::string& name) {
    for (int i = 0; i < kSolverMoves; ++i) {
        if (name == kNames[i]) return static_cast<SolverMove>(i);
    }
    return std::nullopt;
}

std::vector<std::string> planLines(const std::vector<PlayedMove>& play, int goldTotal, int fps) {
    std::vector<std::string> lines;
    int goldBefore = goldTotal;
    for (size_t i = 0; i < play.size();) {
        const PlayedMove& p = play[i];
        std::string line;
        size_t next = i + 1;
        if (isWalkOrClimb(p.move) || p.move == SolverMove::Wait) {
            // A run of the same move is one line; a gold piece taken ends the run.
            int count = 1;
            int frames = p.frames;
            // Looks at the gold count after the previous move of the run, so the move that takes a
            // piece is still counted and the next one starts a new line. Three R moves with a
            // piece taken on the second give "R 2" with the note, then "R 1".
            while (next < play.size() && play[next].move == p.move && play[next - 1].goldAfter == goldBefore) {
                frames += play[next].frames;
                ++count;
                ++next;
            }
            line = p.move == SolverMove::Wait ? "wait " + seconds(frames, fps)
                                              : moveName(p.move) + " " + std::to_string(count);
        } else if (p.move == SolverMove::Switch) {
            line = "switch";
        } else {
            const bool dig = p.move == SolverMove::DigLeft || p.move == SolverMove::DigRight;
            if (p.turned) lines.push_back(std::string("face ") + (moveSide(p.move) < 0 ? "L" : "R"));
            line = dig ? "dig" : "bomb";
        }
        const int goldAfter = play[next - 1].goldAfter;
        if (goldAfter < goldBefore) line += goldNote(goldAfter, goldTotal);
        goldBefore = goldAfter;
        lines.push_back(line);
        i = next;
    }
    return lines;
}

}  // namespace app
