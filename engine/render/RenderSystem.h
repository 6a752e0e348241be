#pragma once
// The render phase of the frame: gathers what the main camera sees into a FrameData and hands
// it to the backend: the lights, the mesh renderers (those outside the camera's view are left
// out: bounding spheres against the view frustum, found through the grid of CullGrid.h so the
// cost follows what is in view), the particles of the effects (each one against the frustum)
// and the interface's canvases (InterfacePass.h). Contributors add more (debug overlays, tests), in
// the order they were added, after all that.

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(RenderBackend* backend) : backend_(backend) {}

    void setBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* backend() const { return backend_; }

    using Contributor = std::function<void(FrameData&)>;
    int addContributor(Contributor c);
    void removeContributor(int id);

    void renderPhase() override;
    // Gathers the frame as renderPhase would, without drawing it.
    void gather(FrameData& out) const;

    // With view culling off every switched-on renderer and particle is handed on, in view or
    // not (to compare pictures with and without culling). On by default.
    void setViewCulling(bool on) { viewCulling_ = on; }
    bool viewCulling() const { return viewCulling_; }

private:
    struct Entry {
        int id;
        Contributor fn;
    };
    RenderBackend* backend_;
    std::vector<Entry> contributors_;
    int nextId_ = 1;
    bool viewCulling_ = true;
    FrameData frame_;  // reused from frame to frame to keep its buffers
};

}  // namespace engine
