/*
 * Builds and changes the object tree, where a parent or scene owns each node through a unique_ptr,
 * and works out activity and world transforms from the parent chain. Activity is cached per
 * object, so create(), setActive() and setParent() end in refreshActive(), which wakes or disables
 * components. World transforms are not cached: their getters walk up to the root, while stamps and
 * transformChanged() tell others of a move. Component callbacks can re-enter this code, so state
 * is set before they are called and components are walked by index.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Transform stamps come from one counter, so the largest stamp along an object's parent
// chain grows whenever any transform on that chain changes (re-parenting included).
uint64_t nextStamp() {
    static uint64_t counter = 1;
    return ++counter;
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), ownStamp_(nextStamp()) {}

// Members go in reverse order of declaration, so an object's components are freed before its
// children.
GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        parent->children_.push_back(std::move(owned));
        raw->refreshActive(parent->activeInHierarchy_);
    } else {
        raw->scene_ = Engine::get().adoptRoot(std::move(owned));
        raw->refreshActive(true);
    }
    return raw;
}

void GameObject::setTag(std::string t) {
    if (t == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(t);
    // tag_ already holds the new tag here, so the old one has to be passed along.
    if (Engine::exists()) Engine::get().onTagChanged(this, old);
}

void GameObject::setLayer(int l) {
    if (l == layer_) return;
    layer_ = l;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // A layer change reuses the transform callback, for this object only; children keep their
        // own layer and are not told.
        if (c->watchesTransform_) c->onTransformChanged();
    }
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Under an inactive parent only activeSelf_ changes: true && false is still false, so
    // applyActive() finds nothing to do.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Brings activeInHierarchy up to date for this object and its subtree, waking, enabling and
// disabling components on the way. A creation step may switch objects on or off, move them or
// make new ones, so the walk goes over a snapshot of handles taken before it begins, and each
// object's state is worked out from its parent as it is now: an object a step has moved away
// follows its new parent, and one a step has made was brought up to date when it was made.
void GameObject::refreshActive(bool parentActive) {
    if (children_.empty()) {
        applyActive(parentActive);
        return;
    }
    std::vector<Ref<GameObject>> walk;
    collectTree(walk);
    applyActive(parentActive);
    // Index 0 is this object, done above. A handle that no longer resolves is skipped.
    for (size_t i = 1; i < walk.size(); ++i) {
        if (GameObject* o = walk[i].get()) o->applyActive(o->parent_ ? o->parent_->activeInHierarchy_ : true);
    }
}

void GameObject::applyActive(bool parentActive) {
    if (destroyed_) return;
    bool now = activeSelf_ && parentActive;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (now) {
        if (!Engine::get().constructing()) {
            // Waking may add components or switch this object off, so the loop indexes a vector
            // that can grow and checks the flag again before each wake.
            for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
                Component::wake(components_[i].get());
            }
        }
        return;
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->stopAllRoutines();
        if (c->live_) {
            // Cleared before the callback, so a nested switch-off from onDisable() cannot disable
            // this component twice.
            c->live_ = false;
            c->onDisable();
        }
    }
}

void GameObject::collectTree(std::vector<Ref<GameObject>>& out) {
    out.emplace_back(this);
    for (auto& ch : children_) ch->collectTree(out);
}

// Leaves parent_ and scene_ pointing at the old owner, so the caller must set them. Dropping the
// result frees the whole subtree. Null means the object was in no owner's list, and nothing has
// changed.
std::unique_ptr<GameObject> GameObject::detach() {
    std::vector<std::unique_ptr<GameObject>>* owner =
        parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
    if (!owner) return nullptr;
    for (auto it = owner->begin(); it != owner->end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<GameObject> self = std::move(*it);
            owner->erase(it);
            return self;
        }
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before waking, so the component knows its object by then. On an active object the wake
    // happens before addComponent() returns.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (activeInHierarchy_ && !Engine::get().constructing()) {
        Component::wake(raw);
    }
}

GameObject* GameObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Goes down one name per turn: "A/B" looks for child A, leaves "B", then looks for B under A. The
// first live match among siblings is followed, with no going back to a later one of the same name.
// An empty path gives null, not this object.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_) {
            if (!ch->destroyed_ && ch->name_ == part) {
                next = ch.get();
                break;
            }
        }
        cur = next;
        path = (slash == std::string_view::npos) ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

size_t GameObject::siblingIndex() const {
    if (!parent_) return 0;
    for (size_t i = 0; i < parent_->children_.size(); ++i) {
        if (parent_->children_[i].get() == this) return i;
    }
    return 0;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // The walk starts at newParent itself, so making an object its own parent is refused too.
    for (GameObject* p = newParent; p; p = p->parent_) {
        if (p == this) {
            Debug::log("setParent: an object cannot become its own descendant: " + name_);
            return;
        }
    }
    // Read before the move, because these values depend on the old parent chain.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    // Must run while parent_ still names the old owner, since detach() searches that list.
    std::unique_ptr<GameObject> self = detach();
    if (!self) return;

    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        setSceneRecursive(newParent->scene_);
    } else {
        setSceneRecursive(Engine::get().adoptRoot(std::move(self)));
    }
    // Without a fresh stamp the chain's maximum could fall: leaving a parent stamped 90 for one
    // stamped 40 would make the object look unchanged or older.
    ownStamp_ = nextStamp();
    transformChanged();
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        // Divides per axis: world scale 6 under a parent scale of 2 gives local 3. A zero parent
        // axis takes the world value as it is, which avoids dividing by zero.
        Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1.f);
        setLocalScale(Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                           ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                           ps.z != 0 ? worldScale.z / ps.z : worldScale.z));
    }
    // Comes last, so components woken or disabled by the move see the new parent and final
    // transform.
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

void GameObject::setSceneRecursive(Scene* s) {
    scene_ = s;
    for (auto& ch : children_) ch->setSceneRecursive(s);
}

void GameObject::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    // Stamped before the callbacks, so a watcher that compares stamps already sees the change.
    ownStamp_ = nextStamp();
    transformChanged();
}
void GameObject::setLocalRotation(const Quat& q) {
    localRotation_ = q;
    ownStamp_ = nextStamp();
    transformChanged();
}
void GameObject::setLocalScale(const Vec3& s) {
    localScale_ = s;
    ownStamp_ = nextStamp();
    transformChanged();
}

void GameObject::transformChanged() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->watchesTransform_) c->onTransformChanged();
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->transformChanged();
}

// A parent's move raises the result for all its descendants without touching their own stamps.
uint64_t GameObject::transformStamp() const {
    uint64_t m = 0;
    for (const GameObject* o = this; o; o = o->parent_) m = std::max(m, o->ownStamp_);
    return m;
}

Mat4 GameObject::localToWorld() const {
    // Applied right to left: scale, then rotation, then translation.
    Mat4 local = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.f), localScale_);
    return parent_ ? parent_->localToWorld() * local : local;
}

Mat4 GameObject::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 GameObject::position() const {
    return parent_ ? Vec3(parent_->localToWorld() * Vec4(localPosition_, 1.f)) : localPosition_;
}

Quat GameObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

// Multiplies axis by axis and ignores rotations, so it is only approximate when a rotated child
// sits under an unevenly scaled parent.
Vec3 GameObject::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void GameObject::setPosition(const Vec3& worldPos) {
    if (parent_) {
        setLocalPosition(Vec3(parent_->worldToLocal() * Vec4(worldPos, 1.f)));
    } else {
        setLocalPosition(worldPos);
    }
}

void GameObject::setRotation(const Quat& worldRot) {
    if (parent_) {
        // Solves parent * local = world for local; normalizing keeps rounding errors from building
        // up.
        setLocalRotation(glm::normalize(glm::inverse(parent_->rotation()) * worldRot));
    } else {
        setLocalRotation(glm::normalize(worldRot));
    }
}

Vec3 GameObject::transformPoint(const Vec3& local) const {
    return Vec3(localToWorld() * Vec4(local, 1.f));
}

Vec3 GameObject::transformDirection(const Vec3& localDir) const { return rotation() * localDir; }

Vec3 GameObject::inverseTransformDirection(const Vec3& worldDir) const {
    return glm::inverse(rotation()) * worldDir;
}

Vec3 GameObject::transformVector(const Vec3& localVec) const {
    // With w = 0 the matrix's translation drops out; transformPoint() uses w = 1 to keep it.
    return Vec3(localToWorld() * Vec4(localVec, 0.f));
}

Vec3 GameObject::inverseTransformVector(const Vec3& worldVec) const {
    return Vec3(worldToLocal() * Vec4(worldVec, 0.f));
}

}  // namespace engine
