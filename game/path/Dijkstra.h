#pragma once
// The shortest-path search of one enemy, over the shared grid graph, spread across frames.
//
// FindShortestPath starts a search whose first frame of work runs inside the call. Each frame it
// settles at most Budget() vertices (10 / Enemy::EnemyCount + 1, read afresh every frame), the
// unvisited vertex with the smallest sum first and, among equal sums, the earliest in vertex
// order. It does not stop at the finish: it settles everything reachable, then raises
// ICheckPath with NewPath holding the path, or none when the finish was never settled.
//
// Records are looked up by the vertex itself and the next vertex is the minimum over all
// unvisited records. UseIndex = false does both as the plain linear scans over the records;
// true (the default) answers the same questions from the vertex's position in the graph and an
// ordered set of reached, unvisited records keyed by (sum, vertex order), with identical
// results frame for frame. Tests run both side by side on random grids.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/path/Graph.h"
#include "game/path/GraphVertexInfo.h"
#include "game/path/PathInfo.h"

class Dijkstra : public engine::Behaviour {
public:
    // Vertices settled per frame for an enemy count: 10 / count + 1, at least 1.
    static int32_t Budget(int32_t enemyCount);
    static int32_t Budget();  // for the current Enemy::EnemyCount

    // Starts a search from `startName` to `finishName` over `_graph`. A search still running
    // on this Dijkstra is dropped first; one Dijkstra runs one search at a time.
    void FindShortestPath(const std::string& startName, const std::string& finishName,
                          std::shared_ptr<Graph> _graph);

    // The unvisited, reached record with the smallest sum (earliest in vertex order on ties).
    GraphVertexInfo* FindUnvisitedVertexWithMinSum();

    std::shared_ptr<Graph> graph;
    std::shared_ptr<PathInfo> NewPath;  // the last finished search's path, or none
    std::vector<GraphVertexInfo> infos;
    bool hasPath = false;
    bool ICheckPath = false;

    bool UseIndex = true;

    // Vertices settled since this Dijkstra was made (for the level tool and the benchmarks).
    uint64_t SettledCount() const { return settledCount_; }

private:
    void InitInfo();
    GraphVertexInfo* GetVertexInfo(const GraphVertex* v);
    void SetSumToNextVertex(GraphVertexInfo* info);
    PathInfo GetPath(GraphVertex* startVertex, GraphVertex* endVertex);
    void SetSum(GraphVertexInfo* info, int32_t sum);
    engine::Routine FindShortestPathCorutine(std::shared_ptr<Graph> searched,
                                             GraphVertex* startVertex, GraphVertex* finishVertex);

    engine::RoutineHandle running_;
    uint64_t settledCount_ = 0;
    // UseIndex: reached, unvisited records as (sum, index into infos).
    std::set<std::pair<int32_t, uint32_t>> open_;
    // The graph `infos` was made for, kept so that the records can be reset in place.
    std::shared_ptr<Graph> recordsOf_;
};
