#pragma once
// Runs searches inside an engine, frame by frame, the way an enemy starts them: from a frame
// update, with the routine carrying on in the following frames.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/path/Dijkstra.h"

namespace search_support {

// Runs `once` in its first frame update.
class FirstUpdate : public engine::Behaviour {
public:
    std::function<void()> once;
    void update() override {
        if (!once) return;
        auto f = std::move(once);
        once = nullptr;
        f();
    }
};

struct Searcher {
    Dijkstra* search = nullptr;
    std::vector<uint64_t> settledPerFrame;  // up to and including the frame that delivered
    int deliveredInFrame = 0;               // 0: not delivered
    uint64_t counted = 0;
};

inline Searcher* MakeSearcher(std::vector<std::unique_ptr<Searcher>>& keep,
                              const std::string& start, const std::string& finish,
                              std::shared_ptr<Graph> graph, bool useIndex = true) {
    auto* o = engine::GameObject::create("Searcher");
    auto s = std::make_unique<Searcher>();
    s->search = o->addComponent<Dijkstra>();
    s->search->UseIndex = useIndex;
    auto* go = o->addComponent<FirstUpdate>();
    Dijkstra* d = s->search;
    go->once = [d, start, finish, graph] { d->FindShortestPath(start, finish, graph); };
    keep.push_back(std::move(s));
    return keep.back().get();
}

// Runs frames until every searcher delivered (or `maxFrames`), calling `between(frame)` after
// each frame.
inline void RunFrames(engine::Engine& engine, std::vector<std::unique_ptr<Searcher>>& searchers,
                      int maxFrames, const std::function<void(int)>& between = {}) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
        engine.runFrame(1.0 / 60.0);
        bool all = true;
        for (auto& s : searchers) {
            if (s->deliveredInFrame) continue;
            s->settledPerFrame.push_back(s->search->SettledCount() - s->counted);
            s->counted = s->search->SettledCount();
            if (s->search->ICheckPath) {
                s->deliveredInFrame = frame;
            } else {
                all = false;
            }
        }
        if (all) return;
        if (between) between(frame);
    }
}

}  // namespace search_support
