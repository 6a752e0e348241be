#pragma once
// The real game, played by the level solver one move at a time. A SolverPlay is one Session on
// the level, started as `grubdelve --headless --level N --assets DIR [--char C]` starts it from a
// fresh data folder, fed the input a player would give (the joystick axes and the action buttons,
// as script lines are fed) at the frames a move needs, and read back between moves. Nothing here
// decides what the game does: a move presses and lets go, and looks at what happened.
//
// A move, from a decision point (the character standing, on the ground or in a ladder):
//   L / R      hold the axis until the character stands at the centre of the next cell (or is
//              stopped), then, if it is falling, let go and wait until it lands;
//   U / D      the same along a ladder;
//   dig L / R  turn to that side if needed (the axis held for the few frames a turn takes), press
//              dig, and wait until the cell struck is gone (or half a second);
//   bomb L / R turn likewise, press the bomb button, wait until the bomb is down;
//   switch     press the switch control;
//   wait       let half a second pass.
// A walk that ends on the ground keeps its axis held: the next move sets the axes in its first
// frame, so two walks the same way are one walk, as a player holds the key.
//
// A move ends at once when the gold count reaches 0 (the win) or the character dies.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Session.h"
#include "app/SolverProof.h"
#include "app/SolverState.h"

class CharContr;

namespace app {

// How the solver's games start: as a headless run with these options does.
struct SolverStart {
    int level = 1;
    std::string assets;  // the folder holding N.txt
    std::optional<int> character;
    std::string dataDir;  // a fresh folder, shared by the solver's game processes
    int fps = 60;
};

// The frame of the first move: the replays' plans start 0.2 seconds in, as the level opens.
inline constexpr int kFirstMoveFrame = 12;

class SolverPlay {
public:
    explicit SolverPlay(const SolverStart& start);
    ~SolverPlay();
    SolverPlay(const SolverPlay&) = delete;
    SolverPlay& operator=(const SolverPlay&) = delete;

    // Starts the level and plays up to the first decision point. A level the game cannot play:
    // its problem.
    std::optional<std::string> begin();
    // Plays one move from the current decision point.
    MoveReport play(SolverMove move);
    // The current decision point.
    SolverState state();
    // The gold that can never be taken from here, with reasons.
    std::vector<ProofFinding> unreachableGold();
    int goldLeft() const;

    // The script line of one input ("axis Horizontal 1", "click Canvas/PlayButtoms/Kopai").
    static std::string scriptText(const SolverInput& input);

private:
    class Feed;
    struct Snapshot;

    void frame(int horizontal, int vertical, std::optional<SolverInput::What> press = std::nullopt);
    void feed(SolverInput::What what, int value);
    bool over() const { return won_ || dead_; }
    CharContr* player() const;
    void walk(int side);
    void climb(int dir);
    bool faceTowards(int side);
    void dig(int side);
    void bomb(int side);
    void settle();
    SolverMoveSet movesFromHere(const Snapshot& s) const;
    Snapshot look() const;

    SolverStart start_;
    Session session_;
    std::unique_ptr<Feed> feed_;
    int frame_ = 0;
    int axisH_ = 0;
    int axisV_ = 0;
    bool won_ = false;
    bool dead_ = false;
    double winTime_ = 0.0;
    std::vector<SolverInput> fed_;
};

}  // namespace app
