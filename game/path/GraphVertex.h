#pragma once
// One vertex of the grid graph: the name of its cell ("CCRR") and the edges that leave it, in
// the order they were added.

#include <cstdint>
#include <string>
#include <vector>

#include "game/path/GraphEdge.h"

class GraphVertex {
public:
    explicit GraphVertex(std::string vertexName) : Name(std::move(vertexName)) {}

    std::string Name;
    std::vector<GraphEdge> Edges;

    void AddEdge(const GraphEdge& newEdge) { Edges.push_back(newEdge); }
    void AddEdge(GraphVertex* vertex, int32_t edgeWeight) {
        Edges.emplace_back(vertex, edgeWeight);
    }

    // The text form of a vertex is its name.
    const std::string& ToString() const { return Name; }

    // Position in the graph's vertex list, -1 for a vertex that belongs to no graph. The search
    // uses it to find a vertex's record without walking the records.
    int32_t Index() const { return index_; }

private:
    friend class Graph;
    int32_t index_ = -1;
};
