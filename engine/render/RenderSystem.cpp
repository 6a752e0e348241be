/*
 * Fills one reused frame from the camera, lights, renderers, particles and interface, then passes
 * it to the backend. Contributors run last and so can see and alter everything gathered before
 * them.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/InterfacePass.h"
#include "engine/anim/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OcclusionMap.h"
#include "engine/render/Quality.h"

namespace engine {
namespace {

// The lights that are on, for the backend: colour times intensity, the spot's cone as cosines.
void gatherLights(FrameData& f, const std::vector<Light*>& lights) {
    for (Light* l : lights) {
        if (l->intensity() <= 0.f) continue;
        LightItem li;
        li.type = l->type();
        li.position = l->position();
        li.direction = glm::normalize(l->direction());
        li.color = l->color() * l->intensity();
        li.range = l->range();
        // The clamp keeps the half angle below 90 degrees. A 60 degree spot gives 30, so cosOuter
        // is about 0.866; the inner cone at 24 degrees gives about 0.914. The inner cosine is the
        // larger one, since cosine falls as the angle grows.
        float half = glm::radians(std::clamp(l->spotAngle(), 1.f, 179.f)) * 0.5f;
        li.cosOuter = std::cos(half);
        li.cosInner = std::cos(half * 0.8f);
        f.lights.push_back(li);
    }
}

}  // namespace

int RenderSystem::addContributor(Contributor c) {
    contributors_.push_back({nextId_, std::move(c)});
    // Returns the id just stored, then moves on, so a removed id isn't handed out again.
    return nextId_++;
}

void RenderSystem::removeContributor(int id) {
    // Keeps the order of the rest; an unknown id changes nothing.
    contributors_.erase(std::remove_if(contributors_.begin(), contributors_.end(),
                                       [id](const Entry& e) { return e.id == id; }),
                        contributors_.end());
}

void RenderSystem::renderPhase() {
    if (!backend_) return;
    if (backend_->wantsFrames()) gather(frame_);
    // Called even when gathering was skipped, with the frame as it was last left.
    backend_->render(frame_);
}

const OcclusionMap* RenderSystem::occlusionMap() const {
    const auto& maps = occlusionMaps_.items();
    // Goes from the newest back, passing over maps that have no texture yet because reset() hasn't
    // run.
    for (auto it = maps.rbegin(); it != maps.rend(); ++it) {
        if ((*it)->texture()) return *it;
    }
    return nullptr;
}

void RenderSystem::gather(FrameData& f) {
    f.frame = Engine::exists() ? Engine::get().frameCount() : 0;
    f.width = Screen::width();
    f.height = Screen::height();
    f.quality = Quality::profile();
    f.ambient = RenderSettings::ambientLight();
    const OcclusionMap* occlusion = occlusionMap();
    f.occlusion = occlusion ? occlusion->texture().get() : nullptr;
    if (occlusion) {
        f.occlusionLowerLeft = occlusion->lowerLeft();
        f.occlusionSize = occlusion->size();
        f.occlusionShade = {occlusion->depth, occlusion->fadeStart, occlusion->fadeEnd};
    }
    // The frame may still hold the previous contents and the steps below append, so the lists are
    // emptied even when there is no camera.
    f.lights.clear();
    f.draws.clear();
    f.staticDraws = 0;
    f.billboards.clear();
    f.overlay.clear();

    Camera* cam = Camera::main();
    f.hasCamera = cam != nullptr;
    if (cam) {
        f.view = cam->viewMatrix();
        // 1920 by 1080 gives about 1.78; a height of zero uses 1 instead of dividing by it.
        f.projection = cam->projectionMatrix(f.height > 0 ? static_cast<float>(f.width) / f.height : 1.f);
        f.cameraPosition = cam->gameObject()->position();
        f.clearColor = cam->clearColor;

        if (AnimationSystem* animation = AnimationSystem::current()) gatherLights(f, animation->lights().items());

        const Mat4 viewProjection = f.projection * f.view;
        if (viewCulling_) {
            f.staticDraws = grid_.gather(viewProjection, f.frame, f.draws, &f.staticVersion);
        } else {
            for (MeshRenderer* r : renderers_.items()) appendDraws(*r, r->gameObject()->localToWorld(), f.draws);
            // Without the grid no draw counts as static.
            f.staticDraws = 0;
        }
        gatherParticles(f, viewCulling_ ? &viewProjection : nullptr);
    }
    // Runs without a camera too: screen canvases still show, world canvases are skipped.
    gatherInterface(f, cam);
    // A contributor must not add or remove contributors from inside its call, as that would change
    // the list being walked.
    for (const Entry& e : contributors_) e.fn(f);
}

}  // namespace engine
