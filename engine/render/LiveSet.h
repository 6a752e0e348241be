#pragma once
// The components of one kind that are switched on right now (enabled, on an active object),
// kept up to date by their onEnable/onDisable, so the renderer never walks the whole scene.
// Removal swaps the last entry into the gap: constant time, order not kept.

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class LiveSet {
public:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    void add(T* item) {
        if (item->liveSlot_ != kNone) return;
        item->liveSlot_ = items_.size();
        items_.push_back(item);
    }
    void remove(T* item) {
        size_t slot = item->liveSlot_;
        if (slot == kNone || slot >= items_.size() || items_[slot] != item) return;
        T* last = items_.back();
        items_[slot] = last;
        last->liveSlot_ = slot;
        items_.pop_back();
        item->liveSlot_ = kNone;
    }
    const std::vector<T*>& items() const { return items_; }

private:
    std::vector<T*> items_;
};

}  // namespace engine
