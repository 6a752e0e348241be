#pragma once
// The components of one kind that are switched on, in the order they were switched on. The
// animation system walks them each frame without searching the scene.

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class LiveList {
public:
    void add(T* t) { items_.push_back(t); }
    void remove(T* t) { items_.erase(std::remove(items_.begin(), items_.end(), t), items_.end()); }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine
