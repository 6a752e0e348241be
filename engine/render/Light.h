#pragma once
// A light: directional (shines along its object's forward axis, +z, everywhere) or spot (a
// cone from the object's position along its forward axis, fading out towards `range`).
// "On and off" is the component's enabled flag. Intensity scales the colour; 0 is dark.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LiveList.h"

namespace engine {

enum class LightType { Directional, Spot, Point };

class Light : public Component {
public:
    Light() = default;
    explicit Light(LightType t) : type(t) {}

    LightType type = LightType::Directional;
    Vec3 color{1.f};
    float intensity = 1.f;
    float range = 10.f;      // spot and point lights: the distance where light ends
    float spotAngle = 30.f;  // spot lights: full opening angle of the cone, in degrees

    static const std::vector<Light*>& live();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class LiveList<Light>;
    size_t liveSlot_ = LiveList<Light>::kNone;
};

}  // namespace engine
