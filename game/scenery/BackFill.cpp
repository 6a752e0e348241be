/*
 * Waits for the level's rows, then walks them below row 0 and instantiates a backdrop tile
 * wherever a row is blank or too short.
 */
#include "game/scenery/BackFill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/level/LevelFile.h"
#include "game/level/LevelGenerator.h"
#include "game/scenery/FonControl.h"

void BackFill::start() { startRoutine(Fill()); }

engine::Routine BackFill::Fill() {
    while (!FonControl::StartGenerateFon) co_await engine::NextFrame();
    const GridRows& rows = LevelGenerator::cubes;
    if (rows.empty()) co_return;
    // Row 0 sets the width for all rows: with 10 characters there, a row of 7 gets tiles at
    // columns 7, 8 and 9 besides its blanks.
    const size_t width = rows[0].size();
    size_t last = rows.size();
    if (last > 1 && rows[last - 1].empty()) --last;
    for (size_t r = 1; r < last; ++r) {
        for (size_t c = 0; c < width; ++c) {
            if (c < rows[r].size() && !IsWhiteSpace(rows[r][c])) continue;
            engine::instantiate(tileTemplate,
                                {static_cast<float>(c), -static_cast<float>(r), depth},
                                engine::Quat(1, 0, 0, 0), gameObject());
        }
    }
}
