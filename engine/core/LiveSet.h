#pragma once
// The components of one kind that an engine system works on (those switched on, as a rule), in
// the order they joined, so that a system walks them without searching the scene.
//
// A member holds a Place: which set it is in and where. Leaving costs no search and keeps the
// order; the gap it leaves is closed the next time the set is read, or once gaps are half the
// list when a member joins (a set nobody reads stays small). A Place that goes (with its
// component) leaves its set, and a set that goes first lets its members go, which are then in
// no set: neither outlives the other's memory.
//
//     class Light : public Component { ... LiveSet<Light>::Place live_; };
//     void Light::onEnable() { if (auto* s = AnimationSystem::current()) s->lights().add(this, live_); }
//     void Light::onDisable() { live_.leave(); }

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class LiveSet {
public:
    class Place {
    public:
        Place() = default;
        ~Place() { leave(); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

        bool joined() const { return set_ != nullptr; }
        void leave() {
            if (set_) set_->takeOut(index_);
        }

    private:
        friend class LiveSet;
        LiveSet* set_ = nullptr;
        size_t index_ = 0;
    };

    LiveSet() = default;
    ~LiveSet() {
        for (Place* p : places_) {
            if (p) p->set_ = nullptr;
        }
    }
    LiveSet(const LiveSet&) = delete;
    LiveSet& operator=(const LiveSet&) = delete;

    // Joins `item` at the end, leaving the set its place was in first; nothing when it is in
    // this set already.
    void add(T* item, Place& place) {
        if (place.set_ == this) return;
        place.leave();
        if (gaps_ * 2 > items_.size()) closeGaps();
        place.set_ = this;
        place.index_ = items_.size();
        items_.push_back(item);
        places_.push_back(&place);
    }

    // The members in the order they joined. Read it anew after anything that may switch a
    // member off: a member that leaves while this is being walked reads as null in it.
    const std::vector<T*>& items() const {
        closeGaps();
        return items_;
    }
    size_t size() const { return items_.size() - gaps_; }
    bool empty() const { return size() == 0; }

private:
    void takeOut(size_t index) {
        places_[index]->set_ = nullptr;
        places_[index] = nullptr;
        items_[index] = nullptr;
        ++gaps_;
    }
    void closeGaps() const {
        if (gaps_ == 0) return;
        size_t w = 0;
        for (size_t r = 0; r < items_.size(); ++r) {
            if (!items_[r]) continue;
            items_[w] = items_[r];
            places_[w] = places_[r];
            places_[w]->index_ = w;
            ++w;
        }
        items_.resize(w);
        places_.resize(w);
        gaps_ = 0;
    }

    mutable std::vector<T*> items_;
    mutable std::vector<Place*> places_;
    mutable size_t gaps_ = 0;
};

}  // namespace engine
