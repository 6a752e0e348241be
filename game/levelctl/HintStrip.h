#pragma once
// The hint on the play screen: when a level starts with a hint waiting (LevelHints::Pending),
// its moves show in a row along the top of the screen, a picture and a count for each, for
// LevelHints::kShowSeconds of real time; then the row hides. Without a hint it stays hidden.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HintStrip : public engine::Behaviour {
public:
    struct Slot {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Image> picture;
        engine::Ref<engine::Text> count;
    };
    // Set by the scene: the row shown and hidden, and its places for moves, left to right.
    engine::Ref<engine::GameObject> row;
    std::vector<Slot> slots;
    // The row's width is its margins and one step for the lamp and each move shown, so that a
    // short hint leaves no empty places at its end.
    float margin = 0.f;
    float step = 0.f;

    void start() override;

private:
    engine::Routine Show();
};
