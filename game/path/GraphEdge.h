#pragma once
// One directed edge of the grid graph: the vertex at its far end and its weight. The vertex
// that lists the edge owns it; the far vertex is only pointed at.

#include <cstdint>

class GraphVertex;

class GraphEdge {
public:
    GraphEdge(GraphVertex* connectedVertex, int32_t weight)
        : ConnectedVertex(connectedVertex), EdgeWeight(weight) {}

    GraphVertex* ConnectedVertex;
    int32_t EdgeWeight;
};
