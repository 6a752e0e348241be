#pragma once
// The level menu's hint. After two losses in a row on a level, the loss menu offers a hint: the
// first few moves of a winning play from the level's start, found by a hint service that the
// application installs (it plays the level with the real game, in the background). When one
// is found within a few seconds, the level starts again and the moves show along the top of
// the play screen for a few seconds, as pictures (arrows, the pick, the bomb, ...); the game
// knows only this interface.
//
// Trace: "hint" {what: "asked"} when the button is pressed, {what: "found", moves: N} or
// {what: "none"} when the service has answered (or took too long), {what: "shown", moves: N}
// when the play screen shows the moves.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One move of a hint, as a player reads it: walk, climb, dig, ... `count` times.
struct HintStep {
    enum class Kind : uint8_t { Left, Right, Up, Down, FaceLeft, FaceRight, Dig, Bomb, Switch, Wait };
    Kind kind = Kind::Wait;
    int32_t count = 1;
    friend bool operator==(const HintStep&, const HintStep&) = default;
};

class HintService {
public:
    virtual ~HintService() = default;
    // Starts looking for a win of level `level` (its file in the asset folder) with the
    // character `character`; an earlier question is dropped.
    virtual void Ask(int32_t level, int32_t character) = 0;
    // The moves once the search has ended: empty when it found no win; nothing while it runs.
    virtual std::optional<std::vector<HintStep>> Answer() = 0;
    // Drops the question.
    virtual void Forget() = 0;
};

class LevelHints {
public:
    static constexpr int32_t kLossesBeforeHint = 2;
    static constexpr int32_t kShownSteps = 6;     // moves shown at once
    static constexpr double kShowSeconds = 8.0;   // real seconds the moves stay on screen
    static constexpr double kLongestWait = 8.0;   // real seconds the menu waits for an answer

    // Installed by the application; none: no hint is offered.
    static HintService* Service;
    // Losses in a row on level LossLevel.
    static int32_t LossLevel;
    static int32_t Losses;
    // The moves to show when the level starts again.
    static std::vector<HintStep> Pending;

    static void NoteLoss(int32_t level);
    static void NoteWin();
    // A new run of the game: no losses counted, no hint waiting.
    static void Reset() { NoteWin(); }
    // The loss menu offers a hint now.
    static bool Offered(int32_t level);

    // The picture of a step on the play screen (painted by the content).
    static const char* PictureOf(HintStep::Kind kind);
};
