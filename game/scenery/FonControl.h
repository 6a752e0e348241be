#pragma once
// The background generator: one behaviour on each background piece of the level scene. Once
// the level's grid rows are in place it fits the piece to them:
//
//   Left        materials Gras1, Fon; stands at (-14.5, -1.5, -0.5)
//   Right       materials Gras1, Fon; stands at (W - 0.5, -1.5, -0.47), at the right edge
//   Down        material Fon; stands at (-0.5, 0.5 - H, -0.5), under the last row
//   TreeParent  its tree (first child) shows with a chance of 2 in 10, at a random size
//               from 0.3 to 1, with the winter leaves from level 16 on; else it is hidden
//
// where W is the length of row 0 and H the number of rows (a final empty row after a closing
// line feed counts). The materials come from the winter folder from level 16 on.
//
// StartGenerateFon tells the pieces the rows are there. The level read sets it once it has
// placed the cells, and the grid object's creation step clears it as every level scene loads
// (LevelGenerator::awake), before any piece starts: so the pieces of every level wait for
// that level's own rows, even where the level file arrives a few frames late, and never fit
// themselves to the rows an earlier level left behind.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

class FonControl : public engine::Behaviour {
public:
    enum FonComponents : int32_t { Left = 0, Right = 1, Down = 2, TreeParent = 3 };

    // Which piece this object is (set in the scene).
    FonComponents Fon = Left;
    // The material subfolder: "" by default, "/Winter" from level 16 on.
    std::string folder;
    // The grid rows of the level being shown are in place.
    static bool StartGenerateFon;

    // Where the pieces stand; the right strip adds the grid's width W to x, the floor takes
    // 0.5 - H for y.
    static inline const engine::Vec3 kLeftPosition{-14.5f, -1.5f, -0.5f};
    static inline const engine::Vec3 kRightPosition{-0.5f, -1.5f, -0.47f};
    static inline const engine::Vec3 kDownPosition{-0.5f, 0.5f, -0.5f};
    // The material of the strips' sides and of the floor.
    static constexpr const char* kFonName = "Fon";
    // A tree shows when a draw from 1 to 10 comes up at least this (2 in 10).
    static constexpr int32_t kTreeShowsFrom = 9;
    static constexpr float kTreeMinScale = 0.3f;
    static constexpr float kTreeMaxScale = 1.f;
    // The leaves of a tree in winter.
    static constexpr const char* kWinterLeaves = "Materials/Winter/ListWinter";

    void start() override;
    engine::Routine FonGenerate();

private:
    void FitStrip(const engine::Vec3& position);
    void FitTree();
};
