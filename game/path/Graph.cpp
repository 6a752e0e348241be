#include "game/path/Graph.h"

GraphVertex* Graph::AddVertex(const std::string& vertexName) {
    auto v = std::make_unique<GraphVertex>(vertexName);
    v->index_ = static_cast<int32_t>(vertices_.size());
    GraphVertex* raw = v.get();
    vertices_.push_back(std::move(v));
    if (lookup_ == Lookup::Index) firstByName_.try_emplace(vertexName, raw);  // keeps the first
    return raw;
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
    GraphVertex* a = FindVertex(firstName);
    GraphVertex* b = FindVertex(secondName);
    if (!a || !b) return;
    SetDirection(a, b, weight);
    SetDirection(b, a, weight);
}
