#pragma once
// The rules that turn grid rows into the grid graph. The level's build routine
// (LevelGenerator::GenerateGraph) runs them one row per frame; the level tools and the tests
// call them directly.
//
// A character counts as empty when it is white space. "s" is standing stairs (left after its
// cell was destroyed); every other character is solid, the uppercase "S" of stairs still inside
// their dirt included. A row below that is shorter than a column the rules read counts as empty
// there; a cell that a short row does not have has no vertex, so connections to it are skipped.

#include <cstdint>
#include <string>
#include <vector>

#include "game/level/Grid.h"
#include "game/path/Graph.h"

// One vertex per cell, row by row from row 0, each row from column 0 to its last character,
// whatever the character.
void AddGridVertices(Graph& graph, const GridRows& rows);

// Sets the connections of row `i` with its right neighbours and with the row below, columns in
// increasing order, the horizontal call before the vertical one for each column.
void ApplyGraphRow(Graph& graph, const GridRows& rows, size_t i);

// A whole build at once: vertices, then every row but the last.
void BuildWholeGraph(Graph& graph, const GridRows& rows);

// What the level's graph diagnostic writes, line by line.
std::vector<std::string> DescribeGraph(const Graph& graph);
