#pragma once
// A GameObject is a named, tagged node of a scene: an active flag, a transform relative to its
// parent, ordered children and components. Objects own their children; a scene owns its roots.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Engine;

class GameObject final : public Object {
public:
    ~GameObject() override;

    // Makes a new object at the top level of the current scene, or under `parent`.
    static GameObject* create(std::string name, GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    int layer() const { return layer_; }
    void setLayer(int l);

    // --- activity -------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    // --- hierarchy ------------------------------------------------------------------------
    GameObject* parent() const { return parent_; }
    // Moves this object under `newParent` (nullptr: the top level). With `keepWorld` the world
    // position, rotation and scale stay; otherwise the local ones do.
    void setParent(GameObject* newParent, bool keepWorld = true);
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const;
    // A child by name, or a path of names separated by '/'. Inactive children are found too.
    GameObject* find(std::string_view path) const;
    size_t siblingIndex() const;
    Scene* scene() const { return scene_; }

    // --- transform ------------------------------------------------------------------------
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s);

    Vec3 position() const;  // world
    Quat rotation() const;  // world
    Vec3 lossyScale() const;
    void setPosition(const Vec3& worldPos);
    void setRotation(const Quat& worldRot);

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 transformDirection(const Vec3& localDir) const;  // rotation only
    Vec3 inverseTransformDirection(const Vec3& worldDir) const;
    // Scale and rotation applied to a vector, without translation (local -> world).
    Vec3 transformVector(const Vec3& localVec) const;
    Vec3 inverseTransformVector(const Vec3& worldVec) const;

    Vec3 forward() const { return transformDirection(Vec3(0, 0, 1)); }
    Vec3 up() const { return transformDirection(Vec3(0, 1, 0)); }
    Vec3 right() const { return transformDirection(Vec3(1, 0, 0)); }
    void lookAlong(const Vec3& worldForward) { setRotation(lookRotation(worldForward)); }

    // Grows whenever this object's or any ancestor's transform changes; colliders and the
    // renderer compare it with what they last saw.
    uint64_t transformStamp() const;

    // --- components -----------------------------------------------------------------------
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // First match on this object or below it, depth first (inactive ones included).
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_) {
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Destruction has been asked for and happens at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    explicit GameObject(std::string name);

    void attach(std::unique_ptr<Component> c);
    // Walks this object's subtree; see the .cpp for why over a snapshot.
    void refreshActive(bool parentActive);
    void applyActive(bool parentActive);  // this object only
    // Handles to this object and everything below it, depth first, parents before children.
    void collectTree(std::vector<Ref<GameObject>>& out);
    // Takes this object out of its parent's (or its scene's) list and hands over ownership.
    std::unique_ptr<GameObject> detach();
    void setSceneRecursive(Scene* s);
    // Tells the watching components of this object and its subtree that it moved.
    void transformChanged();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once placed in an active scene tree
    bool destroyPending_ = false;
    bool destroyed_ = false;

    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    uint64_t ownStamp_ = 1;
};

}  // namespace engine
