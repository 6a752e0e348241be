/*
 * Appends vertices, finds them by name or grid cell, and joins or parts them in both directions.
 * With Lookup::Index, AddVertex fills a name map and a cell table for FindVertex to read;
 * otherwise a name is found by scanning in vertex order. Both give the first vertex of a repeated
 * name.
 */
#include "game/path/Graph.h"

namespace {

constexpr int32_t kCellRange = 100;  // columns and rows whose names have exactly two digits each

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The table slot of a four-digit name, or -1 for any other name.
int32_t CellSlotOfName(const std::string& name) {
    if (name.size() != 4 || !IsDigit(name[0]) || !IsDigit(name[1]) || !IsDigit(name[2]) ||
        !IsDigit(name[3])) {
        return -1;
    }
    const int32_t column = (name[0] - '0') * 10 + (name[1] - '0');
    const int32_t row = (name[2] - '0') * 10 + (name[3] - '0');
    // "0307" gives column 3, row 7 and slot 3 * 100 + 7 = 307, the slot FindVertex computes for
    // cell (3, 7).
    return column * kCellRange + row;
}

}  // namespace

GraphVertex* Graph::AddVertex(const std::string& vertexName) {
    auto v = std::make_unique<GraphVertex>(vertexName);
    // Taken before the push, so it equals the vertex's position, by which Dijkstra finds its
    // record.
    v->index_ = static_cast<int32_t>(vertices_.size());
    GraphVertex* raw = v.get();
    vertices_.push_back(std::move(v));
    if (lookup_ == Lookup::Index) {
        firstByName_.try_emplace(vertexName, raw);  // keeps the first
        if (const int32_t slot = CellSlotOfName(vertexName); slot >= 0) {
            // Made at the first four-digit name, so FindVertex must allow for an empty table.
            if (firstByCell_.empty()) firstByCell_.assign(kCellRange * kCellRange, nullptr);
            if (!firstByCell_[static_cast<size_t>(slot)]) firstByCell_[static_cast<size_t>(slot)] = raw;
        }
    }
    return raw;
}

GraphVertex* Graph::FindVertex(GridPos cell) const {
    if (lookup_ == Lookup::Index && cell.x >= 0 && cell.x < kCellRange && cell.y >= 0 &&
        cell.y < kCellRange) {
        return firstByCell_.empty()
                   ? nullptr
                   : firstByCell_[static_cast<size_t>(cell.x * kCellRange + cell.y)];
    }
    return FindVertex(VertexName(cell));
}

void Graph::AddEdge(GridPos first, GridPos second, int32_t weight) {
    Connect(FindVertex(first), FindVertex(second), weight);
}

GraphVertex* Graph::FindVertex(const std::string& vertexName) const {
    if (lookup_ == Lookup::Index) {
        auto it = firstByName_.find(vertexName);
        return it == firstByName_.end() ? nullptr : it->second;
    }
    for (const auto& v : vertices_) {
        if (v->Name == vertexName) return v.get();
    }
    return nullptr;
}

// Weight 1 adds the edge unless it exists, above 1 removes it, and 0 or less changes nothing, so
// edges stored here weigh 1.
void Graph::SetDirection(GraphVertex* from, GraphVertex* to, int32_t weight) {
    auto& edges = from->Edges;
    auto it = edges.begin();
    while (it != edges.end() && it->ConnectedVertex != to) ++it;
    if (weight > 1) {
        if (it != edges.end()) edges.erase(it);
    } else if (weight == 1) {
        if (it == edges.end()) from->AddEdge(to, 1);
    }
}

void Graph::AddEdge(const std::string& firstName, const std::string& secondName, int32_t weight) {
    Connect(FindVertex(firstName), FindVertex(secondName), weight);
}

void Graph::Connect(GraphVertex* a, GraphVertex* b, int32_t weight) {
    if (!a || !b) return;
    SetDirection(a, b, weight);
    SetDirection(b, a, weight);
}
