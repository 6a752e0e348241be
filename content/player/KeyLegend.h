#pragma once
// The key legend: while the keyboard, a controller or the mouse is in use the touch controls
// are hidden, and a small legend in the screen's lower-right corner stands in for them. Its
// entries name the actions (move, dig, bomb, switch, pause) by their pictures, each with the key
// that does it on the device in use (the mouse's way to walk: hold its button down on the
// level). The bomb entry shows the kind in hand and its count, 0 when there is none; the switch
// entry shows only while there is a kind to switch to. A click on an entry presses the action's
// button, as its key does, so a player with only a mouse can dig, bomb and pause.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace content {

class KeyLegend : public engine::Behaviour {
public:
    enum class Action { Move, Dig, Bomb, Switch, Pause };
    struct Entry {
        Action action = Action::Move;
        engine::Ref<engine::GameObject> plate;   // the entry itself
        engine::Ref<engine::GameObject> target;  // the button it stands for (none for Move)
        engine::Ref<engine::Text> key;           // names the key
        engine::Ref<engine::Image> picture;
        engine::Ref<engine::Text> count;         // the bomb entry's count
        engine::Ref<engine::GameObject> mouse;   // the move entry's mouse, for the mouse
    };
    std::vector<Entry> entries;  // from left to right
    float gap = 8.f;             // between entries, canvas units

    void update() override;
    // Presses the entry's button, if it can be pressed now.
    static void press(const Entry& e);

private:
    void show(Entry& e);
};

// Builds the legend under the play screen `play`, bottom right, for the buttons built there.
void buildKeyLegend(engine::GameObject* play);

}  // namespace content
