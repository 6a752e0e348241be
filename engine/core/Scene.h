#pragma once
// A scene: the top-level objects of one loaded scene, in creation order. Scenes are registered
// with the engine by name and build index, each with a builder that creates its objects.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    size_t rootCount() const { return roots_.size(); }
    GameObject* root(size_t i) const { return roots_[i].get(); }
    // The first top-level object of that name (inactive ones too), or a path below it.
    GameObject* find(const std::string& path) const;

private:
    friend class GameObject;
    friend class Engine;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
