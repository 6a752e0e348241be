#pragma once
// A perspective camera. The object's transform is the view: the camera stands at the
// object's position and looks along its forward axis (+z), with its up axis (+y) up on the
// screen and +x to the right.
//
// The scene is drawn through the main camera: the camera on the first active object tagged
// "MainCamera", or else the enabled camera with the highest depth (the first switched on of
// those, among the render system's cameras).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/LiveSet.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.f;  // vertical, in degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    Vec4 clearColor{0.19f, 0.30f, 0.47f, 1.f};
    int depth = 0;

    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    // A world point in screen pixels of the current Screen (origin at the lower-left
    // corner); z is the distance in front of the camera (negative: behind it).
    Vec3 worldToScreenPoint(const Vec3& world) const;

    static Camera* main();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    LiveSet<Camera>::Place live_;  // among the render system's cameras while switched on
};

}  // namespace engine
