#pragma once
// Where the player hears from: the object that carries it (the camera of a scene) stands in the
// middle of the sound, and a sound is heard more from the side it happens on, by how far it
// is to that side: a sound `width` units or more to the right is heard almost only from the
// right. Heights and depths make no difference; the music, on the camera itself, stays in the
// middle. Without a listener every sound is in the middle.

#include "engine/core/Component.h"

namespace engine {

// The gains of the left and right channels, 0 to 1: 1 and 1 in the middle.
struct StereoGains {
    float left = 1.f, right = 1.f;
};

class AudioListener : public Component {
public:
    // How far to one side a sound is heard almost only from that side.
    float width = 9.f;
    // How much of a sound the far side keeps at its most.
    static constexpr float kFarSide = 0.3f;

    ~AudioListener() override;

    // The listener that was switched on last and is still on, or null.
    static AudioListener* current();
    // The gains for a sound `offsetX` units to the right of a listener of `width`.
    static StereoGains gainsFor(float offsetX, float width);

protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
