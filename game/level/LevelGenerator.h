#pragma once
// The behaviour of the level scene's grid object: reads the level file into the grid rows,
// places one cell object per cell code, and builds the grid graph, one row per frame, at the
// start and after every destruction.
//
// A level played from the workshop (PlayedLevel) is read from its text instead, named by its
// name, and wears the season chosen with it.
//
// A level file the game cannot play (missing, not UTF-8, a character that names no cell
// template, more than 99 rows or columns) places nothing: the grid rows and the graph are left
// empty, the debug log gets one line "FILE:LINE:COLUMN: message" (for a missing file
// "FILE:1:1: cannot read the level file: no such file"), and LoadProblemOnScreen keeps it for
// the screen. Both are cleared as a level's read begins.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/level/LevelFile.h"
#include "game/path/Graph.h"

class LevelGenerator : public engine::Behaviour {
public:
    // The preference key that holds the number of the level to play.
    static constexpr const char* kLevelKey = "Level";

    // The grid rows of the current level; replaced as a whole at each level read.
    static GridRows cubes;
    // The grid graph of the level being played, or none.
    static std::shared_ptr<Graph> MyGraph;
    // A rebuild asked for by a destruction has not finished yet.
    static bool NowIsGenerateGraph;
    // The grid object of the running level.
    static engine::Ref<LevelGenerator> _LevelGenerator;
    // Why the current level could not be placed, as logged; empty when it was.
    static std::string LoadProblem;
    // The same for the player's eyes: the file named inside the level folder, no full path.
    static std::string LoadProblemOnScreen;
    // The problem itself, for a notice that words it in the player's language.
    static LevelProblem LoadProblemFound;
    // Counts the level reads that found a problem, so that each is told once.
    static uint64_t LoadProblems;

    std::string NameFile = "filename.txt";
    // Child i is the character whose Chars value is i; all three are inactive in the scene.
    engine::Ref<engine::GameObject> CharParent;

    // Reads the saved game and switches the chosen character on, before any object starts.
    void awake() override;
    // Names the level file from the preference "Level", resets the gold count, reads the file.
    void start() override;

    engine::Routine ReadFile();
    engine::Routine GenerateLevel();
    engine::Routine GenerateGraph();

    void StartGenerateGraph();
    static bool AllCubesDestroed();
    // The level being played as the player names it: its number, or the name of a level
    // played from the workshop (PlayedLevel).
    static std::string PlayedName();

    // Writes the graph to the debug log (a diagnostic; nothing in the game calls it).
    static void TestShowMeGraph();
};
