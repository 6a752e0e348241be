#pragma once
// The grid's shared types and the few rules every part of the game reads the grid by: a grid
// position, its vertex name, the one turn of a world position into a grid position, and a
// bounds-checked read of the grid rows. Nothing here knows of cells, characters or enemies,
// so any folder may include it.
//
// A cell at column c and row r stands at world position (c, -r, 0), one world unit per cell,
// rows counting downwards.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

// The grid rows of a level: index = row, character index = column.
using GridRows = std::vector<std::u32string>;

// A grid position: column x, row y (rows count downwards).
struct GridPos {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const GridPos&, const GridPos&) = default;
};

// A grid position as one number, for keeping things by position (and back again).
inline uint64_t GridKey(GridPos p) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y);
}
inline GridPos GridPosOfKey(uint64_t key) {
    return {static_cast<int32_t>(key >> 32), static_cast<int32_t>(key & 0xffffffffu)};
}

// (round(x), -round(y + yOffset)) of a world position, halves going to the even integer.
// Enemies read their cell 0.3 above their feet; everything else reads it where it stands.
GridPos GridPosOf(const engine::Vec3& world, float yOffset = 0.f);

// "CCRR": column and row, each at least two digits, zero-padded (column 3, row 12: "0312").
std::string VertexName(int32_t column, int32_t row);
inline std::string VertexName(GridPos pos) { return VertexName(pos.x, pos.y); }
// A vertex name read back the way the enemies read it: one decimal number p, column p / 100,
// row p mod 100.
GridPos GridPosOfVertex(const std::string& name);

// The character at a grid position, or nothing when the position is outside the rows (a
// negative index, a row past the last, or a column past the end of its row).
std::optional<char32_t> GridCharAt(const GridRows& rows, GridPos pos);
inline std::optional<char32_t> GridCharAt(const GridRows& rows, int32_t column, int32_t row) {
    return GridCharAt(rows, GridPos{column, row});
}
