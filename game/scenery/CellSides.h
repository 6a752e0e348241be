#pragma once
// A cell's cube shows only the side faces that can be seen. A side towards a standing
// neighbour lies in that neighbour's own face: every line of sight to it passes through the
// neighbour first, so the depth test would reject all of its pixels anyway, but a software
// renderer still rasterises it, and side faces behind their neighbours cover most of a screen
// full of cells. Such a side is left out of the cube's mesh, and put back as soon as the
// neighbour goes; the picture stays the same.
//
// The look offers, for a mesh it gives cells, the same mesh without each set of sides (a
// variant for each of the 16 sets); a cell wearing that mesh is registered from its look's start
// step and wears the variant that its standing neighbours call for. The neighbours are the
// cells that BackdropCover reports standing. The bookkeeping is the scene's: it empties as its
// cells go, and a scene being unloaded changes no mesh.

#include <array>
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/Grid.h"

class CellSides {
public:
    // The sides of a cube, as seen: towards the cell on the left (-x), on the right (+x), above
    // (+y, the row before) and below (-y, the row after).
    enum Side : unsigned { Left = 1, Right = 2, Up = 4, Down = 8 };
    // A mesh's variants by the set of sides they keep (bits of Side): [15] has every side.
    using Variants = std::array<std::shared_ptr<engine::Mesh>, 16>;

    // Offers the variants of `mesh` for cells turned by `worn`, made by leaving out its
    // triangles that face each side once turned.
    static void Offer(const std::shared_ptr<engine::Mesh>& mesh, const engine::Quat& worn = engine::Quat(1.f, 0.f, 0.f, 0.f));
    // The variants offered for `mesh`, or null.
    static const Variants* VariantsOf(const engine::Mesh* mesh);
    // A cell at `at` wearing `cube`: from now on it wears the variant its neighbours call for
    // (nothing happens unless its mesh was offered for the cell's turn).
    static void Add(GridPos at, engine::MeshRenderer* cube);
    // The cells around `at` look again, a cell having come or gone there; a gone cell's own
    // entry is dropped.
    static void CellChanged(GridPos at, bool stands);
    // The sides a cell at `at` shows: those towards no standing cell.
    static unsigned OpenSides(GridPos at);

    // Off: every cell wears its whole mesh (for comparing pictures); on again: the variants.
    static void SetEnabled(bool on);
    static bool Enabled();
};
