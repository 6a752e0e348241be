#include "engine/core/Math.h"

namespace engine {

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) {
        return identityRotation();
    }
    Vec3 f = forward / len;
    Vec3 u = up;
    if (std::abs(glm::dot(f, glm::normalize(u))) > 0.9999f) {
        // Looking straight up or down: any perpendicular up will do.
        u = std::abs(f.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    }
    Vec3 r = glm::normalize(glm::cross(u, f));
    Vec3 upOrtho = glm::cross(f, r);
    glm::mat3 m(r, upOrtho, f);  // columns: local x, y, z in world space
    return glm::normalize(glm::quat_cast(m));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians) {
    float lc = glm::length(current);
    float lt = glm::length(target);
    if (lc < 1e-6f || lt < 1e-6f) {
        return target;
    }
    Vec3 a = current / lc;
    Vec3 b = target / lt;
    float cosAngle = glm::clamp(glm::dot(a, b), -1.f, 1.f);
    float angle = std::acos(cosAngle);
    if (angle <= maxRadians) {
        return b * lt;
    }
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: turn about any axis perpendicular to `a`, preferring world up.
        axis = std::abs(a.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
        axis = glm::normalize(glm::cross(glm::cross(a, axis), a));
        if (glm::length(axis) < 1e-6f) axis = Vec3(0, 1, 0);
    }
    axis = glm::normalize(axis);
    Vec3 turned = glm::angleAxis(maxRadians, axis) * a;
    float len = lc + (lt - lc) * (maxRadians / angle);
    return glm::normalize(turned) * len;
}

}  // namespace engine
