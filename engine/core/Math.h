#pragma once
// Maths shared by the engine and the game: GLM types and the few rules the game depends on.

#include <cmath>
#include <cstdint>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Nearest integer, halves to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
// Written out instead of relying on the floating-point rounding mode of the moment.
inline int32_t roundToInt(double v) {
    double fl = std::floor(v);
    double diff = v - fl;
    double r;
    if (diff > 0.5) {
        r = fl + 1.0;
    } else if (diff < 0.5) {
        r = fl;
    } else {
        r = (std::fmod(fl, 2.0) == 0.0) ? fl : fl + 1.0;
    }
    return static_cast<int32_t>(r);
}

inline float clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Identity rotation, and the rotation that looks along `forward` with `up` kept upright.
inline Quat identityRotation() { return Quat(1.f, 0.f, 0.f, 0.f); }
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0.f, 1.f, 0.f));
// Rotation taking direction `from` onto direction `to` by the shortest way.
Quat fromToRotation(const Vec3& from, const Vec3& to);
// Turns `current` towards `target` by at most `maxRadians` (both directions, any length).
Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians);

// Squared-length equality test used for "is this vector (0, 0)".
inline bool approximatelyEqual(const Vec2& a, const Vec2& b) {
    Vec2 d = a - b;
    return (d.x * d.x + d.y * d.y) < 9.99999944e-11f;
}

}  // namespace engine
