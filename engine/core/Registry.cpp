/*
 * Keeps resources and templates in function-local statics, which exist from first use, even during
 * another file's static initialisation. instantiate() looks up a builder here, runs it, places the
 * tree and wakes it.
 */
#include "engine/core/Registry.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::map<std::string, TemplateBuilder>& templates() {
    static std::map<std::string, TemplateBuilder> t;
    return t;
}
}  // namespace

std::map<Registry::Key, std::shared_ptr<void>>& Registry::table() {
    static std::map<Key, std::shared_ptr<void>> t;
    return t;
}

uint64_t& Registry::changes() {
    static uint64_t n = 0;
    return n;
}

void Registry::addTemplate(const std::string& name, TemplateBuilder builder) {
    // A repeated name replaces the earlier builder; version() does not change.
    templates()[name] = std::move(builder);
}

bool Registry::hasTemplate(const std::string& name) { return templates().count(name) != 0; }

// The pointer survives later additions because map nodes stay put, but clear() destroys what it
// points to.
const TemplateBuilder* Registry::findTemplate(const std::string& name) {
    auto it = templates().find(name);
    return it == templates().end() ? nullptr : &it->second;
}

void Registry::clear() {
    table().clear();
    templates().clear();
    ++changes();
}

GameObject* instantiate(const std::string& templateName, const Vec3& position, const Quat& rotation,
                        GameObject* parent) {
    const TemplateBuilder* builder = Registry::findTemplate(templateName);
    if (!builder) {
        Debug::log("instantiate: no template named \"" + templateName + "\"");
        return nullptr;
    }
    Engine& engine = Engine::get();
    GameObject* root = nullptr;
    {
        // The scope closes before wake(), so creation steps run with parent and pose already set.
        // The pose follows the parent because it is in world space.
        Engine::ConstructionScope scope;
        root = (*builder)();
        if (root) {
            if (parent) root->setParent(parent, false);
            root->setPosition(position);
            root->setRotation(rotation);
        }
    }
    engine.wake(root);
    return root;
}

}  // namespace engine
