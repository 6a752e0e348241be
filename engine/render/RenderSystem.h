#pragma once
// The render phase of the frame: gathers what the main camera sees into a FrameData and hands
// it to the backend: the lights, the mesh renderers (those outside the camera's view are left
// out: bounding spheres against the view frustum, found through the grid of CullGrid.h so the
// cost follows what is in view), the particles of the effects (each one against the frustum)
// and the interface's canvases (InterfacePass.h). Contributors add more (debug overlays, tests), in
// the order they were added, after all that.
//
// The system owns the live sets of what it draws from: the mesh renderers (and their grid), the
// cameras and the occlusion maps join the current one (CurrentSystem) when they are switched on.

#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/LiveSet.h"
#include "engine/render/CullGrid.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class MeshRenderer;
class OcclusionMap;

class RenderSystem : public EngineSystem, public CurrentSystem<RenderSystem> {
public:
    explicit RenderSystem(RenderBackend* backend) : backend_(backend) {}

    void setBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* backend() const { return backend_; }

    using Contributor = std::function<void(FrameData&)>;
    int addContributor(Contributor c);
    void removeContributor(int id);

    void renderPhase() override;
    // Gathers the frame as renderPhase would, without drawing it.
    void gather(FrameData& out);

    // With view culling off every switched-on renderer and particle is handed on, in view or
    // not (to compare pictures with and without culling). On by default.
    void setViewCulling(bool on) { viewCulling_ = on; }
    bool viewCulling() const { return viewCulling_; }

    // Switched on, in the order they were switched on; the renderers also sit in the grid.
    LiveSet<MeshRenderer>& renderers() { return renderers_; }
    CullGrid& grid() { return grid_; }
    LiveSet<Camera>& cameras() { return cameras_; }
    LiveSet<OcclusionMap>& occlusionMaps() { return occlusionMaps_; }
    // The map in use: the last one switched on of those that are on and have a picture; null
    // without one.
    const OcclusionMap* occlusionMap() const;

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
    LiveSet<MeshRenderer> renderers_;
    CullGrid grid_;
    LiveSet<Camera> cameras_;
    LiveSet<OcclusionMap> occlusionMaps_;
};

}  // namespace engine
