#pragma once
// Helpers for the graph and search tests: grids from text, edge lists as text.

#include <string>
#include <vector>

#include "game/level/LevelFile.h"
#include "game/path/Graph.h"

namespace graph_support {

inline GridRows Rows(const std::vector<std::string>& lines) {
    GridRows rows;
    for (const std::string& l : lines) rows.emplace_back(l.begin(), l.end());
    return rows;
}

// "0105>0205" for every stored edge, vertex by vertex in list order, edges in list order.
inline std::vector<std::string> Edges(const Graph& g) {
    std::vector<std::string> out;
    for (const auto& v : g.Vertices()) {
        for (const GraphEdge& e : v->Edges) {
            std::string text = v->Name + ">" + e.ConnectedVertex->Name;
            if (e.EdgeWeight != 1) {
                text += "!";
                text += std::to_string(e.EdgeWeight);
            }
            out.push_back(text);
        }
    }
    return out;
}

}  // namespace graph_support
