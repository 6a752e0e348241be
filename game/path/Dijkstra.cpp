#include "game/path/Dijkstra.h"

#include <algorithm>

#include "game/enemy/Enemy.h"

namespace {
constexpr int32_t kBudgetWork = 10;  // the per-frame work shared out among the enemies

// A 32-bit sum that wraps instead of overflowing, as 32-bit integer arithmetic does.
int32_t AddWrapping(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

int32_t Dijkstra::Budget(int32_t enemyCount) {
    if (enemyCount < 1) return 1;
    return kBudgetWork / enemyCount + 1;
}

int32_t Dijkstra::Budget() { return Budget(Enemy::EnemyCount); }

void Dijkstra::FindShortestPath(const std::string& startName, const std::string& finishName,
                                std::shared_ptr<Graph> _graph) {
    if (running_.valid()) stopRoutine(running_);
    graph = std::move(_graph);
    NewPath = nullptr;
    GraphVertex* start = graph ? graph->FindVertex(startName) : nullptr;
    GraphVertex* finish = graph ? graph->FindVertex(finishName) : nullptr;
    running_ = startRoutine(FindShortestPathCorutine(graph, start, finish));
}

void Dijkstra::InitInfo() {
    open_.clear();
    if (!graph) {
        infos.clear();
        recordsOf_.reset();
        return;
    }
    const auto& vertices = graph->Vertices();
    // A graph only ever gains vertices at its end, so records made for this very graph (held
    // alive since) still name its first vertices in order: they are reset in place, and only
    // vertices added since get new ones. A search starts thousands of times on a level.
    if (recordsOf_ != graph || infos.size() > vertices.size()) {
        infos.clear();
        recordsOf_ = graph;
    }
    for (GraphVertexInfo& info : infos) info = GraphVertexInfo(info.Vertex);
    infos.reserve(vertices.size());
    for (size_t i = infos.size(); i < vertices.size(); ++i) infos.emplace_back(vertices[i].get());
}

GraphVertexInfo* Dijkstra::GetVertexInfo(const GraphVertex* v) {
    if (!v) return nullptr;
    if (UseIndex && v && v->Index() >= 0 && static_cast<size_t>(v->Index()) < infos.size() &&
        infos[static_cast<size_t>(v->Index())].Vertex == v) {
        return &infos[static_cast<size_t>(v->Index())];
    }
    // The plain scan; with the index it only runs for a vertex that is not in the records,
    // where it finds nothing, as the scan would.
    if (UseIndex && v->Index() >= 0) return nullptr;
    for (auto& info : infos) {
        if (info.Vertex == v) return &info;
    }
    return nullptr;
}

GraphVertexInfo* Dijkstra::FindUnvisitedVertexWithMinSum() {
    if (UseIndex) {
        if (open_.empty()) return nullptr;
        return &infos[open_.begin()->second];
    }
    GraphVertexInfo* candidate = nullptr;
    int32_t min = GraphVertexInfo::kUnreached;
    for (auto& info : infos) {
        if (info.IsUnvisited && info.EdgesWeightSum < min) {
            candidate = &info;
            min = info.EdgesWeightSum;
        }
    }
    return candidate;
}

// Stores a new sum, keeping the set of open records in step with the records.
void Dijkstra::SetSum(GraphVertexInfo* info, int32_t sum) {
    if (UseIndex && info->IsUnvisited) {
        uint32_t idx = static_cast<uint32_t>(info - infos.data());
        if (info->EdgesWeightSum != GraphVertexInfo::kUnreached)
            open_.erase({info->EdgesWeightSum, idx});
        if (sum != GraphVertexInfo::kUnreached) open_.insert({sum, idx});
    }
    info->EdgesWeightSum = sum;
}

void Dijkstra::SetSumToNextVertex(GraphVertexInfo* info) {
    if (UseIndex && info->IsUnvisited && info->EdgesWeightSum != GraphVertexInfo::kUnreached) {
        open_.erase({info->EdgesWeightSum, static_cast<uint32_t>(info - infos.data())});
    }
    info->IsUnvisited = false;
    // Index loop: the edge list is not changed during a settle, but stay safe if it grows.
    const auto& edges = info->Vertex->Edges;
    for (size_t e = 0; e < edges.size(); ++e) {
        GraphVertexInfo* next = GetVertexInfo(edges[e].ConnectedVertex);
        if (!next) continue;
        int32_t sum = AddWrapping(info->EdgesWeightSum, edges[e].EdgeWeight);
        if (sum < next->EdgesWeightSum) {
            SetSum(next, sum);
            next->PreviousVertex = info->Vertex;
        }
    }
}

PathInfo Dijkstra::GetPath(GraphVertex* startVertex, GraphVertex* endVertex) {
    PathInfo path;
    path.Path.push_back(endVertex->Name);
    GraphVertexInfo* endInfo = GetVertexInfo(endVertex);
    path.PathWeight = static_cast<float>(endInfo ? endInfo->EdgesWeightSum : 0);
    GraphVertex* current = endVertex;
    // A chain of previous vertices is never longer than the records; the bound only matters
    // for hand-made weights of 0 or less, which the graph never stores.
    for (size_t steps = 0; current != startVertex && steps < infos.size(); ++steps) {
        GraphVertexInfo* info = GetVertexInfo(current);
        if (!info || !info->PreviousVertex) break;
        current = info->PreviousVertex;
        path.Path.push_back(current->Name);
    }
    std::reverse(path.Path.begin(), path.Path.end());
    return path;
}

engine::Routine Dijkstra::FindShortestPathCorutine(std::shared_ptr<Graph> searched,
                                                   GraphVertex* startVertex,
                                                   GraphVertex* finishVertex) {
    // `searched` keeps the graph alive for this search, also if the level's graph is replaced.
    (void)searched;
    hasPath = false;
    ICheckPath = false;
    InitInfo();
    if (GraphVertexInfo* start = GetVertexInfo(startVertex); start) SetSum(start, 0);

    int32_t budget = Budget();
    int32_t settled = 0;
    for (;;) {
        if (settled >= budget) {
            co_await engine::NextFrame();
            budget = Budget();
            settled = 0;
        }
        GraphVertexInfo* info = FindUnvisitedVertexWithMinSum();
        if (!info) break;
        if (!hasPath && info == GetVertexInfo(finishVertex)) hasPath = true;
        SetSumToNextVertex(info);
        ++settled;
        ++settledCount_;
    }
    if (hasPath) NewPath = std::make_shared<PathInfo>(GetPath(startVertex, finishVertex));
    ICheckPath = true;
    running_ = engine::RoutineHandle();
}
