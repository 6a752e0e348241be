#pragma once
// The listeners of one widget event (a button's click, a slider's new value), called in the
// order they were added.

#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Calls every listener once. A listener added during the call is first called next time.
    void invoke(Args... args) const {
        auto current = listeners_;
        for (auto& l : current) {
            if (l) l(args...);
        }
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
