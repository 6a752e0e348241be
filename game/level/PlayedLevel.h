#pragma once
// Which level the level scene plays when it is not a numbered one of the asset folder: a level
// played from its text (the workshop's test play, one of the player's own levels, a level file
// dropped on the window, the replay of a proof). Class-level, set before the level scene is
// loaded and kept until another level is chosen; a numbered level (the main menu, --level)
// clears it.
//
// Such a level is read from Text instead of the asset folder and wears the season chosen with
// it; its win opens no level (OpenLevels is the shipped levels' count) and offers no next
// level; leaving it goes back where it was started from (ReturnScene).
//
// A test play starts afresh, as a run does: the level scene's builder seeds the generator with
// Seed and starts the game clock from 0 (StartAfresh), so that the recording of the game, which
// a replay plays from such a start, plays the very same game. The proof of a test play: the
// frame its last gold is taken marks Won; whoever records the run keeps that recording
// (KeepProof), and the workshop hears of it through ProofTaken.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class PlayedLevel {
public:
    PlayedLevel() = delete;

    enum class Kind {
        Numbered,  // a level N.txt of the asset folder, by the preference "Level"
        TestPlay,  // the grid being edited in the workshop, back to the editor after
        Mine,      // one of the player's levels, played from the workshop's list
        Dropped,   // a level file dropped on the window
        Proof,     // the replay of a test play that won
    };

    static Kind kind;
    // The level file's bytes; nothing when the file could not be read (then Why says why).
    static std::optional<std::string> Text;
    static std::string Why;
    // The level's name, shown where a numbered level shows its number.
    static std::string Name;
    static bool Winter;
    static uint64_t Seed;
    // The scene that leaving the level loads (a build index).
    static int32_t ReturnScene;

    static bool Custom() { return kind != Kind::Numbered; }
    // Plays a level from its text from now on (the level scene still has to be loaded).
    static void Play(Kind kind, std::optional<std::string> text, std::string name, bool winter, uint64_t seed,
                     int32_t returnScene, std::string why = "");
    // Back to the numbered levels.
    static void Clear();

    // Called by the level scene's builder for a level played from its text: the generator
    // seeded with Seed, the game clock from 0, no input held, the state a level starts from in
    // a fresh run. A test play also raises TestPlayBegun.
    static void StartAfresh();

    // --- the proof of a test play --------------------------------------------------------
    // The level scene of a test play was built in the frame that just ran (cleared by whoever
    // records it).
    static bool TestPlayBegun;
    // The last gold of the test play was taken in the frame that just ran.
    static bool Won;
    // Hands the recording of a test play that won to the workshop.
    static void KeepProof(const std::string& recording);
    // Where KeepProof's recording goes (the workshop's session sets it).
    static std::function<void(const std::string&)> ProofTaken;
};
