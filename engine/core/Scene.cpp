/*
 * Finds scene objects by path, and defines the destructor where GameObject is complete, so the
 * owned roots can be deleted.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
Scene::~Scene() = default;

GameObject* Scene::find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() == first && r->isAlive()) {
            if (slash == std::string::npos) return r.get();
            // On a miss the search goes on: a later root may share the name.
            if (GameObject* g = r->find(std::string_view(path).substr(slash + 1))) return g;
        }
    }
    return nullptr;
}

}  // namespace engine
