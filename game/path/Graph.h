#pragma once
// The grid graph: one vertex per grid cell, named "CCRR" (column and row, two digits each), and
// a two-way connection between neighbouring cells an enemy can step between. Every stored edge
// weighs 1; a larger weight passed to AddEdge removes a connection and is never stored.
//
// Look-ups by name. The rules are those of a first-match linear scan of the vertex list in
// creation order (duplicate names allowed, the first wins). Lookup::Scan does exactly that;
// Lookup::Index (the default) answers from a table of each name's first vertex, which gives the
// same vertex every time and keeps a 99-wide grid row's ~200 connection calls far inside a frame.
// Tests build both and compare them on random grids. The grid rules name vertices by cell
// (FindVertex and AddEdge with grid positions): with the index, a cell of the two-digit range
// is answered from a table by column and row, without building its name.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/level/Grid.h"
#include "game/path/GraphVertex.h"

class Graph {
public:
    enum class Lookup { Index, Scan };

    // The weight that marks a move as impossible; AddEdge removes the connection for it.
    static constexpr int32_t kNoMove = 10000;

    explicit Graph(Lookup lookup = Lookup::Index) : lookup_(lookup) {}
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    // The vertices in creation order; only AddVertex appends.
    const std::vector<std::unique_ptr<GraphVertex>>& Vertices() const { return vertices_; }

    // Appends a vertex with no edges. Duplicate names are allowed.
    GraphVertex* AddVertex(const std::string& vertexName);

    // The first vertex in list order with exactly that name, or null.
    GraphVertex* FindVertex(const std::string& vertexName) const;

    // Sets the connection between the two named vertices, in both directions: a weight above 1
    // removes it, exactly 1 adds it unless it is there already, 0 or less changes nothing. A
    // name that names no vertex makes the call do nothing. Calling it twice changes nothing more.
    void AddEdge(const std::string& firstName, const std::string& secondName, int32_t weight);

    // The same two for the vertex named VertexName(cell), exactly as if called with that name.
    GraphVertex* FindVertex(GridPos cell) const;
    void AddEdge(GridPos first, GridPos second, int32_t weight);

    Lookup lookup() const { return lookup_; }

private:
    static void SetDirection(GraphVertex* from, GraphVertex* to, int32_t weight);
    // Both directions between a and b as `weight` says; nothing when either is missing.
    static void Connect(GraphVertex* a, GraphVertex* b, int32_t weight);

    Lookup lookup_;
    std::vector<std::unique_ptr<GraphVertex>> vertices_;
    std::unordered_map<std::string, GraphVertex*> firstByName_;  // Lookup::Index only
    // Lookup::Index only: the first vertex of each four-digit name "CCRR", at 100 * CC + RR.
    // Such a name is VertexName of exactly one cell, that of column CC and row RR.
    std::vector<GraphVertex*> firstByCell_;
};
