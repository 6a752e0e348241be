#include <gtest/gtest.h>

#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

// The frame-update walk against its plain rule, over many random sequences: the behaviours
// woken before the walk are visited in the order they woke, and each is checked at the moment
// the walk reaches it (whether it still wants updates). Behaviours made during the walk wait
// for the next one; an object asked to be destroyed stays and is updated as before until the
// destroys at the end of the frame. The updates themselves switch others (and themselves) off
// and on, destroy objects and make new ones; so do calls between frames.

namespace {

enum class Act { Sleep, Wake, Destroy, Create };
struct Action {
    Act act;
    int target;  // a walker's number; one not made (yet), or already freed, is passed over
};
// What each walker does when it is updated in this frame, by number.
using Script = std::map<int, std::vector<Action>>;

// The rule, on plain data: walkers by number in the order they woke.
struct Model {
    struct State {
        bool wants = true;
        bool destroyed = false;  // asked for: gone at the end of the frame
    };
    std::vector<int> woken;
    std::map<int, State> live;
    int made = 0;

    void create() {
        live[made] = {};
        woken.push_back(made++);
    }
    void apply(const Action& a) {
        if (a.act == Act::Create) return create();
        auto it = live.find(a.target);
        if (it == live.end()) return;
        if (a.act == Act::Destroy) it->second.destroyed = true;
        else it->second.wants = a.act == Act::Wake;
    }
    std::vector<int> frame(const Script& script) {
        std::vector<int> order;
        const std::vector<int> before = woken;  // those made during the walk wait
        for (int n : before) {
            if (!live.at(n).wants) continue;
            order.push_back(n);
            if (auto it = script.find(n); it != script.end()) {
                for (const Action& a : it->second) apply(a);
            }
        }
        std::erase_if(woken, [&](int n) { return live.at(n).destroyed; });
        std::erase_if(live, [](const auto& kv) { return kv.second.destroyed; });
        return order;
    }
};

// The same, done to the engine: each walker notes its update and then acts out the script.
struct Rig;
class Walker : public engine::Behaviour {
public:
    Rig* rig = nullptr;
    int number = 0;
    void update() override;
};

struct Rig {
    std::vector<engine::Ref<Walker>> walkers;  // by number
    std::vector<int> order;
    const Script* script = nullptr;

    void create() {
        auto* w = engine::GameObject::create("W")->addComponent<Walker>();
        w->rig = this;
        w->number = static_cast<int>(walkers.size());
        walkers.push_back(w);
    }
    void apply(const Action& a) {
        if (a.act == Act::Create) return create();
        if (a.target >= static_cast<int>(walkers.size())) return;
        Walker* w = walkers[a.target].get();
        if (!w) return;
        if (a.act == Act::Destroy) engine::destroy(w->gameObject());
        else w->setWantsUpdate(a.act == Act::Wake);
    }
};

void Walker::update() {
    rig->order.push_back(number);
    if (auto it = rig->script->find(number); it != rig->script->end()) {
        for (const Action& a : it->second) rig->apply(a);
    }
}

Action randomAction(std::mt19937& rng, int made) {
    std::uniform_int_distribution<int> kind(0, 9), target(0, made + 1);
    const int k = kind(rng);
    const Act act = k < 4 ? Act::Sleep : k < 8 ? Act::Wake : k < 9 ? Act::Destroy : Act::Create;
    return {act, target(rng)};
}

std::string text(const std::vector<int>& v) {
    std::ostringstream s;
    for (int n : v) s << n << ' ';
    return s.str();
}

}  // namespace

TEST(UpdateWalkModel, RandomSwitchesDestroysAndCreatesKeepThePlainOrder) {
    constexpr int kSequences = 3000;
    constexpr int kFrames = 8;
    long visits = 0;
    for (int seed = 1; seed <= kSequences; ++seed) {
        engine::Engine engine;
        std::mt19937 rng(static_cast<unsigned>(seed));
        Model model;
        Rig rig;
        const int first = std::uniform_int_distribution<int>(1, 12)(rng);
        for (int i = 0; i < first; ++i) {
            model.create();
            rig.create();
        }
        for (int frame = 0; frame < kFrames; ++frame) {
            // Calls between frames: switches before the walk begins.
            const int between = std::uniform_int_distribution<int>(0, 3)(rng);
            for (int i = 0; i < between; ++i) {
                Action a = randomAction(rng, model.made);
                if (a.act == Act::Create) continue;  // made between frames: as at the start
                model.apply(a);
                rig.apply(a);
            }
            Script script;
            for (int n : model.woken) {
                const int acts = std::uniform_int_distribution<int>(0, 3)(rng);
                for (int i = 0; i < acts; ++i) script[n].push_back(randomAction(rng, model.made + 3));
            }
            rig.script = &script;
            rig.order.clear();
            const std::vector<int> expected = model.frame(script);
            engine.runFrame(0.02);
            ASSERT_EQ(text(rig.order), text(expected)) << "sequence " << seed << ", frame " << frame;
            visits += static_cast<long>(expected.size());
        }
    }
    EXPECT_GT(visits, 10000);  // the sequences did walk, and not only over empty lists
}
