/*
 * Builds view and projection matrices from the object's position and rotation and the lens fields,
 * maps world points to pixels through both, and picks the main camera. Enabling a camera enters it
 * in the current render system's set, which main() searches when no tagged object offers an active
 * camera.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Mat4 Camera::viewMatrix() const {
    GameObject* o = gameObject();
    Mat4 world = glm::translate(Mat4(1.f), o->position()) * glm::toMat4(o->rotation());
    // The camera looks along +z; OpenGL's eye space looks along -z, hence the flip.
    return glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect > 0.f ? aspect : 1.f, nearClip, farClip);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Vec4 eye = viewMatrix() * Vec4(world, 1.f);
    Vec4 clip = projectionMatrix(w / h) * eye;
    // Here clip.w equals -eye.z, so it is zero only in the camera's own plane, where dividing
    // would fail. Points behind the camera still get an x and y, so callers must check the sign of
    // z.
    if (clip.w == 0.f) return Vec3(0.f, 0.f, -eye.z);
    Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3((ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, -eye.z);
}

Camera* Camera::main() {
    if (Engine::exists()) {
        if (GameObject* o = Engine::get().findWithTag("MainCamera")) {
            for (Camera* c : o->getComponents<Camera>()) {
                if (c->isActiveAndEnabled()) return c;
            }
        }
    }
    Camera* best = nullptr;
    if (RenderSystem* render = RenderSystem::current()) {
        for (Camera* c : render->cameras().items()) {
            // The strict comparison keeps the earlier camera when depths tie.
            if (!best || c->depth > best->depth) best = c;
        }
    }
    return best;
}

void Camera::onEnable() {
    if (RenderSystem* render = RenderSystem::current()) render->cameras().add(this, live_);
}
void Camera::onDisable() { live_.leave(); }

}  // namespace engine
