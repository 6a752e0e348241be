#pragma once
// Named resources: templates (factories that build an object tree), and shared assets such as
// materials, pictures, meshes and sound clips, each found by type and name. A lookup of a name
// that was never added returns null; callers decide whether that is worth a log line.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Builds a whole object tree at the top level of the current scene and returns its root. It
// runs with creation steps held back; instantiate() places the tree and then runs them.
using TemplateBuilder = std::function<GameObject*()>;

class Registry {
public:
    template <class T>
    static void add(const std::string& name, std::shared_ptr<T> resource) {
        table()[{std::type_index(typeid(T)), name}] = std::move(resource);
        ++changes();
    }
    template <class T>
    static std::shared_ptr<T> get(const std::string& name) {
        auto it = table().find({std::type_index(typeid(T)), name});
        if (it == table().end()) return nullptr;
        return std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    static bool has(const std::string& name) {
        return table().count({std::type_index(typeid(T)), name}) != 0;
    }

    static void addTemplate(const std::string& name, TemplateBuilder builder);
    static bool hasTemplate(const std::string& name);
    static const TemplateBuilder* findTemplate(const std::string& name);

    // Forgets everything (tests start from an empty registry).
    static void clear();

    // Grows whenever a resource is added or the registry is cleared: whoever keeps resources
    // it looked up may keep them for as long as this stays the same.
    static uint64_t version() { return changes(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::map<Key, std::shared_ptr<void>>& table();
    static uint64_t& changes();
};

// Makes an instance of the named template at a world position and rotation, under `parent`
// (nullptr: top level). Returns null, with a log line, when no template has that name.
GameObject* instantiate(const std::string& templateName, const Vec3& position,
                        const Quat& rotation = Quat(1, 0, 0, 0), GameObject* parent = nullptr);

}  // namespace engine
