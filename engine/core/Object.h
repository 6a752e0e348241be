#pragma once
// Every engine thing that game code may hold on to across frames (objects, components) is an
// Object. An Object carries a liveness token; a Ref<T> watches that token and reads as empty
// once the thing is gone, so a class-level field that still points into an unloaded scene is
// harmless.

#include <memory>

namespace engine {

class Object {
public:
    Object() : alive_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<void> aliveToken() const { return alive_; }
    bool isAlive() const { return alive_ != nullptr; }

protected:
    // Called once when the thing is destroyed: every Ref to it reads empty from then on.
    void expire() { alive_.reset(); }

private:
    std::shared_ptr<char> alive_;
};

// A weak handle. Never keep a raw pointer to a scene thing across frames; keep a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : token_(p ? p->aliveToken() : std::weak_ptr<void>()), ptr_(p) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { token_.reset(); ptr_ = nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::weak_ptr<void> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
