#pragma once
// A light for the renderer: directional (a sun, along the object's forward axis), spot (a cone
// from the object's position along its forward axis) or point. On and off is the component's
// enabled flag (setEnabled), and a light on a switched-off object is off too.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LiveSet.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
public:
    enum class Type { Directional, Spot, Point };

    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    Vec3 color() const { return color_; }
    void setColor(const Vec3& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i; }
    // How far a spot or point light reaches, world units.
    float range() const { return range_; }
    void setRange(float r) { range_ = r; }
    // The full opening of a spot light's cone, degrees.
    float spotAngle() const { return spotAngle_; }
    void setSpotAngle(float degrees) { spotAngle_ = degrees; }

    bool isOn() const { return isActiveAndEnabled(); }
    Vec3 direction() const;
    Vec3 position() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Type type_ = Type::Directional;
    Vec3 color_{1.f};
    float intensity_ = 1.f;
    float range_ = 10.f;
    float spotAngle_ = 30.f;
    LiveSet<Light>::Place live_;  // among the animation system's lights while on
};

}  // namespace engine
