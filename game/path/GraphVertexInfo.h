#pragma once
// The search record of one vertex during one shortest-path search.

#include <cstdint>
#include <limits>

class GraphVertex;

class GraphVertexInfo {
public:
    // The sum of a vertex the search has not reached.
    static constexpr int32_t kUnreached = std::numeric_limits<int32_t>::max();

    explicit GraphVertexInfo(GraphVertex* vertex) : Vertex(vertex) {}

    GraphVertex* Vertex;
    bool IsUnvisited = true;
    int32_t EdgesWeightSum = kUnreached;
    GraphVertex* PreviousVertex = nullptr;
};
