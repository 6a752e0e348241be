/*
 * Turns world positions and vertex names into grid positions and back to text, without keeping any
 * state.
 */
#include "game/level/Grid.h"

#include <cstdlib>

namespace {

// The value is widened before negation, since the lowest int32_t has no positive counterpart.
std::string TwoDigits(int32_t v) {
    std::string digits = std::to_string(v < 0 ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

}  // namespace

GridPos GridPosOf(const engine::Vec3& world, float yOffset) {
    return {engine::roundToInt(world.x), -engine::roundToInt(world.y + yOffset)};
}

std::string VertexName(int32_t column, int32_t row) { return TwoDigits(column) + TwoDigits(row); }

GridPos GridPosOfVertex(const std::string& name) {
    // Base 10 keeps the leading zero harmless: "0312" gives 312, then column 3, row 12.
    const long p = std::strtol(name.c_str(), nullptr, 10);
    return {static_cast<int32_t>(p / 100), static_cast<int32_t>(p % 100)};
}

std::optional<char32_t> GridCharAt(const GridRows& rows, GridPos pos) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (pos.y < 0 || static_cast<size_t>(pos.y) >= rows.size()) return std::nullopt;
    const std::u32string& row = rows[static_cast<size_t>(pos.y)];
    if (pos.x < 0 || static_cast<size_t>(pos.x) >= row.size()) return std::nullopt;
    return row[static_cast<size_t>(pos.x)];
}
