#pragma once
// A found path: the vertex names from start to finish, and its weight (its number of steps).

#include <string>
#include <vector>

class PathInfo {
public:
    PathInfo() = default;
    explicit PathInfo(std::vector<std::string> path) : Path(std::move(path)) {}
    explicit PathInfo(float pathWeight) : PathWeight(pathWeight) {}
    PathInfo(std::vector<std::string> path, float pathWeight)
        : Path(std::move(path)), PathWeight(pathWeight) {}

    std::vector<std::string> Path;
    float PathWeight = 0.f;
};
