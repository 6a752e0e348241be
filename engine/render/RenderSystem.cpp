#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/InterfacePass.h"
#include "engine/anim/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"

namespace engine {
namespace {

// The six planes of the view frustum, each (normal, distance) with the normal pointing in.
struct Frustum {
    Vec4 planes[6];
    explicit Frustum(const Mat4& m) {
        const Vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    bool seesSphere(const Vec3& c, float r) const {
        for (const Vec4& p : planes) {
            if (glm::dot(Vec3(p), c) + p.w < -r) return false;
        }
        return true;
    }
};

float maxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

int RenderSystem::addContributor(Contributor c) {
    contributors_.push_back({nextId_, std::move(c)});
    return nextId_++;
}

void RenderSystem::removeContributor(int id) {
    contributors_.erase(std::remove_if(contributors_.begin(), contributors_.end(),
                                       [id](const Entry& e) { return e.id == id; }),
                        contributors_.end());
}

void RenderSystem::renderPhase() {
    if (!backend_) return;
    if (backend_->wantsFrames()) gather(frame_);
    backend_->render(frame_);
}

void RenderSystem::gather(FrameData& f) const {
    f.frame = Engine::exists() ? Engine::get().frameCount() : 0;
    f.width = Screen::width();
    f.height = Screen::height();
    f.quality = Quality::profile();
    f.ambient = RenderSettings::ambientLight();
    f.lights.clear();
    f.draws.clear();
    f.billboards.clear();
    f.overlay.clear();

    Camera* cam = Camera::main();
    f.hasCamera = cam != nullptr;
    if (cam) {
        f.view = cam->viewMatrix();
        f.projection = cam->projectionMatrix(f.height > 0 ? static_cast<float>(f.width) / f.height : 1.f);
        f.cameraPosition = cam->gameObject()->position();
        f.clearColor = cam->clearColor;

        for (Light* l : Light::all()) {
            if (l->intensity() <= 0.f) continue;
            LightItem li;
            li.type = l->type();
            li.position = l->position();
            li.direction = glm::normalize(l->direction());
            li.color = l->color() * l->intensity();
            li.range = l->range();
            float half = glm::radians(std::clamp(l->spotAngle(), 1.f, 179.f)) * 0.5f;
            li.cosOuter = std::cos(half);
            li.cosInner = std::cos(half * 0.8f);
            f.lights.push_back(li);
        }

        const Frustum frustum(f.projection * f.view);
        for (MeshRenderer* r : MeshRenderer::live()) {
            const Mesh* mesh = r->mesh().get();
            if (!mesh || mesh->subMeshCount() == 0 || r->materialCount() == 0) continue;
            Mat4 model = r->gameObject()->localToWorld();
            Vec3 center = Vec3(model * Vec4(mesh->boundsCenter(), 1.f));
            if (!frustum.seesSphere(center, mesh->boundsRadius() * maxScale(model))) continue;
            const auto& mats = r->sharedMaterials();
            const uint32_t last = static_cast<uint32_t>(mesh->subMeshCount() - 1);
            for (size_t i = 0; i < mats.size(); ++i) {
                if (!mats[i]) continue;
                f.draws.push_back({model, mesh, mats[i].get(), std::min(static_cast<uint32_t>(i), last)});
            }
        }
    }
    if (cam) gatherParticles(f);
    gatherInterface(f, cam);
    for (const Entry& e : contributors_) e.fn(f);
}

}  // namespace engine
